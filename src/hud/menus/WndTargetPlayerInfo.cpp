#include "hud/menus/WndTargetPlayerInfo.h"

#include "net/NetGame.h"
#include "world/User2D.h"

// The layout tables' frame id of the window.
FRAME_WINDOW_IMPLEMENT(CWndTargetPlayerInfo, 1487)

CWndTargetPlayerInfo::~CWndTargetPlayerInfo() {
    if (m_bReleaseUser) delete m_pUser;
    g_NetGame.SetCharacterInfoFlag(false);
}

void CWndTargetPlayerInfo::SetUserInfo(CUser2D* user) {
    if (user == m_pUser) return;
    if (m_bReleaseUser) delete m_pUser;
    m_pUser = user;
}
