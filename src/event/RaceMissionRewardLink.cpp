#include "core/LogText.h"
#include "event/WndRewardPopup.h"
#include "itemuse/NetMsgItem.h"
#include "pvp/NetMsgTier.h"

namespace {

// A race mission's reward shows in the common reward popup, emptied first: its item, gold, experience
// and tier values.
void ShowRaceMissionReward(const std::vector<std::pair<int, int>>& items, int gold, int exp, int tierPoints,
                           int tierExp) {
    auto* popup = dynamic_cast<CWndRewardPopup*>(CFrameLayer::OpenUIFrame("CWndRewardPopup", 0, true, true));
    if (!popup) {
        CLogText::LogMobile(plat::core::kInfo, "race mission reward: the reward popup did not open");
        return;
    }
    std::vector<ITEM_INDEX> list;
    for (const auto& [item, count] : items) {
        ITEM_INDEX entry;
        entry.m_nIndex = item;
        entry.m_nCount = count;
        list.push_back(entry);
    }
    popup->SetReward(nullptr, &list, gold, exp, 0, tierPoints, tierExp, 0, 0, 0, true);
}

} // namespace

// ---- Installed by the floor list.
void InstallRaceMissionRewardLink() {
    CNetMsgTier::SetRaceMissionRewardHook(&ShowRaceMissionReward);
}
