/*
 * Shows an attendance event as a row of days and sends the claim for the day that is due. SetInfo
 * on the page reads the event and the player's progress from CSpecialAttendEvent, then makes one
 * row per reward, and each row works out its own state. The returning-player page and row reuse
 * all of this, changing only IsReturnEvent and MakeRow, so both must answer for the same event. A
 * touch on the list or on a reward slot ends in the row's claim method, and RefreshAttendPages
 * rebuilds the open pages.
 */
#include "event/WndEventPopupAttend.h"

#include <new>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "event/EventExchange.h"
#include "event/EventToast.h"
#include "event/NetMsgReward.h"
#include "event/SpecialAttendEvent.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndEventPopupAttendTypePanel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndEventPopupAttendType2Panel, CWndEventPopupAttendTypePanel)
FRAME_INSTANCE_IMPLEMENT(CWndEventPopupAttendType, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndEventPopupAttendType2, CWndEventPopupAttendType)

namespace {

// The result points into the singleton's own record and is no copy, so use it within the call and
// do not store it.
const CSpecialAttendEventData* EventOf(bool returning) {
    const CSpecialAttendEvent* state = CSpecialAttendEvent::GetInstance();
    if (!state) return nullptr;
    return returning ? &state->GetReturnEventData() : &state->GetEventData();
}

} // namespace

// ---- a day --------------------------------------------------------------------------------------------

void CWndEventPopupAttendTypePanel::Make(const CSpecialAttendEventReward& reward, int taken, bool notClaimedToday,
                                         int day) {
    ShowControl(kHidden, false);
    m_nDay = day;
    // With taken at 3, days 1 to 3 are taken, day 4 is claimable if nothing was claimed today, and
    // day 5 onwards is not yet. With taken at 0, day 1 is claimable whatever the last date says.
    if (taken == 0)
        m_nState = day == 1 ? kStateClaimable : kStateNotYet;
    else if (day <= taken)
        m_nState = kStateTaken;
    else if (day == taken + 1)
        m_nState = notClaimedToday ? kStateClaimable : kStateNotYet;
    else
        m_nState = kStateNotYet;

    const CUser2D* player = CUser2D::GetActiveUser();
    // Without a player the race is 0, so the item branch is skipped and only a cash or gold reward
    // can be shown.
    const int race = player ? player->GetRace() : 0;
    auto* slot = Control<CItemControl>(kReward);
    std::string text;
    // Testing the race first keeps the index within the three-element arrays, whatever value the
    // player reports.
    if ((race == 1 || race == 2) && reward.nItemIndex[race] >= 1) {
        CItem item(reward.nItemIndex[race]);
        item.SetItemNum(reward.nCount[race]);
        if (slot) slot->SetItem(&item, true, false, false, false, false);
        text = item.GetName(true);
    } else if (reward.nCash > 0 || reward.nGold > 0) {
        // Cash wins when both amounts are set: 100 cash and 5000 gold show as 100 of the cash
        // item. A reward with no item and no amount leaves the caption empty.
        const bool cash = reward.nCash > 0;
        const int amount = cash ? reward.nCash : reward.nGold;
        CItem item(cash ? CEventExchange::kCashItem : CEventExchange::kGoldItem);
        item.SetItemNum(amount);
        if (slot) slot->SetItem(&item, true, false, false, false, false);
        text = std::to_string(amount) + " " + LocalText("%s", item.GetName(true).c_str());
    }
    SetControlText<CLabelControl>(kDay, LocalText("%d 일차", day));
    SetControlText<CLabelControl>(kText, text);
    ShowControl(kTaken, m_nState == kStateTaken);
    ShowControl(kClaimable, m_nState == kStateClaimable);
    // A claimable day's touch claims instead of showing the tooltip.
    if (slot) slot->SetTooltip(m_nState != kStateClaimable);
}

bool CWndEventPopupAttendTypePanel::OnControlEventHandler(CEvent* event) {
    // The reward slot reports touches to the row itself, while a touch elsewhere on the row
    // reaches the page through the list. Both use the same method, which makes its own checks.
    if (event && event->GetControlId() == kReward) SendSpecialAttendEventReward();
    return true;
}

void CWndEventPopupAttendTypePanel::SendSpecialAttendEventReward() {
    // The state is the one set by the last Make and is not worked out again here, so a page left
    // open past midnight keeps yesterday's states until it is rebuilt.
    if (m_nState != kStateClaimable) return;
    const CSpecialAttendEventData* event = EventOf(IsReturnEvent());
    if (!event) return;
    const CUser2D* player = CUser2D::GetActiveUser();
    // A minimum of 0 or 1 means no limit. With a minimum of 30, level 29 gets the toast and level
    // 30 goes on; with a limit set, a missing player is refused as well.
    if (event->m_byMinLevel > 1 && (!player || player->GetLevel() < event->m_byMinLevel)) {
        ShowEventToast("이용가능한 레벨이 아닙니다.");
        return;
    }
    CNetMsgReward* send = CNetMsgReward::GetInstance();
    if (IsReturnEvent())
        send->SendSpecialAttendReturnEventReward();
    else if (event->m_nId != 0)
        send->SendSpecialAttendEventReward();
}

// ---- the page -----------------------------------------------------------------------------------------

CWndEventPopupAttendType::~CWndEventPopupAttendType() {
    // Only the pointer to this very object is cleared, so a page made later stays reachable for
    // RefreshAttendPages.
    if (m_pInstance == this) m_pInstance = nullptr;
}

// This class has an instance pointer of its own, apart from the base's, so it needs its own
// clearing.
CWndEventPopupAttendType2::~CWndEventPopupAttendType2() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

// SetInfo makes its rows through this virtual method, which lets the derived page supply another
// row type without a second copy of the loop.
CWndEventPopupAttendTypePanel* CWndEventPopupAttendType::MakeRow() const {
    return new (std::nothrow) CWndEventPopupAttendTypePanel;
}

// The row type decides which claim is sent, since its IsReturnEvent answers true; a plain row on
// this page would claim the normal event.
CWndEventPopupAttendTypePanel* CWndEventPopupAttendType2::MakeRow() const {
    return new (std::nothrow) CWndEventPopupAttendType2Panel;
}

bool CWndEventPopupAttendType::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kList) return true;
    auto* panel = dynamic_cast<CPanelControl*>(event->GetSender());
    // The row is passed on whatever its state; a day that is taken or not yet due is turned away
    // inside the claim method.
    if (auto* row = panel ? dynamic_cast<CWndEventPopupAttendTypePanel*>(panel->GetFrameLayer()) : nullptr)
        row->SendSpecialAttendEventReward();
    return true;
}

void CWndEventPopupAttendType::SetInfo() {
    const CSpecialAttendEvent* state = CSpecialAttendEvent::GetInstance();
    const CSpecialAttendEventData* event = EventOf(IsReturnEvent());
    if (!state || !event) return;
    // Count and date must come from the same event as the record above, or the rows would mix one
    // event's rewards with the other's progress.
    const int taken = IsReturnEvent() ? state->GetReturnRewardCount() : state->GetRewardCount();
    const int lastDate = IsReturnEvent() ? state->GetLastReturnRewardDate() : state->GetLastRewardDate();
    SetControlText<CLabelControl>(kPeriod, CScript::DateToString(event->m_nStartDate) + " ~ " +
                                               CScript::DateToString(event->m_nEndDate));
    SetControlText<CLabelControl>(kTaken, LocalText("%d일", taken));
    SetControlText<CLabelControl>(kName, event->m_strName);
    const bool level = event->m_byMinLevel > 1;
    // The three controls belong together and are all hidden for a minimum of 0 or 1.
    for (int id : {kLevelLeft, kLevel, kLevelRight}) ShowControl(id, level);
    if (level) SetControlText<CLabelControl>(kLevel, std::to_string(event->m_byMinLevel));

    auto* list = Control<CListControl>(kList);
    if (!list) return;
    list->ClearList();
    list->SetListType(0);
    list->MakeScroll();
    // Read once for the whole list, so all rows are judged by the same day.
    const int today = CScript::DateToInt();
    // The rows copy what they show: a new event list replaces the rewards.
    for (int i = 0; i < static_cast<int>(event->m_vecReward.size()); ++i) {
        // The panel's tag is the index from 0 while the row shows the day from 1: index 0 is day
        // 1. GetDayRow relies on this offset.
        CWndEventPopupAttendTypePanel* row = MakeRow();
        CPanelControl* panel = row ? list->AddPanelFrameEx(row, i, true) : nullptr;
        if (auto* made = panel ? dynamic_cast<CWndEventPopupAttendTypePanel*>(panel->GetFrameLayer()) : nullptr)
            made->Make(event->m_vecReward[static_cast<size_t>(i)], taken, lastDate < today, i + 1);
    }
    list->SetWidthInterval(kGap);
    list->UpdateList();
}

CWndEventPopupAttendTypePanel* CWndEventPopupAttendType::GetDayRow(int day) const {
    // A day outside the list finds no panel and gives null, as does a page without its list.
    auto* list = Control<CListControl>(kList);
    auto* panel = list ? dynamic_cast<CPanelControl*>(list->FindItemAt(day - 1)) : nullptr;
    return panel ? dynamic_cast<CWndEventPopupAttendTypePanel*>(panel->GetFrameLayer()) : nullptr;
}

void RefreshAttendPages(bool normal, bool returning) {
    // A page with no live instance is skipped; it will read the current state when it is next
    // shown.
    if (normal)
        if (CWndEventPopupAttendType* page = CWndEventPopupAttendType::GetInstance()) page->SetInfo();
    if (returning)
        if (CWndEventPopupAttendType2* page = CWndEventPopupAttendType2::GetInstance()) page->SetInfo();
}

// ---- Installed by the floor list.
void InstallWndEventPopupAttend() {
    // The derived row and page are registered under ids of their own, because the popup creates
    // its pages by class name.
    INSTALL_FRAME_WINDOW(CWndEventPopupAttendTypePanel, CWndEventPopupAttendTypePanel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndEventPopupAttendType2Panel, CWndEventPopupAttendType2Panel::kFrameId);
    INSTALL_FRAME_WINDOW(CWndEventPopupAttendType, CWndEventPopupAttendType::kFrameId);
    INSTALL_FRAME_WINDOW(CWndEventPopupAttendType2, CWndEventPopupAttendType2::kFrameId);
}
