#include "core/LogText.h"
#include "event/WndRewardPopup.h"
#include "guild/GuildManager.h"
#include "itemuse/NetMsgItem.h"

namespace {

// A guild mission's reward shows in the common reward popup: its gold and its items by table index.
void ShowGuildMissionReward(int gold, const std::vector<std::pair<int, int>>& items) {
    auto* popup = dynamic_cast<CWndRewardPopup*>(CFrameLayer::OpenUIFrame("CWndRewardPopup", 0, true, true));
    if (!popup) {
        CLogText::LogMobile(plat::core::kInfo, "guild mission reward: the reward popup did not open");
        return;
    }
    std::vector<ITEM_INDEX> indexes;
    for (const auto& [index, count] : items) {
        ITEM_INDEX entry;
        entry.m_nIndex = index;
        entry.m_nCount = count;
        indexes.push_back(entry);
    }
    popup->ClearData();
    popup->SetReward(nullptr, &indexes, gold, 0, 0, 0, 0, 0, 0, 0, false);
}

} // namespace

// ---- Installed by the floor list.
void InstallGuildRewardLink() {
    CGuildManager::SetRewardPopupHook(&ShowGuildMissionReward);
}
