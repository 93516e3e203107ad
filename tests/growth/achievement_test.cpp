// The player's achievements: the login block and the progress and reward messages, read from bodies
// written by hand from their layout, and the claim as the game server receives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "event/NetMsgReward.h"
#include "features/PropAchievement.h"
#include "growth/AchievementMgr.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"

using namespace umbtest;

namespace {

// Achievements 1-6 in use: 1-3 a chain of category 2 (goals 10, 20, 30), 4 of category 3 (goal 5, not
// a chain), 5 of category 2 not in use, 6 of category 2 with goal 1. Sub key 1 lists 5, 1, 2, 3; sub key
// 2 lists 4, 6.
class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is loaded below by a relative name, so the resource path must point at the
        // temporary directory before Load runs.
        SetResourcePath(m_dir.path().c_str());
        AchievementFile file;
        auto add = [&](int id, int group, int subKey, bool chain, int goal, bool inUse = true) {
            PropAchievement a;
            a.id = static_cast<unsigned short>(id);
            a.inUse = inUse ? 1 : 0;
            a.group = static_cast<unsigned char>(group);
            a.subKey = static_cast<unsigned short>(subKey);
            a.chain = chain;
            a.goal = goal;
            file.achievements.push_back(a);
        };
        // Row 5 is added ahead of 1, 2 and 3 so that the list of sub key 1 starts with a row not
        // in use, which the search for a waiting reward has to pass over.
        add(5, 2, 1, true, 1, false);
        add(1, 2, 1, true, 10);
        add(2, 2, 1, true, 20);
        add(3, 2, 1, true, 30);
        add(4, 3, 2, false, 5);
        add(6, 2, 2, false, 1);
        m_dir.write("configure/propachievement.dat", BuildAchievementFile(file));
        CPropAchievement* table = CPropAchievement::GetInstance();
        table->SetFileName("configure/propachievement.dat");
        ASSERT_TRUE(table->Load());
        // Registers the reward handlers; Deliver looks them up by message code and would find an
        // empty entry without this.
        CNetMsgReward::GetInstance()->AddMessage();
    }
    // Both singletons outlive the fixture, so they are destroyed here to keep one test's records
    // and table out of the next.
    void TearDown() override {
        CAchievementMgr::DestroyInstance();
        CPropAchievement::DestroyInstance();
    }
    static CAchievementMgr* Mgr() { return CAchievementMgr::GetInstance(); }

    // The login block of level 7 with no bonus rows and a list of n: these records {id, count, complete,
    // reward taken}, the rest of the n records id 0.
    static Bytes LoginBlock(unsigned n, std::vector<std::vector<unsigned>> records) {
        Body body;
        // The order is level, experience, maximum experience, a word of 6, three row images and
        // the record count. An image of 0 has no bonus count byte after it, so the three zero
        // words are complete rows.
        body.u16(7).u32(300).u32(1000).u16(6).u16(0).u16(0).u16(0).u16(n);
        // The declared count and the records written must agree, or the reader would refuse the
        // list. With n = 8 and three records given, five zero records are appended; a list longer
        // than n is left whole.
        records.resize(std::max<size_t>(records.size(), n), {0, 0, 0, 0});
        for (const std::vector<unsigned>& r : records) body.u16(r[0]).u32(r[1]).b(r[2] != 0).b(r[3] != 0);
        return body;
    }
    // Returns the bytes the manager left unread, so 0 means the block was consumed to its end.
    static unsigned long long Read(const Bytes& bytes) {
        BodyReader in(bytes);
        Mgr()->Serialize(in.ar);
        return in.ar.GetBytesLeft();
    }
    // Goes through the handler registered for the code, as opposed to Read, which calls the
    // manager directly. The answer is again the number of bytes left unread.
    static unsigned long long Deliver(unsigned code, const Bytes& bytes) {
        BodyReader in(bytes);
        const CNetGameBase::NetTargetPair entry = CNetGameBase::GetHandler(code);
        EXPECT_FALSE(entry.IsEmpty()) << code;
        entry.Call(in.ar, nullptr);
        return in.ar.GetBytesLeft();
    }

    // Holds the achievement table that SetUp writes and then loads.
    TempDir m_dir;
};

TEST_F(AchievementTest, LoginBlockStoresRecordsAtTheirIdsAndTheLevelRows) {
    Body body;
    body.u16(7).u32(300).u32(1000).u16(6);
    body.u16(11).u8(2).u16(40).u8(1).f64(2.5).u16(41).u8(0).f64(30.0); // row 0: two bonuses
    body.u16(0);                                                       // row 1: no count byte
    body.u16(13).u8(1).u16(42).u8(2).f64(0.25);                        // row 2: one bonus
    // A count of 5 makes slots 0 to 4. Records go to the slot of their id and not in order of
    // arrival, so slot 3 stays empty here and id 9 has no place.
    body.u16(5);
    body.u16(2).u32(25).b(true).b(true);  // rewarded
    body.u16(1).u32(10).b(true).b(false); // waiting
    body.u16(0).u32(9).b(true).b(false);  // stored at 0, never handed out
    body.u16(9).u32(4).b(true).b(false);  // outside the list: dropped
    body.u16(4).u32(3).b(false).b(false);
    EXPECT_EQ(Read(body), 0u);

    EXPECT_EQ(Mgr()->GetLevel(), 7);
    EXPECT_EQ(Mgr()->GetExp(), 300u);
    EXPECT_EQ(Mgr()->GetMaxExp(), 1000u);
    EXPECT_EQ(Mgr()->GetLevelOrder(), 1);
    EXPECT_EQ(Mgr()->GetLevelImage(0), 11);
    EXPECT_EQ(Mgr()->GetLevelImage(1), 0);
    EXPECT_EQ(Mgr()->GetLevelImage(2), 13);
    EXPECT_EQ(*Mgr()->GetLevelBonus(0, 1), (ItemAttrModif{41, 0, 30.0, 0}));
    // A bonus that was not sent is answered with a zero entry, not with null, which is why these
    // results can be dereferenced.
    EXPECT_EQ(*Mgr()->GetLevelBonus(1, 0), ItemAttrModif{});
    EXPECT_EQ(*Mgr()->GetLevelBonus(2, 0), (ItemAttrModif{42, 2, 0.25, 0}));
    EXPECT_EQ(*Mgr()->GetLevelBonus(2, 1), ItemAttrModif{});

    EXPECT_EQ(Mgr()->GetAchievementCount(), 5);
    EXPECT_EQ(Mgr()->GetAchievementInfo(0), nullptr);
    // Id 5 equals the count and is the first one past the end of the list.
    EXPECT_EQ(Mgr()->GetAchievementInfo(5), nullptr);
    ASSERT_NE(Mgr()->GetAchievementInfo(2), nullptr);
    EXPECT_EQ(Mgr()->GetAchievementInfo(2)->m_nCount, 25u);
    EXPECT_EQ(Mgr()->GetAchievementInfo(3)->m_nCount, 0u) << "an id that never arrived stays zero";
    // Status 0 is not complete, 1 is complete with the reward waiting, 2 is reward taken. Id 0
    // arrived complete and still answers 0, and so does id 5, which is outside the list.
    const int statuses[] = {0, 1, 2, 0, 0, 0};
    for (int id = 0; id < 6; ++id) EXPECT_EQ(Mgr()->IsStatus(id), statuses[id]) << id;
    // Only id 1 counts: 2 is already rewarded, and the complete record stored at 0 is left out.
    EXPECT_EQ(Mgr()->GetRewardCnt(), 1);
}

TEST_F(AchievementTest, LevelZeroEndsTheBlockAndKeepsTheSummary) {
    ASSERT_EQ(Read(LoginBlock(3, {{1, 10, 1, 0}, {2, 1, 0, 0}, {0, 0, 0, 0}})), 0u);
    Body rows;
    // A second full block with one bonus in row 0, two empty rows and a record count of 0. Its
    // empty list replaces the three records read before, so the waiting reward of id 1 is gone.
    rows.u16(7).u32(300).u32(1000).u16(6).u16(11).u8(1).u16(40).u8(1).f64(2.5).u16(0).u16(0).u16(0);
    ASSERT_EQ(Read(rows), 0u);
    EXPECT_EQ(Mgr()->GetRewardCnt(), 0);
    // The body is ten bytes: the level word takes two and the two four-byte values stay unread,
    // which leaves 8.
    EXPECT_EQ(Read(Body().u16(0).u32(55).u32(66)), 8u) << "nothing after the level word is read";
    EXPECT_EQ(Mgr()->GetAchievementCount(), 0);
    // Level 0 clears the bonus rows, while the experience of 300 and the image 11 remain from the
    // block before.
    EXPECT_EQ(*Mgr()->GetLevelBonus(0, 0), ItemAttrModif{});
    EXPECT_EQ(Mgr()->GetExp(), 300u);
    EXPECT_EQ(Mgr()->GetLevelImage(0), 11);
}

TEST_F(AchievementTest, CountsTheBytesCannotHoldAreRefused) {
    struct Case {
        const char* name;
        Bytes body;
        int records;
    };
    Body bigRow;
    // The row announces 200 bonuses, but the bytes of just one follow.
    bigRow.u16(7).u32(1).u32(2).u16(6).u16(11).u8(200).u16(40).u8(1).f64(1.0);
    Body seven;
    seven.u16(7).u32(1).u32(2).u16(6).u16(11).u8(7);
    // The attributes run from 40 to 46, so the value found in a slot tells which bonus was kept
    // there.
    for (int n = 0; n < 7; ++n) seven.u16(40 + n).u8(1).f64(n);
    // Rows 1 and 2 are empty and one record follows. It is found only if the two surplus bonuses
    // were read past and not left in the stream.
    seven.u16(0).u16(0).u16(1).u16(0).u32(0).b(false).b(false);
    const Case cases[] = {
        {"records", Body().u16(7).u32(1).u32(2).u16(6).u16(0).u16(0).u16(0).u16(2000).u16(1).u32(10).b(true).b(false),
         0},
        {"bonuses", bigRow, 0},
        {"seven bonuses keep five and read on", seven, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = plat::core::Log::written();
        // A refused block also ends with nothing unread, so the return value cannot tell refusal
        // from success; the record count and the log entry do.
        EXPECT_EQ(Read(c.body), 0u);
        EXPECT_EQ(Mgr()->GetAchievementCount(), c.records);
        EXPECT_EQ(plat::core::Log::entriesSince(before).size(), 1u);
    }
    // Relies on the last case having run last: of the attributes 40 to 46 the first five are kept,
    // so slot 4 holds 44.
    EXPECT_EQ(Mgr()->GetLevelBonus(0, 4)->nAttribute, 44);
}

TEST_F(AchievementTest, ProgressCompletesAtTheGoal) {
    // Id 7 has a slot in this list of eight but no row in the table, while id 8 is just past the
    // end.
    ASSERT_EQ(Read(LoginBlock(8, {{1, 0, 0, 0}, {4, 0, 0, 0}, {7, 0, 0, 0}})), 0u);
    struct Case {
        int id, count;
        bool answer;
        int status;
    };
    const Case cases[] = {
        {1, 9, false, 0},  // below the goal of 10: kept, not complete
        {1, 10, true, 1},  // at the goal
        {4, 6, true, 1},   // past it
        {7, 50, false, 0}, // a record with no table row has no goal
        {0, 50, false, 0}, {8, 50, false, 0},
    };
    // The cases share one state and run in order: id 1 is first left at 9 and then brought to its
    // goal of 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id * 100 + c.count);
        // The answer tells whether the achievement is complete, not whether the count was stored:
        // id 7 answers false and still keeps its 50.
        EXPECT_EQ(Mgr()->SetComplete(c.id, true, c.count), c.answer);
        EXPECT_EQ(Mgr()->IsStatus(c.id), c.status);
        // Ids 0 and 8 have no record to hand out, so the stored count is checked just for the
        // others.
        if (const AchievementInfo* info = Mgr()->GetAchievementInfo(c.id)) {
            EXPECT_EQ(info->m_nCount, static_cast<unsigned>(c.count));
        }
    }
    EXPECT_EQ(Mgr()->GetRewardCnt(), 2);
}

TEST_F(AchievementTest, RewardReplacesTheSummaryOnlyWithLevelData) {
    ASSERT_EQ(Read(LoginBlock(4, {{1, 10, 1, 0}, {2, 20, 1, 0}})), 0u);
    ASSERT_EQ(Mgr()->GetRewardCnt(), 2);
    // The third argument says whether level data comes along. It is false here, so the 99s are
    // ignored and the null arrays are allowed.
    EXPECT_TRUE(Mgr()->SetReward(1, true, false, 99, 450, 99, nullptr, 99, nullptr));
    EXPECT_EQ(Mgr()->IsStatus(1), 2);
    EXPECT_EQ(Mgr()->GetRewardCnt(), 1);
    EXPECT_EQ(Mgr()->GetExp(), 450u);
    EXPECT_EQ(Mgr()->GetLevel(), 7) << "without level data only the experience changes";

    const int images[3] = {21, 22, 0};
    ItemAttrModif bonuses[15] = {};
    // The bonuses are one flat array of three rows with five slots each, so index 5 is row 1, slot
    // 0.
    bonuses[5] = {50, 1, 4.0, 0};
    EXPECT_TRUE(Mgr()->SetReward(0, true, true, 9, 10, 2000, images, 8, bonuses));
    EXPECT_EQ(Mgr()->IsStatus(2), 1) << "id 0 touches no achievement";
    EXPECT_EQ(Mgr()->GetLevel(), 9);
    EXPECT_EQ(Mgr()->GetMaxExp(), 2000u);
    EXPECT_EQ(Mgr()->GetLevelImage(1), 22);
    EXPECT_EQ(*Mgr()->GetLevelBonus(1, 0), bonuses[5]);
    // The list of four ends at id 3. The unknown id is turned down before the summary is touched,
    // so level 1 does not replace 9 even though level data is present.
    EXPECT_FALSE(Mgr()->SetReward(4, true, true, 1, 1, 1, images, 1, bonuses)) << "no record: nothing changes";
    EXPECT_EQ(Mgr()->GetLevel(), 9);
}

TEST_F(AchievementTest, NotRewardFindsTheWaitingStepOfAChain) {
    const CPropAchievement* table = CPropAchievement::GetInstance();
    // Record 1 is rewarded and 2, 4, 5 and 6 wait for their reward, so whether one of these is
    // returned depends on its table row: in use, category and chain.
    ASSERT_EQ(Read(LoginBlock(7, {{1, 10, 1, 1}, {2, 20, 1, 0}, {4, 5, 1, 0}, {5, 1, 1, 0}, {6, 1, 1, 0}})), 0u);
    EXPECT_EQ(Mgr()->GetNotReward(nullptr, 2), -1);
    // 5 is not in use and 1 is rewarded: 2 waits.
    EXPECT_EQ(Mgr()->GetNotReward(table->GetPropAchievementSubkey(1), 2), 2);
    EXPECT_EQ(Mgr()->GetNotReward(table->GetPropAchievementSubkey(1), 3), -1);
    // 4 is of category 3 and skipped; 6 is of the category and not a chain: -1 at once.
    EXPECT_EQ(Mgr()->GetNotReward(table->GetPropAchievementSubkey(2), 2), -1);
    EXPECT_EQ(Mgr()->GetNotReward(table->GetPropAchievementSubkey(2), 3), -1) << "4 is not a chain";
}

TEST_F(AchievementTest, ProgressMessagesReachTheModel) {
    ASSERT_EQ(Read(LoginBlock(5, {{1, 0, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}})), 0u);
    EXPECT_EQ(Deliver(2128, Body().u16(1).u32(10)), 0u);
    EXPECT_EQ(Mgr()->IsStatus(1), 1);
    // The body is a one-byte entry count, then an id and a count for each entry. Id 2 stays one
    // short of its goal of 20, and id 4 reaches its goal of 5.
    EXPECT_EQ(Deliver(2133, Body().u8(2).u16(2).u32(19).u16(4).u32(5)), 0u);
    EXPECT_EQ(Mgr()->GetAchievementInfo(2)->m_nCount, 19u);
    EXPECT_EQ(Mgr()->IsStatus(4), 1);
    EXPECT_EQ(Mgr()->GetRewardCnt(), 2);

    const size_t before = plat::core::Log::written();
    EXPECT_EQ(Deliver(2133, Body().u8(3).u16(2).u32(20).u16(4).u32(5)), 0u) << "three entries in twelve bytes";
    // Three entries need eighteen bytes. The first entry was whole and would have brought id 2 to
    // its goal of 20, so 19 shows that the size is checked before an entry is applied.
    EXPECT_EQ(Mgr()->GetAchievementInfo(2)->m_nCount, 19u) << "a refused list changes nothing";
    EXPECT_TRUE(plat::core::Log::entriesSince(before).size() == 1u);
}

TEST_F(AchievementTest, RewardMessageStoresTheClaimAndTheSummary) {
    ASSERT_EQ(Read(LoginBlock(5, {{1, 10, 1, 0}, {2, 20, 1, 0}, {4, 5, 1, 0}})), 0u);
    // The claimed id comes last in the body, after the flag for level data and the experience.
    EXPECT_EQ(Deliver(2132, Body().b(false).u32(480).u16(1)), 0u);
    EXPECT_EQ(Mgr()->IsStatus(1), 2);
    EXPECT_EQ(Mgr()->GetExp(), 480u);

    Body summary;
    summary.b(true).u16(9).u32(5).u32(900).u16(8);
    summary.u16(31).u8(1).u16(60).u8(1).f64(3.0);
    // An image other than 0 is followed by its bonus count even when that count is 0, unlike an
    // empty row, which ends at the image word.
    summary.u16(32).u8(0);
    summary.u16(33).u8(2).u16(61).u8(0).f64(1.0).u16(62).u8(0).f64(2.0);
    // The claimed id follows the whole summary, so a row read with the wrong length would claim
    // another id.
    summary.u16(2);
    EXPECT_EQ(Deliver(2132, summary), 0u);
    EXPECT_EQ(Mgr()->IsStatus(2), 2);
    EXPECT_EQ(Mgr()->GetLevel(), 9);
    EXPECT_EQ(Mgr()->GetLevelOrder(), 1);
    EXPECT_EQ(Mgr()->GetLevelImage(2), 33);
    EXPECT_EQ(Mgr()->GetLevelBonus(2, 1)->nAttribute, 62);
    EXPECT_EQ(Mgr()->GetRewardCnt(), 1);

    // A body cut before the id claims nothing.
    EXPECT_EQ(Deliver(2132, Body().b(false).u32(1).u8(4)), 0u);
    // The one byte sent of the two-byte id is 4, the low half of an id that is waiting, so status
    // 1 shows that half an id is not used.
    EXPECT_EQ(Mgr()->IsStatus(4), 1);
}

TEST_F(AchievementTest, ClaimReachesTheServerInItsBytes) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    // The two bytes of the id differ, so the expected 03 02 proves that the low byte is sent
    // first.
    CNetMsgReward::GetInstance()->SendAchievementRewardItem(0x0203);
    ExpectReceived(game, {{2132, {0x03, 0x02}}});
    // The connection is a singleton and the server a local of this test, so the connection is
    // closed before the server goes out of scope.
    CNetGameBase::GetInstance()->Disconnect(false);
}

} // namespace
