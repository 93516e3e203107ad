// The monster collection: the login block read from bytes written by hand, a monster's update and a
// group's reward as the game server sends them, and the requests as it receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "features/PropCollection.h"
#include "growth/CollectionManager.h"
#include "growth/GrowthHooks.h"
#include "growth/NetMsgCollection.h"
#include "growth/deliver.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/media/audio_engine.h"
#include "shell/SoundPlayer.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "support/TempDir.h"
#include "world/LoginRecordBlocks.h"

using namespace umbtest;

namespace {

// Checks the collection's traffic in both directions: login blocks and server messages go in as
// raw bytes and are judged by the manager's lists, the sounds played and the popups asked for,
// while requests are compared with the bytes a scripted server receives. The fixture replaces the
// reward popup with a function that notes the gold in this list. The list and the sound log
// outlive a single test, so SetUp clears both.
std::vector<int> s_rewardGold;

// Gives a running total since the log was last cleared, not the sounds of one step. The name is
// matched anywhere in the file string, so a folder or extension around it does no harm.
int CollectionSounds() {
    const auto played = plat::media::AudioEngine::played();
    return static_cast<int>(std::count_if(played.begin(), played.end(), [](const auto& p) {
        return p.file.find(CNetMsgCollection::kUpdateSound) != std::string::npos;
    }));
}

// Monsters 501 and 502 in the table; group 77 pays 300 gold, group 78 nothing.
class CollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        CollectionFile file;
        for (int zone : {77, 78}) {
            PropCollectionGroup g;
            g.zoneId = zone;
            g.rewardGold = zone == 77 ? 300 : 0;
            file.groups.push_back(g);
        }
        for (int id : {501, 502}) {
            PropCollectionMonster m;
            m.monsterId = id;
            m.collectionItem = id + 1000;
            file.monsters.push_back(m);
        }
        m_dir.write("configure/propcollection.dat", BuildCollectionFile(file));
        CPropCollection* table = CPropCollection::GetInstance();
        table->SetFileName("configure/propcollection.dat");
        ASSERT_TRUE(table->Load());
        s_rewardGold.clear();
        // The lambda captures nothing and reaches the list because it stands at namespace scope.
        SetGrowthRewardOpener([](int gold, int) { s_rewardGold.push_back(gold); });
        CNetMsgCollection::GetInstance()->AddMessage();
        CSoundPlayer::GetInstance();
        // Cleared only after the sound player has been fetched, so the counts cover just what the
        // test itself causes.
        plat::media::AudioEngine::clearCallLog();
    }
    void TearDown() override {
        // The opener is global and would otherwise stay in place for whatever test runs next.
        SetGrowthRewardOpener(nullptr);
        CCollectionManager::DestroyInstance();
        CPropCollection::DestroyInstance();
    }
    static CCollectionManager* Book() { return CCollectionManager::GetInstance(); }

    TempDir m_dir;
};

} // namespace

// Monster 9 is not in the table, yet its login record counts towards the 2 expected: the login
// list is not filtered by the table, unlike a later update. A group claimed twice is likewise kept
// twice.
TEST_F(CollectionTest, TheLoginBlockIsReadExactlyAndReplacesBothLists) {
    const struct {
        const char* what;
        Bytes block;
        size_t monsters;
        std::vector<int> groups;
    } cases[] = {
        {"two monsters, a group claimed twice",
         Body().u16(2).i32(501).i32(3).i32(40).i32(9).i32(1).i32(0).u16(2).i32(77).i32(77),
         2,
         {77, 77}},
        {"empty", Body().u16(0).u16(0), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes block = c.block;
        // A marker behind the block. The first case is 2 + 24 + 2 + 8 = 36 bytes, so reading one
        // byte too many or too few would make the next GetByte miss 0xAB.
        block.push_back(0xAB);
        BodyReader in(block);
        ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kMonsterCollection, in.ar));
        EXPECT_EQ(in.ar.GetByte(), 0xAB) << "the block ends where the next one starts";
        EXPECT_EQ(Book()->GetCollectionList().size(), c.monsters);
        EXPECT_EQ(Book()->GetRewardList(), c.groups);
    }
    // The empty block ran last, so what the first case stored must be gone; the order of the cases
    // matters here.
    EXPECT_EQ(Book()->GetCollectionInfo(501), nullptr);
    EXPECT_FALSE(Book()->IsCollectionReward(77));

    BodyReader first(Body().u16(1).i32(501).i32(3).i32(40).u16(0));
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kMonsterCollection, first.ar));
    ASSERT_NE(Book()->GetCollectionInfo(501), nullptr);
    EXPECT_EQ(Book()->GetCollectionInfo(501)->m_nLevel, 3);
    EXPECT_EQ(Book()->GetCollectionInfo(501)->m_nCount, 40);

    // Counts the bytes left cannot hold are refused before anything of their list is kept.
    const struct {
        const char* what;
        Bytes block;
    } refused[] = {
        {"monsters", Body().u16(3).i32(501).i32(1).i32(1)},
        {"groups", Body().u16(0).u16(2).i32(77)},
    };
    // Three monsters need 36 bytes where 12 are left, and two groups need 8 where 4 are left.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        plat::core::Log::clear();
        BodyReader bad(c.block);
        EXPECT_FALSE(ReadLoginBlock(ELoginBlock::kMonsterCollection, bad.ar));
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", std::string(c.what) + " claimed"));
        // Monster 501 from the accepted block above must be gone as well: a refused block still
        // empties the old lists.
        EXPECT_TRUE(Book()->GetCollectionList().empty());
        EXPECT_TRUE(Book()->GetRewardList().empty());
    }
}

TEST_F(CollectionTest, AnUpdateChangesEveryRecordOfTheMonsterAndAlwaysSounds) {
    // A login record that holds monster 502 twice: an update reaches both.
    BodyReader login(Body().u16(2).i32(502).i32(1).i32(1).i32(502).i32(2).i32(2).u16(0));
    ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kMonsterCollection, login.ar));
    const struct {
        const char* what;
        Bytes body;
        size_t records;
        int sounds;
    } steps[] = {
        {"a known monster without a record", Body().i32(501).i32(1).i32(5), 3, 1},
        {"the same monster again", Body().i32(501).i32(2).i32(0), 3, 2},
        {"a monster held twice", Body().i32(502).i32(4).i32(7), 3, 3},
        {"a monster the table does not know", Body().i32(999).i32(5).i32(5), 3, 4},
        {"cut short", Body().i32(501).i32(5), 3, 4},
    };
    // Records and sounds are totals carried from step to step. The login leaves 2 records, 501
    // adds the third, and later updates change records in place. Monster 999 sounds but gets no
    // record; the cut body, 8 of 12 bytes, does neither.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Deliver(2866, s.body);
        EXPECT_EQ(Book()->GetCollectionList().size(), s.records);
        EXPECT_EQ(CollectionSounds(), s.sounds);
    }
    // Level 2 comes from the second update; the 5 in the cut message must not get through.
    EXPECT_EQ(Book()->GetCollectionInfo(501)->m_nLevel, 2);
    EXPECT_EQ(Book()->GetCollectionInfo(999), nullptr);
    // Walks the whole list because GetCollectionInfo hands back a single record and could not show
    // that both entries for 502 changed.
    for (const MonsterCollectionInfo& info : Book()->GetCollectionList()) {
        if (info.m_nMonsterId != 502) continue;
        EXPECT_EQ(info.m_nLevel, 4);
        EXPECT_EQ(info.m_nCount, 7);
    }

    // A granted group is kept (twice if sent twice); only a group with gold shows the popup.
    Deliver(2865, Body().i32(77));
    Deliver(2865, Body().i32(77));
    Deliver(2865, Body().i32(78));
    Deliver(2865, Body().u16(1)); // cut short
    // Groups are kept in the order they arrive. The last message holds 2 of its 4 bytes and adds
    // nothing.
    EXPECT_EQ(Book()->GetRewardList(), (std::vector<int>{77, 77, 78}));
    EXPECT_TRUE(Book()->IsCollectionReward(78));
    // One popup for each grant of 77, even the repeated one, and none for 78, which pays 0.
    EXPECT_EQ(s_rewardGold, (std::vector<int>{300, 300}));
}

TEST_F(CollectionTest, RequestsReachTheServerInTheirBytes) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CNetMsgCollection* handler = CNetMsgCollection::GetInstance();
    handler->SendAddCollectionCountAll();
    handler->SendAddCollectionCountItem(0x01020304);
    handler->SendCollectionReward(77);
    handler->SendMonsterMove(-1);
    // Numbers travel with the lowest byte first, so 0x01020304 arrives as 4, 3, 2, 1 and -1 as
    // four 0xFF bytes. The request for all has no body. Code 2865 serves both the reward request
    // here and the server's grant above.
    ExpectReceived(game, {{2864, {}}, {2867, {4, 3, 2, 1}}, {2865, {77, 0, 0, 0}}, {2868, {0xFF, 0xFF, 0xFF, 0xFF}}});
    // The scripted server is a local variable, so the shared connection is closed while it still
    // exists.
    CNetGameBase::GetInstance()->Disconnect(false);
}
