// The monster collection's two notice badges: a coin item in the inventory that can still raise a
// monster, and a group reward ready to claim. Judged on the state the notice manager keeps after the
// collection's own messages, the item message that brings a coin, and a character load.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "features/PropCollection.h"
#include "growth/CollectionManager.h"
#include "growth/NetMsgCollection.h"
#include "growth/deliver.h"
#include "item/Container.h"
#include "itemuse/NetMsgItem.h"
#include "maps/GameNoticeMng.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/LoginRecordBlocks.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// Writes small collection and item tables to a temporary folder, delivers messages to the
// registered handlers and reads the badge states back from the notice manager. The tables, both
// managers and the active player are shared by the handlers and the tests, so SetUp loads and
// registers everything before the notice manager's Init, and TearDown takes it down again. Login
// ends with another Init, which evaluates the badges against the current inventory and levels.
// After that the delivered messages alone have to change them.
constexpr int kCoinKind = 801;
// Coins of monsters 501 (3 levels) and 502 (2 levels), a coin no monster takes, a plain item.
constexpr int kCoin501 = 1501, kCoin502 = 1502, kCoinOfNone = 1600, kPlainItem = 1700;

// Group 77 holds 501 and 502; group 78 holds 503 (1 level) and a monster without a record; group 79
// only a monster without a record.
class CollectionNotices : public ::testing::Test {
protected:
    // A failed ASSERT leaves SetUp at once and GoogleTest then skips the test body, but TearDown
    // still runs.
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        CollectionFile file;
        const std::pair<int, std::vector<int>> groups[] = {{77, {501, 502}}, {78, {503, 9999}}, {79, {9998}}};
        for (const auto& [zone, monsters] : groups) {
            PropCollectionGroup g;
            g.zoneId = zone;
            g.monsters = monsters;
            file.groups.push_back(g);
        }
        const int monsters[][2] = {{501, 3}, {502, 2}, {503, 1}};
        for (const auto& [id, levels] : monsters) {
            PropCollectionMonster m;
            m.monsterId = id;
            // Ties each monster to its coin: 501 gives 1501, which is kCoin501, and 502 gives
            // 1502. Changing the offset means changing those constants too. No monster yields
            // 1600, so kCoinOfNone stays without a taker.
            m.collectionItem = id + 1000;
            m.levelCount = levels;
            file.monsters.push_back(m);
        }
        m_dir.write("configure/propcollection.dat", BuildCollectionFile(file));
        CPropCollection::GetInstance()->SetFileName("configure/propcollection.dat");
        ASSERT_TRUE(CPropCollection::GetInstance()->Load());

        std::vector<ItemRecord> items;
        // The first entry names std::pair so that the type of the list can be deduced; the bare
        // braces after it convert to that type.
        for (const auto& [index, kind2] :
             {std::pair{kCoin501, kCoinKind}, {kCoin502, kCoinKind}, {kCoinOfNone, kCoinKind}, {kPlainItem, 5}}) {
            ItemRecord r;
            r.prop.index = index;
            r.prop.itemKind2 = static_cast<short>(kind2);
            r.prop.stackMax = 99;
            items.push_back(r);
        }
        m_dir.write("configure/propitem.dat", BuildItemFile({}, items));
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());

        m_player.SetId(0x7000);
        m_player.GetInventory()->SetPackSize(10);
        m_player.ApplyActiveObj();
        CNetMsgCollection::GetInstance()->AddMessage();
        CNetMsgItem::GetInstance()->AddMessage();
        Book();
        m_pNotices = CGameNoticeMng::GetInstance();
        m_pNotices->Init();
    }
    void TearDown() override {
        CGameNoticeMng::DestroyInstance();
        CCollectionManager::DestroyInstance();
        CPropCollection::DestroyInstance();
        CPropItem::DestroyInstance();
        // The player is a member of the fixture and dies after TearDown, so it must stop being the
        // active object first.
        CObj2D::ClearActiveObj();
    }
    static CCollectionManager* Book() { return CCollectionManager::GetInstance(); }
    // The login block with the given (monster, level) states and claimed groups, then a character load.
    void Login(const std::vector<std::pair<int, int>>& levels, const std::vector<int>& claimed = {}) {
        // Layout: a 16-bit monster count, three 32-bit values for each monster (id, level, count),
        // a 16-bit group count, then one 32-bit id for each claimed group. The monster's count is
        // 0 throughout, as these tests turn on levels.
        Body block;
        block.u16(static_cast<uint16_t>(levels.size()));
        for (const auto& [id, level] : levels) block.i32(id).i32(level).i32(0);
        block.u16(static_cast<uint16_t>(claimed.size()));
        for (int group : claimed) block.i32(group);
        BodyReader in(block);
        // A failure returns from Login only; the calling test carries on with the badges not
        // evaluated again.
        ASSERT_TRUE(ReadLoginBlock(ELoginBlock::kMonsterCollection, in.ar));
        m_pNotices->Init();
    }
    void Hold(int slot, int index) {
        CItem item(index);
        // Ids follow the slot, so slot 7 gets 0x9007; they stay below the 0xA001 and up used for
        // items that arrive by message.
        item.SetId(0x9000 + static_cast<unsigned>(slot));
        m_player.GetInventory()->SetItemAt(slot, &item);
    }
    static Bytes Update(int monster, int level) { return Body().i32(monster).i32(level).i32(0); }
    // Only GAME_NOTICE_ON counts as lit; a badge in the GAME_NOTICE_CHECKED state reads as dark.
    bool Lit(int type) const { return m_pNotices->GetGameNoticeType(type) == GAME_NOTICE_ON; }

    TempDir m_dir;
    CUser2D m_player;
    CGameNoticeMng* m_pNotices = nullptr;
};

} // namespace

// Asks the same question twice, of the collection manager with a bare coin and of the notice
// manager with that coin in the inventory, and both must agree. With 3 levels for 501, level 2
// leaves one to go, while 3 and 4 leave none, so a test for equality with the last level would not
// do.
TEST_F(CollectionNotices, ACoinCountsWhileSomeMonsterItRaisesHasALevelToGo) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> levels;
        int coin;
        bool expected;
    } cases[] = {
        {"nothing collected yet", {}, kCoin501, true},
        {"one level short", {{501, 2}}, kCoin501, true},
        {"at the last level", {{501, 3}}, kCoin501, false},
        {"past the last level", {{501, 4}}, kCoin501, false},
        {"another monster complete", {{502, 2}}, kCoin501, true},
        {"no monster takes the coin", {}, kCoinOfNone, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Login(c.levels);
        EXPECT_EQ(Book()->GameNotice_Monster_Collect_LevelCheck(CItem(c.coin)), c.expected);
        m_player.GetInventory()->SetPackSize(10);
        // Every case uses slot 0, so no coin from an earlier case is left in another slot to sway
        // the result.
        Hold(0, c.coin);
        EXPECT_EQ(m_pNotices->CheckGameNotice(CCollectionManager::kLevelNotice, false), c.expected);
    }
}

TEST_F(CollectionNotices, TheCoinBadgeFollowsTheInventoryAndTheMonstersLevels) {
    Hold(3, kPlainItem);
    Hold(4, kCoinOfNone);
    Login({{501, 3}});
    EXPECT_FALSE(Lit(CCollectionManager::kLevelNotice)) << "no coin that raises anything";

    // Slots 3 and 4 still hold the plain item and the useless coin, so the search must go on past
    // a coin that raises nothing.
    Hold(7, kCoin502);
    // Hold changes the inventory without any message, so a new login is needed to have the badge
    // evaluated.
    Login({{501, 3}});
    EXPECT_TRUE(Lit(CCollectionManager::kLevelNotice)) << "a coin in a later slot counts";
    // Monster 502 has 2 levels and goes from no record straight to level 2. No Init follows, so
    // the handler itself must put the badge out.
    Deliver(2866, Update(502, 2));
    EXPECT_FALSE(Lit(CCollectionManager::kLevelNotice)) << "the update that completes 502 puts it out";
}

TEST_F(CollectionNotices, ACoinThatArrivesLightsTheBadgeAtOnce) {
    Login({{501, 3}});
    // Starts from a state that is neither lit nor freshly evaluated, so the last case shows that
    // an arriving coin also lights a badge already checked.
    m_pNotices->SetGameNoticeType(CCollectionManager::kLevelNotice, GAME_NOTICE_CHECKED);
    const struct {
        const char* what;
        int index;
        bool lights;
    } cases[] = {
        {"a plain item", kPlainItem, false},
        {"a coin of a complete monster", kCoin501, false},
        {"a coin no monster takes", kCoinOfNone, false},
        {"a coin that raises 502", kCoin502, true},
    };
    unsigned id = 0xA000;
    // The items pile up in the inventory, so the coin that lights the badge has to come last; any
    // case after it would still find a coin for 502.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Body body;
        body.u8(CContainer::kInventory);
        // The id is raised before use, giving 0xA001 to 0xA004, so the lookup below finds this
        // case's item and not an earlier one.
        ItemBody(body, ++id, static_cast<unsigned>(c.index));
        Deliver(536, body, &m_player);
        // Without this check the cases that expect a dark badge would also pass if the item had
        // never arrived.
        ASSERT_NE(m_player.GetContainer()->GetItem(id), nullptr) << "the item is placed";
        EXPECT_EQ(Lit(CCollectionManager::kLevelNotice), c.lights);
    }
}

TEST_F(CollectionNotices, AGroupRewardWaitsOnceEveryMonsterWithARecordReachedItsLevels) {
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> levels;
        std::vector<int> claimed;
        bool expected;
    } cases[] = {
        {"nothing collected: a group without known monsters stays dark", {}, {}, false},
        {"one monster short", {{501, 3}, {502, 1}}, {}, false},
        {"group 77 complete", {{501, 3}, {502, 2}}, {}, true},
        {"group 77 complete and claimed", {{501, 3}, {502, 2}}, {77}, false},
        {"group 78: the monster without a record is skipped", {{503, 1}}, {}, true},
    };
    // Group 79 has no monster with a record, so finding nothing unfinished in it must not count as
    // complete. In group 78 only 503 counts, and level 1 of 1 completes it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Login(c.levels, c.claimed);
        EXPECT_EQ(Lit(CCollectionManager::kRewardNotice), c.expected);
    }

    // The messages that change the state re-evaluate the badge.
    Login({{501, 3}, {502, 1}});
    Deliver(2866, Update(502, 2));
    EXPECT_TRUE(Lit(CCollectionManager::kRewardNotice)) << "the update completing the group";
    // Group 78 is still unfinished, as 503 has no level, so no other reward can keep the badge lit
    // once 77 is claimed.
    Deliver(2865, Body().i32(77));
    EXPECT_FALSE(Lit(CCollectionManager::kRewardNotice)) << "the claimed reward";
}
