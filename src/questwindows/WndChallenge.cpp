/*
 * Runs the challenge window with its three tabs, and the daily-mission page with its rows. The
 * window hides the zone while it exists, gives each tab the class name of its page and opens on
 * achievements; the other two tabs are checked against CContentsOpenMgr when tapped. The daily
 * page sorts the held missions, adds a row for each one that passes its filter, and shows missions
 * 1 to 3 as milestone rewards. Claims leave through the hooks stored here, which the race-mission
 * page shares through GetChallengeHooks. For daily missions, state 1 can be claimed and state 2
 * has been claimed.
 */
#include "questwindows/WndChallenge.h"

#include <algorithm>
#include <new>
#include <tuple>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ProgressBar.h"
#include "controls/TabControl.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "core/StringUtil.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropDailyMission.h"
#include "itemuse/ItemControl.h"
#include "platform/scene/sprite.h"
#include "quest/DailyMission.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/ChallengeLinks.h"
#include "questwindows/QuestWindowParts.h"
#include "shell/FRKParticleNode3D.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"
#include "ui/RootLayer.h"
#include "ui/TextureManager.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndChallenge, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabDailyMission, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CPanelDailyMission, CFrameLayer)

namespace {

using questwindows::SetText;

ChallengeHooks& Hooks() {
    // A function-local static is built on first use, so hooks can be set even while other files'
    // globals are still being initialized.
    static ChallengeHooks hooks;
    return hooks;
}

const PropDailyMission* MissionRecord(int id) {
    const CPropDailyMission* table = CPropDailyMission::GetInstance();
    return table ? table->GetPropDailyMission(id) : nullptr;
}

const DailyMission* HeldMission(int id) {
    const CDailyMission* missions = CDailyMission::GetInstance();
    return missions ? missions->GetDailyMissionAt(id) : nullptr;
}

// Both the milestones and the rows claim through here. It does not test the mission's state; the
// callers have to see to that.
void ClaimDailyMission(int id) {
    if (Hooks().claimDailyMission) {
        Hooks().claimDailyMission(id);
        return;
    }
    CLogText::LogMobile(plat::core::kInfo, "challenge: no handler claims daily mission %d", id);
}

// A slot shows the item (with its count) when it has one, else the gold.
void ShowReward(CItemControl* slot, int item, int count, int gold) {
    if (!slot) return;
    // An item wins over gold when a record has both, and an item with count 0 falls back to gold.
    // With neither, the slot keeps what it showed before.
    if (item != 0 && count != 0)
        slot->SetItem(item, count, true, false, false, false, 0);
    else if (gold != 0)
        slot->SetGold(gold);
}

} // namespace

// Replaces the whole set: to change one hook, start from a copy of GetChallengeHooks, or the
// others are overwritten too.
void SetChallengeHooks(const ChallengeHooks& hooks) {
    Hooks() = hooks;
}

const ChallengeHooks& GetChallengeHooks() {
    return Hooks();
}

// ---- Challenge window ------------------------------------------------------------------------------

CWndChallenge::CWndChallenge() {
    if (CRootLayer* root = CRootLayer::PeekInstance()) {
        root->SetZoneVisible(false);
        // Remembers that this window did the hiding, so the destructor shows the zone again only
        // in that case.
        m_bZoneHidden = true;
    }
}

CWndChallenge::~CWndChallenge() {
    if (m_bZoneHidden)
        if (CRootLayer* root = CRootLayer::PeekInstance()) root->SetZoneVisible(true);
    if (m_pInstance == this) m_pInstance = nullptr;
}

plat::scene::Node* CWndChallenge::MakeCustomControl(CPropWndCtrl* record) {
    // Notes where the layout places the tab pages. Initialize passes this position to the tabs, so
    // it has to be known by then.
    if (record && record->m_nId == kPagePlace) m_vecTabPagePos = GetControlPos(record);
    return nullptr;
}

bool CWndChallenge::Initialize(plat::scene::Node* parent, unsigned long flags) {
    // The base call comes first because the tab controls looked up below have to exist.
    const bool built = CFrameLayer::Initialize(parent, flags);
    const struct {
        int id;
        const char* page;
    } tabs[] = {{kTabAchievement, "CTabAchievement"},
                {kTabDailyMission, "CTabDailyMission"},
                {kTabRaceMission, "CTabRaceMission"}};
    for (const auto& tab : tabs)
        if (auto* button = Control<CTabControl>(tab.id)) {
            // Pages are given by class name as text, so renaming a page class means changing the
            // table above as well.
            button->SetClassName(tab.page, this, m_vecTabPagePos, true, nullptr);
            if (tab.id == kTabAchievement) SetBaseTabControl(button);
        }
    // Comes after the loop, so that the first page opened already has its class and position.
    SelectTab(kTabAchievement);
    UpdateBadge();
    return built;
}

IMPLEMENT_REGISTERED_SLOT(CWndChallenge::ChallengeNotice, s_pfnNotice, CWndChallenge::SetChallengeNotice)

void CWndChallenge::UpdateBadge() {
    // The badge is only on or off: 1 when a notice function is set and answers true, otherwise 0.
    // It is not a count.
    m_nBadge = s_pfnNotice && s_pfnNotice() ? 1 : 0;
    if (auto* tab = Control<CBaseControl>(kTabAchievement)) {
        tab->SetBadgeCount(0);
        tab->SetBadgeCount(m_nBadge);
    }
}

// Lets a tab be entered only if its content is open. A closed one sends the player back to the
// achievement tab and does not store its id here; without a contents manager the tab is let
// through.
void CWndChallenge::OnGatedTab(int id, int content) {
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    if (contents && !contents->IsOpen(content, true)) {
        SelectTab(kTabAchievement);
        return;
    }
    m_nSelectTab = id;
}

void CWndChallenge::OnButton_TabAchievement() {
    m_nSelectTab = kTabAchievement;
}

void CWndChallenge::OnButton_TabDailyMission() {
    OnGatedTab(kTabDailyMission, kContentDailyMission);
}

void CWndChallenge::OnButton_TabRaceMission() {
    OnGatedTab(kTabRaceMission, kContentRaceMission);
}

bool CWndChallenge::OnControlEventHandler(CEvent* event) {
    static const TapRow<CWndChallenge> kTaps[] = {
        {kTabAchievement, &CWndChallenge::OnButton_TabAchievement},
        {kTabDailyMission, &CWndChallenge::OnButton_TabDailyMission},
        {kTabRaceMission, &CWndChallenge::OnButton_TabRaceMission},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// ---- Daily-mission page ----------------------------------------------------------------------------

CTabDailyMission::~CTabDailyMission() {
    if (m_pInstance == this) m_pInstance = nullptr;
    SetQuestNoticeType(2, 2);
    SetQuestNoticeType(22, 2);
}

CListControl* CTabDailyMission::List() {
    return Control<CListControl>(kList);
}

bool CTabDailyMission::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    if (auto* gauge = Control<CProgressBar>(kGauge)) {
        gauge->SetUsingLabelGage(false);
        gauge->SetLabel("");
    }
    MakeDayMissionList();
    return built;
}

// Orders rows as claimable, in progress, then claimed. Missions 4 (state 2), 5 (state 0) and 9
// (state 1) come out as 9, 5, 4.
bool CTabDailyMission::ShowsBefore(const DailyMission& a, const DailyMission& b) {
    // The ranks are negated below so that the highest one sorts first while ids still ascend.
    const auto rank = [](int state) { return state == 1 ? 3 : state == 0 ? 2 : state == 2 ? 1 : state; };
    // Larger ranks first; the id orders missions of one state, so that the order is total.
    return std::make_tuple(-rank(a.state), a.id) < std::make_tuple(-rank(b.state), b.id);
}

// Rebuilds the rows from the held missions, then refreshes the milestones and the total. The last
// two steps also run when the list or the mission data is absent.
void CTabDailyMission::MakeDayMissionList() {
    CListControl* list = List();
    CDailyMission* missions = CDailyMission::GetInstance();
    if (list) {
        list->ClearList();
        list->MakeScroll();
    }
    if (missions && list) {
        // A reference, not a copy: the sort reorders the mission manager's own vector, so
        // positions or pointers into it taken earlier then refer to different missions.
        std::vector<DailyMission>& held = *missions->GetDailyMissions();
        std::sort(held.begin(), held.end(), &CTabDailyMission::ShowsBefore);
        CUser2D* player = CUser2D::GetActiveUser();
        // Without a player the level counts as 0, so missions with a minimum level of 1 or more
        // are left out.
        const int level = player ? player->GetLevel() : 0;
        for (const DailyMission& mission : held) {
            const PropDailyMission* record = MissionRecord(mission.id);
            if (!record || !record->IsShown() || record->byType == 1 || record->sMinLevel > level) continue;
            CPanelDailyMission* row = CPanelDailyMission::create();
            if (!row) continue;
            const int id = mission.id;
            // Rows are added under the mission id, unlike the race-mission list, which uses the
            // position.
            if (CPanelControl* panel = list->AddPanelFrameEx(row, id, false))
                if (auto* shown = dynamic_cast<CPanelDailyMission*>(panel->GetFrameLayer())) shown->SetDailyMission(id);
        }
        list->UpdateList();
    }
    UpdateRewardInfo();
    SetDayMissionProgress();
}

void CTabDailyMission::UpdateAllPanels() {
    if (CListControl* list = List()) list->UpdatePanelControls();
}

// The total is measured against the goal of mission 3, the last milestone. With 4 cleared and a
// goal of 10 the text reads 4/10.
void CTabDailyMission::SetDayMissionProgress() {
    const PropDailyMission* last = MissionRecord(3);
    const int goal = last && last->IsShown() ? last->wGoal : 0;
    const CDailyMission* missions = CDailyMission::GetInstance();
    const int cleared = missions ? missions->GetClearCount() : 0;
    // A goal of 0 means there is no visible record to measure against; the gauge is then left
    // alone and only the text changes.
    if (goal != 0)
        if (auto* gauge = Control<CProgressBar>(kGauge)) gauge->SetGauge(cleared, goal, PROGRESS_TYPE_VALUE, true, 0);
    SetText(this, kClearText, LocalText("%d/%d", cleared, goal));
}

// Slot i belongs to mission i + 1. Each pass first returns the slot to its neutral look, then
// applies the state, so the function can be repeated after every change.
void CTabDailyMission::UpdateRewardInfo() {
    for (int i = 0; i < 3; ++i) {
        auto* slot = Control<CItemControl>(kMilestones[i]);
        // The claimable effect is kept for every refresh, stopped and started again.
        auto* effect = Control<FRKParticleNode3D>(kEffects[i]);
        // Size and reward contents come from the table and are set only on the first pass;
        // m_bFirstReward is cleared at the end.
        if (m_bFirstReward && slot) {
            slot->setScale(0.7f);
            if (effect) effect->SetAutoRemove(false);
            if (const PropDailyMission* record = MissionRecord(i + 1))
                ShowReward(slot, record->nRewardItem, record->wRewardCount, record->nGold);
        }
        ShowControl(kTakenMarks[i], false);
        if (effect) effect->Stop();
        if (slot) slot->SetTooltip(true);
        const DailyMission* mission = HeldMission(i + 1);
        if (!mission) continue;
        // State 1 starts the effect and turns off the tooltip that was just enabled; state 2 shows
        // the taken mark; other states keep the neutral look.
        if (mission->state == 1) {
            if (effect) effect->Start();
            if (slot) slot->SetTooltip(false);
        } else if (mission->state == 2) {
            ShowControl(kTakenMarks[i], true);
        }
    }
    m_bFirstReward = false;
    ShowControl(kHidden, false);
}

// Sends a claim only for a held mission in state 1 that has a record, so it can be called for a
// milestone in any state.
void CTabDailyMission::OnDailyMissionClearReward(int id) {
    const DailyMission* mission = HeldMission(id);
    if (mission && mission->state == 1 && MissionRecord(id)) ClaimDailyMission(id);
}

bool CTabDailyMission::OnControlEventHandler(CEvent* event) {
    if (!event) return true;
    const int id = event->GetControlId();
    // A tap on any milestone tries all three: if 1 and 2 are claimable, tapping the third slot
    // claims both.
    if (std::find(std::begin(kMilestones), std::end(kMilestones), id) != std::end(kMilestones))
        for (int milestone = 1; milestone <= 3; ++milestone) OnDailyMissionClearReward(milestone);
    return true;
}

// ---- Daily-mission row -----------------------------------------------------------------------------

CPanelDailyMission* CPanelDailyMission::create() {
    return new (std::nothrow) CPanelDailyMission;
}

CPanelDailyMission::~CPanelDailyMission() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelDailyMission::OnControlEventHandler(CEvent* event) {
    static const TapRow<CPanelDailyMission> kTaps[] = {
        {kGo, &CPanelDailyMission::OnButton_Button1},
        {kClaim, &CPanelDailyMission::OnButton_Button2},
    };
    if (!event) return true;
    DispatchTap(this, event, kTaps);
    return true;
}

void CPanelDailyMission::SetDailyMission(int id) {
    // Stored before the refresh, because OnUpdate takes the mission from m_nMissionId.
    m_nMissionId = id;
    OnUpdate(0);
}

// Redraws the row from the current mission state and record; the time argument is not used. If
// either is missing the row keeps its last look.
void CPanelDailyMission::OnUpdate(float) {
    const DailyMission* mission = HeldMission(m_nMissionId);
    const PropDailyMission* record = MissionRecord(m_nMissionId);
    if (!mission || !record) return;
    if (auto* background = Control<plat::scene::Sprite>(kBackground)) {
        const std::string path =
            MakePathWithDir(PrefixPath::gui, StringFormat("questbar/dalymission_bg%02d.png", m_nMissionId));
        // Without the picture the row keeps the layout's background.
        if (plat::gfx::Texture2D* texture = CreateGameTexture2D(path, CFactoryControl::kPixelFormat))
            background->setTexture(texture);
    }
    SetText(this, kTitle, record->strName);
    SetText(this, kDescription, record->strDescription);
    SetText(this, kProgress, StringFormat("%d/%d", mission->progress, record->wGoal));
    ShowReward(Control<CItemControl>(kReward), record->nRewardItem, record->wRewardCount, record->nGold);
    // All three are hidden first, so exactly one of them is switched on below.
    for (int id : {kGo, kClaim, kDone}) ShowControl(id, false);
    auto* claim = Control<CButtonControl>(kClaim);
    if (mission->state == 2) {
        ShowControl(kDone, true);
    } else if (record->wFrameId == 0) {
        ShowControl(kClaim, true);
        if (claim) claim->SetEnabled(mission->state == 1);
    } else if (mission->state == 1) {
        ShowControl(kClaim, true);
        if (claim) claim->SetEnabled(true);
    } else {
        ShowControl(kGo, true);
    }
}

// Opens the window linked to the mission, on its tab if one is given, and closes the challenge
// window.
void CPanelDailyMission::OnButton_Button1() {
    const PropDailyMission* record = MissionRecord(m_nMissionId);
    if (record && record->wFrameId != 0) {
        const std::string name = CFrameLayerFinder::FindClass(record->wFrameId);
        if (!name.empty()) {
            CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
            // Closed content returns before the Delete below, so the challenge window stays open
            // in that case.
            if (contents && !contents->IsOpen(record->nContentIndex, true)) return;
            if (CFrameLayer* window = OPEN_UIFRAME(name, 0, true, true))
                if (record->nTabId != 0) window->SelectTab(record->nTabId);
        }
    }
    // Also reached when no window was linked or found. It stays last because the row belongs to a
    // page of that window, and nothing here may use the row afterwards.
    if (CWndChallenge* challenge = CWndChallenge::GetInstance()) challenge->Delete();
}

void CPanelDailyMission::OnButton_Button2() {
    // The state is not tested here; OnUpdate enables the claim button only in state 1.
    if (MissionRecord(m_nMissionId)) ClaimDailyMission(m_nMissionId);
}

// ---- Installed by the floor list.
void InstallWndChallenge() {
    // Only the window is installed with a frame number; the page and the row are installed by
    // class alone.
    INSTALL_FRAME_WINDOW(CWndChallenge, 1782);
    INSTALL_RTTI_CLASS(CTabDailyMission);
    INSTALL_RTTI_CLASS(CPanelDailyMission);
}
