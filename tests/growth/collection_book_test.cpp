#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "growth_window_fixture.h"

#include "controls/ProgressBar.h"
#include "data/PropMover.h"
#include "data/PropText.h"
#include "features/PropCollection.h"
#include "growth/CollectionManager.h"
#include "growth/NetMsgCollection.h"
#include "growth/collection/CollectionWindows.h"
#include "growth/deliver.h"
#include "item/Bag.h"
#include "item/Container.h"
#include "item/Item.h"
#include "maps/GameNoticeMng.h"
#include "platform/core/clock.h"
#include "platform/scene/sprite.h"
#include "render/CharacterViews.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/ItemFixtures.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/SkillLayouts.h"
#include "support/TableWriter.h"
#include "ui/Label.h"
#include "world/User2D.h"
#include "world/Wallet.h"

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
        WriteImage("interface/sample_slot.png", 64, 64); // the figure's place
        dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        LoadTable({});
        LoadMovers();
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
    // The collection table: zone 77's group of the slime (501, coin kPotion) and the wolf (502, coin
    // kGem), three levels of 5, 10 and 20; each monster's bonus attribute, when given, is worth 2.5 a level.
    void LoadTable(const std::map<int, int>& bonusAttribute) {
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
            if (auto found = bonusAttribute.find(id); found != bonusAttribute.end()) {
                ItemAttrModif bonus;
                bonus.nAttribute = found->second;
                bonus.dValue = 2.5;
                m.bonuses = {bonus};
            }
            file.monsters.push_back(m);
        }
        dir.write("configure/propcollection.dat", BuildCollectionFile(file));
        CPropCollection::GetInstance()->SetFileName("configure/propcollection.dat");
        ASSERT_TRUE(CPropCollection::GetInstance()->Load());
    }
    // The monsters' own records: the slime of level 12 in the metal frame, the wolf a level-30 boss.
    void LoadMovers(bool wolf = true) {
        std::vector<MoverRecord> movers(1);
        movers[0].prop.index = 501, movers[0].prop.level = 12, movers[0].prop.cardFlag = 2;
        if (wolf) {
            movers.emplace_back();
            movers[1].prop.index = 502, movers[1].prop.level = 30, movers[1].prop.monsterRank = 4;
        }
        dir.write("configure/propmover.dat", BuildMoverFile({}, movers));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(CPropMover::GetInstance()->Load());
    }
    void TearDown() override {
        GrowthWindowTest::TearDown();
        CPropMover::DestroyInstance();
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

// A card shows the monster's own level and frame from its mover record and its figure in node 1518;
// its bonus rows show each bonus now and one level on (rows without a bonus stay empty), and at the last
// level only the values now. A monster without a mover record leaves its card unfilled.
TEST_F(CollectionBookTest, ACardShowsItsBonusRowsTheMonstersLevelFrameAndFigure) {
    LoadTable({{501, 3}});
    ScriptTextFile names;
    names.options = {{3, 0, "공격력"}};
    dir.write("configure/propscripttext.dat", BuildScriptTextFile(names));
    CPropScriptText::GetInstance()->SetFileName("configure/propscripttext.dat");
    ASSERT_TRUE(static_cast<CPropBase*>(CPropScriptText::GetInstance())->Load());
    // Frames of different sizes, so that the picture lent tells which one it is.
    WriteImage("interface/check_alert.png", 40, 40);
    WriteImage("interface/main_ui/target_status/target_monster_metal.png", 44, 44);
    WriteImage("interface/main_ui/target_status/target_boss.png", 52, 52);
    Deliver(2866, Body().i32(501).i32(2).i32(0));
    auto* book = dynamic_cast<CWndMainMonsterCollectWindow*>(Open("CWndMainMonsterCollectWindow"));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetCards().size(), 2u);
    using Card = CWndMainMonsterCollectCard;
    auto frameWidth = [](Card* card) {
        auto* frame = dynamic_cast<plat::scene::Sprite*>(card->GetNodeAt(Card::kFrame));
        return frame ? frame->getTextureRect().size.width : -1.0f;
    };
    struct Row {
        const char *name, *now, *next;
        bool nextShown, marker;
    };
    auto rows = [](Card* card, const std::vector<Row>& expected) {
        for (int row = 0; row < Card::kBonusRows; ++row) {
            SCOPED_TRACE(row);
            const Row& r = expected[static_cast<size_t>(row)];
            EXPECT_EQ(Text(card, Card::kBonusNames[row]), r.name);
            EXPECT_EQ(Text(card, Card::kBonusValues[row]), r.now);
            EXPECT_EQ(Text(card, Card::kBonusNext[row]), r.next);
            EXPECT_EQ(card->GetNodeAt(static_cast<unsigned>(Card::kBonusNext[row]))->isVisible(), r.nextShown);
            EXPECT_EQ(card->GetNodeAt(static_cast<unsigned>(Card::kBonusMarkers[row]))->isVisible(), r.marker);
        }
    };
    const std::string attribute = "공격력";
    Card* slime = book->GetCards()[0];
    EXPECT_EQ(Text(slime, Card::kMoverLevel), "Lv 12 ");
    EXPECT_FLOAT_EQ(frameWidth(slime), 44.0f) << "material 2: the metal frame";
    ASSERT_NE(slime->GetFigure(), nullptr);
    EXPECT_EQ(slime->GetFigure()->getParent(), slime->GetNodeAt(Card::kFigure));
    EXPECT_EQ(slime->GetNodeAt(Card::kFigure)->getOpacity(), 0) << "the place gives way to the figure";
    // 2.5 a level at level 2: 5 now, 5 + 2 one level on.
    rows(slime, {{attribute.c_str(), "5", "7", true, true},
                 {"", "", "", false, false},
                 {"", "", "", false, false},
                 {"", "", "", false, false}});
    Card* wolf = book->GetCards()[1];
    EXPECT_EQ(Text(wolf, Card::kMoverLevel), "Lv 30 ");
    EXPECT_FLOAT_EQ(frameWidth(wolf), 52.0f) << "a class above 3: the boss frame";
    rows(wolf, {{"", "", "", false, false},
                {"", "", "", false, false},
                {"", "", "", false, false},
                {"", "", "", false, false}});

    // The last level: the value now alone.
    Deliver(2866, Body().i32(501).i32(3).i32(0));
    rows(slime, {{attribute.c_str(), "7", "", false, false},
                 {"", "", "", false, false},
                 {"", "", "", false, false},
                 {"", "", "", false, false}});
    root->DeleteFrame("CWndMainMonsterCollectWindow");
    host.frames(2, 1.0f / 30);

    // Without the wolf's mover record its card keeps the layout's texts.
    LoadMovers(false);
    book = dynamic_cast<CWndMainMonsterCollectWindow*>(Open("CWndMainMonsterCollectWindow"));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetCards().size(), 2u);
    EXPECT_EQ(Text(book->GetCards()[0], Card::kName), "Slime");
    EXPECT_EQ(Text(book->GetCards()[1], Card::kName), "");
    EXPECT_EQ(book->GetCards()[1]->GetFigure(), nullptr);
    static_cast<CPropBase*>(CPropScriptText::GetInstance())->Clear();
}

// Closing the book marks its coin and reward notices seen.// Closing the book marks its coin and reward notices seen.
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

// The book's buttons: the summary opens at the layout's anchor, the claim asks the current group's
// reward (2865), and a card's move, with the gold for it, stops the player, asks the server (2868) and
// closes the book.
TEST_F(CollectionBookTest, TheSummaryTheClaimAndACardsMoveReachTheServer) {
    plat::core::Clock::useStepped();
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CWallet::GetInstance()->SetGold(1000000);
    auto* book = dynamic_cast<CWndMainMonsterCollectWindow*>(Open("CWndMainMonsterCollectWindow"));
    ASSERT_NE(book, nullptr);
    Press(book, CWndMainMonsterCollectWindow::kSummary);
    host.frames(2, 1.0f / 30);
    ASSERT_NE(CWndMainMonsterCollectPopup::GetInstance(), nullptr);
    EXPECT_FLOAT_EQ(CWndMainMonsterCollectPopup::GetInstance()->getPositionX(), 700);
    Press(CWndMainMonsterCollectPopup::GetInstance(), CWndMainMonsterCollectPopup::kClose);
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndMainMonsterCollectPopup::GetInstance(), nullptr);

    Press(book, CWndMainMonsterCollectWindow::kClaim);
    ExpectReceived(game, {{2865, {77, 0, 0, 0}}});
    ASSERT_FALSE(book->GetCards().empty());
    Press(book->GetCards()[0], CWndMainMonsterCollectCard::kMove);
    ExpectReceived(game, {{2865, {77, 0, 0, 0}}, {2868, {0xF5, 0x01, 0, 0}}});
    host.frames(2, 1.0f / 30);
    EXPECT_EQ(CWndMainMonsterCollectWindow::GetInstance(), nullptr) << "the move closes the book";
    CNetGameBase::GetInstance()->Disconnect(false);
}

// The summary sums each attribute's bonus times the collected level over every collected monster; a
// race-2 player's attribute 9 is listed as 8.
TEST_F(CollectionBookTest, TheSummarySumsTheBonusesOfTheCollectedLevels) {
    LoadTable({{501, 3}, {502, 9}});
    // 501 at level 2, 502 at level 3.
    Deliver(2866, Body().i32(501).i32(2).i32(0));
    Deliver(2866, Body().i32(502).i32(3).i32(0));
    for (const auto& [race, expected] : {std::pair{1, std::map<int, double>{{3, 5.0}, {9, 7.5}}},
                                         std::pair{2, std::map<int, double>{{3, 5.0}, {8, 7.5}}}}) {
        SCOPED_TRACE(race);
        m_player.SetRace(race);
        auto* book = dynamic_cast<CWndMainMonsterCollectWindow*>(Open("CWndMainMonsterCollectWindow"));
        ASSERT_NE(book, nullptr);
        Press(book, CWndMainMonsterCollectWindow::kSummary);
        host.frames(2, 1.0f / 30);
        ASSERT_NE(CWndMainMonsterCollectPopup::GetInstance(), nullptr);
        EXPECT_EQ(CWndMainMonsterCollectPopup::GetInstance()->GetSums(), expected);
        root->DeleteFrame("CWndMainMonsterCollectWindow");
        host.frames(2, 1.0f / 30);
    }
}

// Three groups: 10 (monster 601, coin kGem, not carried), 77 (501 coin kPotion, carried; 502) and 88
// (701, one level): the tabs to attend to carry a badge, the first of them is where the book opens, and
// the group bar follows the shown group's levels.
TEST_F(CollectionBookTest, TabsWithACarriedCoinOrAWholeGroupCarryABadgeAndTheBookOpensOnTheFirst) {
    CollectionFile file;
    for (const auto& [zone, monsters] :
         std::vector<std::pair<int, std::vector<int>>>{{10, {601}}, {77, {501, 502}}, {88, {701}}}) {
        PropCollectionGroup group;
        group.zoneId = zone;
        group.monsters = monsters;
        file.groups.push_back(group);
    }
    for (int id : {601, 501, 502, 701}) {
        PropCollectionMonster m;
        m.monsterId = id;
        m.collectionItem = id == 501 ? items::kPotion : items::kGem;
        m.text = "monster " + std::to_string(id);
        m.levelCount = id == 701 ? 1 : 3;
        m.levelAmounts[0] = 5, m.levelAmounts[1] = 10, m.levelAmounts[2] = 20;
        file.monsters.push_back(m);
    }
    dir.write("configure/propcollection.dat", BuildCollectionFile(file));
    CPropCollection::GetInstance()->SetFileName("configure/propcollection.dat");
    ASSERT_TRUE(CPropCollection::GetInstance()->Load());

    WriteImage("interface/badge/badge_num02.png", 24, 24);
    auto* book = dynamic_cast<CWndMainMonsterCollectWindow*>(Open("CWndMainMonsterCollectWindow"));
    ASSERT_NE(book, nullptr);
    auto badges = [book] { return std::vector<int>{book->GetTabBadge(0), book->GetTabBadge(1), book->GetTabBadge(2)}; };
    auto bar = [book] {
        auto* gauge = dynamic_cast<CProgressBar*>(book->GetNodeAt(CWndMainMonsterCollectWindow::kGroupBar));
        return gauge && gauge->GetLabel() ? gauge->GetLabel()->getString() : std::string("<none>");
    };
    EXPECT_EQ(badges(), (std::vector<int>{0, 1, 0})) << "the carried potion is the slime's coin";
    EXPECT_EQ(book->GetCurrentZone(), 1) << "opened on the tab with a badge";
    ASSERT_EQ(book->GetCards().size(), 2u);
    EXPECT_EQ(bar(), "0%") << "no level of six";

    struct Step {
        const char* what;
        Bytes record; // 2866: monster, level, count
        std::vector<int> badges;
        std::string bar;
    };
    const Step steps[] = {
        {"group 88 collected whole, its reward waiting", Body().i32(701).i32(1).i32(0), {0, 1, 1}, "0%"},
        {"the slime at its top level: its coin no longer counts", Body().i32(501).i32(3).i32(0), {0, 0, 1}, "50.00%"},
        {"the wolf at its top too: group 77 whole", Body().i32(502).i32(3).i32(0), {0, 1, 1}, "100%"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Deliver(2866, s.record);
        EXPECT_EQ(badges(), s.badges);
        EXPECT_EQ(bar(), s.bar);
    }
    EXPECT_EQ(book->GetTabBadge(3), -1) << "no such tab";
}
