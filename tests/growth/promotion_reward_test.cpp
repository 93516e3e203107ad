/*
 * Drives the promotion reward window through real data files: each case writes and loads a quest
 * table, sets the player's promotion step, opens the window by name and reads back what it shows.
 * The first fixture supplies the layout, the item table and an active player. The second builds on
 * it with card items, transform records and skeleton files. Tables have to be loaded before Open,
 * and the window is deleted between cases, since the tables are singletons that outlive a single
 * case.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "growth_window_fixture.h"

#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "features/PropTransform.h"
#include "growth/trait/WndChaPromotionReward.h"
#include "platform/spine/skeleton_animation.h"
#include "support/FeatureTableWriter.h"
#include "support/ItemFixtures.h"
#include "support/QuestTableWriter.h"
#include "support/SkillLayouts.h"
#include "support/TransformFixtures.h"
#include "world/User2D.h"

namespace {

namespace items = umbtest::items;

class PromotionRewardTest : public GrowthWindowTest {
protected:
    // Race 1 has to match the race WriteQuests gives its quests. Open receives only a window name,
    // so the player is made the active object here instead of being passed in, and TearDown clears
    // that again.
    void SetUp() override {
        GrowthWindowTest::SetUp();
        WriteLayouts({umbtest::PromotionRewardLayout()});
        dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        m_player.SetRace(1);
        m_player.SetClass(1);
        m_player.ApplyActiveObj();
    }
    void TearDown() override {
        GrowthWindowTest::TearDown();
        CPropQuest::DestroyInstance();
        CObj2D::ClearActiveObj();
    }
    // Promotion quests of step 1 and race 1: the one of the highest order value is the final quest.
    void WriteQuests(const std::vector<umbtest::IndexCount>& finalRewards) {
        umbtest::QuestFileSpec file;
        umbtest::QuestCategorySpec category;
        category.slot = category.number = 10;
        category.kind = QUEST_KIND_PROMOTION;
        // Quest 1 has order 9 and quest 2 has order 3, so index and order disagree: choosing the
        // final quest by highest index or by last position would pick quest 2.
        const struct { int index, order; } quests[] = {{1, 9}, {2, 3}};
        for (const auto& q : quests) {
            umbtest::QuestRecordSpec quest;
            quest.index = static_cast<uint8_t>(q.index);
            quest.title = "promotion";
            quest.promotion = 1;
            quest.race = 1;
            quest.sortOrder = static_cast<uint16_t>(q.order);
            // The other quest gives a single ring, so a wrong choice shows up as one name where a
            // case expects two or three.
            quest.rewards[0] = q.order == 9 ? finalRewards : std::vector<umbtest::IndexCount>{{items::kRing, 1}};
            category.quests.push_back(quest);
        }
        file.categories = {category};
        dir.write("configure/quest.dat", umbtest::BuildQuestFile(file));
        CPropQuest* table = CPropQuest::GetInstance();
        table->Clear();
        table->SetFileName("configure/quest.dat");
        ASSERT_TRUE(table->Load());
    }

    CUser2D m_player;
};

} // namespace

TEST_F(PromotionRewardTest, TheFinalQuestsFirstThreeRewardsShowWithTheirNames) {
    struct Case {
        const char* what;
        int promotion;
        std::vector<umbtest::IndexCount> rewards;
        // Number of leading name slots that must hold text; the remaining ones up to three must be
        // empty.
        int shown;
    };
    const Case cases[] = {
        {"four rewards, three shown",
         1,
         {{items::kSword, 1}, {items::kPotion, 3}, {items::kGem, 2}, {items::kArmor, 1}},
         3},
        {"two rewards", 1, {{items::kPotion, 3}, {items::kGem, 2}}, 2},
        {"step 2 asks the quests of step 1", 2, {{items::kSword, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteQuests(c.rewards);
        m_player.GetAttr()->SetPromotion(c.promotion);
        auto* window = dynamic_cast<CWndChaPromotionReward*>(Open("CWndChaPromotionReward"));
        ASSERT_NE(window, nullptr);
        // All three slots are checked whatever the reward count. With two rewards, slots 0 and 1
        // need a name and slot 2 must be empty.
        for (int i = 0; i < 3; ++i) {
            // The name controls of neighbouring slots lie 11 ids apart, giving kFirstName,
            // kFirstName + 11 and kFirstName + 22.
            const std::string name = Text(window, CWndChaPromotionReward::kFirstName + 11 * i);
            if (i < c.shown)
                EXPECT_FALSE(name.empty()) << i;
            else
                EXPECT_EQ(name, "") << i;
        }
        // Removes the window and runs two frames so that the next case opens it afresh with its
        // own quests.
        root->DeleteFrame("CWndChaPromotionReward");
        host.frames(2, 1.0f / 30);
    }
}

namespace {

// Card items of the promotion's reward: two with a transform (skeletons 1 and 12), one without.
constexpr int kCardOne = 4050, kCardTwelve = 4051, kCardWithout = 4052;

class PromotionTransformTest : public PromotionRewardTest {
protected:
    void SetUp() override {
        PromotionRewardTest::SetUp();
        std::vector<umbtest::SheetEntry> sheet;
        std::vector<umbtest::ItemRecord> records;
        uint32_t nameId = 2000;
        // All three cards share kind 62, so kCardWithout differs only in having no transform
        // record. The sheet entry and the item record must carry the same name id, hence the
        // increment only after the second use.
        for (const auto& [index, kind] : std::vector<std::pair<int, short>>{
                 {items::kSword, 8}, {kCardOne, 62}, {kCardTwelve, 62}, {kCardWithout, 62}}) {
            sheet.push_back({0, nameId, "Item " + std::to_string(index)});
            records.push_back(items::Record(index, kind, 1, nameId++));
        }
        dir.write("configure/propitem.dat", umbtest::BuildItemFile(sheet, records));
        // Replaces the table loaded by the base SetUp; the file name set there still applies, so
        // only the contents are cleared and read again.
        CPropItem::GetInstance()->Clear();
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        umbtest::TransformFile transforms;
        // The second card has transform id 2 but skeleton 12, so a path built from the transform
        // id would not match the expected 12_tran.json.
        for (const auto& [id, item, skeleton] :
             std::vector<std::tuple<int, int, unsigned>>{{1, kCardOne, 1}, {2, kCardTwelve, 12}}) {
            PropTransform card;
            card.transformId = id;
            card.itemId = static_cast<unsigned>(item);
            card.race = 1;
            card.modelIndex = 7;
            card.skeletonId = skeleton;
            card.name = "card";
            transforms.cards.push_back(card);
        }
        dir.write("configure/proptransform.dat", umbtest::BuildTransformFile(transforms));
        CPropTransform::GetInstance()->SetFileName("configure/proptransform.dat");
        ASSERT_TRUE(CPropTransform::GetInstance()->Load());
        for (const auto& [name, bytes] : umbtest::TransformSkeletonFiles(transforms.cards)) dir.write(name, bytes);
    }
    void TearDown() override {
        CPropTransform::DestroyInstance();
        PromotionRewardTest::TearDown();
    }
};

} // namespace

TEST_F(PromotionTransformTest, ATransformCardRewardPlaysItsTransformsIdleAndTheLastCardWins) {
    struct Case {
        const char* what;
        std::vector<umbtest::IndexCount> rewards;
        const char* skeleton; // null: none shown
    };
    // In the third case the fourth reward is the card with skeleton 1. If all four rewards were
    // scanned, the last card would win and give 1_tran.json instead of 12_tran.json.
    const Case cases[] = {
        {"one card", {{kCardOne, 1}}, "interface/spine/tran/1_tran.json"},
        {"two cards among three rewards: the later one",
         {{kCardOne, 1}, {items::kSword, 1}, {kCardTwelve, 1}},
         "interface/spine/tran/12_tran.json"},
        {"a card past the third reward is not looked at",
         {{items::kSword, 1}, {kCardTwelve, 1}, {items::kSword, 1}, {kCardOne, 1}},
         "interface/spine/tran/12_tran.json"},
        {"a card without a transform", {{kCardWithout, 1}}, nullptr},
        {"no card", {{items::kSword, 1}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteQuests(c.rewards);
        m_player.GetAttr()->SetPromotion(1);
        auto* window = dynamic_cast<CWndChaPromotionReward*>(Open("CWndChaPromotionReward"));
        ASSERT_NE(window, nullptr);
        plat::spine::SkeletonAnimation* spine = window->GetSpine();
        // Checks both directions: a card with a transform must yield a skeleton, and the other
        // cases must yield none. It also guards the block below, which runs only when there is
        // one.
        ASSERT_EQ(spine != nullptr, c.skeleton != nullptr);
        if (spine) {
            // Only the end of the path is compared, so a directory in front of it does not matter.
            EXPECT_TRUE(spine->getJsonFile().ends_with(c.skeleton)) << spine->getJsonFile();
            EXPECT_EQ(spine->getParent(), window);
            EXPECT_EQ(spine->getLocalZOrder(), 1);
            EXPECT_EQ(spine->getPosition(), window->GetSpinePosition());
            EXPECT_FLOAT_EQ(spine->getScale(), 0.55f);
            plat::spine::TrackEntry* idle = spine->getCurrent(0);
            ASSERT_NE(idle, nullptr);
            ASSERT_NE(idle->getAnimation(), nullptr);
            EXPECT_EQ(idle->getAnimation()->getName(), "idle");
            EXPECT_TRUE(idle->getLoop());
            // GetSpine returns one pointer and cannot reveal a leftover, so the children are
            // counted. With two cards, a first skeleton left attached would make this 2.
            int skeletons = 0;
            for (plat::scene::Node* child : window->getChildren())
                if (dynamic_cast<plat::spine::SkeletonAnimation*>(child)) ++skeletons;
            EXPECT_EQ(skeletons, 1) << "each card replaces the one before";
        }
        root->DeleteFrame("CWndChaPromotionReward");
        host.frames(2, 1.0f / 30);
    }
}
