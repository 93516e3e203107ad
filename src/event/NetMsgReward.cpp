#include "event/NetMsgReward.h"

#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/features/PropAchievement.h"
#include "event/WndRewardPopup.h"
#include "growth/AchievementMgr.h"
#include "quest/QuestWindowLink.h"
#include "quest/windows/AchievementTab.h"
#include "quest/windows/ChallengeLinks.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"

namespace {
CNetMsgReward s_handler;
} // namespace

CNetMsgReward* CNetMsgReward::GetInstance() {
    return &s_handler;
}

void CNetMsgReward::SendEventDungeonOut() {
    CNetRequest packet(GetNetManager(), 3217);
    packet.Send();
}

void CNetMsgReward::AddMessage() {
    using Pair = CNetGameBase::NetTargetPair;
    CNetGameBase::SetHandler(2128, Pair::Make(this, &CNetMsgReward::OnAchievementChange));
    CNetGameBase::SetHandler(2133, Pair::Make(this, &CNetMsgReward::OnAchievementArrayChange));
    CNetGameBase::SetHandler(2132, Pair::Make(this, &CNetMsgReward::OnAchievementRewardItem));
}

void CNetMsgReward::SendAchievementRewardItem(int id) {
    CNetRequest packet(GetNetManager(), 2132);
    packet.PutWord(static_cast<unsigned short>(id));
    packet.Send();
}

void CNetMsgReward::OnAchievementChange(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    const int progress = static_cast<int>(ar.GetUnsigned());
    AchievementChange(id, progress);
}

void CNetMsgReward::OnAchievementArrayChange(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetByte();
    constexpr unsigned kEntryBytes = 2 + 4;
    if (static_cast<unsigned long long>(count) * kEntryBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(4, "achievement changes: %u entries in %llu bytes: refused", count, ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    for (unsigned n = 0; n < count; ++n) {
        const int id = ar.GetWord();
        const int progress = static_cast<int>(ar.GetUnsigned());
        AchievementChange(id, progress);
    }
}

void CNetMsgReward::AchievementChange(int id, int progress) {
    CAchievementMgr* achievements = CAchievementMgr::GetInstance();
    if (!achievements) return;
    const bool completed = achievements->SetComplete(id, true, progress);
    CTabAchievement* tab = CTabAchievement::GetInstance();
    if (!completed) {
        if (tab) tab->UpdatePanelAchievement(id);
        return;
    }
    if (tab) {
        tab->OnChangeStatus(id);
        tab->UpdatePanelAchievement(id);
        tab->UpdateBadge();
    }
    CheckQuestNotice(1, true);
}

void CNetMsgReward::OnAchievementRewardItem(CAr& ar, CObj2D*) {
    const bool summary = ar.GetBool();
    int level = 0, startLevel = 0;
    unsigned exp = 0, maxExp = 0;
    int images[CAchievementMgr::kLevelRows] = {};
    ItemAttrModif bonuses[CAchievementMgr::kLevelRows * CAchievementMgr::kRowBonuses] = {};
    if (summary) {
        level = ar.GetWord();
        exp = ar.GetUnsigned();
        maxExp = ar.GetUnsigned();
        startLevel = ar.GetWord();
        for (int row = 0; row < CAchievementMgr::kLevelRows; ++row) {
            images[row] = ar.GetWord();
            if (!CAchievementMgr::ReadRowBonuses(ar, &bonuses[row * CAchievementMgr::kRowBonuses], "achievement reward"))
                return;
        }
    } else {
        exp = ar.GetUnsigned();
    }
    if (ar.GetBytesLeft() < 2) {
        CLogText::LogMobile(4, "achievement reward: the body ends before the achievement id: dropped");
        ar.RefuseRest();
        return;
    }
    const int id = ar.GetWord();
    CAchievementMgr* achievements = CAchievementMgr::GetInstance();
    if (achievements && achievements->SetReward(id, true, summary, level, exp, maxExp, images, startLevel, bonuses)) {
        if (CTabAchievement* tab = CTabAchievement::GetInstance()) {
            tab->OnChangeStatus(id);
            tab->UpdatePanel(id);
            tab->UpdateBadge();
        }
        CheckQuestNotice(1, false);
    }
    const CPropAchievement* table = CPropAchievement::GetInstance();
    const PropAchievement* row = table ? table->GetPropAchievement(id) : nullptr;
    if (!row) return;
    std::vector<ITEM_INDEX> items;
    if (row->item1 != 0 && row->count1 > 0) items.push_back({row->item1, row->count1, false, 0});
    if (row->item2 != 0 && row->count2 > 0) items.push_back({row->item2, row->count2, false, 0});
    OPEN_UIFRAME("CWndRewardPopup");
    if (CWndRewardPopup* popup = CWndRewardPopup::GetInstance())
        popup->SetReward(nullptr, &items, row->gold, 0, 0, 0, 0, 0, 0, row->points, true);
}

void CNetMsgReward::OnAttendEventPropInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnAttendEventPropInfo");
}

void CNetMsgReward::OnSpecialAttendEventInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnSpecialAttendEventInfo");
}

void CNetMsgReward::OnDailyEventChangeInfo(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnDailyEventChangeInfo");
}

void CNetMsgReward::OnPlayTimeEventData(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnPlayTimeEventData");
}

void CNetMsgReward::OnEventExchangeList(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnEventExchangeList");
}

void CNetMsgReward::OnEventDungeonChangeList(CAr&, CObj2D*) {
    NoteStandIn("CNetMsgReward::OnEventDungeonChangeList");
}

// The achievement page's claims go out here.
static const struct CAchievementClaimRegistrar {
    CAchievementClaimRegistrar() {
        ChallengeHooks hooks = GetChallengeHooks();
        hooks.claimAchievement = [](int id) { CNetMsgReward::GetInstance()->SendAchievementRewardItem(id); };
        SetChallengeHooks(hooks);
    }
} s_achievementClaimRegistrar;

// Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
static const TNetMsgHandlerRegistrar<CNetMsgReward> s_netMsgHandlerRegistrar(100);

// The announcements the chatting connection passes on to this feature.
static const CChattingForwardRegistrar s_chattingForwards({
    {2396, [](CAr& ar) { CNetMsgReward::GetInstance()->OnAttendEventPropInfo(ar, nullptr); }},
    {2920, [](CAr& ar) { CNetMsgReward::GetInstance()->OnSpecialAttendEventInfo(ar, nullptr); }},
    {1813, [](CAr& ar) { CNetMsgReward::GetInstance()->OnDailyEventChangeInfo(ar, nullptr); }},
    {2938, [](CAr& ar) { CNetMsgReward::GetInstance()->OnPlayTimeEventData(ar, nullptr); }},
    {2916, [](CAr& ar) { CNetMsgReward::GetInstance()->OnEventExchangeList(ar, nullptr); }},
    {3221, [](CAr& ar) { CNetMsgReward::GetInstance()->OnEventDungeonChangeList(ar, nullptr); }},
});
