/*
 * Shows the campaign page and its rows from the records that CCampaignEventManager holds. SetInfo
 * rebuilds the list and has each row fill itself through SetData. The page receives touches inside
 * the list and passes them to the row, which sends the claim under its stored event id. The
 * listener set at install time leads back to UpdatePanel, which refills one row where it stands.
 */
#include "event/WndEventPopupCampaign.h"

#include <cstdio>
#include <ctime>
#include <new>
#include <string>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "event/CampaignEventManager.h"
#include "event/EventExchange.h"
#include "event/NetMsgCampaignEvent.h"
#include "features/PropEventPopUp.h"
#include "itemuse/ItemControl.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CPanelEventPopupCampaignType1Panel, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CWndEventPopupCampaignType1, CFrameLayer)

namespace {

// The local date (yyyymmdd) and hour of a stamp's low 32 bits.
void DateAndHour(long long stamp, int& date, int& hour) {
    const time_t at = static_cast<time_t>(static_cast<uint32_t>(stamp));
    struct tm local = {};
    localtime_r(&at, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124, 0 and 5 give 20240000 + 100 + 5 =
    // 20240105.
    date = (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
    hour = local.tm_hour;
}

} // namespace

// ---- a row --------------------------------------------------------------------------------------------

void CPanelEventPopupCampaignType1Panel::SetData(const CampaignEventData& event) {
    // The id is the row's link to its record: the claim is sent with it, and GetRow finds the row
    // by it.
    m_nEventId = event.m_nId;
    const CPropEventPopUp* table = CPropEventPopUp::GetInstance();
    SetControlText<CLabelControl>(kName, table ? table->GetCampaignName(event.m_nNameId) : std::string());

    const CUser2D* player = CUser2D::GetActiveUser();
    const int race = player ? player->GetRace() : 0;
    // Race indexes the per-race reward arrays below, so only 1 and 2 get through. Without an
    // active user race is 0 and the item reward is passed over.
    const bool raceKnown = race == 1 || race == 2;
    int index = 0, amount = 0;
    // Only the first reward found is shown, in the order item, cash, gold. With no item for the
    // race, 50 cash and 1000 gold, the row shows 50 cash.
    if (raceKnown && event.m_nItemIndex[race] > 0) {
        index = event.m_nItemIndex[race];
        amount = event.m_nItemCount[race];
    } else if (event.m_nCash > 0) {
        index = CEventExchange::kCashItem;
        amount = event.m_nCash;
    } else if (event.m_nGold > 0) {
        index = CEventExchange::kGoldItem;
        amount = event.m_nGold;
    }
    if (auto* slot = Control<CItemControl>(kReward)) {
        // Index 0 means that no reward was found; the slot is then given no item and the amount
        // label below is blank.
        if (index > 0) slot->SetItem(index, amount, true, false, false, false, 0);
        // The amount has a label of its own, so the slot's number would show it twice.
        slot->SetItemNumLabelVisible(false);
    }
    SetControlText<CLabelControl>(kAmount, index > 0 ? std::to_string(amount) : std::string());

    int startDate = 0, startHour = 0, endDate = 0, endHour = 0;
    DateAndHour(event.m_nStart, startDate, startHour);
    DateAndHour(event.m_nEnd, endDate, endHour);
    SetControlText<CLabelControl>(kPeriod, CScript::DateToString2(startDate) + LocalText("/%02d시 ~ ", startHour) +
                                               CScript::DateToString2(endDate) + LocalText("/%02d시", endHour));

    const CCampaignEventManager* manager = CCampaignEventManager::GetInstance();
    const UserCampaignEventData* progress = manager ? manager->GetUserCampaignEventData(event.m_nId) : nullptr;
    char text[48];
    // Without a progress record the count reads 0. Progress is not capped, so 7 with a goal of 5
    // reads (7/5).
    if (progress)
        std::snprintf(text, sizeof text, "(%d/%d)", progress->m_nProgress, event.m_nGoal);
    else
        std::snprintf(text, sizeof text, "(0/%d)", event.m_nGoal);
    SetControlText<CLabelControl>(kProgress, text);
    // State 1 is claimed; state 0 is ready once progress reaches the goal, so 5 of 5 is ready and
    // 4 of 5 is not. In any other state both flags are false.
    const bool claimed = progress && progress->m_nState == 1;
    const bool ready = progress && progress->m_nState == 0 && progress->m_nProgress >= event.m_nGoal;
    if (auto* button = Control<CButtonControl>(kClaim)) {
        // Running and ready rows share one caption and differ only in whether the button is
        // enabled.
        if (CLabel* caption = button->GetLabel()) caption->setString(LocalText(claimed ? "완료" : "보상 받기"));
        button->SetEnabled(ready);
    }
}

bool CPanelEventPopupCampaignType1Panel::OnControlEventHandler(CEvent* event) {
    if (!event || event->GetControlId() != kClaim) return true;
    auto* button = Control<CButtonControl>(kClaim);
    // The button's enabled state, set by SetData, is the only test for a claim. The page forwards
    // touches without looking at it, so a press on a running or claimed row has to stop here.
    if (button && button->IsEnabled()) CNetMsgCampaignEvent::GetInstance()->SendCampaignEventReward(m_nEventId);
    return true;
}

// ---- the page -----------------------------------------------------------------------------------------

CWndEventPopupCampaignType1::~CWndEventPopupCampaignType1() {
    // The pointer is cleared only if it still names this page, so that another instance stored
    // there meanwhile stays reachable.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CWndEventPopupCampaignType1::OnControlEventHandler(CEvent* event) {
    // A touch on a row does nothing; the row's claim button is the row's.
    auto* touched = dynamic_cast<CEventListControl*>(event);
    // A null event also fails the cast, so touched must be tested before event is used.
    if (!touched || event->GetControlId() != kList || !touched->pSubControl) return true;
    auto* panel = dynamic_cast<CPanelControl*>(touched->GetSender());
    auto* row = panel ? dynamic_cast<CPanelEventPopupCampaignType1Panel*>(panel->GetFrameLayer()) : nullptr;
    if (!row) return true;
    // The row compares control ids, so the press carries the touched control's tag as its id. It
    // lives on the stack and is valid only during the call.
    CEvent press(touched->pSubControl->getTag(), touched->pSubControl, 0);
    row->OnControlEventHandler(&press);
    return true;
}

void CWndEventPopupCampaignType1::SetInfo() {
    CCampaignEventManager* manager = CCampaignEventManager::GetInstance();
    SetControlText<CLabelControl>(kTitle, manager ? manager->GetCampaignTitle() : std::string());
    SetControlText<CLabelControl>(kNotice, manager ? manager->GetCampaignNotice() : std::string());
    auto* list = Control<CListControl>(kList);
    if (!list) return;
    // The list is emptied before the manager is checked, so a missing manager leaves no rows of an
    // earlier fill.
    list->ClearList();
    list->MakeScroll();
    if (!manager) return;
    const std::vector<const CampaignEventData*> events = manager->GetCampaignEventDataList();
    // Ready to claim, then running, then claimed; any other state shows nowhere.
    auto group = [manager](const CampaignEventData& event) {
        const UserCampaignEventData* progress = manager->GetUserCampaignEventData(event.m_nId);
        // An event the user has no record for counts as running, matching the (0/goal) text in its
        // row.
        if (!progress) return 1;
        if (progress->m_nState == 0) return progress->m_nProgress >= event.m_nGoal ? 0 : 1;
        return progress->m_nState == 1 ? 2 : -1;
    };
    // The position runs on through all three passes, so a row's place in the list says nothing
    // about its event id; GetRow therefore has to search.
    int position = 0;
    // One pass per group keeps the manager's order inside each group. A group of -1 matches no
    // pass.
    for (int pass = 0; pass < 3; ++pass)
        for (const CampaignEventData* event : events) {
            if (!event || group(*event) != pass) continue;
            auto* row = new (std::nothrow) CPanelEventPopupCampaignType1Panel;
            // The row is read back from the panel it was added to, so a failed allocation or add
            // skips the fill. The position is used up only when a row was allocated.
            CPanelControl* panel = row ? list->AddPanelFrameEx(row, position++, true) : nullptr;
            if (auto* made =
                    panel ? dynamic_cast<CPanelEventPopupCampaignType1Panel*>(panel->GetFrameLayer()) : nullptr)
                made->SetData(*event);
        }
    list->UpdateList();
}

CPanelEventPopupCampaignType1Panel* CWndEventPopupCampaignType1::GetRow(int id) const {
    auto* list = Control<CListControl>(kList);
    if (!list) return nullptr;
    for (plat::scene::Node* node : list->GetListItems()) {
        auto* panel = dynamic_cast<CPanelControl*>(node);
        auto* row = panel ? dynamic_cast<CPanelEventPopupCampaignType1Panel*>(panel->GetFrameLayer()) : nullptr;
        // Panels holding another kind of frame are skipped, and the first row with the id wins.
        if (row && row->GetData() == id) return row;
    }
    return nullptr;
}

std::vector<int> CWndEventPopupCampaignType1::GetRowIds() const {
    std::vector<int> ids;
    auto* list = Control<CListControl>(kList);
    if (!list) return ids;
    for (plat::scene::Node* node : list->GetListItems()) {
        auto* panel = dynamic_cast<CPanelControl*>(node);
        if (auto* row = panel ? dynamic_cast<CPanelEventPopupCampaignType1Panel*>(panel->GetFrameLayer()) : nullptr)
            ids.push_back(row->GetData());
    }
    return ids;
}

void CWndEventPopupCampaignType1::UpdatePanel(int id) {
    CPanelEventPopupCampaignType1Panel* row = GetRow(id);
    const CCampaignEventManager* manager = CCampaignEventManager::GetInstance();
    // The row keeps only the id, so the record is looked up afresh on each refresh.
    const CampaignEventData* event = manager ? manager->GetCampaignEventData(id) : nullptr;
    if (row && event) row->SetData(*event);
}

// ---- Installed by the floor list.
void InstallWndEventPopupCampaign() {
    INSTALL_RTTI_CLASS(CPanelEventPopupCampaignType1Panel);
    INSTALL_FRAME_WINDOW(CWndEventPopupCampaignType1, CWndEventPopupCampaignType1::kFrameId);
    // The campaign page refreshes a row on the claim's answer and on progress.
    CNetMsgCampaignEvent::SetPanelListener([](int id) {
        // The page is looked up at each call, not captured, because an answer can arrive when no
        // page is open; it is then ignored here.
        if (CWndEventPopupCampaignType1* page = CWndEventPopupCampaignType1::GetInstance()) page->UpdatePanel(id);
    });
}
