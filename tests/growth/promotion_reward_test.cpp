#include <gtest/gtest.h>

#include "growth_window_fixture.h"

#include "data/PropItem.h"
#include "data/PropQuest.h"
#include "growth/trait/WndChaPromotionReward.h"
#include "support/ItemFixtures.h"
#include "support/QuestTableWriter.h"
#include "support/SkillLayouts.h"
#include "world/User2D.h"

namespace {

namespace items = umbtest::items;

class PromotionRewardTest : public GrowthWindowTest {
protected:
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
        const struct {
            int index, order;
        } quests[] = {{1, 9}, {2, 3}};
        for (const auto& q : quests) {
            umbtest::QuestRecordSpec quest;
            quest.index = static_cast<uint8_t>(q.index);
            quest.title = "promotion";
            quest.promotion = 1;
            quest.race = 1;
            quest.sortOrder = static_cast<uint16_t>(q.order);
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
        int shown;
    };
    const Case cases[] = {
        {"four rewards, three shown", 1, {{items::kSword, 1}, {items::kPotion, 3}, {items::kGem, 2}, {items::kArmor, 1}}, 3},
        {"two rewards", 1, {{items::kPotion, 3}, {items::kGem, 2}}, 2},
        {"step 2 asks the quests of step 1", 2, {{items::kSword, 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteQuests(c.rewards);
        m_player.GetAttr()->SetPromotion(c.promotion);
        auto* window = dynamic_cast<CWndChaPromotionReward*>(Open("CWndChaPromotionReward"));
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < 3; ++i) {
            const std::string name = Text(window, CWndChaPromotionReward::kFirstName + 11 * i);
            if (i < c.shown) EXPECT_FALSE(name.empty()) << i;
            else EXPECT_EQ(name, "") << i;
        }
        root->DeleteFrame("CWndChaPromotionReward");
        host.frames(2, 1.0f / 30);
    }
}
