#include <gtest/gtest.h>

#include "growth_window_fixture.h"

#include "data/features/PropCollection.h"
#include "growth/CollectionManager.h"
#include "growth/NetMsgCollection.h"
#include "growth/collection/CollectionWindows.h"
#include "growth/deliver.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "platform/core/clock.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/ItemFixtures.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/SkillLayouts.h"
#include "world/User2D.h"
#include "hud/maps/GameNoticeMng.h"

using namespace umbtest;

namespace {

// Group 77 holds monsters 501 and 502; 501 has three levels (5, 10 and 20 to collect) and its coin is
// the potion.
class CollectionBookTest : public GrowthWindowTest {
protected:
    void SetUp() override {
        GrowthWindowTest::SetUp();
        WriteLayouts(CollectionBookLayouts());
        WriteImage("interface/butt_alert.png", 330, 34);
        dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        CollectionFile file;
        PropCollectionGroup group;
        group.zoneId = 77;
        group.monsters = {501, 502};
        file.groups = {group};
        for (int id : {501, 502}) {
            PropCollectionMonster m;
            m.monsterId = id;
            m.collectionItem = id == 501 ? items::kPotion : items::kGem;
            m.text = id == 501 ? "Slime" : "Wolf";
            m.levelCount = 3;
            m.levelAmounts[0] = 5, m.levelAmounts[1] = 10, m.levelAmounts[2] = 20;
            file.monsters.push_back(m);
        }
        dir.write("configure/propcollection.dat", BuildCollectionFile(file));
        CPropCollection::GetInstance()->SetFileName("configure/propcollection.dat");
        ASSERT_TRUE(CPropCollection::GetInstance()->Load());
        CNetMsgCollection::GetInstance()->AddMessage();
        CContainer* c = m_player.GetContainer();
        for (int n = 0; n < CContainer::kPackCount; ++n) c->GetBag(n)->SetPackSize(CContainer::kLoginPackSizes[n]);
        c->GetInventory()->SetPackCount(30);
        CItem coins(items::kPotion);
        coins.SetId(40);
        coins.SetItemNum(2);
        c->GetInventory()->SetItemAt(0, &coins);
        m_player.ApplyActiveObj();
    }
    void TearDown() override {
        GrowthWindowTest::TearDown();
        CCollectionManager::DestroyInstance();
        CPropCollection::DestroyInstance();
        CObj2D::ClearActiveObj();
    }
    CUser2D m_player;
};

} // namespace

TEST_F(CollectionBookTest, ACoinReachesTheServerAndItsAnswerPlaysTheCardsEffects) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    auto* book = dynamic_cast<CWndMainMonsterCollectWindow*>(Open("CWndMainMonsterCollectWindow"));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetCards().size(), 2u);
    CWndMainMonsterCollectCard* slime = book->GetCards()[0];
    EXPECT_EQ(Text(slime, CWndMainMonsterCollectCard::kName), "Slime");
    EXPECT_EQ(Text(slime, CWndMainMonsterCollectCard::kLevel), "Lv 0");
    EXPECT_EQ(Text(slime, CWndMainMonsterCollectCard::kNextLevel), "Lv 1");
    EXPECT_EQ(Text(slime, CWndMainMonsterCollectCard::kCoinCount), "(2)");
    EXPECT_TRUE(Enabled(slime, CWndMainMonsterCollectCard::kCoin));
    EXPECT_FALSE(Enabled(book->GetCards()[1], CWndMainMonsterCollectCard::kCoin)) << "no gem held";

    Press(slime, CWndMainMonsterCollectCard::kCoin);
    ExpectReceived(game, {{2867, {items::kPotion & 0xFF, items::kPotion >> 8, 0, 0}}});
    struct Step {
        Bytes body;
        std::vector<bool> effects;
    };
    const std::vector<bool> none(5, false), countOnly = {false, true, true, true, true}, all(5, true);
    const Step steps[] = {
        {Body().i32(501).i32(0).i32(1), none},      // the first record: nothing shown before it
        {Body().i32(501).i32(0).i32(2), countOnly}, // the count alone: effects 2 to 5
        {Body().i32(501).i32(1).i32(0), all},       // a new level: all five
        {Body().i32(501).i32(1).i32(0), none},      // the same again
    };
    for (const Step& s : steps) {
        Deliver(2866, s.body);
        EXPECT_EQ(slime->GetStartedEffects(), s.effects);
    }
    EXPECT_EQ(Text(slime, CWndMainMonsterCollectCard::kLevel), "Lv 1");
    // The last level: complete, nothing more to collect.
    Deliver(2866, Body().i32(501).i32(3).i32(0));
    EXPECT_EQ(Text(slime, CWndMainMonsterCollectCard::kNextLevel), "");
    EXPECT_EQ(Text(slime, CWndMainMonsterCollectCard::kCoinCount), "");
    EXPECT_FALSE(Enabled(slime, CWndMainMonsterCollectCard::kCoin));
    EXPECT_FALSE(Enabled(slime, CWndMainMonsterCollectCard::kMove));
    CNetGameBase::GetInstance()->Disconnect(false);
}

// Closing the book marks its coin and reward notices seen.
TEST_F(CollectionBookTest, ClosingTheBookMarksItsNoticesSeen) {
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    for (int type : {CCollectionManager::kLevelNotice, CCollectionManager::kRewardNotice})
        notices->SetGameNoticeType(type, GAME_NOTICE_ON);
    ASSERT_NE(Open("CWndMainMonsterCollectWindow"), nullptr);
    root->DeleteFrame("CWndMainMonsterCollectWindow");
    host.frames(2, 1.0f / 30);
    for (int type : {CCollectionManager::kLevelNotice, CCollectionManager::kRewardNotice})
        EXPECT_EQ(notices->GetGameNoticeType(type), GAME_NOTICE_CHECKED) << type;
}
