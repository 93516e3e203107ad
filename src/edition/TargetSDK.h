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

    static CTargetSDK* m_pInstance;

protected:
    CTargetSDK() = default;
    ~CTargetSDK() override = default;
};
