// The texts and items the quest windows show about a quest record: hunt, gather, meet and deliver lines,
// the reward items and the portrait names, over small monster, object and item tables and a player with
// a class, a sex and a bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/PropCtrl.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "data/PropQuest.h"
#include "item/Container.h"
#include "item/Item.h"
#include "questwindows/QuestUIHelper.h"
#include "support/ItemFixtures.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "world/User2D.h"

using namespace umbtest;

namespace {

// The slime and wolf ids are rows of the monster table and the crate's id is a row of the object
// table, so a lookup in the wrong one finds no name.
constexpr int kSlime = 20, kWolf = 21, kCrate = 3;
// Stands for an item without a row in the item table, so each list has to show what it does with
// such an entry.
constexpr int kUnknownItem = 999;

// Loads the three tables into their singletons and makes m_user the active player. The helper's
// calls take no player, so class, sex and bag reach it through that one.
class QuestUIHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table names below are relative to this folder, so it has to be set before the first
        // Load.
        SetResourcePath(m_dir.path().c_str());
        MoverRecord slime, wolf;
        slime.prop.index = kSlime;
        slime.ids.name = kSlime;
        wolf.prop.index = kWolf;
        wolf.ids.name = kWolf;
        m_dir.write("configure/propmover.dat",
                    BuildMoverFile({{0xFF, kSlime, "Slime"}, {0xFF, kWolf, "Wolf"}}, {slime, wolf}, 32));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(CPropMover::GetInstance()->Load());
        CtrlRecord crate;
        // The crate's index (3) and the id of its name (10) differ, so a name looked up by the
        // index would not be found. The monsters use one number for both.
        crate.prop.index = kCrate;
        crate.ids.name = 10;
        m_dir.write("configure/propctrl.dat", BuildCtrlFile({{0, 10, "Crate"}}, {crate}, 8));
        CPropCtrl::GetInstance()->SetFileName("configure/propctrl.dat");
        ASSERT_TRUE(CPropCtrl::GetInstance()->Load());
        m_dir.write("configure/propitem.dat", items::BuildTable());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        ASSERT_TRUE(CPropItem::GetInstance()->Load());
        m_user.GetContainer()->GetInventory()->SetPackSize(8);
        m_user.ApplyActiveObj();
    }
    void TearDown() override {
        // m_user is a member and outlives this method, so the active player is dropped by hand.
        // The singletons go too, and the next test loads its own files.
        CObj2D::ClearActiveObj();
        CPropItem::DestroyInstance();
        CPropCtrl::DestroyInstance();
        CPropMover::DestroyInstance();
    }
    // Calls add up: 2 and then 5 potions make 7 in the bag. A failed assertion leaves only this
    // method; the test itself carries on.
    void Hold(int index, int count) {
        CItem item(index);
        item.SetItemNum(count);
        ASSERT_NE(m_user.GetContainer()->GetInventory()->AddItem(&item, 0, 0), nullptr);
    }
    // A quest that ends on its objectives (not a talk-only quest).
    static PROPQUEST Quest() {
        PROPQUEST quest;
        quest.bHasEndTag = true;
        return quest;
    }

    TempDir m_dir;
    CUser2D m_user;
};

// The pieces come in the order hunt, gather, note. Two hunt targets are one piece, so no break
// falls between them.
TEST_F(QuestUIHelperTest, HuntLinesRunTogetherAndTheSplitTextBreaksOnlyBetweenPieces) {
    PROPQUEST quest = Quest();
    quest.packKillTargets.Add(kSlime, 5);
    quest.packKillTargets.Add(kWolf, 2);
    quest.strTargetText = "note";
    EXPECT_EQ(CQuestUIHelper::GetKillNPCText(&quest), "Slime 사냥(5)Wolf 사냥(2)");
    EXPECT_EQ(CQuestUIHelper::GetTargetText(&quest), "Slime 사냥(5)Wolf 사냥(2)note");
    EXPECT_EQ(CQuestUIHelper::GetTargetTextSplit(&quest), "Slime 사냥(5)Wolf 사냥(2)\nnote");

    // With no gather list the split text above had a single break, so an empty piece adds no blank
    // line. Now the gather piece takes its place between the other two.
    Hold(items::kPotion, 2);
    quest.aGatherItems[0].Add(items::kPotion, 5);
    EXPECT_EQ(CQuestUIHelper::GetTargetTextSplit(&quest), "Slime 사냥(5)Wolf 사냥(2)\nPotion 수집(2)\nnote");

    PROPQUEST objects = Quest();
    // The flag sends the same target list to the object table, where id 3 is the crate.
    objects.bTargetsAreObjects = true;
    objects.packKillTargets.Add(kCrate, 3);
    EXPECT_EQ(CQuestUIHelper::GetKillNPCText(&objects), "Crate 사냥(3)");
}

TEST_F(QuestUIHelperTest, GatherLinesShowWhatTheBagHoldsUpToTheRequiredCount) {
    PROPQUEST quest = Quest();
    quest.aGatherItems[0].Add(items::kPotion, 5);
    EXPECT_EQ(CQuestUIHelper::GetGatherItemText(&quest), "Potion 수집(0)");
    Hold(items::kPotion, 2);
    EXPECT_EQ(CQuestUIHelper::GetGatherItemText(&quest), "Potion 수집(2)");
    // 2 + 5 = 7 potions held against 5 required: the line shows the smaller number.
    Hold(items::kPotion, 5);
    EXPECT_EQ(CQuestUIHelper::GetGatherItemText(&quest), "Potion 수집(5)"); // 7 held
}

// Slot 0 is the list for everybody and the other slots are indexed by class. An unknown id ends
// its own list, which is why the crystal behind it is missing, but the class's list is still read.
TEST_F(QuestUIHelperTest, GatherListsReadTheCommonSlotThenThePlayersClassOnce) {
    PROPQUEST quest = Quest();
    quest.aGatherItems[0].Add(items::kGem, 1);
    quest.aGatherItems[0].Add(kUnknownItem, 1); // ends the common list
    quest.aGatherItems[0].Add(items::kCrystal, 1);
    quest.aGatherItems[3].Add(items::kScroll, 1);
    quest.aGatherItems[5].Add(items::kCard, 1);
    struct Case {
        int job;
        const char* text;
    } cases[] = {
        {3, "Gem 수집(0)Scroll 수집(0)"},
        {5, "Gem 수집(0)Card 수집(0)"},
        {0, "Gem 수집(0)"}, // slot 0 once, not twice
        {9, "Gem 수집(0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        // The record stays the same and only the player changes, so the class has to be read at
        // each call.
        m_user.SetClass(c.job);
        EXPECT_EQ(CQuestUIHelper::GetGatherItemText(&quest), c.text);
    }
}

// Without an end condition the text depends on the two NPC names: equal ones give the talk line,
// different ones the meet line. With one, only the deliver flag brings a text.
TEST_F(QuestUIHelperTest, MeetTextNamesTheTalkOrMeetTargetOrTheDeliveredItems) {
    PROPQUEST talk; // no end condition
    talk.strBeginNpc = talk.strEndNpc = "elder";
    talk.strEndTargetName = "Elder";
    // Checks the premise of the two lines below: this record really counts as having no end
    // condition.
    ASSERT_TRUE(talk.IsEmptyEndCondition(false));
    EXPECT_EQ(CQuestUIHelper::GetMeetText(&talk), "대화 대상 : Elder");
    talk.strEndNpc = "smith";
    talk.strEndTargetName = "Smith";
    EXPECT_EQ(CQuestUIHelper::GetMeetText(&talk), "만남 대상 : Smith");

    PROPQUEST deliver = Quest();
    deliver.SetFlag(QUESTFLAG_DELIVER_ITEMS, true);
    deliver.aGatherItems[0].Add(kUnknownItem, 1); // skipped, the list goes on
    deliver.aGatherItems[0].Add(items::kGem, 1);
    deliver.aGatherItems[8].Add(items::kCard, 1); // every slot, whatever the class
    // Class 2 has no list here, so the card from slot 8 can only appear if the class is ignored.
    // Each item repeats the heading, with no separator between them.
    m_user.SetClass(2);
    EXPECT_EQ(CQuestUIHelper::GetMeetText(&deliver), "전달 아이템 : Gem전달 아이템 : Card");

    deliver.SetFlag(QUESTFLAG_DELIVER_ITEMS, false);
    EXPECT_EQ(CQuestUIHelper::GetMeetText(&deliver), "");
}

TEST_F(QuestUIHelperTest, ALongLineIsCutAtAWholeCharacter) {
    PROPQUEST talk; // no end condition, begin and end NPC both empty: the talk target
    const std::string head = "대화 대상 : ";
    // In UTF-8 each of the four Korean letters takes 3 bytes, and the spaces and colon add 4: 12 +
    // 4 = 16. The lengths below build on this.
    ASSERT_EQ(head.size(), 16u);
    // 16 + 238 + 3 = 257. A cut at 255 bytes would keep one byte of the last letter's three, so
    // the whole letter goes and 254 bytes remain.
    talk.strEndTargetName = std::string(238, 'a') + "가"; // 257 bytes: the last letter would be split
    EXPECT_EQ(CQuestUIHelper::GetMeetText(&talk), head + std::string(238, 'a'));
    // 16 + 236 + 3 = 255, the longest line that stays uncut.
    talk.strEndTargetName = std::string(236, 'a') + "가"; // 255 bytes: kept whole
    EXPECT_EQ(CQuestUIHelper::GetMeetText(&talk), head + talk.strEndTargetName);
}

// The unknown id is skipped and takes no place among the four: gem, crystal and scroll leave one
// place, which the class's card gets, and potion and ring fall away.
TEST_F(QuestUIHelperTest, RewardItemsAreTheCommonOnesFirstAtMostFour) {
    PROPQUEST quest = Quest();
    const int common[] = {items::kGem, kUnknownItem, items::kCrystal, items::kScroll};
    for (int i = 0; i < 4; ++i)
        quest.aRewardItems[0][i] = {static_cast<uint16_t>(common[i]), static_cast<uint16_t>(i + 1)};
    quest.abyRewardCounts[0] = 4;
    const int job[] = {items::kCard, items::kPotion, items::kRing};
    for (int i = 0; i < 3; ++i) quest.aRewardItems[4][i] = {static_cast<uint16_t>(job[i]), 9};
    quest.abyRewardCounts[4] = 3;
    m_user.SetClass(4);
    // The entry already there does not count towards the four either, so the vector ends with 1 +
    // 4 = 5.
    std::vector<OBJNUM> items{{1, 1}}; // appended to, not replaced
    CQuestUIHelper::GetGatherRewardItem(&quest, items);
    ASSERT_EQ(items.size(), 5u);
    const int expected[] = {1, items::kGem, items::kCrystal, items::kScroll, items::kCard};
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].wIndex, expected[i]) << i;
    // The crystal was third in the record and keeps its count of 3, though the skipped entry moved
    // it up.
    EXPECT_EQ(items[2].wCount, 3);

    m_user.SetClass(1);
    std::vector<OBJNUM> common3;
    CQuestUIHelper::GetGatherRewardItem(&quest, common3);
    EXPECT_EQ(common3.size(), 3u);
}

TEST_F(QuestUIHelperTest, NullRecordGivesNothing) {
    std::vector<OBJNUM> items;
    CQuestUIHelper::GetGatherRewardItem(nullptr, items);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(CQuestUIHelper::GetTargetText(nullptr), "");
    EXPECT_EQ(CQuestUIHelper::GetTargetTextSplit(nullptr), "");
    EXPECT_EQ(CQuestUIHelper::GetKillNPCText(nullptr), "");
    EXPECT_EQ(CQuestUIHelper::GetMeetText(nullptr), "");
}

// An empty name is built from the player as class word, underscore and sex, where 0 is male and 1
// female. Classes 4 and 0 have no word, so theirs starts with the underscore. A given name comes
// back unchanged.
TEST_F(QuestUIHelperTest, PortraitNamesAndPaths) {
    struct Case {
        int job, sex;
        const char* name;
    } cases[] = {
        {1, 0, "assault_male"},   {2, 1, "chaser_female"}, {6, 0, "bloodwalker_male"},
        {7, 1, "darkeye_female"}, {4, 0, "_male"},         {0, 1, "_female"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_user.SetClass(c.job);
        m_user.GetAttr()->SetSex(c.sex);
        EXPECT_EQ(CQuestUIHelper::GetPortraitName(""), c.name);
        EXPECT_EQ(CQuestUIHelper::GetPortraitName("elder"), "elder");
    }
    EXPECT_EQ(CQuestUIHelper::MakePortraitFileName("portrait_icon", "elder.png"),
              MakePathWithDir(PrefixPath::gui, "portrait_icon/elder.png"));
    // Relies on the last case of the loop, which left the player with class 0 and sex 1.
    EXPECT_EQ(CQuestUIHelper::MakePortraitFileName("portrait", ""),
              MakePathWithDir(PrefixPath::gui, "portrait/_female"));
    // A name out of a data file never climbs out of the resource folder.
    EXPECT_EQ(CQuestUIHelper::MakePortraitFileName("portrait_icon", "../../secret.png"), "");
}

} // namespace
