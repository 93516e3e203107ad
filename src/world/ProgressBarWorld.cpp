// The progress bar's side of the world: the player's counter-attack flag it sets while it runs and
// puts back when it goes, and the auto-play bot's mount for an auto-move, which narrows it.
#include "controls/WndProgressBar.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"

namespace {

struct ProgressBarWorld final : CWndProgressBar::IWorld {
    void SetCounterattack(bool on) override { CUser2D::m_counterattack = on; }
    bool IsMountingForAutoMove() const override {
        CPlayerBot* bot = CPlayerBot::m_pInstance;
        return bot && bot->IsTryingAutoMoveRide();
    }
};

ProgressBarWorld s_world;

} // namespace

// ---- Installed by the floor list.
void InstallProgressBarWorld() {
    CWndProgressBar::SetWorld(&s_world);
}
