#include "login/LoginWindows.h"

#include "app/Config.h"
#include "app/SoundPlayer.h"
#include "core/LogText.h"
#include "edition/ConnectManager.h"
#include "edition/PublisherServerInfo.h"
#include "edition/WeftLarchLocalUser.h"
#include "net/NetAccount.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndWaiting, 1109)
FRAME_WINDOW_IMPLEMENT(CWndMainTitle, 1141)
FRAME_WINDOW_IMPLEMENT(CWndTermCorvatine, 1171)
FRAME_WINDOW_IMPLEMENT(CWndSystemLoginPopUp, 1302)
FRAME_WINDOW_IMPLEMENT(CServerSelectPanel, 1443)
FRAME_WINDOW_IMPLEMENT(CWndServerIntegratedRaceSelectAlert, 1589)
FRAME_WINDOW_IMPLEMENT(CWndServerIntegratedRaceSelectPopup, 1590)
FRAME_WINDOW_IMPLEMENT(CWndLoginMobilePopup, 1740)
FRAME_WINDOW_IMPLEMENT(CWndLoginMobileTos, 1742)

void CWndMainTitle::SetBackGroundMusic() {
    CSoundPlayer* sound = CSoundPlayer::GetInstance();
    sound->StopBackgroundMusic(true);
    sound->PlayMusicWithFileName("01.intro.mp3", 1.0f, true);
}

FRAME_INSTANCE_IMPLEMENT(CWndDisconnect, CFrameLayer)
static const CFrameLayerFinder s_frameFinderDisconnect(1057, "CWndDisconnect");

int CWndDisconnect::GetFrameId() const {
    return 1057;
}

void CWndDisconnect::OnServerList() {
    CConnectManager* manager = CConnectManager::GetInstance();
    if (!manager) return;
    CConfig* config = CConfig::m_pInstance;
    const std::string server = std::to_string(g_NetAccount.GetSelectedServer());
    for (const CPublisherServerInfo& entry : CPublisherServerInfoList::m_vServerList) {
        if (entry.m_strServerId != server) continue;
        if (config && entry.m_strVersion == config->m_strVersion) {
            manager->ConnectTo(CONNECTTO_GAME);
            return;
        }
        break;
    }
    CLogText::LogMobile(4, "disconnect: server %s is not listed with this version; back to the title",
                        server.c_str());
    if (config && config->GetLoginType() == 1 &&
        (config->m_eIPTarget == IP_TARGET_CORVATINE || config->m_eIPTarget == IP_TARGET_QUINTARBROOK))
        g_pWeftLarchLocalUser.SetReLogin(true);
    manager->ConnectTo(CONNECTTO_TITLE);
}

void CWndDisconnect::OnGlimmerOxReConnect(bool success) {
    if (CConnectManager* manager = CConnectManager::GetInstance())
        manager->ConnectTo(success ? CONNECTTO_GAME : CONNECTTO_TITLE);
}

FRAME_INSTANCE_IMPLEMENT(CWndMainPrologue, CFrameLayer)
static const CFrameLayerFinder s_frameFinderPrologue(1188, "CWndMainPrologue");

int CWndMainPrologue::GetFrameId() const {
    return 1188;
}

void CWndMainPrologue::MakeSpine() {
    m_bSpineStarted = true;
    CLogText::LogMobile(4, "prologue: the animation is not built yet; its start is recorded");
}
