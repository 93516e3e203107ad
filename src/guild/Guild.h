#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Timer.h"

class CItem;

class CAr;

// One member of the player's guild, as its record arrives.
struct CGuildMember {
    uint64_t m_idUser = 0;
    std::string m_strName;
    int m_nClass = 0;
    int m_nLevel = 0;
    bool m_bOnline = false;
    int m_nAuthority = 0; // 0 new, 1 member, 2 excellent, 8 sub-leader, 9 leader
    int m_nZone = 0;
    unsigned m_nContributionTotal = 0;
    unsigned m_nContributionNow = 0;
    bool m_bLeaderMark = false;
    unsigned m_nContributionPeriod = 0;
    bool m_bSpare = false; // kept, read by nothing
    int m_nSex = 0;
    int m_nTierGroup = 0;
    int m_nTierLevel = 0;
    unsigned m_nOfflineMinutes = 0;
    double m_tRead = 0; // client clock when the record was read
    int m_nAttackPower = 0;
    bool m_bSiegeDungeonReward = false; // the siege dungeon's reward taken, as the siege messages tell
};

// What changed of the player's guild. Whoever changes the record or the player's guild state (the
// guild's messages, the record itself) tells the record's listeners once a change; each window that
// shows the guild, and the territory war, registers one listener from its install function, and a
// listener whose window is closed does nothing.
enum class EGuildChange {
    kFounded,      // a guild was founded, the player's or one in sight, while the player is in a guild
    kJoined,       // the player joined a guild
    kLeft,         // the player left the guild or was exiled
    kDisbanded,    // the player's guild was disbanded
    kMemberAdded,  // a member joined the player's guild
    kMemberLeft,   // a member left or was exiled, the player too
    kMemberRank,   // a member's rank (the member's id comes with it)
    kContribution, // a member's contribution and the guild's points
    kPresence,     // a member came online or went offline (the member's id comes with it)
    kTiers,        // a member's tier
    kMembersReset, // the member list was made anew (a guild block read, the record emptied): whoever
                   // keeps a member between calls keeps its id
    kLevel,        // the guild's level
    kAttendance,   // a member checked attendance
    kSeals,        // the guild's seals and contribution
    kWaiters,      // the count of players waiting to join
    kRewards,      // a reward's state: the badges
    kNotice,       // the guild's notice
    kMantle,       // the guild's mantle colour
    kMark,         // the guild's mark
    kJoinRule,     // whether players may join freely
    kMissions,     // a mission's progress, or missions taken, dropped or reset
    kMissionOrder, // a mission finished or its reward was taken: the list sorts again
    kDungeons,     // a boss dungeon's state
    kWar,          // a guild war's state, the player's guild's or another's
    kTerritoryWar, // whether the guild may enter the running territory war (m_bPossibleEnterAgitWar)
};

struct IGuildListener {
    // `member`: the member's id for a change of one member, else 0.
    virtual void OnGuildChanged(EGuildChange change, uint64_t member) = 0;

protected:
    ~IGuildListener() = default;
};

// The state of one guild boss dungeon.
struct GuildDungeonInfo {
    int nSummonCount = 0;
    bool bKilled = false;
    long long tExpire = 0;
};

// The player's guild record: one for the whole run, emptied and refilled on joining, founding, leaving
// and disbanding (guild id 0 is no guild). It owns its members, in wire order; the leader and the
// sub-leaders are views into that list, rebuilt whenever a rank changes or a member goes.
//
// Guild block on the wire (SerializeClient), little-endian, strings in the archive's form:
//   u64 id | name | notice | u16 level | u32 bank gold | u16 mark | u32 contribution | introduction |
//   u16 mantle colour | 3 x u16 (not used) | u32 (not used) | u32 guild rank | u8 territory status |
//   u32 seals | 2 x u32 (not used) | u64 war enemy | u64 war declarer | war enemy name | bool war ended |
//   i64 war seconds | u8 push count | u16 siege member count | band key | bool free join |
//   bool rename available | hall rental {u32 zone | i64 expiry | u32 points | bool (not used)} |
//   attendance {u16 previous count | bool attended previous day | u16 n | n x u64 id} |
//   territories {u8 n | n x (i32 id | i32 summons)} | bool may enter the territory war |
//   boss dungeons {u8 n | n x (i32 id | i32 summons | bool killed | i64 expiry)} |
//   members {u16 n | n x member record}
// Member record: u64 id | name | u16 level | u8 class | bool online | u8 rank | u16 zone |
//   u32 total contribution | u32 current | bool leader mark | u32 period | bool (not used) | u8 sex |
//   u8 tier group | u8 tier level | u32 offline minutes | i32 attack power
class CGuild {
public:
    static constexpr int kTerritoryOwn = 1;
    static constexpr int kBankKeptKind = 1; // an item of this kind keeps its count in the bank
    static constexpr int kTerritoryAttack = 3;
    static constexpr int kRankSubLeader = 8;
    static constexpr int kRankLeader = 9;

    static CGuild* GetInstance();
    // The record while the player is in a guild, else null.
    static CGuild* GetGuild();
    // Back to the state of a fresh run (what a new process starts with).
    void Reset();

    // Empties the record (what a guild's end clears; name, notice, introduction, mantle, territory
    // status, band key, the join and rename flags and the entered dungeon stay); the listeners hear of
    // the territory war's entry and of the member list.
    void ClearGuild();
    // Empties the record as ClearGuild does and reads the guild block into it (`idPlayer` marks the
    // player's own attendance); the listeners hear of the member list once, after the block is read. False when
    // the block runs past the end or a list claims more records than the bytes left hold (logged; the
    // rest of the block is then not read).
    bool SerializeClient(CAr& ar, uint64_t idPlayer);
    // Reads one member record and adds it; false (nothing added) when the record is cut short.
    bool SerializeAddMember(CAr& ar);
    // Appends a member built elsewhere (the founder) and files it as leader or sub-leader.
    void AddGuildMember(std::unique_ptr<CGuildMember> member);
    // Removes the member; false when it is not in the list. The leader view and the sub-leaders
    // never keep a removed member.
    bool RemoveGuildMember(uint64_t idUser);
    // Makes the member the leader view (null: none).
    void SetLeader(const CGuildMember* member) { m_pLeader = member; }
    void UpdateSubLeader();

    const CGuildMember* FindGuildMember(uint64_t idUser) const;
    CGuildMember* FindGuildMember(uint64_t idUser);
    const std::vector<std::unique_ptr<CGuildMember>>& GetMembers() const { return m_vecMember; }
    const CGuildMember* GetLeader() const { return m_pLeader; }
    const std::vector<const CGuildMember*>& GetSubLeaders() const { return m_vecSubLeader; }
    int GetLogOnUserCount() const;

    // The listeners hear each change once, in the order they registered.
    static void AddListener(IGuildListener* listener);
    static void RemoveListener(IGuildListener* listener);
    static void TellChanged(EGuildChange change, uint64_t member = 0);

    // Today's attendance.
    int GetTodayAttendUserlist() const { return static_cast<int>(m_vecTodayAttend.size()); }
    void AttendAddUser(uint64_t idUser);
    bool IsAttendUser(uint64_t idUser) const;
    // A new attendance day: today's attendees become the previous day's.
    void ResetAttendUserList();
    bool SerializeClientAttend(CAr& ar);

    // The hall rental; `live` tells the player of a hall just rented.
    void SerializeAgitHallRental(CAr& ar, bool live);
    void ClearAgitHallRental(bool all);

    // The territories won: territory id -> boss summon count.
    bool SerializeClientAgitWarWinInfo(CAr& ar);
    // A territory already present keeps its count.
    void AddAgitWarInfo(int territory, int summons) { m_mapAgitWarWin.emplace(territory, summons); }
    void UpdateAgitWarInfo(int territory, int summons) { m_mapAgitWarWin[territory] = summons; }
    bool FindAgitWarInfo(int territory, int& summons) const;
    void ClearAgitWarInfo() { m_mapAgitWarWin.clear(); }

    // The boss dungeons by id: 0 or false for an id not in the table.
    int GetBossDungeonSummonCount(int dungeon) const;
    bool IsBossDungeonKill(int dungeon) const;
    long long GetBossDungeonExpireTime(int dungeon) const;
    // 0 the boss may be summoned, 1 it is summoned and alive, 2 it is not available.
    int GetBossDungeonStete(int dungeon) const;

    // Seconds left of the war period, counted down from its arrival.
    double GetWarRemainTime() const { return m_warTimer.GetRemainingTime(); }
    double GetHallRemainTime() const { return m_hallTimer.GetRemainingTime(); }

    // Id, name, level, spare value, mark and notice in one call.
    void Guild(uint64_t id, const std::string& name, int level, int spare, int mark, const std::string& notice);

    bool IsGuild() const { return m_nGuildId != 0; }
    bool IsTarritoryOwn() const { return m_nTerritoryStatus == kTerritoryOwn; }
    bool IsWarGuild(uint64_t guildId) const { return m_idWarGuild != 0 && m_idWarGuild == guildId; }
    // The guild bank's count of an item: set, unless the item's record is of kind 1 (whose count
    // stays), and an item whose count falls below 1 is emptied. False only without an item.
    bool SetItemNum(CItem* item, unsigned count);
    // The guild bank's moves into the bag and its use ids: the bank's messages carry nothing yet.
    int AddItemToInventoryFormGuildBank() { return 0; }
    int GetItemUseId() const { return 0; }
    // Whether the guild may install the siege arm of an object index. The guild's arms come with the
    // siege war's messages; until then it may install none.
    bool CanInstallArm(int) const { return false; }

    uint64_t m_nGuildId = 0;
    std::string m_strName;
    bool m_bNameChange = false;
    int m_nTerritoryStatus = 0;
    uint64_t m_idWarGuild = 0;

    std::string m_strNotice;
    int m_nLevel = 0;
    unsigned m_nBankGold = 0;
    int m_nSpareValue = 0; // set with the id and name, read by nothing
    int m_nMark = 0;
    unsigned m_nContribution = 0;
    std::string m_strIntroduction;
    int m_nMantleColor = 0;
    int m_aMantleSpare[3] = {};
    unsigned m_nSpare = 0; // the first of the three 32-bit values read and not used
    int m_nGuildRank = 0;
    unsigned m_nSeal = 0;
    unsigned m_aSpare[2] = {};
    int m_anPermission[3] = {};      // the three permission kinds' settings
    int m_anPermissionExtra[2] = {}; // the extra values of kinds 2 and 3
    uint64_t m_aidRankClass[4] = {}; // the last rank-class answer's user ids
    uint64_t m_idWarDeclarer = 0;
    std::string m_strWarGuildName;
    bool m_bWarEnd = false;
    long long m_nWarTime = 0;
    CTimer<double> m_warTimer;
    int m_nPushAlarm = 0;
    int m_nSiegeMemberCount = 0; // the siege side's member count as the block gives it (the siege state's too)
    std::string m_strBandKey;
    bool m_bFreeJoin = false;
    unsigned m_nHallZone = 0;
    long long m_nHallExpire = 0;
    CTimer<double> m_hallTimer;
    unsigned m_nHallPoint = 0;
    bool m_bHallFlag = false;
    int m_nPrevAttendCount = 0;
    bool m_bPrevAttend = false;
    bool m_bTodayAttend = false;
    std::vector<uint64_t> m_vecTodayAttend;
    std::map<int, int> m_mapAgitWarWin; // territory id -> boss summon count
    bool m_bPossibleEnterAgitWar = false;
    std::map<int, GuildDungeonInfo> m_mapBossDungeon;
    int m_nEnteredDungeon = 0; // the guild dungeon the guild entered last
    int m_nMemberCount = 0;
    int m_nMemberLimit = 0; // of the guild's level in the guild level table

private:
    void FileMember(const CGuildMember* member);
    bool ReadAttendance(CAr& ar, uint64_t self);
    // The block's fields and members, over an emptied record.
    bool ReadBlock(CAr& ar, uint64_t idPlayer);
    // Empties the record without telling its listeners: ClearGuild and SerializeClient tell.
    void ClearFields();
    void DropMembers();

    std::vector<std::unique_ptr<CGuildMember>> m_vecMember;
    const CGuildMember* m_pLeader = nullptr;
    std::vector<const CGuildMember*> m_vecSubLeader;
};
