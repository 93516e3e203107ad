// What the floors below tell the reward window and the special attendance: the wallet and the level
// while the window is open, the pass through character selection and each zone join.
#include "event/SpecialAttendEvent.h"
#include "event/WndReward.h"
#include "login/WndCharacterSelect.h"
#include "menus/WndConvenientMenu.h"
#include "messages/NetGame.h"
#include "world/Wallet.h"

namespace {

void RefreshWallet() {
    if (CWndReward* window = CWndReward::GetInstance()) window->UpdateWallet();
}

} // namespace

// ---- Installed by the floor list.
void InstallRewardLinks() {
    CWallet::SetRefresh(CWallet::kViewReward, {EWalletBalance::kGold, EWalletBalance::kCash}, &RefreshWallet);
    CNetGame::AddLevelRefresher([] {
        if (CTabRewardLevelup* tab = CTabRewardLevelup::GetInstance()) tab->SetLevelUpReward();
    });
    CWndCharacterSelect::SetOpenedHook([] {
        if (CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance()) event->SetIsDefaultDisplay(true);
    });
    CWndConvenientMenu::SetZoneJoinEventsHook([] {
        if (CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance()) event->OpenEventPopupUI();
    });
}
