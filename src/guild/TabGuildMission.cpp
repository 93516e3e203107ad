/*
 * Builds and refreshes the guild mission list and handles the buttons on its rows. The page's Make
 * collects the table's records, orders them, drops those above the guild's level and gives the
 * rest a row; a row draws its fixed parts in its own Make and its progress and buttons in
 * UpdateMission. Rows keep a pointer to their table record but look up the mission's state afresh
 * in the guild manager's list. A button press does not change that state here: it sends a request,
 * and the row looks different once UpdateMission or Make runs again.
 */
#include "guild/TabGuildMission.h"

#include <algorithm>
#include <new>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "core/StringUtil.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/Script.h"
#include "guild/Guild.h"
#include "guild/GuildFrameControls.h"
#include "guild/GuildManager.h"
#include "guild/NetMsgGuild.h"
#include "guild/PropGuild.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/WndAlert.h"

FRAME_INSTANCE_IMPLEMENT(CTabGuildMission, CFrameLayer)
FRAME_INSTANCE_IMPLEMENT(CGuildMissionPanel, CFrameLayer)

namespace {

// In filling order: the first reward a mission has goes into the first control, whatever kind of
// reward it is.
constexpr int kRewardControls[3] = {CGuildMissionPanel::kReward1, CGuildMissionPanel::kReward2,
                                    CGuildMissionPanel::kReward3};

// The result points into the vector, so it must not be kept past a change of that vector. Null
// means the mission has no entry.
const GuildMissionInfo* EntryOf(const std::vector<GuildMissionInfo>& taken, int missionId) {
    for (const GuildMissionInfo& entry : taken)
        if (entry.nMissionId == missionId) return &entry;
    return nullptr;
}

// The place of a mission's group in the order; missions without an entry (and states no group names)
// share group 3, ordered by id.
int GroupOf(const GuildMissionInfo* entry) {
    if (!entry) return 3;
    switch (entry->nState) {
    case GuildMissionInfo::kRewardWaiting: return 0;
    case GuildMissionInfo::kInProgress: return 1;
    case 0: return 2;
    case GuildMissionInfo::kRewardTaken: return 4;
    default: return 3;
    }
}

// Without the guild table the limit is 0, which makes OnAccept refuse, as a count of 0 already
// reaches it.
int MissionLimit() {
    const CPropGuild* table = CPropGuild::GetInstance();
    return table ? table->GetGuildMissionMaxNum() : 0;
}

// Entries count whatever their state, so a mission whose reward is collected still uses up one of
// the allowed missions as long as it stays in the list.
int TakenCount() {
    return static_cast<int>(CGuildManager::GetInstance()->GetVecMission().size());
}

} // namespace

void SortGuildMissions(std::vector<const PropGuildMission*>& missions, const std::vector<GuildMissionInfo>& taken) {
    // Equal groups other than 3 compare as equal, and the stable sort then keeps the table's
    // order. For example, 7 and 3 without entries, 9 in progress and 5 with its reward waiting
    // come out as 5, 9, 3, 7. The records are dereferenced here, so the vector must hold no null.
    std::stable_sort(missions.begin(), missions.end(), [&taken](const PropGuildMission* a, const PropGuildMission* b) {
        const int ga = GroupOf(EntryOf(taken, a->missionId));
        const int gb = GroupOf(EntryOf(taken, b->missionId));
        if (ga != gb) return ga < gb;
        return ga == 3 && a->missionId < b->missionId;
    });
}

// ---- a row ---------------------------------------------------------------------------------------

CGuildMissionPanel* CGuildMissionPanel::create() {
    // Gives null instead of throwing when memory runs out; the page's Make tests for it and skips
    // the row.
    return new (std::nothrow) CGuildMissionPanel;
}

CGuildMissionPanel::~CGuildMissionPanel() {
    // Many rows live at once but share one instance pointer, so a row may clear it only while it
    // points to that row.
    if (m_pInstance == this) ClearInstance();
}

// The record is kept by pointer, not copied, and must outlive the row. A null record leaves the
// reward controls empty and hidden and the rest of the row as it was.
void CGuildMissionPanel::Make(const PropGuildMission* record) {
    m_pRecord = record;
    for (int id : kRewardControls) {
        if (CItemControl* reward = Control<CItemControl>(id)) reward->SetEmpty();
        ShowControl(id, false);
    }
    if (!record) return;
    SetControlText<CLabelControl>(kName, record->name);
    SetControlText<CLabelControl>(kDesc, record->description);
    // Gold, guild experience and guild points first, then the items: three controls in all.
    size_t used = 0;
    // Hands out the next reward control and shows it, or returns null once all three are used. The
    // place is used up even if the layout lacks that control.
    const auto next = [this, &used]() -> CItemControl* {
        if (used >= std::size(kRewardControls)) return nullptr;
        const int id = kRewardControls[used++];
        ShowControl(id, true);
        return Control<CItemControl>(id);
    };
    if (record->gold != 0)
        if (CItemControl* c = next()) c->SetGold(record->gold);
    if (record->guildExp != 0)
        if (CItemControl* c = next()) c->SetGuildExp(record->guildExp);
    if (record->guildPoints != 0)
        if (CItemControl* c = next()) c->SetGuildPoint(record->guildPoints);
    // Items get what is left of the three places. With gold, guild points and two items, gold
    // takes the first, points the second, the first item the third, and the second item is not
    // shown.
    for (int i = 0; i < 3 && used < std::size(kRewardControls); ++i)
        if (record->rewardItems[i] > 0)
            if (CItemControl* c = next())
                c->SetItem(record->rewardItems[i], record->rewardCounts[i], true, false, false, false, 0);
    UpdateMission();
}

void CGuildMissionPanel::UpdateMission() {
    // Starting from everything hidden and enabled lets the code below show just what the state
    // allows, and it undoes the disabling done by Press.
    for (int id : {kGo, kAccept, kReward, kGiveUp}) {
        ShowControl(id, false);
        EnableControl<CButtonControl>(id, true);
    }
    ShowControl(kDone, false);
    if (!m_pRecord) return;
    const GuildMissionInfo* entry = EntryOf(CGuildManager::GetInstance()->GetVecMission(), m_pRecord->missionId);
    if (!entry) {
        SetControlText<CLabelControl>(kProgress, StringFormat("0 / %d", m_pRecord->TargetCount()));
        ShowControl(kAccept, true);
        return;
    }
    SetControlText<CLabelControl>(kProgress, StringFormat("%d / %d", entry->nProgress, m_pRecord->TargetCount()));
    switch (entry->nState) {
    // An entry in state 0 offers the same button as a mission without an entry, but its progress
    // comes from the entry.
    case 0: ShowControl(kAccept, true); break;
    case GuildMissionInfo::kInProgress:
        ShowControl(kGo, true);
        ShowControl(kGiveUp, true);
        break;
    case GuildMissionInfo::kRewardWaiting: ShowControl(kReward, true); break;
    case GuildMissionInfo::kRewardTaken: ShowControl(kDone, true); break;
    default: break;
    }
}

void CGuildMissionPanel::LinkOpenEvent() {
    // A link frame id of 0 means the mission has no window to open, and the tap does nothing.
    if (m_pRecord && m_pRecord->LinkFrameId() != 0)
        CScript::LinkOpenUI(m_pRecord->LinkFrameId(), m_pRecord->LinkButtonId());
}

void CGuildMissionPanel::Press(int button) {
    // Keeps a second tap from sending the same request again; UpdateMission enables the button
    // once more.
    EnableControl<CButtonControl>(button, false);
}

void CGuildMissionPanel::OnAccept() {
    if (!m_pRecord) return;
    // The checks run in the order limit, rank, content, and the first that fails ends the attempt.
    // With a limit of 5, the fifth mission can be accepted while 4 are held, but a sixth is
    // refused.
    if (TakenCount() >= MissionLimit()) {
        CWndAlert::OpenWindow(LocalText("길드 임무 수행 횟수를 초과하였습니다."), 1, nullptr);
        return;
    }
    // Without a member record for the player the rank is not checked here and the request goes on.
    if (const CGuildMember* self = CGuildManager::GetInstance()->GetMemberSelf()) {
        const CPropGuild* table = CPropGuild::GetInstance();
        if (!table || !table->IsUseContent(self->m_nAuthority, kRightAccept)) {
            CWndAlert::OpenWindow(LocalText("해당 기능을 사용할 권한이 없는 직책입니다."), 1, nullptr);
            return;
        }
    }
    CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
    if (contents && !contents->IsOpen(m_pRecord->ContentIndex(), true)) return;
    // Comes after all the checks, so a refused attempt leaves the button usable.
    Press(kAccept);
    CNetMsgGuild::GetInstance()->SendGuildMissionAccept(m_pRecord->missionId);
}

bool CGuildMissionPanel::OnControlEventHandler(CEvent* event) {
    static const TapRow<CGuildMissionPanel> kTaps[] = {
        {kGo, &CGuildMissionPanel::LinkOpenEvent},
        {kAccept, &CGuildMissionPanel::OnAccept},
        {kReward, &CGuildMissionPanel::OnButton_Reward},
        {kGiveUp, &CGuildMissionPanel::OnButton_GiveUp},
    };
    if (!event) return false;
    // The dispatcher's result is dropped: a non-null event counts as handled even when it belongs
    // to none of these buttons.
    DispatchTap(this, event, kTaps);
    return true;
}

void CGuildMissionPanel::OnButton_Reward() {
    if (!m_pRecord) return;
    // The state is not checked again, because UpdateMission shows this button only while the
    // reward is waiting.
    Press(kReward);
    CNetMsgGuild::GetInstance()->SendGuildMissionReward(m_pRecord->missionId);
}

void CGuildMissionPanel::OnButton_GiveUp() {
    if (!m_pRecord) return;
    Press(kGiveUp);
    CNetMsgGuild::GetInstance()->SendGuildMissionDelete(m_pRecord->missionId);
}

// ---- the page --------------------------------------------------------------------------------------

CTabGuildMission::~CTabGuildMission() {
    if (m_pInstance == this) ClearInstance();
}

bool CTabGuildMission::Initialize(plat::scene::Node* parent, unsigned long value) {
    const bool built = CFrameLayer::Initialize(parent, value);
    // The count is written whether or not the base class succeeded; the base's result is what the
    // caller gets.
    ShowCount();
    return built;
}

void CTabGuildMission::ShowCount() {
    SetControlText<CLabelControl>(kCount, StringFormat("%d / %d", TakenCount(), MissionLimit()));
}

std::vector<CGuildMissionPanel*> CTabGuildMission::GetRows() const {
    return GuildRows<CGuildMissionPanel>(this, kList);
}

void CTabGuildMission::Make() {
    CGuildManager* manager = CGuildManager::GetInstance();
    const CGuild* guild = CGuild::GetGuild();
    // Leaving here, or at the next check, keeps the old rows, since the list is cleared only
    // afterwards.
    if (!manager->IsHaveGuild() || !guild) return;
    auto* list = Control<CListControl>(kList);
    const CPropGuild* table = CPropGuild::GetInstance();
    if (!list || !table) return;
    list->ClearList();
    list->MakeScroll();
    std::vector<const PropGuildMission*> missions;
    for (const PropGuildMission* record : table->GetDataMission())
        if (record) missions.push_back(record);
    SortGuildMissions(missions, manager->GetVecMission());
    for (const PropGuildMission* record : missions) {
        // A guild of level 3 sees missions that require level 3 but not those that require 4.
        if (record->RequiredGuildLevel() > guild->m_nLevel) continue;
        CGuildMissionPanel* row = CGuildMissionPanel::create();
        if (!row || !list->AddPanelFrameEx(row, record->missionId, false)) continue;
        row->Make(record);
    }
    list->UpdateList();
}

void CTabGuildMission::UpdatePanels() {
    // Rows keep their places, so a mission whose state changed can stand outside its group until
    // Make runs again.
    for (CGuildMissionPanel* row : GetRows()) row->UpdateMission();
    ShowCount();
}

bool CTabGuildMission::OnControlEventHandler(CEvent* event) {
    if (!event) return false;
    // Events from other controls count as handled without any action; a touch in the list goes on
    // to the row and returns the row's answer.
    return event->GetControlId() != kList || ForwardGuildRowTouch(event);
}

// ---- Installed by the floor list.
void InstallTabGuildMission() {
    INSTALL_FRAME_WINDOW(CTabGuildMission, CTabGuildMission::kFrameId);
    INSTALL_FRAME_WINDOW(CGuildMissionPanel, CGuildMissionPanel::kFrameId);
}
