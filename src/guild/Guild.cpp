#include "guild/Guild.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/ServerClock.h"
#include "guild/PropGuild.h"
#include "item/use/ItemExecuter.h"
#include "net/ChatSpeaker.h"
#include "net/messages/NetGameHooks.h"
#include "world/LoginGuildBlock.h"
#include "world/Siege.h"

namespace {

AgitWarEnterHook g_agitWarEnter = nullptr;

void TellAgitWarEnter(bool possible) {
    if (g_agitWarEnter) g_agitWarEnter(possible);
}

} // namespace

void SetAgitWarEnterHook(AgitWarEnterHook hook) {
    g_agitWarEnter = hook;
}

CGuild* CGuild::GetInstance() {
    static CGuild guild;
    return &guild;
}

namespace {

// A rename of the player's own guild reaches its record.
bool RenameOwnGuild(uint64_t guildId, const std::string& name) {
    CGuild* guild = CGuild::GetInstance();
    if (!guild || guild->m_nGuildId == 0 || guildId != guild->m_nGuildId) return false;
    guild->m_strName = name;
    guild->m_bNameChange = false;
    return true;
}

struct CGuildRenameRegistrar {
    CGuildRenameRegistrar() { SetOwnGuildRenameHook(&RenameOwnGuild); }
} s_guildRenameRegistrar;

} // namespace

namespace {

// The chatting connection's lines carry the player's guild name.
struct CChatGuildNameRegistrar {
    CChatGuildNameRegistrar() {
        SetChatGuildNameHook([] {
            CGuild* guild = CGuild::GetInstance();
            return guild->m_nGuildId != 0 ? guild->m_strName : std::string();
        });
    }
} s_chatGuildNameRegistrar;

} // namespace

namespace {

// The guild's rename item asks whether the player is in a guild.
const struct CInGuildRegistrar {
    CInGuildRegistrar() {
        CItemExecuter::SetInGuildHook([] {
            const CGuild* guild = CGuild::GetInstance();
            return guild && guild->m_nGuildId != 0;
        });
    }
} g_inGuildRegistrar;

} // namespace

void CGuild::ClearGuild() {
    m_nGuildId = 0;
    m_nLevel = 0;
    m_nSeal = 0;
    m_nMark = 0;
    m_nGuildRank = 0;
    m_nBankGold = 0;
    m_nContribution = 0;
    m_nMemberCount = 0;
    m_nMemberLimit = 0;
    m_nSpare = 0;
    m_strWarGuildName.clear();
    m_vecMember.clear();
    m_pLeader = nullptr;
    m_vecSubLeader.clear();
    m_nPrevAttendCount = 0;
    m_vecTodayAttend.clear();
    m_bPrevAttend = false;
    m_bTodayAttend = false;
    m_idWarGuild = 0;
    m_idWarDeclarer = 0;
    m_nWarTime = 0;
    m_tWarStart = 0;
    m_bWarEnd = false;
    m_nPushAlarm = 0;
    m_mapAgitWarWin.clear();
    m_nHallZone = 0;
    m_nHallExpire = 0;
    m_tHallStart = 0;
    m_bHallFlag = false;
    m_nHallPoint = 0;
    m_bPossibleEnterAgitWar = false;
    TellAgitWarEnter(false);
    m_mapBossDungeon.clear();
}

const CGuildMember* CGuild::FindGuildMember(uint64_t idUser) const {
    for (const auto& member : m_vecMember)
        if (member->m_idUser == idUser) return member.get();
    return nullptr;
}

void CGuild::FileMember(const CGuildMember* member) {
    if (member->m_nAuthority == 9) m_pLeader = member;
    if (member->m_nAuthority == 8) m_vecSubLeader.push_back(member);
}

namespace {

// The smallest member record: the fixed fields and an empty name.
constexpr unsigned kMinMember = 8 + 1 + 2 + 1 + 1 + 1 + 2 + 4 + 4 + 1 + 4 + 1 + 1 + 1 + 1 + 4 + 4;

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
    m.m_tRead = client_t();
}

// A list's count, or 0 and `refused` set when its records cannot fit the bytes left (logged).
unsigned FitCount(CAr& ar, unsigned long long count, unsigned minRecord, const char* what, bool& refused) {
    if (count * minRecord <= ar.GetBytesLeft()) return static_cast<unsigned>(count);
    CLogText::LogMobile(4, "guild block: %llu %s cannot fit the %llu bytes left", count, what, ar.GetBytesLeft());
    refused = true;
    return 0;
}

} // namespace

bool CGuild::SerializeClient(CAr& ar, uint64_t idPlayer) {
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
    m_tWarStart = client_t();
    m_nPushAlarm = ar.GetByte();
    m_nSiegeMemberCount = ar.GetWord();
    g_SiegeManager.m_nGuildMemberCount = m_nSiegeMemberCount;
    m_strBandKey = ar.GetString();
    m_bFreeJoin = ar.GetBool();
    m_bNameChange = ar.GetBool();
    // The hall rental, as at login: no notice of a new rental.
    m_nHallZone = ar.GetDWord();
    m_nHallExpire = ar.GetInt64();
    m_tHallStart = client_t();
    m_nHallPoint = ar.GetDWord();
    m_bHallFlag = ar.GetBool();
    m_mapAgitWarWin.clear();
    // Today's attendance.
    m_nPrevAttendCount = ar.GetWord();
    m_bPrevAttend = ar.GetBool();
    m_bTodayAttend = false;
    m_vecTodayAttend.clear();
    const unsigned attendees = FitCount(ar, ar.GetWord(), 8, "attendees", refused);
    if (refused) return false;
    for (unsigned i = 0; i < attendees; ++i) {
        const uint64_t id = ar.GetId64();
        m_vecTodayAttend.push_back(id);
        if (id == idPlayer) m_bTodayAttend = true;
    }
    // The territories won: a repeated id keeps its first count.
    const unsigned territories = FitCount(ar, ar.GetByte(), 8, "territories", refused);
    if (refused) return false;
    for (unsigned i = 0; i < territories; ++i) {
        const int territory = ar.GetInt();
        const int summons = ar.GetInt();
        m_mapAgitWarWin.emplace(territory, summons);
    }
    m_bPossibleEnterAgitWar = ar.GetBool();
    TellAgitWarEnter(m_bPossibleEnterAgitWar);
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
    m_vecMember.clear();
    m_pLeader = nullptr;
    m_vecSubLeader.clear();
    const unsigned members = FitCount(ar, ar.GetWord(), kMinMember, "members", refused);
    if (refused) return false;
    m_vecMember.reserve(members);
    for (unsigned i = 0; i < members; ++i) {
        auto member = std::make_unique<CGuildMember>();
        ReadMember(ar, *member);
        m_vecMember.push_back(std::move(member));
        FileMember(m_vecMember.back().get());
    }
    m_nMemberCount = static_cast<int>(m_vecMember.size());
    if (m_nLevel != 0) {
        const CPropGuild* table = CPropGuild::GetInstance();
        if (const PropGuildLevel* level = table ? table->GetPropGuild(m_nLevel) : nullptr)
            m_nMemberLimit = level->memberLimit;
    }
    return !ar.IsShortRead();
}

namespace {

// The player's login record carries the guild block for a guild member; without one the record is
// only emptied.
const struct CGuildLoginBlock {
    CGuildLoginBlock() {
        SetLoginGuildReader([](CAr& ar, bool present, uint64_t idPlayer, LoginGuildView& view) {
            CGuild* guild = CGuild::GetInstance();
            guild->ClearGuild();
            if (!present) return true;
            if (!guild->SerializeClient(ar, idPlayer)) return false;
            view.idGuild = guild->m_nGuildId;
            view.strName = guild->m_strName;
            view.nMark = guild->m_nMark;
            view.nMantleColor = guild->m_nMantleColor;
            view.nLevel = guild->m_nLevel;
            view.nTerritoryOwner = guild->m_nTerritoryStatus;
            return true;
        });
    }
} g_guildLoginBlock;

} // namespace
