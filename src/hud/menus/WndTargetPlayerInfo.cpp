#include "hud/menus/WndTargetPlayerInfo.h"

#include "login/PlayerInfoWindow.h"
#include "net/NetGame.h"
#include "world/User2D.h"

// The layout tables' frame id of the window.
FRAME_WINDOW_IMPLEMENT(CWndTargetPlayerInfo, 1487)

namespace {

// The merged server's list below shows its preview players in the window through this.
struct CPlayerInfoWindowLink final : IPlayerInfoWindow {
    bool ShowKeptPlayer(CFrameLayer* opened, CUser2D* player) override {
        auto* window = dynamic_cast<CWndTargetPlayerInfo*>(opened);
        if (!window) return false;
        // The select window keeps the player.
        window->m_nAttackPower = 0;
        window->m_bShowAttackPower = false;
        window->m_bReleaseUser = false;
        window->SetUserInfo(player);
        return true;
    }
};

const struct CPlayerInfoWindowRegistrar {
    CPlayerInfoWindowRegistrar() {
        static CPlayerInfoWindowLink link;
        SetPlayerInfoWindow(&link);
    }
} s_playerInfoWindowRegistrar;

} // namespace

CWndTargetPlayerInfo::~CWndTargetPlayerInfo() {
    if (m_bReleaseUser) delete m_pUser;
    g_NetGame.SetCharacterInfoFlag(false);
}

void CWndTargetPlayerInfo::SetUserInfo(CUser2D* user) {
    if (user == m_pUser) return;
    if (m_bReleaseUser) delete m_pUser;
    m_pUser = user;
}
