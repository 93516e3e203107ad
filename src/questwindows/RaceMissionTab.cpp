/*
 * Builds the race-mission page from the mission table and the player's mission states. InitInfo
 * fills the list with row panels, and choosing a row, by touch or through SelRaceMissionPanel,
 * runs UpdateInfo, which stores the selected index and redraws the detail and the buttons. The
 * button handlers look record and state up again from that index and pass their requests to the
 * functions in GetChallengeHooks; they do not change the mission state themselves. On the page,
 * state 0 or no entry can be accepted, 1 is in progress, 2 can be claimed and other values count
 * as finished.
 */
#include "questwindows/RaceMissionTab.h"

#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/LogText.h"
#include "core/StringUtil.h"
#include "data/LocalText.h"
#include "data/PropWorldMap.h"
#include "features/PropLevelTable.h"
#include "features/PropRaceMission.h"
#include "features/PropTier.h"
#include "itemuse/ItemControl.h"
#include "quest/LocalQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestWindowLink.h"
#include "questwindows/ChallengeLinks.h"
#include "questwindows/QuestWindowParts.h"
#include "shell/SystemNotice.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"
#include "world/Zone2D.h"

FRAME_INSTANCE_IMPLEMENT(CTabRaceMission, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CTabRaceMissionPanel, CFrameLayer)

namespace {

using questwindows::SetCaption;
using questwindows::SetText;

// Null for a negative index, so the initial selection of -1 needs no test of its own in the
// callers.
const PropRaceMission* Record(int index) {
    const CPropRaceMission* table = CPropRaceMission::GetInstance();
    return table && index >= 0 ? table->GetRaceMission(index) : nullptr;
}

// Null means that no state is held for the mission; callers treat that as state 0.
const RaceMission* Slot(int index) {
    const CRaceMission* missions = CRaceMission::GetInstance();
    return missions ? missions->GetRaceMission(index) : nullptr;
}

// The tier the mission asks for, of the player's race.
const PropTier* RequiredTier(const PropRaceMission* record) {
    const CPropTier* tiers = CPropTier::GetInstance();
    const CUser2D* player = CUser2D::GetActiveUser();
    return tiers && player && record ? tiers->GetPropTier(player->GetRace(), record->tierGroup, record->tierStep)
                                     : nullptr;
}

bool BelowTier(const PropRaceMission* record) {
    const CUser2D* player = CUser2D::GetActiveUser();
    if (!player || !record) return false;
    // Group and level are packed into one number so that the group decides first: group 2 level 3
    // gives 2003, which is below group 3 step 1 with 3001. This holds as long as levels stay under
    // 1000.
    const int own = player->GetTierLevel().GetGroup() * 1000 + player->GetTierLevel().GetLevel();
    return own < record->tierGroup * 1000 + record->tierStep;
}

void SetColor(CFrameLayer* window, int id, const plat::core::Color3B& color) {
    if (auto* label = window->Control<CLabelControl>(id)) label->SetColor(color);
}

// Hooks are plain function pointers that may be unset; the request is then logged and dropped, and
// the caller is not told.
void Send(void (*send)(int), int index, const char* what) {
    if (send)
        send(index);
    else
        CLogText::LogMobile(plat::core::kInfo, "challenge: no handler sends the race mission %s of %d", what, index);
}

bool InMissionWorld(const PropRaceMission* record) {
    const CZone2D* zone = CZone2D::GetInstance();
    // Without a zone instance the answer is false, so the field button offers to enter rather than
    // to leave.
    return zone && record && record->zoneId == zone->GetZoneId();
}

} // namespace

// ---- Race-mission page -----------------------------------------------------------------------------

CTabRaceMission::~CTabRaceMission() {
    // Closes whichever alert is open, not just one opened by this page.
    if (CWndAlert* alert = CWndAlert::GetInstance()) alert->Delete();
    // Cleared only while it still names this object, so that destroying an older page does not
    // lose a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
    SetQuestNoticeType(23, 2);
}

CListControl* CTabRaceMission::List() {
    return Control<CListControl>(kList);
}

bool CTabRaceMission::Initialize(plat::scene::Node* parent, unsigned long flags) {
    const bool built = CFrameLayer::Initialize(parent, flags);
    // Runs after the base class, because InitInfo looks up the list control that has to exist by
    // then.
    InitInfo();
    return built;
}

// Rebuilds all rows, then restores the remembered row position and its detail. It can be called
// again at any time; without a list or a table the page stays as it was.
void CTabRaceMission::InitInfo() {
    CListControl* list = List();
    const CPropRaceMission* table = CPropRaceMission::GetInstance();
    if (!list || !table) return;
    list->ClearList();
    list->MakeScroll();
    int position = 0;
    for (const PropRaceMission* record : table->GetDatas()) {
        if (!record) continue;
        CTabRaceMissionPanel* row = CTabRaceMissionPanel::create();
        if (!row) continue;
        const int index = record->id;
        if (CPanelControl* panel = list->AddPanelFrameEx(row, position, false)) {
            // The row is reached through the panel rather than through the created pointer, and is
            // filled only if the panel really holds a row of this class.
            if (auto* shown = dynamic_cast<CTabRaceMissionPanel*>(panel->GetFrameLayer())) shown->InitInfo(index);
            // Counts only rows that were added, so positions stay without gaps when a record is
            // skipped, and m_nRow can be compared with the item count.
            ++position;
        }
    }
    list->UpdateList();
    // After a rebuild with fewer rows the old position may be past the end: with m_nRow 5 and 4
    // items, the first row is chosen.
    if (m_nRow >= list->GetListItemCount()) m_nRow = 0;
    list->Select(m_nRow);
    list->ChangeScrollPosition(m_nRow, false, false, false, true);
    // The list's selection shows its record; a list that reports none leaves the detail to this call.
    if (auto* panel = dynamic_cast<CPanelControl*>(list->FindItemAt(m_nRow)))
        if (auto* row = dynamic_cast<CTabRaceMissionPanel*>(panel->GetFrameLayer())) UpdateInfo(row->GetRaceMission());
}

// Selects by mission index instead of by position. The rows are searched in order up to the first
// match; if none matches, the list, m_nRow and the detail stay unchanged.
void CTabRaceMission::SelRaceMissionPanel(int index) {
    CListControl* list = List();
    if (!list) return;
    for (plat::scene::Node* item : list->GetListItems()) {
        auto* panel = dynamic_cast<CPanelControl*>(item);
        auto* row = panel ? dynamic_cast<CTabRaceMissionPanel*>(panel->GetFrameLayer()) : nullptr;
        if (!row || row->GetRaceMission() != index) continue;
        // The tag is the row's position, which is what the list calls below and a later InitInfo
        // work with.
        m_nRow = item->getTag();
        list->SelectPanel(m_nRow);
        list->ChangeScrollPosition(m_nRow, false, false, false, true);
        UpdateInfo(index);
        return;
    }
}

bool CTabRaceMission::CheckTier() const {
    const PropRaceMission* record = Record(m_nSelected);
    return record && BelowTier(record);
}

// Redraws the whole detail for one mission. Everything that depends on the previous selection is
// reset first, because the later steps only switch things on or fill them.
void CTabRaceMission::UpdateInfo(int index) {
    for (int id : kRewards)
        if (auto* slot = Control<CItemControl>(id)) {
            slot->SetEmpty();
            slot->setVisible(false);
        }
    // The default is action button visible and reward button hidden; only state 2 swaps them
    // below.
    ShowControl(kAction, true);
    ShowControl(kReward, false);
    // Has to be stored before CheckTier is called below, since that reads m_nSelected and not the
    // index given here.
    m_nSelected = index;
    const PropRaceMission* record = Record(index);
    if (!record) return;
    SetText(this, kTitle, record->name);
    SetText(this, kDescription, record->description);
    const PropTier* tier = RequiredTier(record);
    SetText(this, kTier, tier ? tier->title : std::string());
    size_t next = 0;
    // Hands out the next reward control that exists and makes it visible, or null once all four
    // are used. Rewards therefore close up: a mission with only gold and an item puts the gold in
    // 1320 and the item in 1331.
    auto slot = [&]() -> CItemControl* {
        while (next < std::size(kRewards)) {
            auto* control = Control<CItemControl>(kRewards[next++]);
            if (control) {
                control->setVisible(true);
                return control;
            }
        }
        return nullptr;
    };
    // Five kinds of reward compete for four slots in this fixed order. If tier points, tier
    // experience, gold and an item are all present, the experience reward gets no slot.
    if (static_cast<int>(record->tierPoints) > 0)
        if (CItemControl* s = slot()) s->SetTier(static_cast<int>(record->tierPoints));
    if (static_cast<int>(record->tierExp) > 0)
        if (CItemControl* s = slot()) s->SetTierExp(static_cast<int>(record->tierExp));
    if (static_cast<int>(record->gold) > 0)
        if (CItemControl* s = slot()) s->SetGold(static_cast<int>(record->gold));
    if (record->rewardItem != 0)
        if (CItemControl* s = slot())
            s->SetItem(static_cast<int>(record->rewardItem), static_cast<int>(record->rewardCount), true, false, false,
                       false, 0);
    const CUser2D* player = CUser2D::GetActiveUser();
    const CPropLevelTable* levels = CPropLevelTable::GetInstance();
    if (record->expFactor > 0 && player && levels)
        if (const PropQuestReward* reward = levels->GetPropQuestReward(player->GetLevel()))
            if (CItemControl* s = slot())
                s->SetExp(static_cast<int>(static_cast<float>(reward->values[PropQuestReward::kExpBase]) *
                                           record->expFactor));
    const RaceMission* state = Slot(index);
    // The tier is tested before the state, so below the required tier the action button stays
    // visible with the unavailable caption whatever the state is.
    if (CheckTier()) {
        SetCaption(this, kAction, LocalText("수행 불가"));
    } else {
        switch (state ? state->state : 0) {
        case 0: SetCaption(this, kAction, LocalText("수락")); break;
        case 1: SetCaption(this, kAction, LocalText("임무 추적")); break;
        case 2:
            // A finished but unclaimed mission has its own reward button, handled by
            // OnButton_Button3, in place of the action button.
            ShowControl(kAction, false);
            ShowControl(kReward, true);
            break;
        default: SetCaption(this, kAction, LocalText("임무 완료")); break;
        }
    }
    SetCaption(this, kField, LocalText(InMissionWorld(record) ? "필드 퇴장" : "필드 이동"));
}

void CTabRaceMission::OnList_List(CEvent* event) {
    if (auto* panel = dynamic_cast<CPanelControl*>(event->GetSender()))
        if (auto* row = dynamic_cast<CTabRaceMissionPanel*>(panel->GetFrameLayer())) {
            // Remembered so that the next InitInfo returns to this row.
            m_nRow = panel->getTag();
            UpdateInfo(row->GetRaceMission());
        }
}

bool CTabRaceMission::OnControlEventHandler(CEvent* event) {
    static const TapRow<CTabRaceMission> kTaps[] = {
        {kList, &CTabRaceMission::OnList_List},
        {kAction, &CTabRaceMission::OnButton_Button1},
        {kField, &CTabRaceMission::OnButton_Button2},
        {kReward, &CTabRaceMission::OnButton_Button3},
    };
    DispatchTap(this, event, kTaps);
    return true;
}

// The action button: accepts a mission in state 0 and starts tracking in state 1. The cases match
// the captions set by UpdateInfo, and the tier is tested again because the button stays visible
// when the tier is too low.
void CTabRaceMission::OnButton_Button1() {
    const PropRaceMission* record = Record(m_nSelected);
    const RaceMission* state = Slot(m_nSelected);
    if (!record || CheckTier()) return;
    const ChallengeHooks& hooks = GetChallengeHooks();
    switch (state ? state->state : 0) {
    case 0: Send(hooks.acceptRaceMission, m_nSelected, "accept"); break;
    case 1: {
        const CZone2D* zone = CZone2D::GetInstance();
        // Tested before the bot is touched, so a refused trace leaves its current activity alone.
        if (zone && !zone->IsNormalZoneInstance()) {
            ShowSystemNotice(LocalText("현재 필드에서는 추적을 할 수 없습니다."), plat::core::Color3B(255, 255, 128), 6,
                             plat::core::Color3B(0, 0, 0), true, 3.0f, false);
            return;
        }
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) {
            // Reset comes before the setters, so that the modes chosen below are applied to a bot
            // that has already been reset.
            bot->Reset();
            bot->SetAutoMoveTraceQuest(true);
            bot->SetAutoCollectQuest(nullptr);
            // Collecting on arrival needs both a collect mission and no hunt flag; a collect
            // mission with huntOnArrival set hunts like the other kinds.
            if (record->kind == PropRaceMission::kCollect && !record->huntOnArrival)
                bot->SetArrivalAutoCollectingMode(true);
            else
                bot->SetArrivalAutoHuntingMode(true);
        }
        Send(hooks.traceRaceMission, m_nSelected, "trace");
        if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->SelectAutoMoveRacePanel(m_nSelected);
        break;
    }
    default: break;
    }
}

// The field button: outside the mission's zone it starts the paid move, inside it asks whether to
// leave. The choice uses the same test as the button's caption.
void CTabRaceMission::OnButton_Button2() {
    const PropRaceMission* record = Record(m_nSelected);
    if (!record) return;
    if (!InMissionWorld(record)) {
        const int index = m_nSelected;
        const int zone = static_cast<int>(record->zoneId);
        // The move step runs on a Yes (inside a phasing zone the zone move asks first).
        auto step = [index, zone](CEvent* event) {
            if (!event ||
                (event->GetControlId() != CWndAlert::ALERT_YES && event->GetEventValue() != CWndAlert::ANSWER_YES))
                return;
            AskRaceMissionMove(index, zone);
        };
        // An event built here for MoveToZone to use with the step; it lives on the stack, so it is
        // valid only during this call.
        CEvent direct(0, this);
        if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->MoveToZone(step, &direct);
        return;
    }
    CWndAlert::OpenWindow(LocalText("[종족임무]잊혀진 유적에서 퇴장하시겠습니까?"), 3, [](CEvent* event) {
        if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
        // The hook is read when the answer arrives, not when the question opens, so one set in
        // between is used.
        if (void (*leave)() = GetChallengeHooks().leaveRaceMissionField) leave();
    });
}

void CTabRaceMission::AskRaceMissionMove(int index, int zone) {
    // The price of an instant move to the field's zone: its world-map entry's (none costs nothing).
    const CPropWorldMap* map = CPropWorldMap::GetInstance();
    const PropWorldMapGroup* entry = map ? map->GetWorldMapInfoByIndex(zone) : nullptr;
    const int cost = entry ? entry->nReplaceGold : 0;
    CWallet* wallet = CWallet::GetInstance();
    // Too little gold ends the move before any question is asked. This is only a check; nothing in
    // this function takes the gold.
    if (!wallet || !wallet->CheckGold(cost, true)) return;
    CRootLayer* root = CRootLayer::GetInstance();
    // Must be read before OpenWindow, since afterwards the new box itself could be the one found.
    const bool alertOpen = root && root->FindFrame("CWndAlert");
    const std::string price = NumToCommaString(static_cast<unsigned long long>(cost < 0 ? 0 : cost));
    const std::string text = LocalText("해당지역으로 즉시 이동합니다.\n\n소모 비용 : 골드 %s", price.c_str());
    CWndAlert* box = CWndAlert::OpenWindow(text, 3, [index](CEvent* event) {
        if (!event || event->GetControlId() != CWndAlert::ALERT_YES) return;
        // Automatic movement is switched off before the request, so the bot is no longer walking
        // when the move is sent.
        if (CPlayerBot* bot = CPlayerBot::GetInstance()) bot->SetAutoMove(false);
        Send(GetChallengeHooks().moveToRaceMissionField, index, "move");
    });
    // The box already open stays through the press being handled.
    if (box && alertOpen) box->SetRepeat();
}

// Claims only in state 2; the state is looked up at the press, so a detail drawn earlier cannot
// cause a claim by itself.
void CTabRaceMission::OnButton_Button3() {
    const RaceMission* state = Slot(m_nSelected);
    if (Record(m_nSelected) && state && state->state == 2)
        Send(GetChallengeHooks().claimRaceMission, m_nSelected, "reward");
}

// ---- Race-mission row ------------------------------------------------------------------------------

CTabRaceMissionPanel* CTabRaceMissionPanel::create() {
    // Gives null instead of throwing when memory runs out; InitInfo of the page then skips the
    // record.
    return new (std::nothrow) CTabRaceMissionPanel;
}

CTabRaceMissionPanel::~CTabRaceMissionPanel() {
    // Many rows exist at once but share one static pointer, so a row clears it only when it is the
    // one stored there.
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CTabRaceMissionPanel::InitInfo(int index) {
    m_nIndex = index;
    // The marks are hidden and the progress colour is set back before the record is looked up, so
    // a row refilled with a new state does not keep the old mark.
    for (int id : {kActive, kComplete, kFinished}) ShowControl(id, false);
    SetColor(this, kProgress, plat::core::Color3B(240, 240, 240));
    const PropRaceMission* record = Record(index);
    if (!record) return;
    const PropTier* tier = RequiredTier(record);
    const std::string tierName = tier ? tier->title : std::string();
    SetText(this, kTitle, record->name);
    if (const CRaceMission* missions = CRaceMission::GetInstance())
        SetText(this, kProgress, missions->GetMissionString(record));
    SetText(this, kTier, tierName);
    // Below the required tier the row shows its tier in red with a suffix and returns early, so no
    // state mark appears even if a state is held.
    if (BelowTier(record)) {
        SetText(this, kTier, tierName + LocalText("(수행불가)"));
        SetColor(this, kCondition, plat::core::Color3B(255, 0, 0));
        SetColor(this, kTier, plat::core::Color3B(255, 0, 0));
        return;
    }
    const RaceMission* state = Slot(index);
    switch (state ? state->state : 0) {
    case 1: ShowControl(kActive, true); break;
    case 2:
        ShowControl(kComplete, true);
        SetColor(this, kProgress, plat::core::Color3B(0, 255, 17));
        break;
    case 3: ShowControl(kFinished, true); break;
    default: break;
    }
}

// ---- Installed by the floor list.
void InstallRaceMissionTab() {
    // The numbers have to agree with what GetFrameId returns in each class.
    INSTALL_FRAME_WINDOW(CTabRaceMission, 1189);
    INSTALL_FRAME_WINDOW(CTabRaceMissionPanel, 1192);
}
