/*
 * Holds the player's one guild record, fills it from the server's byte stream and tells registered
 * listeners about changes. A guild id of 0 means no guild. SerializeClient empties the record,
 * lets ReadBlock read the fields and lists in stream order, and then gives notice; list counts are
 * checked against the bytes left before their records are read. One vector owns the members, while
 * the leader and sub-leader pointers only refer to them and must be kept in step. InstallGuild
 * connects the record to the login reader, the minimap, the chat, the guild page and the item
 * code.
 */
#include "guild/Guild.h"

#include <algorithm>
#include <limits>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "data/LocalText.h"
#include "data/PropItem.h"
#include "features/PropAgitWar.h"
#include "features/PropGuildDungeon.h"
#include "guild/GuildManager.h"
#include "guild/PropGuild.h"
#include "guild/TabGuildInfo.h"
#include "item/Item.h"
#include "itemuse/ItemExecuter.h"
#include "maps/WndMinimap.h"
#include "messages/NetGameHooks.h"
#include "net/ChatSpeaker.h"
#include "ui/WndAlert.h"
#include "world/LoginGuildBlock.h"
#include "world/Siege.h"
#include "world/User2D.h"

// Returns the static record even when the player has no guild, so a non-null result says nothing
// about membership; GetGuild is the call that does.
CGuild* CGuild::GetInstance() {
    static CGuild guild;
    return &guild;
}

namespace {

// A rename of the player's own guild reaches its record.
bool RenameOwnGuild(uint64_t guildId, const std::string& name) {
    CGuild* guild = CGuild::GetInstance();
    // An empty record has id 0, so without the zero test a rename carrying id 0 would match it.
    if (!guild || guild->m_nGuildId == 0 || guildId != guild->m_nGuildId) return false;
    guild->m_strName = name;
    guild->m_bNameChange = false;
    return true;
}

} // namespace

namespace {

// The list lives outside the record, so Reset and ClearGuild leave the listeners registered. Being
// a function static, it exists as soon as the first caller needs it.
std::vector<IGuildListener*>& GuildListeners() {
    static std::vector<IGuildListener*> listeners;
    return listeners;
}

uint64_t PlayerUserId() {
    const CUser2D* player = CUser2D::GetActiveUser();
    return player ? player->GetUserId() : 0;
}

} // namespace

CGuild* CGuild::GetGuild() {
    CGuild* guild = GetInstance();
    return guild->m_nGuildId != 0 ? guild : nullptr;
}

// Goes further than ClearGuild, which leaves the name, the texts and the values below untouched.
// The listeners are told inside ClearGuild, so at that moment they still see the old name and
// notice.
void CGuild::Reset() {
    ClearGuild();
    m_strName.clear();
    m_strNotice.clear();
    m_strIntroduction.clear();
    m_nMantleColor = 0;
    for (int& word : m_aMantleSpare) word = 0;
    for (unsigned& value : m_aSpare) value = 0;
    m_nTerritoryStatus = 0;
    m_strBandKey.clear();
    m_bFreeJoin = false;
    m_bNameChange = false;
    m_nEnteredDungeon = 0;
    m_nSiegeMemberCount = 0;
}

void CGuild::AddListener(IGuildListener* listener) {
    std::vector<IGuildListener*>& listeners = GuildListeners();
    // A listener added twice is kept once and so is told once per change; null is ignored. The
    // list does not own its listeners, so each must be removed before it is destroyed.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void CGuild::RemoveListener(IGuildListener* listener) {
    std::vector<IGuildListener*>& listeners = GuildListeners();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

void CGuild::TellChanged(EGuildChange change, uint64_t member) {
    // A listener may take itself away: walk a copy.
    const std::vector<IGuildListener*> listeners = GuildListeners();
    // The copy still names a listener that another one removes during this walk, so that one is
    // told once more; a listener added meanwhile first hears the next change.
    for (IGuildListener* listener : listeners) listener->OnGuildChanged(change, member);
}

void CGuild::DropMembers() {
    // The leader and sub-leader pointers go first, because clearing m_vecMember destroys the
    // members they point to.
    m_pLeader = nullptr;
    m_vecSubLeader.clear();
    m_vecMember.clear();
    m_nMemberCount = 0;
}

// False means only that there was no item. An item of kind kBankKeptKind keeps its number whatever
// the count, and the call still reports true.
bool CGuild::SetItemNum(CItem* item, unsigned count) {
    if (!item) return false;
    const PropItem* prop = item->GetProp();
    if (prop && prop->itemKind == kBankKeptKind) return true;
    // The clamp keeps a large unsigned count from turning negative in the cast: 3,000,000,000
    // becomes 2,147,483,647. A count of 0 leads to Empty below.
    item->SetItemNum(static_cast<int>(std::min<unsigned>(count, std::numeric_limits<int>::max())));
    if (item->GetItemNum() < 1) item->Empty(true);
    return true;
}

void CGuild::ClearGuild() {
    ClearFields();
    TellChanged(EGuildChange::kMembersReset);
}

// Kept apart from ClearGuild so that SerializeClient can empty the record without a kMembersReset
// notice and send that one only after reading.
void CGuild::ClearFields() {
    m_nGuildId = 0;
    m_nLevel = 0;
    m_nSpareValue = 0;
    m_nSeal = 0;
    m_nMark = 0;
    m_nGuildRank = 0;
    for (int& value : m_anPermission) value = 0;
    for (int& value : m_anPermissionExtra) value = 0;
    for (uint64_t& id : m_aidRankClass) id = 0;
    m_nBankGold = 0;
    m_nContribution = 0;
    m_nMemberLimit = 0;
    m_nSpare = 0;
    m_strWarGuildName.clear();
    m_nPrevAttendCount = 0;
    m_vecTodayAttend.clear();
    m_bPrevAttend = false;
    m_bTodayAttend = false;
    m_warTimer.Set(0.0, false);
    m_idWarGuild = 0;
    m_idWarDeclarer = 0;
    m_nWarTime = 0;
    m_bWarEnd = false;
    m_nPushAlarm = 0;
    m_mapAgitWarWin.clear();
    ClearAgitHallRental(true);
    m_bPossibleEnterAgitWar = false;
    // Sent in the middle of the clearing: the guild id is already 0, but the boss dungeons and the
    // members are still listed.
    TellChanged(EGuildChange::kTerritoryWar);
    m_mapBossDungeon.clear();
    DropMembers();
}

// Sets just these six values and tells no listener; members, bank, war and attendance stay as they
// are.
void CGuild::Guild(uint64_t id, const std::string& name, int level, int spare, int mark, const std::string& notice) {
    m_nGuildId = id;
    m_strName = name;
    m_nLevel = level;
    m_nSpareValue = spare;
    m_nMark = mark;
    m_strNotice = notice;
}

const CGuildMember* CGuild::FindGuildMember(uint64_t idUser) const {
    for (const auto& member : m_vecMember)
        if (member->m_idUser == idUser) return member.get();
    return nullptr;
}

// A rank changed through this pointer does not refile the member: m_pLeader and m_vecSubLeader
// stay as they were until they are updated. The pointer is good only until the member is removed
// or the list is dropped.
CGuildMember* CGuild::FindGuildMember(uint64_t idUser) {
    for (const auto& member : m_vecMember)
        if (member->m_idUser == idUser) return member.get();
    return nullptr;
}

int CGuild::GetLogOnUserCount() const {
    int online = 0;
    for (const auto& member : m_vecMember) online += member->m_bOnline ? 1 : 0;
    return online;
}

// The leader slot is simply overwritten, so the last leader filed wins. Sub-leaders are appended
// without a check, so a member must be filed once.
void CGuild::FileMember(const CGuildMember* member) {
    if (member->m_nAuthority == kRankLeader) m_pLeader = member;
    if (member->m_nAuthority == kRankSubLeader) m_vecSubLeader.push_back(member);
}

// Rebuilds the list from the members' present ranks, in member order; the leader pointer is not
// touched.
void CGuild::UpdateSubLeader() {
    m_vecSubLeader.clear();
    for (const auto& member : m_vecMember)
        if (member->m_nAuthority == kRankSubLeader) m_vecSubLeader.push_back(member.get());
}

void CGuild::AddGuildMember(std::unique_ptr<CGuildMember> member) {
    if (!member) return;
    m_vecMember.push_back(std::move(member));
    // The argument is empty after the move, so the pointer is taken from the vector. It stays
    // valid when the vector grows, because the vector moves the unique_ptrs and not the members.
    // An id already present is not looked for, and the searches then find the earlier record.
    FileMember(m_vecMember.back().get());
    m_nMemberCount = static_cast<int>(m_vecMember.size());
}

bool CGuild::RemoveGuildMember(uint64_t idUser) {
    const auto found = std::find_if(m_vecMember.begin(), m_vecMember.end(),
                                    [idUser](const auto& member) { return member->m_idUser == idUser; });
    if (found == m_vecMember.end()) return false;
    // The raw pointer has to leave the sub-leader list and the leader slot before the erase below
    // destroys the member.
    const CGuildMember* gone = found->get();
    const auto sub = std::find(m_vecSubLeader.begin(), m_vecSubLeader.end(), gone);
    if (sub != m_vecSubLeader.end()) m_vecSubLeader.erase(sub);
    // The server names the new leader with a rank change; until then there is none.
    if (m_pLeader == gone) m_pLeader = nullptr;
    m_vecMember.erase(found);
    m_nMemberCount = static_cast<int>(m_vecMember.size());
    return true;
}

void CGuild::AttendAddUser(uint64_t idUser) {
    m_vecTodayAttend.push_back(idUser);
    // PlayerUserId gives 0 when there is no active player, so the zero test keeps an id of 0 from
    // counting as the player.
    if (idUser != 0 && idUser == PlayerUserId()) m_bTodayAttend = true;
}

bool CGuild::IsAttendUser(uint64_t idUser) const {
    return std::find(m_vecTodayAttend.begin(), m_vecTodayAttend.end(), idUser) != m_vecTodayAttend.end();
}

// Turns today into the previous day, so the count and the player's own mark are taken before the
// list is emptied. With 12 attendees including the player, the previous count becomes 12,
// m_bPrevAttend true and m_bTodayAttend false.
void CGuild::ResetAttendUserList() {
    const uint64_t self = PlayerUserId();
    m_nPrevAttendCount = static_cast<int>(m_vecTodayAttend.size());
    m_bPrevAttend = self != 0 && IsAttendUser(self);
    m_bTodayAttend = false;
    m_vecTodayAttend.clear();
}

void CGuild::ClearAgitHallRental(bool all) {
    m_nHallZone = 0;
    m_nHallExpire = 0;
    m_bHallFlag = false;
    m_hallTimer.Set(0.0, false);
    // The points outlast the end of a rental and are dropped only when the whole record is
    // cleared.
    if (all) m_nHallPoint = 0;
}

// On false, summons is not written, so the caller must not read it unless it was set beforehand.
bool CGuild::FindAgitWarInfo(int territory, int& summons) const {
    if (m_nGuildId == 0) return false;
    const auto found = m_mapAgitWarWin.find(territory);
    if (found == m_mapAgitWarWin.end()) return false;
    summons = found->second;
    return true;
}

int CGuild::GetBossDungeonSummonCount(int dungeon) const {
    const auto found = m_mapBossDungeon.find(dungeon);
    return found == m_mapBossDungeon.end() ? 0 : found->second.nSummonCount;
}

bool CGuild::IsBossDungeonKill(int dungeon) const {
    const auto found = m_mapBossDungeon.find(dungeon);
    return found != m_mapBossDungeon.end() && found->second.bKilled;
}

long long CGuild::GetBossDungeonExpireTime(int dungeon) const {
    const auto found = m_mapBossDungeon.find(dungeon);
    return found == m_mapBossDungeon.end() ? 0 : found->second.tExpire;
}

// Gives 0, 1 or 2. With a summon limit of 3 and no kill, an expiry of 0 gives 0 after 2 summons
// and 2 after 3; an expiry above 0 gives 1 whatever the count. A kill gives 2, and so does a
// dungeon with an entry but no table record. The expiry is compared with 0 and not with the clock,
// so the passing of time alone does not change the result.
int CGuild::GetBossDungeonStete(int dungeon) const {
    const auto found = m_mapBossDungeon.find(dungeon);
    if (found == m_mapBossDungeon.end()) return 0;
    const CPropGuildDungeon* table = CPropGuildDungeon::GetInstance();
    const PropGuildDungeon* record = table ? table->GetInfo(dungeon) : nullptr;
    if (!record) return 2;
    const GuildDungeonInfo& info = found->second;
    if (!info.bKilled && info.tExpire == 0) return info.nSummonCount >= record->summonLimit ? 2 : 0;
    if (!info.bKilled && info.tExpire > 0) return 1;
    return 2;
}

namespace {

// The smallest member record: the fixed fields and an empty name.
constexpr unsigned kMinMember = 8 + 1 + 2 + 1 + 1 + 1 + 2 + 4 + 4 + 1 + 4 + 1 + 1 + 1 + 1 + 4 + 4;

// The reads follow the stream's layout, so their order and widths are fixed; a field added here
// also changes kMinMember, which holds the smallest size of this record.
void ReadMember(CAr& ar, CGuildMember& m) {
    m.m_idUser = ar.GetId64();
    m.m_strName = ar.GetString();
    m.m_nLevel = ar.GetWord();
    m.m_nClass = ar.GetByte();
    m.m_bOnline = ar.GetBool();
    m.m_nAuthority = ar.GetByte();
    m.m_nZone = ar.GetWord();
    m.m_nContributionTotal = ar.GetDWord();
    m.m_nContributionNow = ar.GetDWord();
    m.m_bLeaderMark = ar.GetBool();
    m.m_nContributionPeriod = ar.GetDWord();
    m.m_bSpare = ar.GetBool();
    m.m_nSex = ar.GetByte();
    m.m_nTierGroup = ar.GetByte();
    m.m_nTierLevel = ar.GetByte();
    m.m_nOfflineMinutes = ar.GetDWord();
    m.m_nAttackPower = ar.GetInt();
    // Stamped from client_t at the moment of reading; it is not part of the stream.
    m.m_tRead = client_t();
}

// A list's count, or 0 and `refused` set when its records cannot fit the bytes left (logged).
unsigned FitCount(CAr& ar, unsigned long long count, unsigned minRecord, const char* what, bool& refused) {
    if (ar.CountFits(count, minRecord, "guild block", what)) return static_cast<unsigned>(count);
    // The flag is set here but not cleared, so one variable can serve several lists in a row. It
    // also tells a refused list from one that is really empty, as both return 0.
    refused = true;
    return 0;
}

} // namespace

bool CGuild::SerializeAddMember(CAr& ar) {
    auto member = std::make_unique<CGuildMember>();
    ReadMember(ar, *member);
    // Tested after the whole record is read, since a short read may have left any of the later
    // fields without real values. The unique_ptr then frees the member. On success no listener is
    // told from here.
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kInfo, "guild member record cut short: not added");
        return false;
    }
    AddGuildMember(std::move(member));
    return true;
}

bool CGuild::SerializeClientAttend(CAr& ar) {
    // Marks the active player; with none the id is 0, and ReadAttendance then marks nobody.
    return ReadAttendance(ar, PlayerUserId());
}

bool CGuild::ReadAttendance(CAr& ar, uint64_t self) {
    bool refused = false;
    m_nPrevAttendCount = ar.GetWord();
    m_bPrevAttend = ar.GetBool();
    m_bTodayAttend = false;
    m_vecTodayAttend.clear();
    // Each attendee is an 8-byte id, so a count of 100 needs at least 800 bytes left.
    const unsigned attendees = FitCount(ar, ar.GetWord(), 8, "attendees", refused);
    for (unsigned i = 0; i < attendees; ++i) {
        const uint64_t id = ar.GetId64();
        m_vecTodayAttend.push_back(id);
        if (id != 0 && id == self) m_bTodayAttend = true;
    }
    return !refused && !ar.IsShortRead();
}

void CGuild::SerializeAgitHallRental(CAr& ar, bool live) {
    const unsigned before = m_nHallZone;
    m_nHallZone = ar.GetDWord();
    // A notice is due only when a rental begins during play: the zone goes from 0 to another
    // value. A renewal, a change from one hall to another, the login block or a cut-off read shows
    // none.
    if (live && before == 0 && m_nHallZone != 0 && !ar.IsShortRead()) {
        const CPropAgitWar* halls = CPropAgitWar::GetInstance();
        if (const PropAgit* hall = halls ? halls->GetPropAgitFromZoneId(static_cast<int>(m_nHallZone)) : nullptr)
            CWndAlert::OpenWindow(
                LocalText("%s아지트를 대여하였습니다.\n길드정보를 통해 입장 가능합니다.", hall->name.c_str()), 1,
                nullptr);
    }
    m_nHallExpire = ar.GetInt64();
    m_hallTimer.Set(static_cast<double>(m_nHallExpire), false);
    m_nHallPoint = ar.GetDWord();
    m_bHallFlag = ar.GetBool();
}

bool CGuild::SerializeClientAgitWarWinInfo(CAr& ar) {
    bool refused = false;
    const unsigned territories = FitCount(ar, ar.GetByte(), 8, "territories", refused);
    for (unsigned i = 0; i < territories; ++i) {
        const int territory = ar.GetInt();
        const int summons = ar.GetInt();
        // An entry cut off by the end of the data is not filed; the ones read before it stay.
        if (!ar.IsShortRead()) AddAgitWarInfo(territory, summons);
    }
    return !refused && !ar.IsShortRead();
}

bool CGuild::SerializeClient(CAr& ar, uint64_t idPlayer) {
    ClearFields();
    const bool read = ReadBlock(ar, idPlayer);
    // Sent even when the read failed, because the old members were destroyed in ClearFields and
    // listeners must let go of them either way.
    TellChanged(EGuildChange::kMembersReset);
    return read;
}

// A refused count ends the reading at once: its records cannot be stepped over, so the start of
// the next field is unknown. What was read up to then stays in the record, and the caller learns
// of it by the false result.
bool CGuild::ReadBlock(CAr& ar, uint64_t idPlayer) {
    bool refused = false;
    m_nGuildId = ar.GetId64();
    m_strName = ar.GetString();
    m_strNotice = ar.GetString();
    m_nLevel = ar.GetWord();
    m_nBankGold = ar.GetDWord();
    m_nMark = ar.GetWord();
    m_nContribution = ar.GetDWord();
    m_strIntroduction = ar.GetString();
    m_nMantleColor = ar.GetWord();
    for (int& word : m_aMantleSpare) word = ar.GetWord();
    m_nSpare = ar.GetDWord();
    m_nGuildRank = static_cast<int>(ar.GetDWord());
    m_nTerritoryStatus = ar.GetByte();
    m_nSeal = ar.GetDWord();
    for (unsigned& value : m_aSpare) value = ar.GetDWord();
    m_idWarGuild = ar.GetId64();
    m_idWarDeclarer = ar.GetId64();
    m_strWarGuildName = ar.GetString();
    m_bWarEnd = ar.GetBool();
    m_nWarTime = ar.GetInt64();
    m_warTimer.Set(static_cast<double>(m_nWarTime), false);
    m_nPushAlarm = ar.GetByte();
    m_nSiegeMemberCount = ar.GetWord();
    g_SiegeManager.m_nGuildMemberCount = m_nSiegeMemberCount;
    m_strBandKey = ar.GetString();
    m_bFreeJoin = ar.GetBool();
    m_bNameChange = ar.GetBool();
    // The hall rental, as at login: no notice of a new rental.
    SerializeAgitHallRental(ar, false);
    // The player's territory flag (his siege side) is the block's territory byte.
    if (CUser2D* player = CUser2D::GetActiveUser()) player->SetSiegeType(m_nTerritoryStatus);
    // The reader below only adds entries, so earlier wins have to be gone before it runs.
    m_mapAgitWarWin.clear();
    // Today's attendance, marked for the player of the record being read.
    if (!ReadAttendance(ar, idPlayer)) return false;
    // The territories won: a repeated id keeps its first count.
    if (!SerializeClientAgitWarWinInfo(ar)) return false;
    m_bPossibleEnterAgitWar = ar.GetBool();
    // The member list is still empty when this is sent; the notice that covers the members follows
    // from SerializeClient.
    TellChanged(EGuildChange::kTerritoryWar);
    // The boss dungeons: a repeated id keeps its last entry.
    m_mapBossDungeon.clear();
    const unsigned dungeons = FitCount(ar, ar.GetByte(), 4 + 4 + 1 + 8, "boss dungeons", refused);
    if (refused) return false;
    for (unsigned i = 0; i < dungeons; ++i) {
        const int dungeon = ar.GetInt();
        GuildDungeonInfo info;
        info.nSummonCount = ar.GetInt();
        info.bKilled = ar.GetBool();
        info.tExpire = ar.GetInt64();
        m_mapBossDungeon[dungeon] = info;
    }
    // The members, each filed as leader (the later of two) or sub-leader.
    DropMembers();
    const unsigned members = FitCount(ar, ar.GetWord(), kMinMember, "members", refused);
    if (refused) return false;
    // Reserving is bounded, since FitCount has checked the count against the bytes left: at 41
    // bytes for the smallest record, 600 members need 24,600 bytes.
    m_vecMember.reserve(members);
    for (unsigned i = 0; i < members; ++i) {
        auto member = std::make_unique<CGuildMember>();
        ReadMember(ar, *member);
        // The cut-off member is dropped and those before it are kept; the return below then
        // reports false.
        if (ar.IsShortRead()) break;
        AddGuildMember(std::move(member));
    }
    // For level 0, or a level without a table entry, the limit stays at the 0 that ClearFields
    // gave it.
    if (m_nLevel != 0) {
        const CPropGuild* table = CPropGuild::GetInstance();
        if (const PropGuildLevel* level = table ? table->GetPropGuild(m_nLevel) : nullptr)
            m_nMemberLimit = level->memberLimit;
    }
    return !ar.IsShortRead();
}

// ---- Installed by the floor list.
void InstallGuild() {
    // The minimap's panel counts down in a guild boss dungeon (type 30) to the expiry of the dungeon the
    // guild entered.
    CWndMinimapAddinfo01::SetGuildBossExpiry([]() -> long long {
        const CGuild* guild = CGuild::GetInstance();
        // Also 0 when the entered dungeon has no entry in the record.
        return guild && guild->IsGuild() ? guild->GetBossDungeonExpireTime(guild->m_nEnteredDungeon) : 0;
    });
    SetOwnGuildRenameHook(&RenameOwnGuild);
    SetOwnGuildRenamedHook([] {
        if (CTabGuildInfo* page = CTabGuildInfo::GetInstance()) page->UpdateGuildInfo();
    });
    // The chatting connection's lines carry the player's guild name.
    SetChatGuildNameHook([] {
        CGuild* guild = CGuild::GetInstance();
        return guild->m_nGuildId != 0 ? guild->m_strName : std::string();
    });
    // The guild's rename item asks whether the player is in a guild.
    CItemExecuter::SetInGuildHook([] {
        const CGuild* guild = CGuild::GetInstance();
        return guild && guild->m_nGuildId != 0;
    });
    // The player's login record carries the guild block for a guild member; without one the record is
    // only emptied.
    SetLoginGuildReader([](CAr& ar, bool present, uint64_t idPlayer, LoginGuildView& view) {
        CGuild* guild = CGuild::GetInstance();
        if (!present) {
            guild->ClearGuild();
            // Having no guild is a valid login, so this reports success and leaves view untouched.
            return true;
        }
        if (!guild->SerializeClient(ar, idPlayer)) return false;
        // Reached only after a complete read. The pointer passed is that of the static record, so
        // it must not be deleted by whoever receives it.
        CGuildManager::GetInstance()->CreateGuild(guild, nullptr);
        view.idGuild = guild->m_nGuildId;
        view.strName = guild->m_strName;
        view.nMark = guild->m_nMark;
        view.nMantleColor = guild->m_nMantleColor;
        view.nLevel = guild->m_nLevel;
        view.nTerritoryOwner = guild->m_nTerritoryStatus;
        return true;
    });
}
