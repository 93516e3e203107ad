#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Timer.h"
#include "guild/PropGuild.h"

class CAr;
class CGuild;
struct CGuildMember;

// One guild mission the guild holds. Wire form: u16 mission id | u16 progress | u8 state.
struct GuildMissionInfo {
    static constexpr int kInProgress = 1;
    static constexpr int kRewardWaiting = 2;
    static constexpr int kRewardTaken = 3;
    int nMissionId = 0; // the mission record's id in the guild table
    int nProgress = 0;
    int nState = 0;
    void Serialize(CAr& ar);
    bool operator==(const GuildMissionInfo&) const = default;
};

// The player's way into the guild: the guild record while the player is in one (the members live in
// the record's list, in wire order), and what belongs to the player rather than to the guild: the
// per-player state of the login record, the missions, the guild table's levels and skills, the
// creation settings, the list paging total and the waiting join requests.
//
// Manager block on the wire (SerializeClient; in the login record after the guild block, and the whole
// body of message 2093):
//   u32 (not used) | u32 level-up reward bits | u32 (not used) | u32 item donations used |
//   u32 gold donations used | u64 inviting guild | inviting guild name | bool attended today |
//   bool attendance reward taken | u32 attendance remaining time (dropped) | u32 guild dungeon count |
//   i32 leave penalty hours | bool a new attendance day has begun
// Mission block (SerializeClientMission): u8 n | n x GuildMissionInfo.
class CGuildManager {
public:
    static constexpr int kDonationSettings = 12;
    static constexpr int kMaxRewardLevel = 20;

    static CGuildManager* GetInstance();
    // Back to a fresh run's player state (the guild table's rows and settings stay).
    void Clear();

    // False when the block was cut short or a count cannot fit the bytes left (logged); what was read
    // before stays.
    bool SerializeClient(CAr& ar);
    bool SerializeClientMission(CAr& ar);

    // Attaches the record; a given member (the founder) joins its list.
    void CreateGuild(CGuild* guild, std::unique_ptr<CGuildMember> member);
    // Empties the attached record when it is of that guild; the record stays attached.
    void DestroyGuild(uint64_t guildId);
    CGuild* GetGuild() const { return m_pGuild; }
    bool IsHaveGuild() const;

    // The member lookups read the record's list; null or false without a guild.
    std::vector<const CGuildMember*> GetMembers() const;
    CGuildMember* GetMember(uint64_t userId) const;
    CGuildMember* GetMemberSelf() const;
    bool IsLeader(uint64_t userId) const;
    bool IsSubLeader(uint64_t userId) const;
    int SubLeaderCount() const;
    unsigned MyContributionNow() const;
    bool IsFindGuildMember(const std::string& name) const;

    // Member changes: each does nothing for an id not in the list.
    bool LeaveMember(uint64_t userId);
    void UpdateLevelUpMember(uint64_t userId, int level);
    void UpdateZoneMember(uint64_t userId, int zone);
    // Rank 9 makes the member the leader; the sub-leaders are rebuilt from the list.
    void UpdateAuthMember(uint64_t userId, int rank);
    void UpdateInOutMember(uint64_t userId, bool online);
    void UpdateTier(uint64_t userId, int group, int level);
    void UpdateGuildContribution(int points);
    void UpdateContribution(uint64_t userId, int now, int total, int guildPoints);

    void updateGuildPremission(int kind, int value, int extra);
    // Whether the player may use what the permission kind (1-3) gates: only in a guild that holds its
    // territory, by the kind's setting (0-1 everyone, 2 sub-leaders, 3 the leader, 4-7 members above a
    // contribution of 1000, 5000, 10000, 50000; higher settings no one).
    bool IsAbleGuildPremission(int kind) const;
    // 0xAARRGGBB of a rank's name.
    static unsigned GetAuthByColor(int rank);

    void SetGuildCreateLevel(int level) { m_nGuildCreateLevel = level; }
    void SetGuildCreateCost(int cost) { m_nGuildCreateCost = cost; }
    int GetGuildCreateLevel() const { return m_nGuildCreateLevel; }
    int GetGuildCreateCost() const { return m_nGuildCreateCost; }

    // The level row at position level - 1, or null.
    const PropGuildLevel* GetPropLevel(int level) const;
    int GetLevelContributionTotal(int level, bool& isMax) const;
    const PropGuildSkill* GetPropSkill(int skill, int level) const;
    int GetSkillTotalConstribute(int skill, int level) const;
    int GetSkillContributionTotal(int level) const;
    int GetUseDonateItemCnt() const { return m_nDonateItemUsed; }
    // The guild-quest experience of the quest-reward row of the guild's level; 0 without a record or row.
    int GetGuildQuestExp() const;
    int GetUseDonateGoldCnt() const { return m_nDonateGoldUsed; }
    // The donation settings of the guild table, by what they stand for.
    enum DonationSetting : int {
        kDonateItem = 0,
        kItemsAStep = 1,
        kItemGain1 = 2,
        kItemGain2 = 3,
        kGoldAStep = 4,
        kGoldGain1 = 5,
        kGoldGain2 = 6,
        kItemStepsADay = 7,
        kGoldStepsADay = 8
    };
    int GetDonation(DonationSetting setting) const { return m_anDonation[setting]; }

    // Level-up rewards: bit level - 1 of the reward bits marks a level's reward taken.
    static unsigned GetLevelUpFlag(int level);
    bool IsLevelUpReward() const;
    bool IsShowAlarmGuildReward() const;
    // The attendance reward: 0 none (no guild, or a new member), 1 not attended the previous day,
    // 2 attended and not taken, 3 taken.
    int GetRewardFlag() const;
    bool IsCheckAttend() const;
    int GetAttendRemainTime() const { return 0; }
    int GetAttendState() const { return IsCheckAttend() ? 3 : 1; }
    bool IsShowAlarmGuildWaiter() const { return m_nWaitingCount != 0; }
    bool IsShowAlarmGuildPrayer() const { return false; }
    // The guild quest alarm: true while the player may begin a guild quest he has not taken. Without a
    // guild, or without a level record for the guild's level, the alarm stays as it was and the answer
    // is false. The quest tracker runs it after every quest change.
    bool SetAlarmGuildQuest();
    bool IsShowAlarmGuildQuest() const { return m_bGuildQuestAlarm; }
    // The siege rewards: whether the player takes part in them, whether the leader of the territory's
    // guild may take the reward item (item 5525, once in the bags), and the siege's daily reward.
    bool IsReciveSiegeReward() const;
    bool IsCanGetSiegeRewardItem() const;
    bool IsCanGetSiegeDailyReward() const;

    // The name of a guild level's ability (1-7; "없음" for any other).
    static std::string GetAbilityString(int ability);

    bool IsInviete() const;
    void InItInviete();

    const std::vector<GuildMissionInfo>& GetVecMission() const { return m_vecMission; }
    GuildMissionInfo* GetGuildMissionInfo(int missionId);
    void OnGuildMissionAccept(int missionId);
    void UpdateGuildMission(int missionId, int progress, int state);
    // Takes a completed mission's reward: the state becomes taken and the reward popup shows the
    // mission's gold and items. Nothing for a mission in another state or without a record.
    void OnReward(int missionId);
    void OnGuildMissionDelete(int missionId);
    void GuildMissionReset() { m_vecMission.clear(); }
    // The notice badges of missions: the active player in a guild holding fewer missions than the
    // guild table allows, and a mission of that guild whose reward waits.
    bool GameNotice_GuildMission() const;
    bool GameNotice_GuildMissionReward() const;

    // The reward popup is a floor above: it registers how it shows gold and (item, count) pairs.
    using RewardPopupHook = void (*)(int gold, const std::vector<std::pair<int, int>>& items);
    static void SetRewardPopupHook(RewardPopupHook hook);

    int m_anDonation[kDonationSettings] = {}; // in file order: [0] item, [1] items a unit, [4] gold a unit, ...
    std::vector<PropGuildLevel> m_vecGuildLevel;
    std::vector<PropGuildSkill*> m_vecGuildSkill; // the records belong to the guild table
    int m_nSiegeDungeonEnterCount = 0;            // today's entries of the guild's dungeon

    unsigned m_nFirstValue = 0; // read and not used
    unsigned m_nLevelUpReward = 0;
    unsigned m_nThirdValue = 0; // read and not used
    int m_nDonateItemUsed = 0;
    int m_nDonateGoldUsed = 0;
    bool m_bAttendToday = false;
    bool m_bAttendRewardTaken = false;
    unsigned m_nAttendRemainTime = 0;
    CTimer<double> m_attendTimer;
    int m_nLeavePenaltyHours = 0;
    bool m_bGuildQuestAlarm = false;
    int m_nListTotal = 0;
    int m_nWaitingCount = 0;
    uint64_t m_idWaitingGuild = 0;
    uint64_t m_idRequestedGuild = 0;
    uint64_t m_idInvitingGuild = 0;
    std::string m_strInvitingGuild;
    std::vector<std::string> m_vecBand;

private:
    CGuild* m_pGuild = nullptr;
    std::vector<GuildMissionInfo> m_vecMission;
    int m_nGuildCreateLevel = 0;
    int m_nGuildCreateCost = 0;
};
