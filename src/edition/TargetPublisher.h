#pragma once
#include "core/Rtti.h"
#include "platform/core/ref.h"

// The publisher rule object of the default edition: how the edition logs in, which server list it
// shows and how it filters chat. Made by name at start-up (CTargetManager); null before that. The
// publisher editions derive from it.
class CTargetPublisher : public plat::core::Ref, public CRTTI {
    RTTI_DECLARE(CTargetPublisher)
public:
    static CRTTI* CreateObject();
    static void ClearInstance() { m_pInstance = nullptr; }
    static CTargetPublisher* GetInstance() { return m_pInstance; }
    static CTargetPublisher* SetInstance(CTargetPublisher* object) { return m_pInstance = object; }

    static CTargetPublisher* m_pInstance;

protected:
    CTargetPublisher() = default;
    ~CTargetPublisher() override = default;
};
