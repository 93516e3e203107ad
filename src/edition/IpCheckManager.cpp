/*
 * Keeps one scene node as the current instance, passes the address check on to the SDK layer and
 * turns a refusal into a flag. Confirming the refusal or pressing a quit button leaves through
 * CRootLayer::GameExit. GetInstance gives null until create() has succeeded, and again once the
 * node is destroyed.
 */
#include "edition/IpCheckManager.h"

#include <new>

#include "edition/TargetSDK.h"
#include "shell/Config.h"
#include "ui/RootLayer.h"

CIpCheckManager* CIpCheckManager::m_pInstance = nullptr;

RTTI_IMPLEMENT(CIpCheckManager, CBaseControl, nullptr, &CIpCheckManager::ClearInstance)

CIpCheckManager::~CIpCheckManager() {
    // The instance is a plain pointer to an autoreleased node: never leave it pointing at a freed one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

CIpCheckManager* CIpCheckManager::create() {
    CIpCheckManager* node = new (std::nothrow) CIpCheckManager;
    if (!node || !node->init()) {
        m_pInstance = nullptr;
        // The node was not autoreleased yet, so this release drops its only reference.
        if (node) node->release();
        return nullptr;
    }
    node->autorelease();
    m_pInstance = node;
    return node;
}

bool CIpCheckManager::init() {
    if (!CBaseControl::init()) return false;
    schedule([this](float dt) { OnUpdate(dt); }, "OnUpdate");
    return true;
}

void CIpCheckManager::SendCheckAllowIp() {
    CConfig* config = CConfig::GetInstance();
    if (!config || config->m_eIPTarget != IP_TARGET_VORN) return;
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendCheckAllowIP();
}

void CIpCheckManager::OnCheckAllowIp(bool allowed) {
    if (!allowed) OpenBlockPopup();
}

void CIpCheckManager::OnResult(CEvent*) {
    CRootLayer::GameExit();
}

void CIpCheckManager::OnButtonClick(plat::core::Ref*, int id) {
    // An id such as 1 leaves the game running and only clears the flag.
    if (id == kQuitButton || id == kQuitButton2) CRootLayer::GameExit();
    m_bOpenBlockPopup = false;
}

// ---- Installed by the floor list.
void InstallIpCheckManager() {
    INSTALL_RTTI_CLASS(CIpCheckManager);
}
