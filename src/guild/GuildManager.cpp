/*
 * Keeps the client's guild state for the local player: an attached guild record, the mission list,
 * the pending invitation and the attendance, donation and reward counters. Login blocks fill that
 * state through the two SerializeClient readers, and the update methods then change it in place,
 * finding members by user id in the attached record. The queries combine this state with the guild
 * table, the active player and the siege manager to decide what may be used, claimed or badged.
 * InstallGuildManager must run before the login record is read and before badges are evaluated,
 * since it registers the readers and the checkers. Code that needs a real guild goes through
 * IsHaveGuild, because an attached record can be empty.
 */
#include "guild/GuildManager.h"

#include <algorithm>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "data/ContentsOpenMgr.h"
#include "data/LocalText.h"
#include "data/PropQuest.h"
#include "features/FeatureHooks.h"
#include "features/PropLevelTable.h"
#include "guild/Guild.h"
#include "hud/CharacterStatusBar.h"
#include "item/Container.h"
#include "login/WndBlockedAccount.h"
#include "maps/GameNoticeMng.h"
#include "quest/QuestHUD.h"
#include "quest/QuestManager.h"
#include "world/LoginRecordBlocks.h"
#include "world/Siege.h"
#include "world/User2D.h"

namespace {

// Notice 16 is used twice: SerializeClient asks for its recheck and InstallGuildManager registers
// its checker, so both must keep the same id.
constexpr int kNoticeInvitation = 16;
constexpr int kGuildContent = 8;
constexpr int kNoticeMission = 24;
constexpr int kNoticeMissionReward = 25;

// Held outside the manager object, so Clear leaves the registered popup in place; while it is
// null, OnReward writes a log line instead.
CGuildManager::RewardPopupHook g_rewardPopup = nullptr;

// Returns 0 when there is no active player, and callers treat 0 as nobody rather than as an id to
// look up.
uint64_t PlayerUserId() {
    const CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetUserId() : 0;
}

} // namespace

// Reading and writing must keep the same order and widths. The sizes add up to 2 + 2 + 1 = 5
// bytes, the figure SerializeClientMission uses to check its count. Writing narrows the ints, so
// an id of 70000 would go out as 4464.
void GuildMissionInfo::Serialize(CAr& ar) {
    if (ar.IsLoading()) {
        nMissionId = ar.GetWord();
        nProgress = ar.GetWord();
        nState = ar.GetByte();
    } else {
        ar.PutWord(static_cast<unsigned short>(nMissionId));
        ar.PutWord(static_cast<unsigned short>(nProgress));
        ar.PutByte(static_cast<unsigned char>(nState));
    }
}

CGuildManager* CGuildManager::GetInstance() {
    static CGuildManager manager;
    return &manager;
}

void CGuildManager::SetRewardPopupHook(RewardPopupHook hook) {
    g_rewardPopup = hook;
}

// Resets what belongs to the player. The donation settings, level and skill rows and creation
// settings are left alone, because they come with the guild table and not with a login.
void CGuildManager::Clear() {
    m_pGuild = nullptr;
    m_vecMission.clear();
    m_nSiegeDungeonEnterCount = 0;
    m_nFirstValue = m_nLevelUpReward = m_nThirdValue = 0;
    m_nDonateItemUsed = m_nDonateGoldUsed = 0;
    m_bAttendToday = m_bAttendRewardTaken = false;
    m_nAttendRemainTime = 0;
    m_attendTimer.Set(0.0, false);
    m_nLeavePenaltyHours = 0;
    m_bGuildQuestAlarm = false;
    m_nListTotal = m_nWaitingCount = 0;
    m_idWaitingGuild = m_idRequestedGuild = m_idInvitingGuild = 0;
    m_strInvitingGuild.clear();
    m_vecBand.clear();
    // The guild record is a shared instance that outlives the detaching above, so it is emptied
    // too; otherwise the previous player's guild would still be in it.
    CGuild::GetInstance()->Reset();
}

// Fields are stored as they are read, in wire order, so a block cut short leaves the values
// already assigned. A writing archive is left untouched and counts as success.
bool CGuildManager::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return true;
    m_nFirstValue = ar.GetDWord();
    m_nLevelUpReward = ar.GetDWord();
    m_nThirdValue = ar.GetDWord();
    m_nDonateItemUsed = static_cast<int>(ar.GetDWord());
    m_nDonateGoldUsed = static_cast<int>(ar.GetDWord());
    m_idInvitingGuild = ar.GetId64();
    m_strInvitingGuild = ar.GetString();
    m_bAttendToday = ar.GetBool();
    m_bAttendRewardTaken = ar.GetBool();
    // The server's remaining attendance time is not used: the attendance is open all day.
    ar.GetDWord();
    m_nAttendRemainTime = 0;
    m_attendTimer.Set(0.0, false);
    m_nSiegeDungeonEnterCount = static_cast<int>(ar.GetDWord());
    m_nLeavePenaltyHours = ar.GetInt();
    const bool newDay = ar.GetBool();
    // Checked before the new-day flag is acted on, so a truncated block cannot wipe the attendance
    // list or trigger the notice check.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "guild manager block cut short");
        return false;
    }
    if (newDay && IsHaveGuild()) m_pGuild->ResetAttendUserList();
    // Runs after the inviting guild's id and name are stored, because the checker registered for
    // this notice, IsInviete, reads both.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(kNoticeInvitation, false);
    return true;
}

bool CGuildManager::SerializeClientMission(CAr& ar) {
    if (!ar.IsLoading()) return true;
    // The old list goes first, so a refused count leaves no missions rather than those of an
    // earlier record.
    m_vecMission.clear();
    const unsigned count = ar.GetByte();
    // Tests the count against the bytes left before looping, at 5 bytes a mission: a count of 3
    // needs 15 bytes.
    if (!ar.CountFits(count, 5, "guild", "missions")) return false;
    for (unsigned i = 0; i < count; ++i) {
        GuildMissionInfo mission;
        mission.Serialize(ar);
        m_vecMission.push_back(mission);
    }
    return !ar.IsShortRead();
}

// The manager stores a plain pointer and does not delete the record. Ownership of the member moves
// into the record's list; with a null guild the manager is detached and the member is destroyed on
// return.
void CGuildManager::CreateGuild(CGuild* guild, std::unique_ptr<CGuildMember> member) {
    m_pGuild = guild;
    if (guild && member) guild->AddGuildMember(std::move(member));
}

// The id comparison keeps a notice about some other guild from emptying the player's own record.
void CGuildManager::DestroyGuild(uint64_t guildId) {
    if (m_pGuild && m_pGuild->m_nGuildId == guildId) m_pGuild->ClearGuild();
}

// Both tests are needed: the pointer stays set after DestroyGuild, so an id of 0 is what marks an
// attached record as holding no guild.
bool CGuildManager::IsHaveGuild() const {
    return m_pGuild && m_pGuild->m_nGuildId != 0;
}

// The pointers are borrowed from the record's list, in its order. They must not be kept across a
// member's removal or a clearing of the record.
std::vector<const CGuildMember*> CGuildManager::GetMembers() const {
    std::vector<const CGuildMember*> members;
    if (!m_pGuild) return members;
    for (const auto& member : m_pGuild->GetMembers()) members.push_back(member.get());
    return members;
}

CGuildMember* CGuildManager::GetMember(uint64_t userId) const {
    return m_pGuild ? m_pGuild->FindGuildMember(userId) : nullptr;
}

CGuildMember* CGuildManager::GetMemberSelf() const {
    const uint64_t self = PlayerUserId();
    return self != 0 ? GetMember(self) : nullptr;
}

// Goes by the record's leader view and not by the member's rank, unlike IsSubLeader.
// UpdateAuthMember moves that view when someone is promoted, so a rank change to leader has to
// pass through there.
bool CGuildManager::IsLeader(uint64_t userId) const {
    const CGuildMember* leader = IsHaveGuild() ? m_pGuild->GetLeader() : nullptr;
    return leader && leader->m_idUser == userId;
}

bool CGuildManager::IsSubLeader(uint64_t userId) const {
    const CGuildMember* member = GetMember(userId);
    return member && member->m_nAuthority == CGuild::kRankSubLeader;
}

int CGuildManager::SubLeaderCount() const {
    int count = 0;
    for (const CGuildMember* member : GetMembers()) count += member->m_nAuthority == CGuild::kRankSubLeader ? 1 : 0;
    return count;
}

unsigned CGuildManager::MyContributionNow() const {
    const CGuildMember* self = GetMemberSelf();
    return self ? self->m_nContributionNow : 0;
}

bool CGuildManager::IsFindGuildMember(const std::string& name) const {
    if (!IsHaveGuild()) return false;
    for (const CGuildMember* member : GetMembers())
        if (member->m_strName == name) return true;
    return false;
}

bool CGuildManager::LeaveMember(uint64_t userId) {
    return m_pGuild && m_pGuild->RemoveGuildMember(userId);
}

void CGuildManager::UpdateLevelUpMember(uint64_t userId, int level) {
    if (CGuildMember* member = GetMember(userId)) member->m_nLevel = static_cast<uint16_t>(level);
}

void CGuildManager::UpdateZoneMember(uint64_t userId, int zone) {
    if (CGuildMember* member = GetMember(userId)) member->m_nZone = static_cast<uint16_t>(zone);
}

// The former rank is compared before it is overwritten, which is how a leader stepping down loses
// the mark. The sub-leaders are rebuilt last, once the new rank is stored, or the rebuild would
// still see the old one.
void CGuildManager::UpdateAuthMember(uint64_t userId, int rank) {
    CGuildMember* member = GetMember(userId);
    if (!member) return;
    if (rank == CGuild::kRankLeader) {
        member->m_bLeaderMark = true;
        m_pGuild->SetLeader(member);
    } else if (member->m_nAuthority == CGuild::kRankLeader) {
        // The leader view keeps pointing at the former leader until another member is made leader.
        member->m_bLeaderMark = false;
    }
    member->m_nAuthority = static_cast<uint8_t>(rank);
    m_pGuild->UpdateSubLeader();
}

void CGuildManager::UpdateInOutMember(uint64_t userId, bool online) {
    CGuildMember* member = GetMember(userId);
    if (!member) return;
    member->m_bOnline = online;
    if (online)
        member->m_nOfflineMinutes = 0;
    else
        member->m_tRead = client_t();
}

void CGuildManager::UpdateTier(uint64_t userId, int group, int level) {
    if (CGuildMember* member = GetMember(userId)) {
        member->m_nTierGroup = static_cast<uint8_t>(group);
        member->m_nTierLevel = static_cast<uint8_t>(level);
    }
}

void CGuildManager::UpdateGuildContribution(int points) {
    if (m_pGuild) m_pGuild->m_nContribution = static_cast<unsigned>(points);
}

void CGuildManager::UpdateContribution(uint64_t userId, int now, int total, int guildPoints) {
    // The guild's points are applied before the member is looked up, so they take effect even when
    // the id is not in the list.
    UpdateGuildContribution(guildPoints);
    if (CGuildMember* member = GetMember(userId)) {
        member->m_nContributionNow = static_cast<unsigned>(now);
        member->m_nContributionTotal = static_cast<unsigned>(total);
    }
}

// Kinds 1 to 3 map to value slots 0 to 2, while the extra value exists from kind 2 on. Kind 3
// writes value slot 2 and extra slot 1; for kind 1 the extra is dropped. Other kinds are ignored,
// which keeps both indexes in range.
void CGuildManager::updateGuildPremission(int kind, int value, int extra) {
    if (!m_pGuild || kind < 1 || kind > 3) return;
    m_pGuild->m_anPermission[kind - 1] = value;
    if (kind >= 2) m_pGuild->m_anPermissionExtra[kind - 2] = extra;
}

bool CGuildManager::IsAbleGuildPremission(int kind) const {
    if (!m_pGuild || m_pGuild->m_nTerritoryStatus != CGuild::kTerritoryOwn) return false;
    // A kind outside 1-3 reads as setting 0 and is therefore open to everyone in a guild that owns
    // its territory.
    const int setting = kind >= 1 && kind <= 3 ? m_pGuild->m_anPermission[kind - 1] : 0;
    // Besides closing the permission to everyone, this bound keeps step - 4 below within the four
    // thresholds.
    if (setting > 7) return false;
    if (setting <= 1) return true;
    const CGuildMember* self = GetMemberSelf();
    if (!self) return false;
    // Each setting admits what its own step admits and every step after it.
    const unsigned thresholds[] = {1000, 5000, 10000, 50000};
    // With setting 2, a sub-leader passes at step 2, the leader at step 3 and an ordinary member
    // at step 4 with a total above 1000. With setting 5 rank no longer helps: a total of 5001
    // passes and exactly 5000 does not, since the comparison is strict.
    for (int step = setting; step <= 7; ++step) {
        if (step == 2 && self->m_nAuthority == CGuild::kRankSubLeader) return true;
        if (step == 3 && self->m_nAuthority == CGuild::kRankLeader) return true;
        if (step >= 4 && self->m_nContributionTotal > thresholds[step - 4]) return true;
    }
    return false;
}

unsigned CGuildManager::GetAuthByColor(int rank) {
    switch (rank) {
    case 0:
    case 1:
    case 2: return 0xFFFFFFFF;
    case 8: return 0xFF8080FF;
    case 9: return 0xFFFF00FF;
    // An alpha of 0 makes the colour fully transparent, so ranks 3 to 7 and unknown ranks get no
    // visible colour.
    default: return 0;
    }
}

// Looks up by position, not by the row's own level field, so the rows must be stored in level
// order starting at 1. With 20 rows, level 20 gives index 19 and level 21 gives null. The pointer
// goes stale when the vector is refilled.
const PropGuildLevel* CGuildManager::GetPropLevel(int level) const {
    if (level < 1 || level > static_cast<int>(m_vecGuildLevel.size())) return nullptr;
    return &m_vecGuildLevel[static_cast<size_t>(level - 1)];
}

// Searches by the row's level field. A level without a row sets isMax and falls back to the last
// row: with rows 1 to 3, asking for 4 returns row 3's contribution. An empty table gives 0 with
// isMax set.
int CGuildManager::GetLevelContributionTotal(int level, bool& isMax) const {
    for (const PropGuildLevel& row : m_vecGuildLevel)
        if (row.level == level) {
            isMax = false;
            return row.contribution;
        }
    isMax = true;
    return m_vecGuildLevel.empty() ? 0 : m_vecGuildLevel.back().contribution;
}

const PropGuildSkill* CGuildManager::GetPropSkill(int skill, int level) const {
    for (const PropGuildSkill* row : m_vecGuildSkill)
        if (row && row->skillId == skill && row->level == level) return row;
    return nullptr;
}

// Adds up the rows strictly above the given level, that is, what is left to raise the skill to its
// top. With contributions 100, 200 and 300 for levels 1 to 3, level 1 gives 500 and level 3 gives
// 0.
int CGuildManager::GetSkillTotalConstribute(int skill, int level) const {
    int total = 0;
    for (const PropGuildSkill* row : m_vecGuildSkill)
        if (row && row->skillId == skill && row->level > level) total += row->contribution;
    return total;
}

// Takes the first row of that level whichever skill it belongs to, and the last row's contribution
// when the level has none.
int CGuildManager::GetSkillContributionTotal(int level) const {
    for (const PropGuildSkill* row : m_vecGuildSkill)
        if (row && row->level == level) return row->contribution;
    return m_vecGuildSkill.empty() || !m_vecGuildSkill.back() ? 0 : m_vecGuildSkill.back()->contribution;
}

// Level 1 gives 0x1 and level 20 gives 0x80000. The range test keeps the shift defined; a level
// outside it gives 0, which reads as not taken when masked, so callers bound their loops by
// kMaxRewardLevel.
unsigned CGuildManager::GetLevelUpFlag(int level) {
    return level >= 1 && level <= kMaxRewardLevel ? 1u << (level - 1) : 0u;
}

bool CGuildManager::IsLevelUpReward() const {
    if (!IsHaveGuild()) return false;
    const CGuildMember* self = GetMemberSelf();
    if (!self) return false;
    const uint64_t id = self->m_idUser;
    if (self->m_nAuthority == 0 && !IsLeader(id) && !IsSubLeader(id)) return false;
    // Starts at level 2, so level 1 brings no reward here. For a guild of level 3 with bits 0x2,
    // level 2 is taken and level 3 (0x4) is still open, giving true; bits 0x6 give false.
    for (int level = 2; level <= kMaxRewardLevel && level <= m_pGuild->m_nLevel; ++level)
        if ((m_nLevelUpReward & GetLevelUpFlag(level)) == 0) return true;
    return false;
}

bool CGuildManager::IsShowAlarmGuildReward() const {
    if (!IsHaveGuild()) return false;
    for (int level = 1; level < kMaxRewardLevel && level < m_pGuild->m_nLevel; ++level)
        if ((m_nLevelUpReward & GetLevelUpFlag(level)) == 0) return true;
    return false;
}

int CGuildManager::GetRewardFlag() const {
    if (!IsHaveGuild()) return 0;
    const CGuildMember* self = GetMemberSelf();
    if (!self || self->m_nAuthority == 0) return 0;
    // Yesterday's attendance is tested first, so the taken flag matters just when there was
    // something to take. The first flag lives in the guild record, the second in the player's own
    // block.
    if (!m_pGuild->m_bPrevAttend) return 1;
    return m_bAttendRewardTaken ? 3 : 2;
}

// False without a guild as well, so GetAttendState reports 1 both for a player who has attended
// and for one with no guild.
bool CGuildManager::IsCheckAttend() const {
    return IsHaveGuild() && !m_bAttendToday;
}

std::string CGuildManager::GetAbilityString(int ability) {
    static const char* const kNames[] = {"길드창고 활성화",      "공성전 신청가능",        "길드망토 활성화",
                                         "길드 소유성 바로가기", "길드창고 보관개수 증가", "길드장 바로가기",
                                         "길드망토 색상선택"};
    return LocalText(ability >= 1 && ability <= 7 ? kNames[ability - 1] : "없음");
}

bool CGuildManager::SetAlarmGuildQuest() {
    // Leaves before the stored alarm is touched, so false here does not mean that
    // m_bGuildQuestAlarm is off.
    if (!IsHaveGuild() || !GetPropLevel(m_pGuild->m_nLevel)) return false;
    CQuestManager* quests = CQuestManager::m_pInstance;
    CPropQuest* table = CPropQuest::GetInstance();
    bool alarm = false;
    // Without the quest manager or the quest table the scan is skipped and the alarm is stored as
    // off.
    if (quests && table) {
        std::vector<QuestId> possible;
        quests->GetBeginPossibleQuests(&possible);
        for (const QuestId& id : possible) {
            if (!table->IsGuildQuest(id.GetCategory())) continue;
            const PROPQUEST* record = table->GetQuest(id);
            // Passes over quests without a record, test quests while testing is off, and quests
            // the player already has; the first one left settles the answer.
            if (!record || (record->IsTest() && !quests->IsTestEnabled()) || quests->FindQuest(id)) continue;
            alarm = true;
            break;
        }
    }
    m_bGuildQuestAlarm = alarm;
    return alarm;
}

namespace {
constexpr int kSiegeRewardItem = 5525;
constexpr int kSiegeStatusClosed = 3;

// The player object's territory flag (its siege side): 1 while the player's guild holds the territory.
bool OwnsTerritory(const CUser2D* player) {
    return player && player->GetSiegeType() == CGuild::kTerritoryOwn;
}
} // namespace

int CGuildManager::GetGuildQuestExp() const {
    const CPropLevelTable* levels = CPropLevelTable::GetInstance();
    const PropQuestReward* row = m_pGuild && levels ? levels->GetPropQuestReward(m_pGuild->m_nLevel) : nullptr;
    return row ? row->values[PropQuestReward::kGuildQuestExp] : 0;
}

// Refuses on rank 0, a closed siege or an active player whose side does not own the territory. A
// missing member entry or player object does not refuse by itself.
bool CGuildManager::IsReciveSiegeReward() const {
    const CGuildMember* self = GetMemberSelf();
    if (self && self->m_nAuthority == 0) return false;
    if (g_SiegeManager.GetStatus() == kSiegeStatusClosed) return false;
    if (const CUser2D* player = CUser2D::GetActiveUser(); player && !OwnsTerritory(player)) return false;
    return true;
}

bool CGuildManager::IsCanGetSiegeRewardItem() const {
    if (!IsHaveGuild() || !OwnsTerritory(CUser2D::GetActiveUser())) return false;
    const CGuildMember* self = GetMemberSelf();
    if (!self || self->m_nAuthority != CGuild::kRankLeader) return false;
    if (g_SiegeManager.GetStatus() == kSiegeStatusClosed) return false;
    CUser2D* player = CUser2D::GetActiveUser();
    CContainer* bags = player ? player->GetContainer() : nullptr;
    // The item may be taken once: finding it in the bags ends the claim. A player without a
    // container counts as not holding it.
    return !bags || !bags->FindItem(kSiegeRewardItem, true, false, false);
}

// Shares the territory and leader conditions of the reward item, but then depends on the siege
// manager's mail badge and not on the siege status or the bags.
bool CGuildManager::IsCanGetSiegeDailyReward() const {
    if (!IsHaveGuild() || !OwnsTerritory(CUser2D::GetActiveUser())) return false;
    const CGuildMember* self = GetMemberSelf();
    if (!self || self->m_nAuthority != CGuild::kRankLeader) return false;
    return g_SiegeManager.m_bRewardMailBadge;
}

// An invitation counts while both its id and its name are set, and joining a guild hides it
// without clearing it; InItInviete does the clearing.
bool CGuildManager::IsInviete() const {
    return m_idInvitingGuild != 0 && !m_strInvitingGuild.empty() && !IsHaveGuild();
}

void CGuildManager::InItInviete() {
    m_idInvitingGuild = 0;
    m_strInvitingGuild.clear();
}

// The pointer leads into m_vecMission, so accepting, deleting or reloading missions can invalidate
// it.
GuildMissionInfo* CGuildManager::GetGuildMissionInfo(int missionId) {
    for (GuildMissionInfo& mission : m_vecMission)
        if (mission.nMissionId == missionId) return &mission;
    return nullptr;
}

// Lit while there is room for another mission: with a table maximum of 3, holding 2 lights it and
// holding 3 does not.
bool CGuildManager::GameNotice_GuildMission() const {
    const CPropGuild* table = CPropGuild::GetInstance();
    return CUser2D::GetActiveUser() && IsHaveGuild() && table &&
           static_cast<int>(m_vecMission.size()) < table->GetGuildMissionMaxNum();
}

bool CGuildManager::GameNotice_GuildMissionReward() const {
    if (!CUser2D::GetActiveUser() || !IsHaveGuild()) return false;
    return std::any_of(m_vecMission.begin(), m_vecMission.end(),
                       [](const GuildMissionInfo& m) { return m.nState == GuildMissionInfo::kRewardWaiting; });
}

// A mission unknown to the guild table is not added, so it cannot fill a place in the count
// GameNotice_GuildMission compares.
void CGuildManager::OnGuildMissionAccept(int missionId) {
    const CPropGuild* table = CPropGuild::GetInstance();
    if (!table || !table->GetGuildMission(missionId)) return;
    m_vecMission.push_back({missionId, 0, GuildMissionInfo::kInProgress});
}

void CGuildManager::UpdateGuildMission(int missionId, int progress, int state) {
    GuildMissionInfo* mission = GetGuildMissionInfo(missionId);
    // Updates apply just to missions in progress. A late one cannot pull a mission back from
    // reward waiting or taken; leaving reward waiting is the work of OnReward.
    if (!mission || mission->nState != GuildMissionInfo::kInProgress) return;
    mission->nProgress = progress;
    mission->nState = state;
}

void CGuildManager::OnReward(int missionId) {
    GuildMissionInfo* mission = GetGuildMissionInfo(missionId);
    const CPropGuild* table = CPropGuild::GetInstance();
    const PropGuildMission* record = table ? table->GetGuildMission(missionId) : nullptr;
    if (!mission || mission->nState != GuildMissionInfo::kRewardWaiting || !record) return;
    // Set after the checks and before the popup, so a repeated call for the same mission returns
    // early and does not show the reward twice. It becomes taken even when no popup is registered.
    mission->nState = GuildMissionInfo::kRewardTaken;
    std::vector<std::pair<int, int>> items;
    // A slot needs both an item id and a count. Slots of (101, 2), (0, 0) and (205, 1) give two
    // pairs, and a mission rewarding just gold passes an empty list.
    for (int i = 0; i < 3; ++i)
        if (record->rewardItems[i] != 0 && record->rewardCounts[i] != 0)
            items.emplace_back(record->rewardItems[i], record->rewardCounts[i]);
    if (g_rewardPopup)
        g_rewardPopup(record->gold, items);
    else
        CLogText::LogMobile(plat::core::kInfo, "guild mission %d: no reward popup to show its reward", missionId);
}

// Erasing shifts the later missions down, so pointers from GetGuildMissionInfo must not be held
// across this call.
void CGuildManager::OnGuildMissionDelete(int missionId) {
    const auto found = std::find_if(m_vecMission.begin(), m_vecMission.end(),
                                    [missionId](const GuildMissionInfo& m) { return m.nMissionId == missionId; });
    if (found != m_vecMission.end()) m_vecMission.erase(found);
}

// ---- Installed by the floor list.
void InstallGuildManager() {
    // The week-event table counts the guild's dungeon entries of the day.
    CFeatureHooks::SetGuildEnterCountHook([] { return CGuildManager::GetInstance()->m_nSiegeDungeonEnterCount; });
    // The quest tracker's refresh after a quest change evaluates the guild quest alarm again.
    CQuestHUD::SetStatusHook([] { CGuildManager::GetInstance()->SetAlarmGuildQuest(); });
    // The status bar counts the guild's notices: the quest alarm, a level reward, waiters, the prayer and
    // an attendance reward to take, once content 8 (the guild) is open.
    CCharacterStatusBar::SetGuildAlarmHook([] {
        const CGuildManager* manager = CGuildManager::GetInstance();
        CContentsOpenMgr* contents = CContentsOpenMgr::GetInstance();
        // Reports no notices at all while the guild content is closed, even if rewards or quests
        // are waiting.
        if (!manager->IsHaveGuild() || !contents || !contents->IsOpen(kGuildContent, false)) return 0;
        int count = 0;
        for (bool on : {manager->IsShowAlarmGuildQuest(), manager->IsLevelUpReward(), manager->IsShowAlarmGuildWaiter(),
                        manager->IsShowAlarmGuildPrayer()})
            count += on ? 1 : 0;
        // Flag 2 is the one state with an attendance reward to collect; 1 and 3 add nothing. A
        // quest alarm, an open level reward and flag 2 together give 3.
        return count + (manager->GetRewardFlag() == 2 ? 1 : 0);
    });
    // The guild-invitation badge lights while an invitation waits.
    CGameNoticeMng::SetChecker(kNoticeInvitation, [](bool) { return CGuildManager::GetInstance()->IsInviete(); });
    // The mission badges: a mission still to accept, a mission reward to take.
    CGameNoticeMng::SetChecker(kNoticeMission,
                               [](bool) { return CGuildManager::GetInstance()->GameNotice_GuildMission(); });
    CGameNoticeMng::SetChecker(kNoticeMissionReward,
                               [](bool) { return CGuildManager::GetInstance()->GameNotice_GuildMissionReward(); });
    // The withdrawal popup refuses a guild leader.
    CWndSecessionPopup::SetGuildLeaderQuery([] {
        const CGuildManager* guild = CGuildManager::GetInstance();
        const uint64_t self = PlayerUserId();
        // The test against 0 keeps a missing player from being compared with the leader's id.
        return self != 0 && guild->IsLeader(self);
    });
    // The login record's guild settings and guild missions, after the coin items; a cut or a refused
    // count stops the record there.
    SetLoginBlockReader(ELoginBlock::kGuildSettings,
                        [](CAr& ar) { return CGuildManager::GetInstance()->SerializeClient(ar); });
    // Registered as its own block, so the mission list is read separately from the settings and a
    // refused mission count leaves the settings already read in place.
    SetLoginBlockReader(ELoginBlock::kGuildMissions,
                        [](CAr& ar) { return CGuildManager::GetInstance()->SerializeClientMission(ar); });
}
