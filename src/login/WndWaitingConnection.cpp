/*
 * Shows the place in the game server's queue and lets the player leave it. The labels are filled
 * from the account and game connection state, and cancelling picks the next connection from where
 * the client is connected now.
 */
#include "login/WndWaitingConnection.h"

#include "controls/LabelControl.h"
#include "edition/ConnectManager.h"
#include "edition/WeftLarchLocalUser.h"
#include "login/WndLogin.h"
#include "net/NetAccount.h"
#include "net/NetGameRequests.h"

FRAME_INSTANCE_IMPLEMENT(CWndWaitingConnection, CFrameLayer)

bool CWndWaitingConnection::Initialize(plat::scene::Node* parent, unsigned long anchor) {
    const bool built = CFrameLayer::Initialize(parent, anchor);
    // Runs even if the base set-up failed; a label that is not found is skipped.
    OnUpdate(0);
    return built;
}

void CWndWaitingConnection::OnUpdate(float) {
    if (auto* name = Control<CLabelControl>(IDC_SERVER_NAME)) name->SetString(g_NetAccount.GetSelectedServerName());
    if (auto* position = Control<CLabelControl>(IDC_POSITION)) position->SetNumber(NetGame().m_nWaitingOrder);
}

void CWndWaitingConnection::OnButtonClick(plat::core::Ref*, int id) {
    if (id == IDC_CANCEL) OnBnClickedCancel();
}

void CWndWaitingConnection::OnBnClickedCancel() {
    // Done before the manager is looked up, so the login button comes back even when there is
    // nothing to reconnect with.
    if (CWndLogin* login = CWndLogin::GetInstance()) login->EnabledLoginButton(true);
    CConnectManager* manager = CConnectManager::GetInstance();
    if (!manager) return;
    if (manager->GetConnectedPlace() == CONNECTTO_GAME) {
        if (CWndLogin::IsSdkLogin(4) || CWndLogin::IsSdkLogin(6)) g_pWeftLarchLocalUser.SetReLogin(true);
        manager->ConnectTo(CONNECTTO_TITLE);
    } else if (g_NetAccount.m_bCombinationMode) {
        CNetAccount::SetAutoLogin(false);
        // The mover flag and the auto-login switch are set before ConnectTo starts the new
        // connection.
        manager->SetMoverServer(true);
        manager->ConnectTo(CONNECTTO_GAME);
    } else {
        CNetAccount::SetAutoLogin(false);
        manager->ConnectTo(CONNECTTO_ACCOUNT);
    }
}

// ---- Installed by the floor list.
void InstallWndWaitingConnection() {
    INSTALL_FRAME_WINDOW(CWndWaitingConnection, 1578);
}
