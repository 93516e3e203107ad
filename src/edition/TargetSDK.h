#pragma once
#include "core/Rtti.h"
#include "platform/core/ref.h"

// The bridge to the publisher's SDK on the Android side; the default edition's bridge does nothing.
// Made by name at start-up (CTargetManager); null before that.
class CTargetSDK : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetSDK)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTargetSDK* GetInstance() { return m_pInstance; }
    static CTargetSDK* SetInstance(CTargetSDK* object) { return m_pInstance = object; }

    // Once a frame from the root layer's update: drains the events the Android side queued.
    virtual void OnUpdate(double dt) { (void)dt; }
    // Opens the publisher's help page of that number (the default edition has none).
    virtual void SendHelpUrl(int page) { (void)page; }

    static CTargetSDK* m_pInstance;

protected:
    CTargetSDK() = default;
    ~CTargetSDK() override = default;
};
