/*
 * Shows the daily-quest page and its four slot rows, and turns taps into requests sent through
 * CNetMsgQuest. Quest state lives in CDailyQuest and fixed data in CPropDailyQuest; the page and
 * rows read both again at each refresh instead of keeping copies. A tapped button is disabled once
 * its request is out, and UpdateInfo, which the model calls through the refresher installed at the
 * end, enables it again. Between messages each row runs its own timer, which also moves a finished
 * quest on to its reward state.
 */
#include "questwindows/DailyQuestTab.h"

#include <new>

#include "controls/LabelControl.h"
#include "controls/ProgressBar.h"
#include "controls/TextBox.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropDailyQuest.h"
#include "features/PropLevelTable.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "quest/DailyQuest.h"
#include "quest/NetMsgQuest.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/QuestWindowParts.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/PropWnd.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/Wallet.h"

FRAME_INSTANCE_IMPLEMENT(CTabDailyQuest, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelDailyQuest, CFrameLayer)

namespace {

using questwindows::SetCaption;
using questwindows::SetText;

// Seconds between two runs of a row's OnUpdate, so a quest whose time has just run out can keep
// its old button for about this long.
constexpr float kRowRefreshSeconds = 0.5f;

// Without the table the maximum is 0, so the row buttons that compare against it show the limit
// alert instead of sending a request.
int DailyMax() {
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    return table ? table->GetDailyMaxNum() : 0;
}

int DoneToday() {
    const CDailyQuest* daily = CDailyQuest::GetInstance();
    return daily ? daily->GetCompleteQuestCnt() : 0;
}

// The paid renewal the next one would be (its price's place in the list).
int PaidRenewal() {
    // Renewals used minus the free ones: with 3 free and 5 used the result is 2, and with exactly
    // 3 used it is 0, the first price. It is negative while free renewals remain, when UpdateInfo
    // hides the price.
    const CDailyQuest* daily = CDailyQuest::GetInstance();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    return (daily ? daily->GetFreeRenewalCnt() : 0) - (table ? table->GetRenewFreeNum() : 0);
}

void ShowLimit() {
    CWndAlert::OpenWindow(LocalText("일일 퀘스트 달성 횟수를 모두 완료하셨습니다."), 1, {}, 300, 144);
}

// Searches by id on each call and returns null for an unknown id or a missing table; callers then
// skip that reward.
const PropCompleteReward* CompleteReward(int id) {
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    if (!table) return nullptr;
    for (const PropCompleteReward& row : table->GetCompleteReward())
        if (row.nId == id) return &row;
    return nullptr;
}

} // namespace

// ---- Daily-quest page ------------------------------------------------------------------------------

CTabDailyQuest::~CTabDailyQuest() {
    // Clears the shared pointer only when it names this page, so destroying an older page does not
    // unregister a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
    SetQuestNoticeType(9, 2);
}

// Creates no node; it only notes where the four slot places lie, for Initialize to position the
// rows. The record's top is measured downwards and the node's y upwards from the bottom edge, so
// with a page height of 600, a top of 100 and a height of 80, y is 600 - 100 - 80 = 420.
plat::scene::Node* CTabDailyQuest::MakeCustomControl(CPropWndCtrl* record) {
    if (!record) return nullptr;
    for (int n = 0; n < 4; ++n)
        if (record->m_nId == kSlotPlaces[n])
            m_aSlotPos[n] = plat::core::Vec2(static_cast<float>(record->m_rect.left),
                                             getContentSize().height - static_cast<float>(record->m_rect.top) -
                                                 static_cast<float>(record->m_rect.Height()));
    return nullptr;
}

bool CTabDailyQuest::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (const CPropDailyQuest* table = CPropDailyQuest::GetInstance())
        questwindows::SetAmount(this, kRenewPrice, table->GetRenewGold(PaidRenewal()));
    // A row that cannot be created or built leaves its entry in m_apRows null and the other rows
    // still appear, so users of m_apRows must check for null.
    for (int n = 0; n < 4; ++n) {
        CPanelDailyQuest* row = CPanelDailyQuest::create();
        if (!row) continue;
        const bool rowBuilt = row->InitializeFrame(this, false, nullptr);
        // The page holds the row now (or nothing does): the reference it was made with goes.
        if (!rowBuilt) {
            CLogText::LogMobile(plat::core::kInfo, "daily quests: row %d could not be built", n);
            row->removeFromParent();
            row->release();
            continue;
        }
        row->release();
        row->setAnchorPoint(plat::core::Vec2(0, 0));
        row->setPosition(m_aSlotPos[n]);
        row->SetData(n);
        m_apRows[n] = row;
    }
    // InitCtrl has to come first: UpdateInfo ends in UpdateAccumulateReward, which walks the
    // entries that InitCtrl collects.
    InitCtrl();
    UpdateInfo();
    return built;
}

bool CTabDailyQuest::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabDailyQuest> kTaps[] = {{kRenew, &CTabDailyQuest::OnButton_Button1}};
    if (!event) return true;
    if (DispatchTap(this, event, kTaps)) return true;
    // The accumulated rewards' slots, by the slot.
    const int id = event->GetControlId();
    for (int slot : kRewardSlots)
        if (id == slot) OnClickItemCtrl(id);
    return true;
}

void CTabDailyQuest::InitCtrl() {
    // Emptied first so that a second call does not list the same rewards twice.
    m_vecRewards.clear();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    if (!table) return;
    const std::vector<PropCompleteReward>& rows = table->GetCompleteReward();
    // Stops at three because the mark, slot and effect id arrays have three places each; further
    // table rows are not shown.
    for (size_t i = 0; i < rows.size() && i < 3; ++i) {
        RewardInfoCtrl entry;
        entry.m_pTaken = Control<plat::scene::Node>(kTakenMarks[i]);
        entry.m_pItem = Control<CItemControl>(kRewardSlots[i]);
        entry.m_pReady = Control<plat::scene::Node>(kReadyEffects[i]);
        entry.m_nRewardId = rows[i].nId;
        entry.m_nControlId = kRewardSlots[i];
        if (CItemControl* slot = entry.m_pItem) {
            // A slot shows one kind of reward, taken in the order item, gold, tier points. A row
            // with both an item and gold shows just the item.
            if (rows[i].nRewardItem != 0)
                slot->SetItem(rows[i].nRewardItem, rows[i].nRewardCount, true, false, false, false, 0);
            else if (rows[i].nGold != 0)
                slot->SetGold(rows[i].nGold);
            else if (rows[i].nTierPoints != 0)
                slot->SetTier(rows[i].nTierPoints);
            slot->SetTooltip(false);
            slot->setScale(0.7f);
        }
        m_vecRewards.push_back(entry);
    }
}

void CTabDailyQuest::UpdateInfo() {
    SetText(this, kDone, StringFormat("%d/%d", DoneToday(), DailyMax()));
    // Undoes the disabling done in OnButton_Button1 after a renewal request.
    EnableControl<CButtonControl>(kRenew, true);
    const CDailyQuest* daily = CDailyQuest::GetInstance();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    const int used = daily ? daily->GetFreeRenewalCnt() : 0;
    const int free = table ? table->GetRenewFreeNum() : 0;
    // With 3 free renewals, 1 used gives the caption with 1/3 and no price; at 3 used the price
    // appears, starting from place 0 of the price list.
    if (used >= free) {
        ShowControl(kRenewPrice, true);
        if (table) questwindows::SetAmount(this, kRenewPrice, table->GetRenewGold(used - free));
        SetCaption(this, kRenew, LocalText("목록 갱신"));
    } else {
        ShowControl(kRenewPrice, false);
        SetCaption(this, kRenew, LocalText("무료 갱신 %d/%d", used, free));
    }
    for (CPanelDailyQuest* row : m_apRows)
        if (row) {
            // UpdateBtn makes the buttons usable again after a request, then OnUpdate decides
            // which of them is visible.
            row->UpdateBtn();
            row->OnUpdate(0);
        }
    UpdateAccumulateReward();
}

void CTabDailyQuest::UpdateAccumulateReward() {
    const CDailyQuest* daily = CDailyQuest::GetInstance();
    const int done = DoneToday();
    for (const RewardInfoCtrl& entry : m_vecRewards) {
        const PropCompleteReward* row = CompleteReward(entry.m_nRewardId);
        if (!row) continue;
        const bool taken = daily && daily->GetRewardFlag(row->nId);
        // A reward needing 5 completions becomes claimable at the fifth and stays so until its
        // flag is set.
        const bool claimable = !taken && done >= row->nRequiredCount;
        if (entry.m_pReady) entry.m_pReady->setVisible(claimable);
        if (entry.m_pTaken) entry.m_pTaken->setVisible(taken);
    }
    if (auto* gauge = Control<CProgressBar>(kGauge)) {
        gauge->SetUsingLabelGage(false);
        gauge->SetGauge(done, DailyMax(), static_cast<PROGRESS_TYPE>(1), true, 0);
        gauge->SetLabelVisible(false);
    }
}

void CTabDailyQuest::OnClickItemCtrl(int id) {
    const RewardInfoCtrl* touched = nullptr;
    for (const RewardInfoCtrl& entry : m_vecRewards)
        if (entry.m_nControlId == id) touched = &entry;
    if (!touched) return;
    const PropCompleteReward* row = CompleteReward(touched->m_nRewardId);
    CDailyQuest* daily = CDailyQuest::GetInstance();
    if (!row || !daily) return;
    // A reward already taken or not yet reached only opens its item's tooltip; no request goes
    // out.
    if (daily->GetRewardFlag(row->nId) || DoneToday() < row->nRequiredCount) {
        if (touched->m_pItem) CWndItemTooltip::OpenWindow(12, touched->m_pItem->GetItem(), this, nullptr, nullptr);
        return;
    }
    // Every reached reward is marked taken here; the one request names the touched reward.
    const int done = DoneToday();
    for (const RewardInfoCtrl& entry : m_vecRewards)
        if (const PropCompleteReward* reached = CompleteReward(entry.m_nRewardId);
            reached && !daily->GetRewardFlag(reached->nId) && done >= reached->nRequiredCount)
            daily->SetRewardFlag(reached->nId);
    CNetMsgQuest::GetInstance()->SendDailyQuestAccumulateReward(row->nId);
    // Redraws from the flags just set, so the ready effects give way to the taken marks without
    // waiting for the answer.
    UpdateInfo();
}

void CTabDailyQuest::OnButton_Button1() {
    const CDailyQuest* daily = CDailyQuest::GetInstance();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    if (!daily || !table || !daily->IsRenewal()) return;
    // Gold is checked only once the free renewals are used up, against the same price that
    // UpdateInfo displays.
    if (daily->GetFreeRenewalCnt() >= table->GetRenewFreeNum()) {
        CWallet* wallet = CWallet::GetInstance();
        if (!wallet || !wallet->CheckGold(table->GetRenewGold(PaidRenewal()), true)) return;
    }
    CNetMsgQuest::GetInstance()->SendDailyQuestRenewal();
    EnableControl<CButtonControl>(kRenew, false);
}

// ---- Daily-quest row -------------------------------------------------------------------------------

CPanelDailyQuest* CPanelDailyQuest::create() {
    return new (std::nothrow) CPanelDailyQuest;
}

CPanelDailyQuest::~CPanelDailyQuest() {
    // Stops the timer started in Initialize before the row goes away.
    unschedule(&CPanelDailyQuest::OnUpdate);
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelDailyQuest::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    schedule(&CPanelDailyQuest::OnUpdate, kRowRefreshSeconds);
    // The position is still -1 here, so no slot is found and the row stays hidden until SetData
    // gives it one.
    OnUpdate(0);
    return built;
}

bool CPanelDailyQuest::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelDailyQuest> kTaps[] = {
        {kAccept, &CPanelDailyQuest::OnButton_Button2},
        {kReward, &CPanelDailyQuest::OnButton_Button3},
        {kComplete, &CPanelDailyQuest::OnButton_Button1},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

DailyQuestInfo* CPanelDailyQuest::Slot() const {
    CDailyQuest* daily = CDailyQuest::GetInstance();
    return daily ? daily->GetOrderDailyQuestInfo(m_nPosition) : nullptr;
}

void CPanelDailyQuest::SetData(int position) {
    m_nPosition = position;
    OnUpdate(0);
}

// OnUpdate changes visibility but not the enabled state, so a button disabled by a request stays
// disabled through the half-second refreshes until UpdateInfo calls this.
void CPanelDailyQuest::UpdateBtn() {
    for (int id : {kComplete, kAccept, kReward}) EnableControl<CButtonControl>(id, true);
}

void CPanelDailyQuest::OnUpdate(float) {
    DailyQuestInfo* slot = Slot();
    // An empty slot hides its row; the timer keeps running, so the row returns when the slot is
    // filled.
    if (!slot || slot->state == 0) {
        setVisible(false);
        return;
    }
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    const PropDailyQuest* record = table ? table->GetDailyQuest(slot->id) : nullptr;
    if (!record) return;
    setVisible(true);
    SetText(this, kName, record->strName);
    SetText(this, kText, StringFormat("%d/%d", slot->count, record->nGoal) + " " + record->strDescription);
    questwindows::SetAmount(this, kGold, record->nGold);
    std::string time;
    int level = 0;
    const auto showButtons = [this](bool complete, bool accept, bool reward) {
        ShowControl(kComplete, complete);
        ShowControl(kPrice, complete);
        ShowControl(kAccept, accept);
        ShowControl(kReward, reward);
    };
    if (slot->state == 1) {
        showButtons(false, true, false);
        // A quest not yet accepted previews its experience at the player's present level; from
        // state 2 on, the level stored in the slot is used.
        if (CUser2D* player = CUser2D::GetActiveUser()) level = player->GetLevel();
        time = LocalText("%d분 후 퀘스트 완료", record->GetDurationMinutes());
    } else if (slot->state == 2) {
        showButtons(true, false, false);
        questwindows::SetAmount(this, kPrice, record->GetImmediatePrice());
        level = slot->level;
        const uint64_t now = static_cast<uint64_t>(client_t());
        if (slot->endTime <= now || slot->count >= record->nGoal) {
            // Written into the model's own slot, not a copy, so OnButton_Button3, which requires
            // state 3, accepts the tap. Either the end time or the reached goal is enough.
            slot->state = 3;
        } else {
            // endTime is greater than now in this branch, so the unsigned subtraction cannot wrap.
            // Whole minutes are shown, rounded down: 150 seconds left reads as 2, 59 seconds as 0.
            time = LocalText("%d분 후 퀘스트 완료", static_cast<int>((slot->endTime - now) / 60));
        }
    }
    // A separate test rather than an else, so a quest moved to state 3 just above gets its reward
    // button in the same pass.
    if (slot->state == 3) {
        showButtons(false, false, true);
        level = slot->level;
        time.clear();
    }
    SetText(this, kTime, time);
    const CPropLevelTable* levels = CPropLevelTable::GetInstance();
    // Base experience for the level times the quest's rate, with the fraction dropped: 1000 at a
    // rate of 1.5 shows 1500. If the level has no reward record, the text stays as it was.
    if (const PropQuestReward* reward = levels ? levels->GetPropQuestReward(level) : nullptr)
        questwindows::SetAmount(this, kExp,
                                static_cast<long long>(reward->values[PropQuestReward::kExpBase] * record->fExpRate));
}

void CPanelDailyQuest::OnButton_Button2() {
    DailyQuestInfo* slot = Slot();
    CDailyQuest* daily = CDailyQuest::GetInstance();
    if (!slot || !daily || slot->state != 1) return;
    // Adds the model's activity count to today's completions: with a maximum of 10, 7 done and a
    // count of 3, another accept is refused.
    if (DoneToday() + daily->GetDailActivityCnt() >= DailyMax()) return ShowLimit();
    CNetMsgQuest::GetInstance()->SendDailyQuestActivity(slot->id);
    EnableControl<CButtonControl>(kAccept, false);
}

void CPanelDailyQuest::OnButton_Button1() {
    DailyQuestInfo* slot = Slot();
    if (!slot || slot->state != 2) return;
    if (DoneToday() >= DailyMax()) return ShowLimit();
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    const PropDailyQuest* record = table ? table->GetDailyQuest(slot->id) : nullptr;
    if (!record) return;
    CWallet* wallet = CWallet::GetInstance();
    if (!wallet || !wallet->CheckGold(record->GetImmediatePrice(), true)) return;
    // The state may lag by up to one refresh, so time and goal are tested again here; a quest that
    // has already finished sends no paid completion, and the next OnUpdate offers its reward.
    const bool finished = slot->endTime <= static_cast<uint64_t>(client_t()) || slot->count >= record->nGoal;
    if (finished) return;
    CNetMsgQuest::GetInstance()->SendDailyQuestImmediateComplete(slot->id);
    EnableControl<CButtonControl>(kComplete, false);
}

void CPanelDailyQuest::OnButton_Button3() {
    DailyQuestInfo* slot = Slot();
    if (!slot || slot->state != 3) return;
    // Completions are checked again at the claim, since the maximum may have been reached through
    // other slots after this quest was accepted.
    if (DoneToday() >= DailyMax()) return ShowLimit();
    CNetMsgQuest::GetInstance()->SendDailyQuestReward(slot->id);
    EnableControl<CButtonControl>(kReward, false);
}

// ---- Installed by the floor list.
void InstallDailyQuestTab() {
    // The model refreshes the open page after every daily-quest message.
    CDailyQuest::SetPageRefresher([] {
        // The page is looked up at each call because it may be closed when a message arrives; then
        // nothing is refreshed.
        if (CTabDailyQuest* page = CTabDailyQuest::GetInstance()) page->UpdateInfo();
    });
    INSTALL_RTTI_CLASS(CTabDailyQuest);
    INSTALL_RTTI_CLASS(CPanelDailyQuest);
}
