/*
 * Builds and refreshes the quest tracker's rows for daily quests, local quests and race missions,
 * and handles taps on them. A row keeps its subject's id and its shown lines, and looks up the
 * table record and the player's progress again on each use. Local rows go through the daily row's
 * builders but supply their own record, state and texts; race rows have a builder of their own. A
 * tap on a local or race row either opens the matching window or, for a subject in state 1, sets
 * up the bot and asks for the way to the target.
 */
#include "quest/MissionTracePanels.h"

#include <cstdio>

#include "combat/ReservedTrigger.h"
#include "core/LogText.h"
#include "core/Registered.h"
#include "core/ServerClock.h"
#include "data/LocalText.h"
#include "data/PropDailyQuest.h"
#include "data/PropLocalQuest.h"
#include "data/PropMover.h"
#include "data/Script.h"
#include "features/PropRaceMission.h"
#include "net/NetGameRequests.h"
#include "quest/DailyQuest.h"
#include "quest/LocalQuest.h"
#include "quest/QuestHUD.h"
#include "quest/QuestWindowLink.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/WndAlert.h"
#include "world/PlayerBot.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

namespace {

constexpr const char* kDailyTimerKey = "daily_trace_check";
constexpr int kInvitationExtra = 24;

std::string Cut(const std::string& text) {
    return CScript::StringCut(text, CQuestTracePanel::kCutLength);
}

// The buffer holds just the numbers, at most 24 characters for two ints. The target text is
// appended as a string, so its length doesn't matter here.
std::string Progress(int count, int goal, const std::string& target) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d ", count, goal);
    return text + target;
}

const PropDailyQuest* DailyRecord(int id) {
    const CPropDailyQuest* table = CPropDailyQuest::GetInstance();
    return table ? table->GetDailyQuest(id) : nullptr;
}

const PropLocalQuest* LocalRecord(int id) {
    const CPropLocalQuest* table = CPropLocalQuest::GetInstance();
    return table ? table->GetLocalQuest(id) : nullptr;
}

const PropRaceMission* RaceRecord(int index) {
    const CPropRaceMission* table = CPropRaceMission::GetInstance();
    return table ? table->GetRaceMission(index) : nullptr;
}

} // namespace

// ---- daily ---------------------------------------------------------------------------------------------

CDailyQuestTracePanel* CDailyQuestTracePanel::create() {
    return plat::core::createAutoreleased<CDailyQuestTracePanel>();
}

CDailyQuestTracePanel::~CDailyQuestTracePanel() {
    // The timer's callback holds a bare pointer to this row, so it must not outlive it.
    unschedule(kDailyTimerKey);
}

// Turns the row into an offer that stands for no quest. The flag makes GetSubjectState answer -1,
// so the row can't count as done whatever quest has id 0.
void CDailyQuestTracePanel::MakeInvitation(const char* key) {
    m_bInvitation = true;
    m_bLinesDone = false;
    SetQuestId(QuestId(-1, 0));
    ClearLines();
    MakeSelectBar(GetRowClass() == RowClass::Local);
    // The invitation's one label stands apart from the lines, centred in the row's extra height.
    const std::string text = Cut(LocalText(key));
    CLabel* label = AddLine(text, kKillTag, kTitleSize, nullptr, false);
    m_vecLines.push_back(text);
    LayoutLines(kInvitationExtra);
    if (label) {
        label->setAnchorPoint(plat::core::Vec2(0, 0.5f));
        // Read after LayoutLines, which gets the extra height. The anchor is the middle of the
        // label's left edge, so in a row 60 high the text is centred on y 30.
        label->setPosition(10, GetRowHeight() / 2);
    }
}

void CDailyQuestTracePanel::MakeSubject(int id, const char* head) {
    m_bInvitation = false;
    m_bLinesDone = false;
    // The id has to be set before HasRecord, GetName, GetObjective and IsDone, which all look up
    // their data by it. An id with no record leaves the row without title and lines.
    SetQuestId(QuestId(-1, id));
    ClearLines();
    if (!HasRecord()) return;
    MakeSelectBar(GetRowClass() == RowClass::Daily || GetRowClass() == RowClass::Local);
    SetTitle(Cut(LocalText(head) + " " + GetName()));
    AddLine(Cut(GetObjective()), kKillTag, kLineSize, &kGrey);
    m_bLinesDone = IsDone();
    // Colouring follows AddLine because the objective is created grey and has to exist before it
    // can be turned green.
    if (m_bLinesDone) SetLinesColour(kGreen);
    LayoutLines();
}

void CDailyQuestTracePanel::MakeDailyQuestTracePanelReady() {
    MakeInvitation(GetInvitationKey());
}

void CDailyQuestTracePanel::MakeDailyQuestTracePanel(int id) {
    MakeSubject(id, "[일일]");
    // The end of a daily quest is noticed by asking the clock once a second. A row without a
    // record has nothing to wait for and gets no timer.
    if (HasRecord()) schedule([this](float dt) { OnUpdate(dt); }, 1.0f, kDailyTimerKey);
}

// Changes the texts in place without rebuilding the row, so its height and title stay as they are.
void CDailyQuestTracePanel::UpdateLabel() {
    auto* label = dynamic_cast<CLabel*>(getChildByTag(kKillTag));
    if (m_bInvitation) {
        const std::string text = Cut(LocalText(GetInvitationKey()));
        if (label) label->setString(text);
        m_vecLines = {text};
        return;
    }
    // A row whose record or slot went keeps what it shows.
    if (!HasRecord() || m_vecLines.size() < 2) return;
    // Index 0 is the title. The stored line and the label get the same cut text.
    m_vecLines[1] = Cut(GetObjective());
    if (label) label->setString(m_vecLines[1]);
    m_bLinesDone = IsDone();
    // The colour only goes towards green here; a quest that is no longer done gets its grey back
    // when the row is made again.
    if (m_bLinesDone) SetLinesColour(kGreen);
}

// Answers -1 for an invitation, a missing manager or a missing slot. That matches no real state,
// so callers can compare without a separate null test.
int CDailyQuestTracePanel::GetSubjectState() const {
    CDailyQuest* daily = CDailyQuest::m_pInstance;
    const DailyQuestInfo* slot = daily && !m_bInvitation ? daily->GetDailyQuestInfo(GetSubjectId()) : nullptr;
    return slot ? slot->state : -1;
}

bool CDailyQuestTracePanel::HasRecord() const {
    return DailyRecord(GetSubjectId()) != nullptr;
}

std::string CDailyQuestTracePanel::GetName() const {
    const PropDailyQuest* record = DailyRecord(GetSubjectId());
    return record ? record->strName : std::string();
}

std::string CDailyQuestTracePanel::GetObjective() const {
    const PropDailyQuest* record = DailyRecord(GetSubjectId());
    CDailyQuest* daily = CDailyQuest::m_pInstance;
    const DailyQuestInfo* slot = daily ? daily->GetDailyQuestInfo(GetSubjectId()) : nullptr;
    if (!record) return std::string();
    // A quest with a record but no slot yet shows a count of 0, so a goal of 5 reads "0/5" before
    // the description.
    return Progress(slot ? slot->count : 0, record->nGoal, record->strDescription);
}

// The done state depends on the kind of row: 3 for a daily quest, 2 for local quests and race
// missions.
bool CDailyQuestTracePanel::IsDone() const {
    return GetSubjectState() == 3;
}

// Ends a daily quest on the client when its time is up, without waiting for a message. In states
// other than 2 the tick does nothing but the timer goes on, so a quest that enters state 2 later
// is still caught.
void CDailyQuestTracePanel::OnUpdate(float) {
    CDailyQuest* daily = CDailyQuest::m_pInstance;
    DailyQuestInfo* slot = daily && !m_bInvitation ? daily->GetDailyQuestInfo(GetSubjectId()) : nullptr;
    if (!slot || !HasRecord() || slot->state != 2) return;
    const double now = client_t();
    // A negative clock is turned away first because converting it to an unsigned number would be
    // undefined. The fraction is dropped: with an end time of 1000, 999.9 still waits and 1000.0
    // ends the quest.
    if (now < 0 || slot->endTime > static_cast<uint64_t>(now)) return;
    // This writes to the daily quest manager's slot, not to a copy in the row. It has to come
    // before UpdateLabel, which reads the state back to choose the colour.
    slot->state = 3;
    unschedule(kDailyTimerKey);
    UpdateLabel();
}

void CDailyQuestTracePanel::NowMove() {
    QuestWindows().OpenDailyQuestTab();
}

// ---- local ---------------------------------------------------------------------------------------------

CLocalQuestTracePanel* CLocalQuestTracePanel::create() {
    return plat::core::createAutoreleased<CLocalQuestTracePanel>();
}

void CLocalQuestTracePanel::MakeLocalQuestTracePanelReady() {
    MakeInvitation(GetInvitationKey());
}

void CLocalQuestTracePanel::MakeLocalQuestTracePanel(int id) {
    MakeSubject(id, "[지역]");
}

int CLocalQuestTracePanel::GetSubjectState() const {
    CLocalQuest* local = CLocalQuest::m_pInstance;
    const LocalQuestInfo* entry = local && !m_bInvitation ? local->GetLocalQuestInfo(GetSubjectId()) : nullptr;
    return entry ? entry->state : -1;
}

bool CLocalQuestTracePanel::HasRecord() const {
    return LocalRecord(GetSubjectId()) != nullptr;
}

std::string CLocalQuestTracePanel::GetName() const {
    const PropLocalQuest* record = LocalRecord(GetSubjectId());
    return record ? record->strName : std::string();
}

std::string CLocalQuestTracePanel::GetObjective() const {
    const PropLocalQuest* record = LocalRecord(GetSubjectId());
    CLocalQuest* local = CLocalQuest::m_pInstance;
    const LocalQuestInfo* entry = local ? local->GetLocalQuestInfo(GetSubjectId()) : nullptr;
    if (!record) return std::string();
    return Progress(entry ? entry->count : 0, record->nGoal, record->strDescription);
}

bool CLocalQuestTracePanel::IsDone() const {
    return GetSubjectState() == 2;
}

namespace {

// The answer of a zone move: yes, or no question asked.
bool IsYes(const CEvent* event) {
    return event && event->GetEventValue() == CWndAlert::ANSWER_YES;
}

} // namespace

void CLocalQuestTracePanel::OnTouchedPanel() {
    CUser2D* player = CUser2D::GetActiveUser();
    // An invitation only opens a window, so it never waits. A quest row acts at once if the
    // player's motion can be cancelled; otherwise, or with no active player, the tap is reserved
    // for later.
    if (m_bInvitation || (player && player->IsCancelableMotion()))
        NowMove();
    else
        CRTQuestTraceMove::Reserve(this);
}

void CLocalQuestTracePanel::NowMove() {
    if (m_bInvitation) return OnViewLocalQuestUi(0);
    const int id = GetSubjectId();
    // Only state 1 leads to a walk. An offered quest, one whose target is reached and one no
    // longer held open the quest's page instead.
    if (GetSubjectState() != 1) return OnViewLocalQuestUi(id);
    // Inside a phasing zone the player is asked first; the answer may come after this row went, so it
    // keeps the quest's id and looks the record up again.
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!info) return;
    CEvent none;
    info->MoveToZone(
        [id](CEvent* event) {
            if (!IsYes(event)) return;
            const PropLocalQuest* record = LocalRecord(id);
            // A record with zone 0 names no place to go, so the bot and the HUD are left
            // untouched.
            if (!record || record->nZone == 0) return;
            if (CUserAddInfo* added = CUserAddInfo::GetInstance()) added->PhasingStatusOutZone();
            CPlayerBot* bot = CPlayerBot::GetInstance();
            // The reset goes before the mode calls, so that it can't undo them.
            bot->Reset();
            bot->SetAutoMoveTraceQuest(true);
            bot->SetArrivalAutoHuntingMode(true);
            bot->SetNavLocalQuest(id);
            if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->SetRemoteLocalQuest(id);
            // Sent last, when the bot and the HUD already know which quest the way belongs to.
            NetGame().SendNavTargetWithSpawnNPC(record->nZone, record->nTarget);
        },
        &none);
}

void CLocalQuestTracePanel::OnViewLocalQuestUi(int id) {
    QuestWindows().OpenLocalQuest(id);
}

// ---- race missions -------------------------------------------------------------------------------------

CRaceMissionTracePanel* CRaceMissionTracePanel::create() {
    return plat::core::createAutoreleased<CRaceMissionTracePanel>();
}

void CRaceMissionTracePanel::MakeRaceMissionTracePanel(int index) {
    SetQuestId(QuestId(-1, index));
    m_bLinesDone = false;
    ClearLines();
    const PropRaceMission* record = RaceRecord(index);
    if (!record) return;
    MakeSelectBar(false);
    SetTitle(Cut(LocalText("[종족]") + " " + record->name));
    CRaceMission* race = CRaceMission::m_pInstance;
    // The objective is added only when the index has a slot. Without one the row has a title
    // alone, and UpdateLabel's size test then skips it.
    if (race && race->GetRaceMission(index)) AddLine(Cut(GetObjective()), kKillTag, kLineSize, &kGrey);
    m_bLinesDone = IsDone();
    if (m_bLinesDone) {
        SetLinesColour(kGreen);
        // A mission that is complete has nowhere left to go, so the row also gives up its
        // selection in the HUD.
        HudSelected(false);
    }
    LayoutLines();
}

// Without the record, the slot or the objective line, the row keeps what it shows. Unlike the
// builder, this leaves the HUD selection alone.
void CRaceMissionTracePanel::UpdateLabel() {
    CRaceMission* race = CRaceMission::m_pInstance;
    if (!RaceRecord(GetSubjectId()) || !race || !race->GetRaceMission(GetSubjectId()) || m_vecLines.size() < 2) return;
    m_vecLines[1] = Cut(GetObjective());
    if (auto* label = dynamic_cast<CLabel*>(getChildByTag(kKillTag))) label->setString(m_vecLines[1]);
    m_bLinesDone = IsDone();
    if (m_bLinesDone) SetLinesColour(kGreen);
}

// A mission not yet accepted gives 0; -1 means that there is no manager or that the index is
// outside 0 to 7.
int CRaceMissionTracePanel::GetSubjectState() const {
    CRaceMission* race = CRaceMission::m_pInstance;
    const RaceMission* slot = race ? race->GetRaceMission(GetSubjectId()) : nullptr;
    return slot ? slot->state : -1;
}

std::string CRaceMissionTracePanel::GetObjective() const {
    CRaceMission* race = CRaceMission::m_pInstance;
    return race ? race->GetMissionString(RaceRecord(GetSubjectId())) : std::string();
}

bool CRaceMissionTracePanel::IsDone() const {
    return GetSubjectState() == 2;
}

void CRaceMissionTracePanel::OnTouchedPanel() {
    const int state = GetSubjectState();
    if (state < 0) return;
    // The old auto-move selection is dropped before the state is looked at, so it also goes when
    // the tap just opens the window. NowMove selects this row again if the walk starts.
    if (CQuestHUD* hud = CQuestHUD::GetInstance()) hud->SelectAutoMoveRacePanel(-1);
    if (state != 1) {
        QuestWindows().OpenRaceMission(GetSubjectId());
        return;
    }
    CUserAddInfo* info = CUserAddInfo::GetInstance();
    if (!info) return;
    // The answer finds the mission's row again: the tracker may have rebuilt its rows meanwhile.
    const int index = GetSubjectId();
    CEvent none;
    info->MoveToZone(
        [index](CEvent* event) {
            if (!IsYes(event)) return;
            if (CUserAddInfo* added = CUserAddInfo::GetInstance()) added->PhasingStatusOutZone();
            CQuestHUD* hud = CQuestHUD::GetInstance();
            if (!hud) return;
            // Both the row's class and its index must match, since a daily or local row can carry
            // the same number. If the mission's row is gone, the answer has no effect.
            for (CQuestTracePanel* row : hud->GetAllRows())
                if (auto* race = dynamic_cast<CRaceMissionTracePanel*>(row); race && race->GetSubjectId() == index)
                    return race->NowMove();
        },
        &none);
}

IMPLEMENT_REGISTERED_SLOT(CRaceMissionTracePanel::NavTargetSender, s_pfnNavTarget,
                          CRaceMissionTracePanel::SetNavTargetSender)

void CRaceMissionTracePanel::NowMove() {
    // Reached from the zone answer, not directly from the tap. A missing record stops it before
    // the bot's current work is reset.
    const PropRaceMission* record = RaceRecord(GetSubjectId());
    if (!record) return;
    CPlayerBot* bot = CPlayerBot::GetInstance();
    bot->Reset();
    bot->SetAutoMoveTraceQuest(true);
    HudSelected(true);
    bot->SetAutoCollectQuest(nullptr);
    // What the bot does on arrival follows the mission: a collect mission gathers, unless its
    // record asks for hunting on arrival. Every other kind hunts.
    if (record->kind == PropRaceMission::kCollect && !record->huntOnArrival)
        bot->SetArrivalAutoCollectingMode(true);
    else
        bot->SetArrivalAutoHuntingMode(true);
    // The request goes out through a registered function. When none is set, the bot's modes and
    // the selection are already in place but no way is asked for, and the log says so.
    if (NavTargetSender send = s_pfnNavTarget)
        send(GetSubjectId(), 0);
    else
        CLogText::LogMobile(plat::core::kInfo, "quest: no sender takes the race mission's way request");
}
