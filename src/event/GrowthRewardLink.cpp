// The growth messages' rewards open the reward popup of this floor.
#include "event/WndRewardPopup.h"
#include "growth/GrowthHooks.h"
#include "ui/FrameLayer.h"

// ---- Installed by the floor list.
void InstallGrowthRewardLink() {
    SetGrowthRewardOpener([](int gold, int statPoints) {
        OPEN_UIFRAME("CWndRewardPopup", 0, true, true);
        if (CWndRewardPopup* popup = CWndRewardPopup::GetInstance())
            popup->SetReward(nullptr, nullptr, gold, 0, 0, 0, 0, 0, statPoints, 0, true);
    });
}
