/*
 * Handles the reward traffic of achievements, attendance, play time, exchanges, event dungeons and
 * support gifts. An incoming message is usually checked for length, stored in the manager or table
 * that owns the data, and then shown by refreshing an open tab or opening a reward popup. The
 * store comes before the refresh because the windows are told to update without being given the
 * new data. Tabs and popups are looked up on each message and skipped when absent. The handler
 * keeps no state; helpers for length checks, the player test and the popup are shared by the
 * readers.
 */
#include "event/NetMsgReward.h"

#include <climits>
#include <vector>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/LocalText.h"
#include "dungeon/WndMainEventDungeonIngameHud.h"
#include "edition/TargetSDK.h"
#include "event/AttendanceMgr.h"
#include "event/ConnectRewardMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "event/PlayTimeEvent.h"
#include "event/SpecialAttendEvent.h"
#include "event/WndEventPopupAttend.h"
#include "event/WndEventPopupDungeon.h"
#include "event/WndEventPopupExchange.h"
#include "event/WndEventPopupSupport.h"
#include "event/WndReward.h"
#include "event/WndRewardPopup.h"
#include "features/PropAccessTimeEvent.h"
#include "features/PropAchievement.h"
#include "features/PropAttendanceEvent.h"
#include "features/PropEventPopUp.h"
#include "growth/AchievementMgr.h"
#include "item/Item.h"
#include "maps/GameNoticeMng.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/AchievementTab.h"
#include "questwindows/ChallengeLinks.h"
#include "shell/SystemNotice.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

namespace {
CNetMsgReward s_handler;
} // namespace

CNetMsgReward* CNetMsgReward::GetInstance() {
    return &s_handler;
}

namespace {
// The HUD is a sub-window of the quick menu, not one of the root layer's: it goes through its own Delete.
void CloseEventDungeonHud() {
    if (CWndMainEventDungeonIngameHud* hud = CWndMainEventDungeonIngameHud::GetInstance()) hud->Delete();
}

// Narrows the value to one byte, so callers must stay within 0 to 255; 256 would go out as 0.
void SendByte(auto* manager, unsigned short code, int value) {
    SendRequest(manager, code, static_cast<unsigned char>(value));
}
} // namespace

void CNetMsgReward::SendDailySerialConnectReward() {
    SendRequest(GetNetManager(), 1157);
}

void CNetMsgReward::SendAttendEventRewardReq() {
    SendRequest(GetNetManager(), 2394);
}

void CNetMsgReward::SendAccessTimeEventReward() {
    SendRequest(GetNetManager(), 2398);
}

void CNetMsgReward::SendSpecialAttendEventReward() {
    SendRequest(GetNetManager(), 2921);
}

void CNetMsgReward::SendSpecialAttendReturnEventReward() {
    SendRequest(GetNetManager(), 3225);
}

// The HUD goes away at once, without waiting for an answer. OnEventDungeonRewardInfo closes it as
// well, which does no harm since a missing HUD is skipped.
void CNetMsgReward::SendEventDungeonOut() {
    CloseEventDungeonHud();
    SendRequest(GetNetManager(), 3217);
}

void CNetMsgReward::SendAttendEventSerialReward(int requiredDay) {
    SendByte(GetNetManager(), 2397, requiredDay);
}

void CNetMsgReward::SendHookConnectReward(int n) {
    SendByte(GetNetManager(), 1158, n);
}

void CNetMsgReward::SendPlayTimeEventReward(int n) {
    SendByte(GetNetManager(), 2936, n);
}

void CNetMsgReward::SendEventSupportReward(int index) {
    SendByte(GetNetManager(), 3223, index);
}

void CNetMsgReward::SendEventExchangeItem(int eventId, int slot, int count) {
    // The casts set the wire widths: 4 bytes of event id, 1 of slot and 2 of count. A count above
    // 65535 would wrap.
    SendRequest(GetNetManager(), 2917, static_cast<unsigned>(eventId), static_cast<unsigned char>(slot),
                static_cast<unsigned short>(count));
}

void CNetMsgReward::SendEventDungeonEnter(int dungeonId, bool useTicket) {
    SendRequest(GetNetManager(), 3216, static_cast<unsigned>(dungeonId), useTicket);
}

void CNetMsgReward::AddMessage() {
    // Several codes serve both ways: 2132, 2397, 2398 and 3223, for example, are sent as requests
    // and also have a reader here. The attendance request 2394 is only sent and so has no row.
    static const CNetGameBase::HandlerRow<CNetMsgReward> kTable[] = {
        {2128, &CNetMsgReward::OnAchievementChange},
        {2133, &CNetMsgReward::OnAchievementArrayChange},
        {2132, &CNetMsgReward::OnAchievementRewardItem},
        {1156, &CNetMsgReward::OnDailySerialConnect},
        {2393, &CNetMsgReward::OnAttendEventInfo},
        {2395, &CNetMsgReward::OnAttendEventRewardResult},
        {2397, &CNetMsgReward::OnAttendEventSerialRewardResult},
        {2396, &CNetMsgReward::OnAttendEventPropInfo},
        {2398, &CNetMsgReward::OnAccessTimeEventReward},
        {2399, &CNetMsgReward::OnAccessTimeEventInit},
        {2722, &CNetMsgReward::OnComingReward},
        {1158, &CNetMsgReward::OnHookConnectReward},
        {2920, &CNetMsgReward::OnSpecialAttendEventInfo},
        {2921, &CNetMsgReward::OnSpecialAttendEventReward},
        {3225, &CNetMsgReward::OnSpecialAttendReturnEventReward},
        {1813, &CNetMsgReward::OnDailyEventChangeInfo},
        {2937, &CNetMsgReward::OnPlayTimeEventMyInfo},
        {2938, &CNetMsgReward::OnPlayTimeEventData},
        {3147, &CNetMsgReward::OnRewardPopup},
        {2917, &CNetMsgReward::OnEventExchangeItem},
        {2916, &CNetMsgReward::OnEventExchangeList},
        {3218, &CNetMsgReward::OnEventDungeonChangeMonsterKill},
        {3219, &CNetMsgReward::OnEventDungeonEnterInfo},
        {3220, &CNetMsgReward::OnEventDungeonClearCount},
        {3221, &CNetMsgReward::OnEventDungeonChangeList},
        {3222, &CNetMsgReward::OnEventDungeonRewardInfo},
        {3223, &CNetMsgReward::OnEventSupportReward},
    };
    CNetGameBase::SetHandlers(this, kTable);
}

void CNetMsgReward::SendAchievementRewardItem(int id) {
    SendRequest(GetNetManager(), 2132, static_cast<unsigned short>(id));
}

// The single form of the change message; the array form repeats the same pair of fields and ends
// in the same AchievementChange.
void CNetMsgReward::OnAchievementChange(CAr& ar, CObj2D*) {
    const int id = ar.GetWord();
    const int progress = static_cast<int>(ar.GetUnsigned());
    AchievementChange(id, progress);
}

void CNetMsgReward::OnAchievementArrayChange(CAr& ar, CObj2D*) {
    const unsigned count = ar.GetByte();
    constexpr unsigned kEntryBytes = 2 + 4;
    // The whole array is weighed before the first entry is applied, so a bad count changes no
    // achievement. Three entries need 3 * 6 = 18 bytes; with 17 left, all three are refused.
    if (static_cast<unsigned long long>(count) * kEntryBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "achievement changes: %u entries in %llu bytes: refused", count,
                            ar.GetBytesLeft());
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
    // SetComplete stores the progress and tells whether the achievement is now complete. That
    // answer decides between redrawing one panel and the full update of status, panel, badge and
    // notice.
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
    // Runs even when no achievement tab is open, so the notice does not depend on the window.
    CheckQuestNotice(1, true);
}

void CNetMsgReward::OnAchievementRewardItem(CAr& ar, CObj2D*) {
    // The bool selects one of two layouts. The long one carries level, experience, start level and
    // the rows of images and bonuses; the short one carries only the experience. Both end with the
    // achievement id.
    const bool summary = ar.GetBool();
    int level = 0, startLevel = 0;
    unsigned exp = 0, maxExp = 0;
    // Zeroed because the short layout fills neither array, yet both are handed to SetReward along
    // with the summary flag.
    int images[CAchievementMgr::kLevelRows] = {};
    ItemAttrModif bonuses[CAchievementMgr::kLevelRows * CAchievementMgr::kRowBonuses] = {};
    if (summary) {
        level = ar.GetWord();
        exp = ar.GetUnsigned();
        maxExp = ar.GetUnsigned();
        startLevel = ar.GetWord();
        for (int row = 0; row < CAchievementMgr::kLevelRows; ++row) {
            images[row] = ar.GetWord();
            // The bonuses of all rows lie in one flat array, so row 2 starts at 2 * kRowBonuses.
            // When a row cannot be read the method leaves before anything is stored or shown.
            if (!CAchievementMgr::ReadRowBonuses(ar, &bonuses[row * CAchievementMgr::kRowBonuses],
                                                 "achievement reward"))
                return;
        }
    } else {
        exp = ar.GetUnsigned();
    }
    // The id comes last and decides which achievement is paid, so it is checked separately before
    // the read.
    if (ar.GetBytesLeft() < 2) {
        CLogText::LogMobile(plat::core::kInfo, "achievement reward: the body ends before the achievement id: dropped");
        ar.RefuseRest();
        return;
    }
    const int id = ar.GetWord();
    CAchievementMgr* achievements = CAchievementMgr::GetInstance();
    // Tab and notice change only if the manager accepts the reward. The popup further down does
    // not depend on that result.
    if (achievements && achievements->SetReward(id, true, summary, level, exp, maxExp, images, startLevel, bonuses)) {
        if (CTabAchievement* tab = CTabAchievement::GetInstance()) {
            tab->OnChangeStatus(id);
            tab->UpdatePanel(id);
            tab->UpdateBadge();
        }
        CheckQuestNotice(1, false);
    }
    // The message names no items; what the popup shows comes from the local achievement record,
    // and without a record no popup opens.
    const CPropAchievement* table = CPropAchievement::GetInstance();
    const PropAchievement* row = table ? table->GetPropAchievement(id) : nullptr;
    if (!row) return;
    std::vector<ITEM_INDEX> items;
    // A slot counts only with an item and a positive count, so an achievement may list two, one or
    // no items.
    if (row->item1 != 0 && row->count1 > 0) items.push_back({row->item1, row->count1, false, 0});
    if (row->item2 != 0 && row->count2 > 0) items.push_back({row->item2, row->count2, false, 0});
    OPEN_UIFRAME("CWndRewardPopup");
    if (CWndRewardPopup* popup = CWndRewardPopup::GetInstance())
        popup->SetReward(nullptr, &items, row->gold, 0, 0, 0, 0, 0, 0, row->points, true);
}

namespace {

// Requires an active user first, so a null object never matches a missing player.
bool ForThePlayer(CObj2D* obj) {
    CUser2D* player = CUser2D::GetActiveUser();
    return player && obj == player;
}

// Refuses a body shorter than its fixed fields, with one log line.
bool Holds(CAr& ar, unsigned long long bytes, const char* what) {
    if (ar.GetBytesLeft() >= bytes) return true;
    CLogText::LogMobile(plat::core::kInfo, "%s: %llu bytes, %llu needed: dropped", what, ar.GetBytesLeft(), bytes);
    ar.RefuseRest();
    return false;
}

// Either list may be null when a reward has no such items. Callers pass 0 for amounts their
// message does not carry.
void OpenRewardPopup(std::vector<ITEM_ID>* ids, std::vector<ITEM_INDEX>* indexes, int gold, int exp, int cash, int tier,
                     int tierExp, int mileage) {
    OPEN_UIFRAME("CWndRewardPopup");
    if (CWndRewardPopup* popup = CWndRewardPopup::GetInstance())
        popup->SetReward(ids, indexes, gold, exp, cash, tier, tierExp, mileage, 0, 0, true);
}

const plat::core::Color3B kToastColour(255, 255, 128);
const plat::core::Color3B kBlack(0, 0, 0);

} // namespace

void CNetMsgReward::OnDailySerialConnect(CAr& ar, CObj2D*) {
    // Both bytes are secured before reading, so the day count is never stored without its flag.
    if (!Holds(ar, 2, "serial connection")) return;
    const uint8_t count = ar.GetByte();
    const uint8_t flag = ar.GetByte();
    if (CConnectRewardMgr* counters = CConnectRewardMgr::GetInstance()) {
        counters->SetSerialDayCnt(count);
        counters->SetSerialDayRewardFlag(flag);
    }
    if (CTabRewardAttend* tab = CTabRewardAttend::GetInstance()) tab->UpdateStatus();
}

void CNetMsgReward::OnAttendEventInfo(CAr& ar, CObj2D* obj) {
    // A message addressed to another object is ignored with its body unread. This test stands
    // before the length check, so such a message leaves no log line either.
    if (!ForThePlayer(obj)) return;
    // The fixed part is 4 + 4 + 4 + 1 + 4 = 17 bytes; the attendance manager does the actual
    // reading.
    if (!Holds(ar, 4 + 4 + 4 + 1 + 4, "attendance")) return;
    CAttendanceMgr::GetInstance()->Serialize(ar, false);
    if (CTabRewardAttend* tab = CTabRewardAttend::GetInstance()) tab->UpdateStatus();
}

void CNetMsgReward::OnAttendEventRewardResult(CAr& ar, CObj2D* obj) {
    if (!ForThePlayer(obj) || !Holds(ar, 2, "attendance reward")) return;
    const int result = ar.GetByte();
    const int day = ar.GetByte();
    // The result is passed on as it is; the tab decides what each value means to the player.
    if (CTabRewardAttend* tab = CTabRewardAttend::GetInstance()) tab->OnAttendEventRewardResult(result, day);
    if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking("Daily Attendance", 0);
}

void CNetMsgReward::OnAttendEventSerialRewardResult(CAr& ar, CObj2D* obj) {
    if (!ForThePlayer(obj) || !Holds(ar, 1, "serial attendance reward")) return;
    const int n = ar.GetByte();
    if (CTabRewardAttend* tab = CTabRewardAttend::GetInstance()) tab->OnAttendEventSerialRewardResult(n);
}

// There is no player test here because the chatting forward passes a null object, which
// ForThePlayer would turn away.
void CNetMsgReward::OnAttendEventPropInfo(CAr& ar, CObj2D*) {
    if (CPropAttendanceEvent* table = CPropAttendanceEvent::GetInstance()) table->Serialize(ar);
    if (CTabRewardAttend* tab = CTabRewardAttend::GetInstance()) tab->UpdateStatus();
}

void CNetMsgReward::OnAccessTimeEventReward(CAr& ar, CObj2D*) {
    if (!Holds(ar, 4, "access-time reward")) return;
    CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    // The old mask has to be taken before SetPlayTimeFlag overwrites it, or the comparison below
    // would find no change.
    const uint32_t before = attendance->GetPlayTimeFlag().GetData();
    const uint32_t after = ar.GetUnsigned();
    attendance->SetPlayTimeFlag(after);
    std::vector<int> changed;
    if (const CPropAccessTimeEvent* table = CPropAccessTimeEvent::GetInstance())
        for (const PropAccessTimeEvent* record : table->GetPropData())
            if (record && record->id >= 0 && record->id < 32 && (((before ^ after) >> record->id) & 1u))
                changed.push_back(record->id - 1);
    if (CTabRewardTime* tab = CTabRewardTime::GetInstance()) {
        // The tab first takes over the new mask and then hears which rewards changed.
        tab->SetTimeReward();
        tab->OnRewardResult(changed);
    }
    if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->CheckGameNotice(4, false);
}

void CNetMsgReward::OnAccessTimeEventInit(CAr&, CObj2D*) {
    // The message is only a signal and carries nothing that is read: stored play time and the
    // notice's running total are cleared before the tab redraws.
    CAttendanceMgr::GetInstance()->ClearPlayTime();
    if (CGameNoticeMng* notices = CGameNoticeMng::GetInstance()) notices->ResetCumulative_Time();
    if (CTabRewardTime* tab = CTabRewardTime::GetInstance()) tab->SetTimeReward();
}

void CNetMsgReward::OnComingReward(CAr& ar, CObj2D*) {
    if (!Holds(ar, 12, "coming reward")) return;
    const int gold = static_cast<int>(ar.GetUnsigned());
    const int exp = static_cast<int>(ar.GetUnsigned());
    const int cash = static_cast<int>(ar.GetUnsigned());
    // One amount other than 0 is enough for the popup; three zeros open nothing.
    if (gold == 0 && exp == 0 && cash == 0) return;
    OpenRewardPopup(nullptr, nullptr, gold, exp, cash, 0, 0, 0);
}

// Bound in the table, but the body is not read and nothing changes.
void CNetMsgReward::OnHookConnectReward(CAr&, CObj2D*) {}

void CNetMsgReward::OnSpecialAttendEventInfo(CAr& ar, CObj2D*) {
    if (CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance()) event->SerializeClientProp(ar, true);
    // The event data may concern both attendance pages, so both are refreshed. The two answers
    // below refresh one page each: the first flag goes with SetData, the second with
    // SetReturnData.
    RefreshAttendPages(true, true);
}

void CNetMsgReward::OnSpecialAttendEventReward(CAr& ar, CObj2D*) {
    if (!Holds(ar, 4 + 1 + 4, "special attendance reward")) return;
    const int id = static_cast<int>(ar.GetUnsigned());
    const int count = ar.GetByte();
    const int date = static_cast<int>(ar.GetUnsigned());
    if (CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance()) event->SetData(id, count, date);
    RefreshAttendPages(true, false);
}

void CNetMsgReward::OnSpecialAttendReturnEventReward(CAr& ar, CObj2D*) {
    // Same 9-byte layout as the answer to the ordinary claim, but stored through SetReturnData, so
    // the two records must not be swapped.
    if (!Holds(ar, 4 + 1 + 4, "returning attendance reward")) return;
    const int id = static_cast<int>(ar.GetUnsigned());
    const int count = ar.GetByte();
    const int date = static_cast<int>(ar.GetUnsigned());
    if (CSpecialAttendEvent* event = CSpecialAttendEvent::GetInstance()) event->SetReturnData(id, count, date);
    RefreshAttendPages(false, true);
}

void CNetMsgReward::OnDailyEventChangeInfo(CAr&, CObj2D*) {}

void CNetMsgReward::OnPlayTimeEventMyInfo(CAr& ar, CObj2D*) {
    // The archive goes to the event object unchecked; reading and judging the body is left to it.
    if (CPlayTimeEvent* event = CPlayTimeEvent::GetInstance()) event->SerializeClientInfo(ar);
}

void CNetMsgReward::OnPlayTimeEventData(CAr& ar, CObj2D*) {
    if (CPlayTimeEventMgr* periods = CPlayTimeEventMgr::GetInstance()) periods->SerializeClient(ar);
}

// The body has two counted lists and six amounts. Each part is checked only when it is reached,
// since its position depends on the list before it. The popup opens after the last read, so a body
// cut off anywhere shows nothing.
void CNetMsgReward::OnRewardPopup(CAr& ar, CObj2D*) {
    if (!Holds(ar, 1, "reward popup")) return;
    const unsigned idCount = ar.GetByte();
    // A held item takes 4 + 2 = 6 bytes, and an entry of the second list 4 + 2 + 1 + 2 = 9. Both
    // sums must follow the reads in their loops.
    if (!ar.CountFits(idCount, 4 + 2, "reward popup", "held items", true)) return;
    std::vector<ITEM_ID> ids;
    for (unsigned n = 0; n < idCount; ++n) {
        const int id = static_cast<int>(ar.GetUnsigned());
        const int count = ar.GetWord();
        ids.emplace_back(id, count);
    }
    if (!Holds(ar, 1, "reward popup")) return;
    const unsigned indexCount = ar.GetByte();
    if (!ar.CountFits(indexCount, 4 + 2 + 1 + 2, "reward popup", "items", true)) return;
    std::vector<ITEM_INDEX> indexes;
    for (unsigned n = 0; n < indexCount; ++n) {
        const int index = static_cast<int>(ar.GetUnsigned());
        const int count = ar.GetWord();
        const bool bound = ar.GetBool();
        const int special = ar.GetWord();
        indexes.push_back({index, count, bound, special});
    }
    if (!Holds(ar, 6 * 4, "reward popup")) return;
    int amounts[6];
    // The wire order is gold, experience, cash, tier, tier experience and mileage, as the call
    // below hands them on.
    for (int& amount : amounts) amount = static_cast<int>(ar.GetUnsigned());
    OpenRewardPopup(&ids, &indexes, amounts[0], amounts[1], amounts[2], amounts[3], amounts[4], amounts[5]);
}

void CNetMsgReward::OnEventExchangeItem(CAr& ar, CObj2D*) {
    if (!Holds(ar, 1 + 1 + 2, "exchange result")) return;
    const int result = ar.GetByte();
    const int slot = ar.GetByte();
    const int count = ar.GetWord();
    // Results 1 to 3 are refusals with a notice and 4 shows the reward; any other value shows
    // neither. All of them go on to the update at the end.
    const char* refusal = result == 1   ? "구매 횟수가 제한되었습니다."
                          : result == 2 ? "교환 재료 아이템 정보가 없습니다."
                          : result == 3 ? "교환 재료 아이템이 부족합니다."
                                        : nullptr;
    if (refusal) ShowSystemNotice(LocalText(refusal), kToastColour, 6, kBlack, true, 3.0f, false);
    CEventExchange* exchange = CEventExchange::GetInstance();
    if (result == 4 && exchange) {
        // The slot comes from the message and indexes an array, so it must be below kSlots. A bad
        // one costs only the popup.
        if (slot >= CEventExchange::kSlots) {
            CLogText::LogMobile(plat::core::kInfo, "exchange result: slot %d is not one of the %d", slot,
                                CEventExchange::kSlots);
        } else {
            const CUser2D* player = CUser2D::GetActiveUser();
            int index = 0, amount = 0;
            // What a slot pays depends on the player's race; without an active player race 0 is
            // used.
            exchange->GetEventExchangeData().slots[slot].GetReward(player ? player->GetRace() : 0, index, amount);
            OPEN_UIFRAME("CWndRewardPopup");
            if (CWndRewardPopup* popup = CWndRewardPopup::GetInstance()) {
                CItem reward(index);
                // A count a slot cannot show is kept at the largest it can.
                const long long total = static_cast<long long>(amount) * count;
                // The product is made in 64 bits so that it cannot overflow: 2,000,000 * 2,000 =
                // 4,000,000,000 exceeds the int limit of 2,147,483,647 and is shown as that limit.
                // A negative total becomes 0.
                if (total > INT_MAX || total < 0)
                    CLogText::LogMobile(plat::core::kInfo, "exchange result: %lld of item %d cannot be shown, clamped",
                                        total, index);
                reward.SetItemNum(total > INT_MAX ? INT_MAX : total < 0 ? 0 : static_cast<int>(total));
                // The item lives on this block's stack, so the pointer is good only while the
                // block runs.
                std::vector<CItem*> items{&reward};
                popup->Make(items);
            }
        }
    }
    // The rest of the body is the player's exchange state and follows the four bytes read above.
    // It is taken for refusals too, and the page is refreshed last so that it shows the new state.
    if (exchange) exchange->SerializeClientInfo(ar);
    if (CWndEventPopupExchangeType* page = CWndEventPopupExchangeType::GetInstance()) page->SetInfo();
}

void CNetMsgReward::OnEventExchangeList(CAr& ar, CObj2D*) {
    if (CEventExchange* exchange = CEventExchange::GetInstance()) exchange->SerializeClientList(ar);
}

void CNetMsgReward::OnEventDungeonChangeMonsterKill(CAr& ar, CObj2D*) {
    CEventDungeonManager::GetInstance()->UpdateUserInDungeonKillCount(ar);
}

void CNetMsgReward::OnEventDungeonEnterInfo(CAr& ar, CObj2D*) {
    // The check covers all 9 bytes, although only the id is read here; the manager's two calls
    // read on from the same archive, so their order must follow the wire.
    if (!Holds(ar, 4 + 1 + 4, "event dungeon entry")) return;
    const int id = ar.GetInt();
    CEventDungeonManager* dungeons = CEventDungeonManager::GetInstance();
    dungeons->UpdateUserInfo(id, ar);
    dungeons->UpdateUserInDungeonRemainTime(id, ar);
}

void CNetMsgReward::OnEventDungeonClearCount(CAr&, CObj2D*) {
    // Nothing is read: the message itself means that the player's dungeon records start over, and
    // the list is rebuilt from the cleared state.
    CEventDungeonManager::GetInstance()->ResetUserInfo();
    if (CTabEventDungeon* tab = CTabEventDungeon::GetInstance()) tab->MakeList();
}

void CNetMsgReward::OnEventDungeonChangeList(CAr& ar, CObj2D*) {
    // Reached from the game connection and the chatting forward alike. The manager takes in the
    // list before the tab is rebuilt from it.
    CEventDungeonManager::GetInstance()->UpdateDungeonInfo(ar);
    if (CTabEventDungeon* tab = CTabEventDungeon::GetInstance()) tab->MakeList();
}

void CNetMsgReward::OnEventDungeonRewardInfo(CAr& ar, CObj2D*) {
    if (!Holds(ar, 4 + 1, "event dungeon result")) return;
    const int id = ar.GetInt();
    const bool cleared = ar.GetBool();
    // Success and failure have separate windows. The frame opened here must match the class looked
    // up below, so both choices hang on the same flag.
    OPEN_UIFRAME(cleared ? "CWndEventDungeonResultPopup" : "CWndEventDungeonResultPopup2");
    // A run of a dungeon the list lacks shows no zone or reward: it is named in the log by its id.
    if (!CEventDungeonManager::GetInstance()->GetEventDungeonInfo(id))
        CLogText::LogMobile(plat::core::kInfo, "event dungeon %d (not in the list) %s", id,
                            cleared ? "cleared" : "failed");
    if (cleared) {
        if (CWndEventDungeonResultPopup* popup = CWndEventDungeonResultPopup::GetInstance()) popup->InitEventResult(id);
    } else if (CWndEventDungeonResultPopup2* popup = CWndEventDungeonResultPopup2::GetInstance()) {
        popup->InitEventResult(id);
    }
    // Comes after both branches, so the HUD closes on success and failure alike, even if no result
    // window could be found.
    CloseEventDungeonHud();
}

void CNetMsgReward::OnEventSupportReward(CAr& ar, CObj2D*) {
    if (!Holds(ar, 1 + 4 + 4, "support reward")) return;
    const bool show = ar.GetBool();
    const int number = ar.GetInt();
    const unsigned long flags = ar.GetUnsigned();
    // The flags are stored and the page redrawn whether or not a popup follows; the leading bool
    // governs only the popup.
    if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->SetDataEventSupportFlag(flags);
    if (CWndEventPopupSupport* page = CWndEventPopupSupport::GetInstance()) page->UpdatePanels();
    if (!show) return;
    std::vector<ITEM_INDEX> items;
    const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    // The number picks the support record that names the item and its count; no record leaves the
    // list empty.
    if (const PropEventSupport* record = table ? table->GetSupportProp(number) : nullptr)
        items.push_back({record->itemId, record->itemCount, false, 0});
    OpenRewardPopup(nullptr, &items, 0, 0, 0, 0, 0, 0);
}

// ---- Installed by the floor list.
void InstallNetMsgReward() {
    // The achievement page's claims go out here.
    {
        // Starts from the current hooks, so setting this claim keeps the daily mission's claim
        // whichever of the two installs first.
        ChallengeHooks hooks = GetChallengeHooks();
        hooks.claimAchievement = [](int id) { CNetMsgReward::GetInstance()->SendAchievementRewardItem(id); };
        SetChallengeHooks(hooks);
    }
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgReward>(100);
    // The announcements the chatting connection passes on to this feature.
    SetChattingForwards({
        {2396, [](CAr& ar) { CNetMsgReward::GetInstance()->OnAttendEventPropInfo(ar, nullptr); }},
        {2920, [](CAr& ar) { CNetMsgReward::GetInstance()->OnSpecialAttendEventInfo(ar, nullptr); }},
        {1813, [](CAr& ar) { CNetMsgReward::GetInstance()->OnDailyEventChangeInfo(ar, nullptr); }},
        {2938, [](CAr& ar) { CNetMsgReward::GetInstance()->OnPlayTimeEventData(ar, nullptr); }},
        {2916, [](CAr& ar) { CNetMsgReward::GetInstance()->OnEventExchangeList(ar, nullptr); }},
        {3221, [](CAr& ar) { CNetMsgReward::GetInstance()->OnEventDungeonChangeList(ar, nullptr); }},
    });
}
