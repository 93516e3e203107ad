// The guild record read from hand-written blocks (the smallest one, hostile counts, a cut inside a
// member), what emptying it keeps, the boss-dungeon states, attendance days, and the manager's member
// operations, permission test, level and attendance rewards and missions over the record's list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/PropItem.h"
#include "data/data_fixture.h"
#include "features/PropGuildDungeon.h"
#include "features/PropLevelTable.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "guild/PropGuild.h"
#include "item/Item.h"
#include "maps/WndMinimap.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "world/User2D.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;
using namespace umbtest;

// Builds wire blocks by hand, feeds them through the real readers and checks the singleton guild
// record and its manager afterwards. PutMember and Block write the bytes, Read empties the record,
// parses into it and attaches it to the manager, and the tests then call operations on that shared
// state. As both objects outlive a test, the fixture clears the manager before and after each one,
// and tests that load a table with LoadTable drop it at their end. kSelf is the id of the
// signed-in player, so a block that lists it makes the own-member calls work.
constexpr uint64_t kSelf = 0x5E1F;

// A member record written from the layout: u64 id | name | u16 level | u8 class | bool online | u8 rank |
// u16 zone | u32 total | u32 now | bool leader mark | u32 period | bool | u8 sex | u8 tier group |
// u8 tier level | u32 offline minutes | i32 attack power.
void PutMember(Body& body, uint64_t id, const std::string& name, int rank, unsigned total = 0) {
    // The order and widths must match the reader exactly, since the format carries no field names.
    // One record takes 41 bytes plus the name's length, so "Bo" makes 43. Every member is written
    // as online with 60 offline minutes, which later tests rely on.
    body.u64(id).str(name).u16(30).u8(2).b(true).u8(static_cast<unsigned>(rank)).u16(4).u32(total).u32(7);
    // The leader mark is written from the rank, so rank 9 and the mark agree in each record made
    // here.
    body.b(rank == 9).u32(3).b(false).u8(1).u8(2).u8(3).u32(60).i32(1500);
}

// A guild block of guild 0x77 whose lists are the given members, everything else zero or empty.
Bytes Block(const std::vector<std::pair<uint64_t, int>>& members, unsigned memberCount = ~0u) {
    // A memberCount of ~0u means "write the real size". Another value goes out as it is, even if
    // it contradicts the list, which is how a false count such as 0xFFFF gets into a block.
    Body body;
    body.u64(0x77).str("Owls").str("").u16(2).u32(0).u16(3).u32(0).str("");
    body.u16(0).u16(0).u16(0).u16(0).u32(0).u32(0).u8(1).u32(0).u32(0).u32(0);
    body.u64(0).u64(0).str("").b(false).i64(0).u8(0).u16(0).str("").b(false).b(false);
    body.u32(0).i64(0).u32(0).b(false); // hall rental
    body.u16(0).b(false).u16(0);        // attendance
    body.u8(0).b(false).u8(0);          // territories, may enter, boss dungeons
    // The count comes straight before the member records, so these lists end the block and cutting
    // bytes off its end always cuts the last member.
    body.u16(memberCount != ~0u ? memberCount : static_cast<unsigned>(members.size()));
    const char* names[] = {"Ann", "Bo", "Cy", "Di"};
    // Names follow the position, not the id: the first member is Ann, the second Bo, and a fifth
    // would be Ann again.
    for (size_t i = 0; i < members.size(); ++i) PutMember(body, members[i].first, names[i % 4], members[i].second);
    return body;
}

// The record is emptied first because it is a singleton that may still hold the last block's
// members. It is attached to the manager even when the read fails, so a test can look at what a
// refused block left behind. The bytes are copied because the caller's block is const and the
// archive is given a writable pointer.
bool Read(const Bytes& bytes) {
    std::vector<uint8_t> copy(bytes);
    CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
    CGuild* guild = CGuild::GetInstance();
    guild->ClearGuild();
    const bool read = guild->SerializeClient(ar, kSelf);
    CGuildManager::GetInstance()->CreateGuild(guild, nullptr);
    return read;
}

std::vector<std::string> Names(const CGuild& guild) {
    std::vector<std::string> names;
    for (const auto& member : guild.GetMembers()) names.push_back(member->m_strName);
    return names;
}

// Each test starts with a manager without a guild and with kSelf as the active player. The base
// class is set up first and torn down last, so its data folder is there for the whole test.
class GuildModel : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        CGuildManager::GetInstance()->Clear();
        m_self.SetUserId(kSelf);
        m_self.ApplyActiveObj();
    }
    void TearDown() override {
        // The active player is m_self, a member of this fixture, so it is withdrawn before the
        // fixture and the object go away.
        CObj2D::ClearActiveObj();
        CGuildManager::GetInstance()->Clear();
        DataTest::TearDown();
    }
    CUser2D m_self;
};

TEST_F(GuildModel, TheSmallestBlockReadsToTheLastByte) {
    // Every field at its narrowest: zeros, empty strings (one length byte each) and empty lists.
    std::vector<uint8_t> bytes(8 + 1 + 1 + 2 + 4 + 2 + 4 + 1 + 8 + 4 + 4 + 1 + 4 + 8 + 8 + 8 + 1 + 1 + 8 + 1 + 2 + 1 +
                                   1 + 1 + 17 + 5 + 1 + 1 + 1 + 2,
                               0);
    // Numbers are little-endian: the first of the eight id bytes is the lowest, so this alone
    // makes the id 9.
    bytes[0] = 0x09; // guild id 9
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    CGuild* guild = CGuild::GetInstance();
    guild->ClearGuild();
    ASSERT_TRUE(guild->SerializeClient(ar, kSelf));
    // The block is 111 bytes long, the sum of the widths above. A field read too wide would run
    // out of bytes and fail the read, and one read too narrow would leave some over here.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    EXPECT_EQ(guild->m_nGuildId, 9u);
    EXPECT_TRUE(guild->GetMembers().empty());
    EXPECT_EQ(guild->GetLeader(), nullptr);
    EXPECT_EQ(guild->m_nMemberCount, 0);
}

TEST_F(GuildModel, MembersKeepWireOrderWithTheLaterLeaderAndSubLeadersInListOrder) {
    // Rank 9 is the leader and 8 a sub-leader. Ids 1 and 3 both claim the lead, and 3, named Cy,
    // is read last.
    ASSERT_TRUE(Read(Block({{1, 9}, {2, 8}, {3, 9}, {4, 8}})));
    const CGuild* guild = CGuild::GetInstance();
    EXPECT_EQ(Names(*guild), (std::vector<std::string>{"Ann", "Bo", "Cy", "Di"}));
    ASSERT_NE(guild->GetLeader(), nullptr);
    EXPECT_EQ(guild->GetLeader()->m_strName, "Cy") << "the later of two leaders";
    ASSERT_EQ(guild->GetSubLeaders().size(), 2u);
    EXPECT_EQ(guild->GetSubLeaders()[0]->m_idUser, 2u);
    EXPECT_EQ(guild->GetSubLeaders()[1]->m_idUser, 4u);
    EXPECT_EQ(guild->m_nMemberCount, 4);
    // PutMember writes each member as online, so this equals the member count.
    EXPECT_EQ(guild->GetLogOnUserCount(), 4);
}

TEST_F(GuildModel, CountsBeyondTheBytesLeftAndCutRecordsAreRefused) {
    // A member count far beyond the bytes: no member is made.
    EXPECT_FALSE(Read(Block({{1, 9}}, 0xFFFF)));
    // One whole record does follow the count, yet it is not added either: the count is refused
    // before the first member is taken.
    EXPECT_TRUE(CGuild::GetInstance()->GetMembers().empty());
    // Cut inside the second member: the first stays, the cut one is not added.
    const Bytes whole = Block({{1, 9}, {2, 1}});
    // The five bytes cut off are the attack power and the last byte of the offline minutes, so the
    // second record fails only at its very end.
    EXPECT_FALSE(Read(Bytes(whole.begin(), whole.end() - 5)));
    EXPECT_EQ(Names(*CGuild::GetInstance()), (std::vector<std::string>{"Ann"}));
    // One member record on its own, cut short, is not added either.
    Bytes one = Body().u64(5).str("Eve").u16(1);
    // The record stops after the level: 14 bytes, where a member named Eve needs 44.
    CAr ar(one.data(), static_cast<unsigned>(one.size()), 1);
    EXPECT_FALSE(CGuild::GetInstance()->SerializeAddMember(ar));
    // Ann from the cut block is still the only member. The count follows the list, not the 2 that
    // the block announced.
    EXPECT_EQ(CGuild::GetInstance()->m_nMemberCount, 1);
}

TEST_F(GuildModel, EmptyingKeepsTheGuildsNamesAndFlagsAndTellsMemberHolders) {
    ASSERT_TRUE(Read(Block({{1, 9}, {2, 8}})));
    CGuild* guild = CGuild::GetInstance();
    // The fields are given values other than their empty ones, so that a cleared field and a kept
    // one can be told apart afterwards.
    guild->m_strNotice = "hoot", guild->m_strIntroduction = "night", guild->m_nMantleColor = 4;
    guild->m_strBandKey = "band", guild->m_bFreeJoin = true, guild->m_bNameChange = true;
    guild->m_nEnteredDungeon = 3, guild->m_nSeal = 50, guild->m_idWarGuild = 8, guild->m_nPushAlarm = 2;
    guild->m_anPermission[0] = 5, guild->m_aidRankClass[2] = 6, guild->m_nHallZone = 2001, guild->m_nHallPoint = 9;
    guild->m_mapAgitWarWin[1] = 2, guild->m_mapBossDungeon[1] = {1, false, 0};
    // Counts only the member reset; other changes told during the clearing add nothing.
    struct Resets final : IGuildListener {
        void OnGuildChanged(EGuildChange change, uint64_t) override { told += change == EGuildChange::kMembersReset; }
        int told = 0;
    } resets;
    CGuild::AddListener(&resets);
    guild->ClearGuild();
    // The listener is a local object and the list of listeners is static, so it has to be taken
    // off before the test returns.
    CGuild::RemoveListener(&resets);
    EXPECT_EQ(resets.told, 1);
    // The static getter answers null for an emptied record while the manager still returns the
    // pointer it was given. Code holding the manager's pointer must therefore ask IsHaveGuild, not
    // compare with null.
    EXPECT_EQ(CGuild::GetGuild(), nullptr);
    EXPECT_FALSE(CGuildManager::GetInstance()->IsHaveGuild());
    EXPECT_EQ(CGuildManager::GetInstance()->GetGuild(), guild) << "the record stays attached";
    EXPECT_TRUE(guild->GetMembers().empty());
    EXPECT_EQ(guild->GetLeader(), nullptr);
    EXPECT_TRUE(guild->GetSubLeaders().empty());
    // The signed fields are cast to unsigned because a braced list does not allow narrowing a
    // signed variable to unsigned long long.
    const unsigned long long cleared[] = {guild->m_nSeal,
                                          guild->m_idWarGuild,
                                          unsigned(guild->m_nPushAlarm),
                                          unsigned(guild->m_anPermission[0]),
                                          guild->m_aidRankClass[2],
                                          guild->m_nHallZone,
                                          guild->m_nHallPoint,
                                          unsigned(guild->m_nLevel),
                                          unsigned(guild->m_nMark)};
    for (unsigned long long value : cleared) EXPECT_EQ(value, 0u);
    EXPECT_TRUE(guild->m_mapAgitWarWin.empty());
    EXPECT_TRUE(guild->m_mapBossDungeon.empty());
    // Kept: the texts, the mantle, the territory status, the band key, the flags, the dungeon entered.
    EXPECT_EQ(guild->m_strName, "Owls");
    EXPECT_EQ(guild->m_strNotice, "hoot");
    EXPECT_EQ(guild->m_strIntroduction, "night");
    EXPECT_EQ(guild->m_nMantleColor, 4);
    EXPECT_EQ(guild->m_nTerritoryStatus, 1);
    EXPECT_EQ(guild->m_strBandKey, "band");
    EXPECT_TRUE(guild->m_bFreeJoin);
    EXPECT_TRUE(guild->m_bNameChange);
    EXPECT_EQ(guild->m_nEnteredDungeon, 3);
}

TEST_F(GuildModel, BossDungeonStatesFollowTheTableLimitExpiryAndKill) {
    PropGuildDungeon dungeon;
    // With a limit of 2, a count of 1 gives state 0 and a count of 2 gives state 2. State 1 needs
    // an expiry above zero on a boss not yet killed.
    dungeon.dungeonId = 40, dungeon.summonLimit = 2;
    LoadTable<CPropGuildDungeon>("configure/propguilddungeon.dat", BuildGuildDungeonFile({dungeon}));
    CGuild* guild = CGuild::GetInstance();
    // Dungeon 41 has a state but no table record, the reverse of 39, which has neither. The first
    // gives 2 and the second 0.
    guild->m_mapBossDungeon[41] = {0, false, 0}; // no table record
    const struct {
        const char* what = nullptr;
        int id = 0;
        GuildDungeonInfo info;
        int state = 0;
    } cases[] = {
        {"id absent", 39, {}, 0},
        {"no table record", 41, {}, 2},
        {"count at the limit", 40, {2, false, 0}, 2},
        {"count below the limit", 40, {1, false, 0}, 0},
        {"summoned, alive", 40, {1, false, 1}, 1},
        {"killed", 40, {1, true, 1}, 2},
        {"negative expiry", 40, {0, false, -1}, 2},
    };
    for (const auto& c : cases) {
        // Only 40 is written. Using the index operator for 39 would create its entry and spoil the
        // "id absent" case.
        if (c.id == 40) guild->m_mapBossDungeon[40] = c.info;
        EXPECT_EQ(guild->GetBossDungeonStete(c.id), c.state) << c.what;
    }
    // Without an entry the count reads as 0 and the boss as not killed, so callers need not look
    // the id up first.
    EXPECT_EQ(guild->GetBossDungeonSummonCount(39), 0);
    EXPECT_FALSE(guild->IsBossDungeonKill(39));
    // The table is a singleton too; dropping it keeps dungeon 40 out of later tests.
    CPropGuildDungeon::DestroyInstance();
}

TEST_F(GuildModel, TheMinimapCountsDownToTheEnteredBossDungeonOnly) {
    CGuild* guild = CGuild::GetInstance();
    // The function is fetched once, before the state exists, and called again after each change:
    // it has to read the record at every call.
    const auto expiry = CWndMinimapAddinfo01::GetGuildBossExpiry();
    ASSERT_NE(expiry, nullptr);
    guild->m_mapBossDungeon[40] = {1, false, 5000};
    // The second running dungeon has the later expiry, so choosing by the largest time instead of
    // the entered id would give 9000.
    guild->m_mapBossDungeon[41] = {1, false, 9000};
    guild->m_nEnteredDungeon = 40;
    // Dungeon 40 is entered and has a state, yet a guild id of 0 comes first and gives 0.
    guild->m_nGuildId = 0;
    EXPECT_EQ(expiry(), 0) << "no guild";
    guild->m_nGuildId = 77;
    EXPECT_EQ(expiry(), 5000);
    guild->m_nEnteredDungeon = 42;
    EXPECT_EQ(expiry(), 0) << "a dungeon without state";
    // Removes the id and states set by hand. The entered dungeon stays at 42, because emptying
    // keeps that field.
    guild->ClearGuild();
}

TEST_F(GuildModel, AttendanceDaysAndTerritoriesKeepTheirFirstCount) {
    CGuild* guild = CGuild::GetInstance();
    ASSERT_TRUE(Read(Block({{kSelf, 1}})));
    // The reset moves today's count and the player's own mark to yesterday and then empties today.
    // With nobody present, yesterday becomes 0 and false.
    guild->ResetAttendUserList();
    EXPECT_EQ(guild->m_nPrevAttendCount, 0) << "a new day after an empty one";
    EXPECT_FALSE(guild->m_bPrevAttend);
    // User 2 is not in the member list but still counts. The own mark changes only for kSelf, so
    // two users give a count of 2 below.
    guild->AttendAddUser(2);
    EXPECT_FALSE(guild->m_bTodayAttend);
    guild->AttendAddUser(kSelf);
    EXPECT_TRUE(guild->m_bTodayAttend);
    guild->ResetAttendUserList();
    EXPECT_EQ(guild->m_nPrevAttendCount, 2);
    EXPECT_TRUE(guild->m_bPrevAttend);
    EXPECT_FALSE(guild->m_bTodayAttend);
    EXPECT_EQ(guild->GetTodayAttendUserlist(), 0);

    // A count of 3, then pairs of territory and summons: (5, 1), (6, 2) and (5, 9). The last pair
    // is read but does not replace the 1.
    Bytes territories = Body().u8(3).i32(5).i32(1).i32(6).i32(2).i32(5).i32(9);
    CAr ar(territories.data(), static_cast<unsigned>(territories.size()), 1);
    ASSERT_TRUE(guild->SerializeClientAgitWarWinInfo(ar));
    int summons = 0;
    ASSERT_TRUE(guild->FindAgitWarInfo(5, summons));
    EXPECT_EQ(summons, 1) << "a repeated territory keeps its first count";
    EXPECT_FALSE(guild->FindAgitWarInfo(7, summons));
}

TEST_F(GuildModel, PermissionFollowsTheSettingsChain) {
    // Totals must exceed a limit, not reach it: setting 3 lets a member in at 1001 but not at
    // 1000, and setting 7 at 50001 but not at 50000. The leader passes setting 3 with no points
    // but fails setting 4 with 500. Without territory even setting 0 refuses.
    const struct {
        int territory, setting, rank;
        unsigned total;
        bool able;
    } cases[] = {
        {1, 3, 1, 1001, true}, {1, 3, 1, 1000, false},  {1, 2, 8, 0, true},      {1, 4, 9, 500, false},
        {1, 5, 9, 6000, true}, {1, 8, 9, 99999, false}, {0, 0, 9, 99999, false}, {1, 0, 0, 0, true},
        {1, 3, 9, 0, true},    {1, 7, 1, 50001, true},  {1, 7, 8, 50000, false},
    };
    CGuildManager* manager = CGuildManager::GetInstance();
    for (const auto& c : cases) {
        ASSERT_TRUE(Read(Block({{kSelf, c.rank}})));
        // Set after the read, which fills the record anew for each case.
        CGuild::GetInstance()->m_nTerritoryStatus = c.territory;
        manager->GetMemberSelf()->m_nContributionTotal = c.total;
        manager->updateGuildPremission(1, c.setting, 0);
        EXPECT_EQ(manager->IsAbleGuildPremission(1), c.able)
            << "territory " << c.territory << " setting " << c.setting << " rank " << c.rank << " total " << c.total;
    }
    // The last case leaves territory 1 and setting 7 on kind 1 only, so kind 4 is judged by its
    // own 0, which lets everyone in.
    EXPECT_TRUE(manager->IsAbleGuildPremission(4)) << "another kind's setting is 0";
}

TEST_F(GuildModel, MemberOperationsKeepTheLeaderAndSubLeaderViewsOnTheList) {
    ASSERT_TRUE(Read(Block({{1, 9}, {2, 8}, {3, 1}, {4, 8}})));
    CGuildManager* manager = CGuildManager::GetInstance();
    const CGuild* guild = CGuild::GetInstance();
    EXPECT_TRUE(manager->IsLeader(1));
    EXPECT_EQ(manager->SubLeaderCount(), 2);
    // Members leave in the order plain, sub-leader, leader, so each step shows which view it
    // touches. After the three, only 4, named Di, is left.
    EXPECT_TRUE(manager->LeaveMember(3));
    EXPECT_EQ(guild->GetSubLeaders().size(), 2u) << "a plain member's leaving leaves the sub-leaders";
    EXPECT_TRUE(manager->LeaveMember(2));
    ASSERT_EQ(guild->GetSubLeaders().size(), 1u);
    EXPECT_EQ(guild->GetSubLeaders()[0]->m_idUser, 4u);
    EXPECT_TRUE(manager->LeaveMember(1));
    EXPECT_EQ(guild->GetLeader(), nullptr) << "the leader view never keeps a removed member";
    EXPECT_FALSE(manager->LeaveMember(1));
    EXPECT_EQ(guild->m_nMemberCount, 1);
    // The sub-leader made leader: the leader mark and the views follow.
    manager->UpdateAuthMember(4, 9);
    // Member 4 was a sub-leader, so the promotion must also take it out of that view; otherwise it
    // would be in both.
    EXPECT_TRUE(manager->IsLeader(4));
    EXPECT_TRUE(manager->GetMember(4)->m_bLeaderMark);
    EXPECT_TRUE(guild->GetSubLeaders().empty());
    manager->UpdateAuthMember(4, 2);
    EXPECT_FALSE(manager->GetMember(4)->m_bLeaderMark);
    manager->UpdateAuthMember(99, 9);
    // The change to rank 2 took away the mark, but the leader view still names member 4.
    EXPECT_TRUE(manager->IsLeader(4)) << "an unknown id changes nothing";
    manager->UpdateInOutMember(4, false);
    EXPECT_FALSE(manager->GetMember(4)->m_bOnline);
    manager->UpdateInOutMember(4, true);
    // The member was written with 60 offline minutes; coming online sets them to 0.
    EXPECT_EQ(manager->GetMember(4)->m_nOfflineMinutes, 0u);
    // The last argument is the guild's own total. It is stored whether or not the id is found.
    manager->UpdateContribution(99, 1, 2, 300);
    EXPECT_EQ(guild->m_nContribution, 300u) << "the guild's points even for an unknown member";
    EXPECT_TRUE(manager->IsFindGuildMember("Di"));
    EXPECT_FALSE(manager->IsFindGuildMember("Ann"));
}

TEST_F(GuildModel, TheManagerBlockSetsTheRewardStateAndStartsANewDay) {
    ASSERT_TRUE(Read(Block({{kSelf, 1}})));
    CGuild* guild = CGuild::GetInstance();
    // The reward bits are judged against this level. Level n uses bit n-1, so 0x3 covers levels 1
    // and 2, and level 3's bit 0x4 is still open.
    guild->m_nLevel = 3;
    // Gives the day that is ending one attendant, so the move to yesterday can be seen as 1 and
    // true.
    guild->AttendAddUser(kSelf);
    CGuildManager* manager = CGuildManager::GetInstance();
    // Reward bits: level 2's taken, level 3's not.
    Bytes block =
        Body().u32(1).u32(0x3).u32(2).u32(4).u32(5).u64(0).str("").b(false).b(true).u32(600).u32(7).i32(24).b(true);
    CAr ar(block.data(), static_cast<unsigned>(block.size()), 1);
    ASSERT_TRUE(manager->SerializeClient(ar));
    EXPECT_EQ(manager->GetUseDonateItemCnt(), 4);
    EXPECT_EQ(manager->m_nAttendRemainTime, 0u) << "the remaining time is always dropped";
    EXPECT_EQ(manager->m_nSiegeDungeonEnterCount, 7);
    EXPECT_EQ(manager->m_nLeavePenaltyHours, 24);
    EXPECT_TRUE(guild->m_bPrevAttend) << "the new day: yesterday's attendance counts";
    EXPECT_EQ(guild->m_nPrevAttendCount, 1);
    EXPECT_TRUE(manager->IsLevelUpReward());
    EXPECT_FALSE(manager->IsShowAlarmGuildReward()) << "levels 1 and 2 below 3 are taken";
    EXPECT_EQ(manager->GetRewardFlag(), 3);
    EXPECT_TRUE(manager->IsCheckAttend());
    // A level past the flags has no bit, so it gives 0 instead of an overlong shift.
    EXPECT_EQ(CGuildManager::GetLevelUpFlag(21), 0u);
    // A cut block is refused.
    Bytes cut(block.begin(), block.begin() + 10);
    CAr cutAr(cut.data(), static_cast<unsigned>(cut.size()), 1);
    // Ten bytes hold two whole numbers and half of the third.
    EXPECT_FALSE(manager->SerializeClient(cutAr));
    // A new member takes no reward.
    manager->UpdateAuthMember(kSelf, 0);
    // Level, bits and attendance are as before; the change to rank 0 alone closes the rewards.
    EXPECT_EQ(manager->GetRewardFlag(), 0);
    EXPECT_FALSE(manager->IsLevelUpReward());
}

TEST_F(GuildModel, MissionsMoveOnOnlyFromTheirOwnStates) {
    GuildFile file = SampleGuildFile(2);
    LoadTable<CPropGuild>("configure/propguild.dat", BuildGuildFile(file));
    CGuildManager* manager = CGuildManager::GetInstance();
    manager->OnGuildMissionAccept(9);
    EXPECT_TRUE(manager->GetVecMission().empty()) << "no record of mission 9";
    manager->OnGuildMissionAccept(1);
    ASSERT_EQ(manager->GetVecMission().size(), 1u);
    // The fields are id, progress and state. Accepting starts at progress 0 in state 1; 2 is
    // finished and 3 is rewarded.
    EXPECT_EQ(manager->GetVecMission()[0], (GuildMissionInfo{1, 0, 1}));
    manager->OnReward(1);
    EXPECT_EQ(manager->GetGuildMissionInfo(1)->nState, 1) << "no reward while in progress";
    manager->UpdateGuildMission(1, 5, 2);
    // State 2 is already reached, so this late update must change neither the progress of 5 nor
    // the state.
    manager->UpdateGuildMission(1, 9, 1);
    EXPECT_EQ(*manager->GetGuildMissionInfo(1), (GuildMissionInfo{1, 5, 2})) << "only a running mission moves";
    manager->OnReward(1);
    EXPECT_EQ(manager->GetGuildMissionInfo(1)->nState, 3);
    manager->OnGuildMissionDelete(1);
    EXPECT_TRUE(manager->GetVecMission().empty());
    // The mission block, and one whose count outruns its bytes.
    Bytes missions = Body().u8(2).u16(1).u16(3).u8(1).u16(2).u16(0).u8(2);
    CAr ar(missions.data(), static_cast<unsigned>(missions.size()), 1);
    ASSERT_TRUE(manager->SerializeClientMission(ar));
    EXPECT_EQ(manager->GetVecMission()[1], (GuildMissionInfo{2, 0, 2}));
    Bytes hostile = Body().u8(200).u16(1);
    // 200 missions of five bytes need 1000 bytes, and two follow. The two missions read before are
    // dropped as well, so a refused block leaves an empty list.
    CAr bad(hostile.data(), static_cast<unsigned>(hostile.size()), 1);
    EXPECT_FALSE(manager->SerializeClientMission(bad));
    EXPECT_TRUE(manager->GetVecMission().empty());
    // Level rows: positions 1..n, a level beyond gives the last row's value.
    manager->m_vecGuildLevel = {{1, 10, 5, 0, 0, ""}, {2, 20, 6, 0, 0, ""}};
    EXPECT_EQ(manager->GetPropLevel(0), nullptr);
    EXPECT_EQ(manager->GetPropLevel(3), nullptr);
    EXPECT_EQ(manager->GetPropLevel(2)->contribution, 20);
    bool isMax = false;
    // Level 7 is past the two rows, so the last row's 20 is returned, not the sum of 30, and isMax
    // is set.
    EXPECT_EQ(manager->GetLevelContributionTotal(7, isMax), 20);
    EXPECT_TRUE(isMax);
    CPropGuild::DestroyInstance();
}

// The guild-quest experience is the twelfth value of the quest-reward row of the guild's level.
TEST_F(GuildModel, TheGuildQuestExperienceIsThatOfTheGuildsLevelsRewardRow) {
    LevelTableFile file;
    PropQuestReward row;
    // The only row is for level 2 though it stands first, so a lookup by position would give its
    // 750 to the wrong level.
    row.values[PropQuestReward::kLevel] = 2;
    row.values[PropQuestReward::kGuildQuestExp] = 750;
    file.rewards = {row};
    LoadTable<CPropLevelTable>("configure/propleveltable.dat", BuildLevelTableFile(file));
    CGuildManager* manager = CGuildManager::GetInstance();
    // The fixture's Clear detached the record, so this asks a manager without a guild.
    EXPECT_EQ(manager->GetGuildQuestExp(), 0) << "no record attached";
    CGuild* guild = CGuild::GetInstance();
    manager->CreateGuild(guild, nullptr);
    const std::pair<int, int> cases[] = {{2, 750}, {1, 0}, {3, 0}, {-1, 0}};
    for (const auto& [level, exp] : cases) {
        guild->m_nLevel = level;
        EXPECT_EQ(manager->GetGuildQuestExp(), exp) << level;
    }
    CPropLevelTable::DestroyInstance();
}

// The bank's count: set and an item below one emptied, unless its record is of kind 1; false without an
// item.
TEST_F(GuildModel, TheBankCountEmptiesAnItemBelowOneAndAKindOneItemKeepsItsCount) {
    constexpr int kKeep = 71, kPotion = 72;
    std::vector<ItemRecord> items(2);
    items[0].prop.index = kKeep, items[0].prop.itemKind = 1;
    items[1].prop.index = kPotion, items[1].prop.itemKind = 15;
    Write("configure/propitem.dat", BuildItemFile({}, items));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    CGuild* guild = CGuild::GetInstance();
    EXPECT_FALSE(guild->SetItemNum(nullptr, 3));
    const struct {
        int index;
        unsigned count;
        int after;
        bool empty;
    } cases[] = {{kPotion, 5, 5, false}, {kPotion, 0, 0, true}, {kKeep, 0, 3, false}, {kKeep, 9, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CItem item(c.index);
        // Each case starts from 3, so an "after" of 3 means the count was left alone. The kind 1
        // item keeps it for 0 and for 9, and the call still returns true.
        item.SetItemNum(3);
        EXPECT_TRUE(guild->SetItemNum(&item, c.count));
        EXPECT_EQ(item.IsEmpty(), c.empty);
        if (!c.empty) { EXPECT_EQ(item.GetItemNum(), c.after); }
    }
    EXPECT_EQ(guild->AddItemToInventoryFormGuildBank(), 0);
    EXPECT_EQ(guild->GetItemUseId(), 0);
}

} // namespace
