#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
};

// The territory war (a floor above the guild) hears whether the player's guild may enter the running
// war: from every read of the guild block, and false when the record is emptied.
using AgitWarEnterHook = void (*)(bool possible);
void SetAgitWarEnterHook(AgitWarEnterHook hook);

// The state of one guild boss dungeon.
struct GuildDungeonInfo {
    int nSummonCount = 0;
    bool bKilled = false;
    long long tExpire = 0;
};

// The player's guild record. So far what the chat lines and the rename answer use, the guild's id (0
// in no guild), its name and whether a rename is pending, and what the attack rules read: the territory
// status (the siege side: 1 the guild holds the territory, 3 it attacks it; 0 none) and the guild it is
// at war with (0 none).
class CGuild {
public:
    static constexpr int kTerritoryOwn = 1;
    static constexpr int kTerritoryAttack = 3;

    static CGuild* GetInstance();

    // Empties the record (what a guild's end clears; name, notice, introduction, mantle, band key and
    // the join and rename flags stay).
    void ClearGuild();
    // Reads the guild block of the player's login record over the cleared record (`idPlayer` marks
    // the player's own attendance); false when the block runs past the end of the record or a list
    // claims more records than the bytes left hold (the rest of the block is then not read).
    bool SerializeClient(CAr& ar, uint64_t idPlayer);
    const CGuildMember* FindGuildMember(uint64_t idUser) const;
    const std::vector<std::unique_ptr<CGuildMember>>& GetMembers() const { return m_vecMember; }
    const CGuildMember* GetLeader() const { return m_pLeader; }
    const std::vector<const CGuildMember*>& GetSubLeaders() const { return m_vecSubLeader; }

    bool IsGuild() const { return m_nGuildId != 0; }
    bool IsTarritoryOwn() const { return m_nTerritoryStatus == kTerritoryOwn; }
    bool IsWarGuild(uint64_t guildId) const { return m_idWarGuild != 0 && m_idWarGuild == guildId; }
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
    int m_nMark = 0;
    unsigned m_nContribution = 0;
    std::string m_strIntroduction;
    int m_nMantleColor = 0;
    int m_aMantleSpare[3] = {};
    unsigned m_nSpare = 0; // the first of the three 32-bit values read and not used
    int m_nGuildRank = 0;
    unsigned m_nSeal = 0;
    unsigned m_aSpare[2] = {};
    uint64_t m_idWarDeclarer = 0;
    std::string m_strWarGuildName;
    bool m_bWarEnd = false;
    long long m_nWarTime = 0;
    double m_tWarStart = 0; // client clock when the war time arrived: the countdown runs from it
    int m_nPushAlarm = 0;
    int m_nSiegeMemberCount = 0; // the siege side's member count as the block gives it (the siege state's too)
    std::string m_strBandKey;
    bool m_bFreeJoin = false;
    unsigned m_nHallZone = 0;
    long long m_nHallExpire = 0;
    double m_tHallStart = 0;
    unsigned m_nHallPoint = 0;
    bool m_bHallFlag = false;
    int m_nPrevAttendCount = 0;
    bool m_bPrevAttend = false;
    bool m_bTodayAttend = false;
    std::vector<uint64_t> m_vecTodayAttend;
    std::map<int, int> m_mapAgitWarWin; // territory id -> boss summon count
    bool m_bPossibleEnterAgitWar = false;
    std::map<int, GuildDungeonInfo> m_mapBossDungeon;
    int m_nMemberCount = 0;
    int m_nMemberLimit = 0; // of the guild's level in the guild level table

private:
    void FileMember(const CGuildMember* member);

    std::vector<std::unique_ptr<CGuildMember>> m_vecMember;
    const CGuildMember* m_pLeader = nullptr;
    std::vector<const CGuildMember*> m_vecSubLeader;
};
