/*
 * Lists one group's local quests and sends the player's accept, give-up and complete requests. The
 * page takes entries from the local-quest state, sorts them and hands each row its own copy. A
 * row's buttons send a message or raise an alert without changing the row; the display changes
 * when the hooks set at the bottom reach the open page. Records are looked up again by id at each
 * use, and the quest book's static selection decides which group the page opens on.
 */
#include "questwindows/LocalQuestTab.h"

#include <algorithm>
#include <new>
#include <tuple>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/RadioControl.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropLocalQuest.h"
#include "features/PropLevelTable.h"
#include "quest/NetMsgQuest.h"
#include "questwindows/QuestWindowParts.h"
#include "questwindows/WndQuest.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabMainLocalQuest, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelLocalQuest, CFrameLayer)

namespace {

using questwindows::SetCaption;
using questwindows::SetText;

const PropLocalQuest* Record(int id) {
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    return table ? table->GetLocalQuest(id) : nullptr;
}

// Without a table the maximum is 0, so isLocalQuestAccept refuses and UpdateQuestCnt treats the
// day as used up.
int DailyMax() {
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    return table ? table->GetLocalMaxNum() : 0;
}

// A list item is a panel that wraps the row's frame, so two casts are needed. A null item or a
// panel with another kind of frame gives null.
CPanelLocalQuest* RowOf(plat::scene::Node* item) {
    auto* panel = dynamic_cast<CPanelControl*>(item);
    return panel ? dynamic_cast<CPanelLocalQuest*>(panel->GetFrameLayer()) : nullptr;
}

} // namespace

// ---- Local-quest page ------------------------------------------------------------------------------

CTabMainLocalQuest::~CTabMainLocalQuest() {
    // The instance pointer is cleared only by the page that holds it, so a late destructor cannot
    // wipe a newer page's entry.
    if (m_pInstance == this) m_pInstance = nullptr;
    // The selection lasts for one page: the next one opens on group 0 unless SelectQuest is called
    // again before it is built.
    CWndQuest::m_selectQuestIndex = -1;
}

void CTabMainLocalQuest::SelectQuest(int id) {
    CWndQuest::m_selectQuestIndex = id;
}

CListControl* CTabMainLocalQuest::List() {
    return Control<CListControl>(kList);
}

bool CTabMainLocalQuest::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    int group = 0;
    // The selected quest decides the group. With no selection, or an id the table does not list,
    // group 0 stays.
    if (CWndQuest::m_selectQuestIndex != -1)
        if (const CPropLocalQuest* table = CPropLocalQuest::GetInstance())
            for (const PropLocalQuest* record : table->GetLocalQuestList())
                if (record && record->nId == CWndQuest::m_selectQuestIndex) {
                    group = record->nGroup;
                    break;
                }
    MakeLocalQuestList(group);
    // Groups 0 to 3 have a visible tab, for example group 2 marks 1691. Another group still gets
    // its list built but marks the first tab, because the last two tabs are hidden below.
    const int marked = group >= 0 && group <= 3 ? kGroupTabs[group] : kGroupTabs[0];
    if (auto* tabs = Control<CRadioControl>(kGroupTabs[0])) tabs->CheckBtnState(marked);
    ShowControl(kGroupTabs[4], false);
    ShowControl(kGroupTabs[5], false);
    return built;
}

bool CTabMainLocalQuest::ShowsBefore(const LocalQuestInfo& a, const LocalQuestInfo& b) {
    // Completed entries get rank -1, and the negation puts high ranks first: states 2, 1, 0 and 3
    // give the keys -2, -1, 0 and 1.
    const auto rank = [](int state) { return state == 3 ? -1 : state; };
    return std::make_tuple(-rank(a.state), a.id) < std::make_tuple(-rank(b.state), b.id);
}

void CTabMainLocalQuest::MakeLocalQuestList(int group) {
    // Kept even when the list is missing, because UpdatePanel compares against it to decide on a
    // rebuild.
    m_nGroup = group;
    CListControl* list = List();
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    const CLocalQuest* local = CLocalQuest::GetInstance();
    if (!list) return;
    list->ClearList();
    list->MakeScroll();
    const CUser2D* player = CUser2D::GetActiveUser();
    const int race = player ? player->GetRace() : 0;
    std::vector<LocalQuestInfo> entries;
    if (table && local)
        for (const PropLocalQuest* record : table->GetLocalQuestList())
            if (record && record->nGroup == group && record->nRace == race)
                entries.push_back(local->GetLocalQuestInfoWithCompletion(record->nId));
    std::sort(entries.begin(), entries.end(), &CTabMainLocalQuest::ShowsBefore);
    for (const LocalQuestInfo& entry : entries) {
        CPanelLocalQuest* row = CPanelLocalQuest::create();
        if (!row) continue;
        // The quest id is the item's key, by which UpdatePanel finds the row again. The row is
        // filled only after the list has taken it in.
        if (CPanelControl* panel = list->AddPanelFrameEx(row, entry.id, false))
            if (CPanelLocalQuest* shown = RowOf(panel)) shown->SetQuest(entry);
    }
    list->UpdateList();
    // Has to come after the rows are filled: SetQuest enables the accept buttons again, and at the
    // day's maximum this call must have the last word.
    UpdateQuestCnt();
}

// Redraws the row in place and then rebuilds the list if the quest belongs to the shown group,
// since a new state changes the sort order. The rebuild reads CLocalQuest again, so that state
// must already be up to date or the entry passed here is overwritten. A quest of another group
// only refreshes the counter.
void CTabMainLocalQuest::UpdatePanel(const LocalQuestInfo& entry) {
    const PropLocalQuest* record = Record(entry.id);
    if (!record) return;
    if (CListControl* list = List())
        if (CPanelLocalQuest* row = RowOf(list->FindItemAt(entry.id))) row->SetQuest(entry);
    UpdateQuestCnt();
    if (record->nGroup == m_nGroup) MakeLocalQuestList(m_nGroup);
}

void CTabMainLocalQuest::DeletePanel(int id) {
    LocalQuestInfo entry;
    entry.id = id;
    UpdatePanel(entry);
}

void CTabMainLocalQuest::CompletePanel(int id) {
    LocalQuestInfo entry;
    entry.id = id, entry.state = 3;
    UpdatePanel(entry);
}

void CTabMainLocalQuest::UpdateQuestCnt() {
    const CLocalQuest* local = CLocalQuest::GetInstance();
    const int done = local ? local->GetCompleteCount() : 0;
    // With a maximum of 5, four completions show (4/5) and return below; the fifth shows (5/5) and
    // goes on to disable the rows.
    SetText(this, kCounter, StringFormat("(%d/%d)", done, DailyMax()));
    // At the day's maximum no accept can follow, so no held quest can wait for its hand-in either.
    if (done < DailyMax()) return;
    if (CListControl* list = List())
        for (plat::scene::Node* item : list->GetListItems())
            if (CPanelLocalQuest* row = RowOf(item)) row->SetButtonEnable(false);
}

// The limit is held against GetQuestCount, not the completed count that the counter shows. False
// without the local-quest state.
bool CTabMainLocalQuest::isLocalQuestAccept() {
    const CLocalQuest* local = CLocalQuest::GetInstance();
    return local && local->GetQuestCount() < DailyMax();
}

bool CTabMainLocalQuest::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    for (int group = 0; group < 6; ++group)
        if (event->GetControlId() == kGroupTabs[group]) MakeLocalQuestList(group);
    return true;
}

// ---- Local-quest row -------------------------------------------------------------------------------

CPanelLocalQuest* CPanelLocalQuest::create() {
    return new (std::nothrow) CPanelLocalQuest;
}

CPanelLocalQuest::~CPanelLocalQuest() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelLocalQuest::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelLocalQuest> kTaps[] = {
        {kAccept, &CPanelLocalQuest::OnButton_Button1},
        {kGiveUp, &CPanelLocalQuest::OnButton_Button2},
        {kComplete, &CPanelLocalQuest::OnButton_Button3},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CPanelLocalQuest::SetQuest(const LocalQuestInfo& entry) {
    // Copied before the record is looked up, so the buttons send this id even when no record is
    // found and the texts stay as they were.
    m_entry = entry;
    const PropLocalQuest* record = Record(entry.id);
    if (!record) return;
    SetText(this, kName, record->strName);
    SetText(this, kDescription, record->strDescription);
    SetText(this, kProgress, StringFormat("(%d/%d)", entry.count, record->nGoal));
    questwindows::SetAmount(this, kGold, record->nGold);
    const CPropLevelTable* levels = CPropLevelTable::GetInstance();
    // The experience is the level's base value times the quest's rate, with the fraction cut off:
    // 333 at a rate of 0.5 gives 166. Without a reward record for the level the amount is left
    // alone.
    if (const PropQuestReward* reward = levels ? levels->GetPropQuestReward(record->nLevel) : nullptr)
        questwindows::SetAmount(
            this, kExp,
            static_cast<long long>(static_cast<float>(reward->values[PropQuestReward::kExpBase]) * record->fExpRate));
    // A row can be filled more than once, so everything that depends on state is hidden first. The
    // next two steps also undo what SetButtonEnable did to the accept button.
    for (int id : {kDone, kLevelLock, kLevel, kAccept, kGiveUp, kComplete}) ShowControl(id, false);
    if (auto* accept = Control<CButtonControl>(kAccept)) accept->SetEnabled(true);
    SetCaption(this, kAccept, LocalText("수락"));
    const CUser2D* player = CUser2D::GetActiveUser();
    // The level lock goes before the state: a level 9 player sees LV.10 on a level 10 quest and no
    // button, even if the entry says it is in progress.
    if (player && player->GetLevel() < record->nLevel) {
        ShowControl(kLevelLock, true);
        ShowControl(kLevel, true);
        SetText(this, kLevel, StringFormat("LV.%d", record->nLevel));
        return;
    }
    switch (entry.state) {
    case 0: ShowControl(kAccept, true); break;
    case 1: ShowControl(kGiveUp, true); break;
    case 2: ShowControl(kComplete, true); break;
    case 3: ShowControl(kDone, true); break;
    default: break;
    }
}

void CPanelLocalQuest::SetButtonEnable(bool) {
    ShowControl(kAccept, true);
    if (auto* accept = Control<CButtonControl>(kAccept)) accept->SetEnabled(false);
    SetCaption(this, kAccept, LocalText("수락 불가"));
    for (int id : {kGiveUp, kComplete, kDone, kLevelLock, kLevel}) ShowControl(id, false);
}

void CPanelLocalQuest::OnButton_Button1() {
    // The limit is checked when the button is tapped, as the row may have been drawn before other
    // quests were taken.
    if (!CTabMainLocalQuest::isLocalQuestAccept()) {
        CWndAlert::OpenWindow(LocalText("더 이상 지역퀘스트를 받을 수 없습니다."), 1, {}, 300, 144);
        return;
    }
    CNetMsgQuest::GetInstance()->SendLocalQuestAccept(m_entry.id);
}

void CPanelLocalQuest::OnButton_Button2() {
    CNetMsgQuest::GetInstance()->SendLocalQuestDelete(m_entry.id);
}

void CPanelLocalQuest::OnButton_Button3() {
    CNetMsgQuest::GetInstance()->SendLocalQuestComplete(m_entry.id);
}

// ---- Installed by the floor list.
void InstallLocalQuestTab() {
    // The local-quest messages bring the open page up to date.
    {
        // The hooks look the page up at each call, so they can stay set while pages come and go.
        // With no page open the call does nothing, and the next page reads the current state when
        // it is built.
        CLocalQuest::PageHooks hooks;
        hooks.update = [](const LocalQuestInfo& entry) {
            if (CTabMainLocalQuest* page = CTabMainLocalQuest::GetInstance()) page->UpdatePanel(entry);
        };
        hooks.updateCount = [] {
            if (CTabMainLocalQuest* page = CTabMainLocalQuest::GetInstance()) page->UpdateQuestCnt();
        };
        CLocalQuest::SetPageHooks(hooks);
    }
    INSTALL_RTTI_CLASS(CTabMainLocalQuest);
    INSTALL_RTTI_CLASS(CPanelLocalQuest);
}
