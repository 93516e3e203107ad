#pragma once
#include "core/Rtti.h"
#include "platform/core/ref.h"

// The connection manager of the default edition: steps the road from the title to the account and game
// servers. Made by name at start-up (CTargetManager); null before that.
class CConnectManager : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CConnectManager)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CConnectManager* GetInstance() { return m_pInstance; }
    static CConnectManager* SetInstance(CConnectManager* object) { return m_pInstance = object; }

    // Once a frame from the root layer's update, after the connections were polled.
    virtual void OnUpdate() {}

    static CConnectManager* m_pInstance;

protected:
    CConnectManager() = default;
    ~CConnectManager() override = default;
};
