#include "world/UserAddInfo.h"

#include <new>

#include "app/DestroyInstance.h"
#include "app/RootLayer.h"
#include "core/Script.h"
#include "ui/Event.h"
#include "ui/WndAlert.h"
#include "world/NetMsgPhasing.h"
#include "world/Zone2D.h"

CUserAddInfo* CUserAddInfo::m_pInstance = nullptr;

CUserAddInfo* CUserAddInfo::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CUserAddInfo;
        if (m_pInstance) AddDestroyInstance(&CUserAddInfo::DestroyInstance);
    }
    return m_pInstance;
}

void CUserAddInfo::DestroyInstance() {
    delete m_pInstance;
    ClearInstance();
}

void CUserAddInfo::PhasingStatusOutZone() {
    const CZone2D* zone = CZone2D::GetInstance();
    if (zone && zone->IsPhasingStatus()) CNetMsgPhasing::GetInstance()->SendExitPhasingZone();
}

void CUserAddInfo::MoveToZone(std::function<void(CEvent*)> fn, CEvent* event) {
    const CZone2D* zone = CZone2D::GetInstance();
    if (zone && zone->IsPhasingStatus()) {
        CRootLayer* root = CRootLayer::GetInstance();
        const bool alertOpen = root && root->FindFrame("CWndAlert");
        CWndAlert* box = CWndAlert::OpenWindow(CScript::GetUseFunctionFromPhasingZoneString(), 3, std::move(fn));
        // The box already open keeps itself through the press being handled.
        if (box && alertOpen) box->SetRepeat();
        return;
    }
    if (event) event->SetEventValue(CWndAlert::ANSWER_YES);
    if (fn) fn(event);
}
