// The common reward popup as a player meets it: opened by the quest rewards the game connection
// delivers (bodies written here by hand), filled slot by slot, drawn through the host and closed by a tap.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "controls/ScrollControl.h"
#include "core/Ar.h"
#include "data/PropDailyMission.h"
#include "data/PropDailyQuest.h"
#include "data/PropItem.h"
#include "event/NetMsgDailyMission.h"
#include "event/NetMsgReward.h"
#include "event/WndRewardPopup.h"
#include "features/PropAchievement.h"
#include "features/PropCollection.h"
#include "features/PropTier.h"
#include "growth/AchievementMgr.h"
#include "growth/CollectionManager.h"
#include "hud/UILayer.h"
#include "item/Container.h"
#include "item/Item.h"
#include "itemuse/ItemControl.h"
#include "itemwindows/ItemTooltip.h"
#include "maps/GameNoticeMng.h"
#include "net/NetGameBase.h"
#include "quest/DailyQuest.h"
#include "quest/QuestWindowLink.h"
#include "quest/quest_window_stage.h"
#include "support/FeatureTableWriter.h"
#include "support/ImageFixtures.h"
#include "support/ItemFixtures.h"
#include "support/ItemViewImages.h"
#include "support/ItemWindowLayouts.h"
#include "support/QuestWindowLayouts.h"
#include "support/RewardLayouts.h"
#include "support/RoadPackets.h"
#include "support/WindowProbe.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"

using namespace umbtest;

namespace {

// What one slot shows, reduced to plain values, so a whole row can be compared with a literal list
// in one EXPECT_EQ. The comparison covers order as well as content.
struct Slot {
    int index;
    int count;
    bool operator==(const Slot&) const = default;
};

// Each test starts with a daily quest table already loaded. Deliver plays the part of the
// connection, while Row and Slots read back what the popup shows. Tests that need other tables
// write and load them in their own bodies.
class RewardPopupTest : public QuestWindowStage {
protected:
    // The quest table goes into the file map before Start, and Load runs after it, because Load
    // finds the table by its file name.
    void SetUp() override {
        DailyQuestFileSpec daily;
        daily.slots = 10;
        DailyQuestSpec quest;
        // Quest 7 carries gold and an item but no experience here; the experience in a 3090 reward
        // comes from the message body instead.
        quest.id = 7, quest.gold = 300, quest.rewardItem = items::kPotion, quest.rewardCount = 3, quest.name = "Hunt";
        daily.quests = {quest};
        CompleteRewardSpec accumulated;
        // Accumulated reward 2 shares gold with quest 7 and adds tier points, so adding it must
        // both raise an existing amount and create a new slot.
        accumulated.id = 2, accumulated.requiredCount = 3, accumulated.gold = 50, accumulated.tierPoints = 40;
        daily.rewards = {accumulated};
        std::vector<UiWindow> layouts = QuestTalkLayouts();
        layouts.push_back(RewardPopupLayout());
        // With the tooltip layouts available, the later check that a tap on a slot opens no
        // tooltip tests the tap itself and not a missing layout.
        for (const UiWindow& window : ItemTooltipLayouts()) layouts.push_back(window);
        std::map<std::string, std::string> files = ItemViewImages();
        files["configure/propdailyquest.dat"] = BuildDailyQuestFile(daily);
        // The popup's frame: a dark panel with a light border.
        std::vector<uint8_t> panel(64 * 64 * 4);
        // Four bytes per pixel, row by row. The border is three pixels wide on each side: 0 to 2
        // and 61 to 63 count as edge, so x = 60 still belongs to the dark panel.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool edge = x < 3 || y < 3 || x > 60 || y > 60;
                uint8_t* p = &panel[static_cast<size_t>(y * 64 + x) * 4];
                p[0] = edge ? 200 : 30, p[1] = edge ? 180 : 34, p[2] = edge ? 120 : 50, p[3] = 255;
            }
        files["interface/frame_basic3.png"] = encodePng(panel, 64, 64, true);
        Start(layouts, {}, files);
        CPropDailyQuest::GetInstance()->SetFileName("configure/propdailyquest.dat");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // empty quest table; TearDown still runs.
        ASSERT_TRUE(CPropDailyQuest::GetInstance()->Load());
    }
    // These singletons outlive a single test, so a table or player state left here would show up
    // in the next one. Doing it in TearDown also covers tests that a failed ASSERT ends early.
    // Managers go before the tables of the same feature, and the base class comes down last.
    void TearDown() override {
        CAchievementMgr::DestroyInstance();
        CPropAchievement::DestroyInstance();
        CPropDailyMission::DestroyInstance();
        CPropTier::DestroyInstance();
        CDailyQuest::DestroyInstance();
        CPropDailyQuest::DestroyInstance();
        QuestWindowStage::TearDown();
    }
    // Calls the handler registered for the code directly, so its work is done on return. The body
    // is taken by value because the archive needs a writable buffer, which must stay alive during
    // the call. The result is the number of unread bytes: 0 means the handler consumed the whole
    // body, and a positive number means it read too few fields.
    unsigned long long Deliver(unsigned code, std::vector<uint8_t> body) {
        CAr ar(body.data(), static_cast<unsigned>(body.size()), 1);
        CNetGameBase::GetHandler(code).Call(ar, &m_user);
        return ar.GetBytesLeft();
    }
    // Gives null when the node is absent or is not a scroll control. The popup itself must not be
    // null.
    static CScrollControl* Row(CWndRewardPopup* popup) {
        return dynamic_cast<CScrollControl*>(popup->GetNodeAt(CWndRewardPopup::kScroll));
    }
    // The row's slots in child order, each as the index and count it shows.
    static std::vector<Slot> Slots(CWndRewardPopup* popup) {
        std::vector<Slot> slots;
        CScrollControl* row = Row(popup);
        // A missing row or layer reads as an empty list, the same as a row without slots.
        if (!row || !row->GetLayer()) return slots;
        // Children that are not item controls are skipped. Each slot found must hold an item,
        // since it is dereferenced without a check.
        for (plat::scene::Node* child : row->GetLayer()->getChildren())
            if (auto* slot = dynamic_cast<CItemControl*>(child))
                slots.push_back({slot->GetItem()->GetIndex(), slot->GetItem()->GetItemNum()});
        return slots;
    }
};

// Message fields are little-endian: 07 00 is quest id 7, and B0 04 00 00 is 0x04B0, or 1200
// experience. The handler looks up the 300 gold and the three potions in the table from SetUp.
TEST_F(RewardPopupTest, ADailyQuestRewardFillsTheRowAndTheAccumulatedRewardAddsToIt) {
    ASSERT_TRUE(m_host.enableRendering());
    // 3090: daily quest 7 done, 1200 experience.
    EXPECT_EQ(Deliver(3090, {0x07, 0x00, 0xB0, 0x04, 0x00, 0x00}), 0u);
    m_stage->Settle();
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    // Amounts stand before items: gold, then experience, then the potion.
    EXPECT_EQ(Slots(popup),
              (std::vector<Slot>{{CItemControl::kGold, 300}, {CItemControl::kExp, 1200}, {items::kPotion, 3}}));
    // A lower bound, because the layer may be wider than the slots it holds.
    EXPECT_GE(Row(popup)->GetLayer()->getContentSize().width, 3 * CWndRewardPopup::kSlotWidth);
    // Centred in one row, 20 apart.
    const auto& children = Row(popup)->GetLayer()->getChildren();
    // Fatal on purpose, as the next lines index children 0 to 2.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_FLOAT_EQ(children[0]->getPositionY(), children[2]->getPositionY());
    EXPECT_LT(children[0]->getPositionX(), children[1]->getPositionX());
    const std::string shots = ::testing::TempDir() + "umb_reward_popup";
    std::filesystem::create_directories(shots);
    const std::string shot = shots + "/reward-popup.png";
    // Only the writing of the picture is checked; it is not compared with a reference.
    ASSERT_TRUE(m_host.screenshot(shot));

    // 3096: the accumulated reward 2 is added to what is shown (gold 300 + 50, tier points 40).
    EXPECT_EQ(Deliver(3096, {0x02, 0x00}), 0u);
    m_stage->Settle();
    ASSERT_EQ(CWndRewardPopup::GetInstance(), popup) << "the open popup is reused";
    // The tier points arrive in the second message yet stand before the potion, so the merged row
    // is ordered by kind and not by arrival. The potion count stays 3 because reward 2 has no
    // item.
    EXPECT_EQ(
        Slots(popup),
        (std::vector<Slot>{
            {CItemControl::kGold, 350}, {CItemControl::kExp, 1200}, {CItemControl::kTier, 40}, {items::kPotion, 3}}));
    // Position 0 of the amounts is gold, and it holds the merged total, 300 + 50, not just the
    // last addition.
    EXPECT_EQ(popup->GetAmount(0), 350);

    // The next 3090 clears it first.
    EXPECT_EQ(Deliver(3090, {0x07, 0x00, 0x10, 0x00, 0x00, 0x00}), 0u);
    // 10 00 00 00 is 16 experience. Gold is back at 300 instead of 350 + 300 = 650 and the tier
    // slot is gone, so nothing of the earlier rewards is carried into a new 3090.
    EXPECT_EQ(Slots(popup),
              (std::vector<Slot>{{CItemControl::kGold, 300}, {CItemControl::kExp, 16}, {items::kPotion, 3}}));
}

TEST_F(RewardPopupTest, AnyTapOffTheSlotsClosesThePopup) {
    // The title and the screen's corners far from the popup.
    for (const plat::core::Vec2& where :
         {plat::core::Vec2(640, 235), plat::core::Vec2(5, 5), plat::core::Vec2(1270, 710)}) {
        SCOPED_TRACE(where.x);
        // Each round needs its own popup, because the tap of the round before has closed the last
        // one. The third argument is the gold amount, which the single expected slot confirms.
        QuestWindows().OpenReward(0, 0, 100, 0, 0, true);
        m_stage->Settle();
        CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Slots(popup), (std::vector<Slot>{{CItemControl::kGold, 100}}));
        m_host.tap(where.x, where.y);
        m_stage->Settle();
        EXPECT_EQ(CWndRewardPopup::GetInstance(), nullptr);
    }
}

TEST_F(RewardPopupTest, ATapOnASlotClosesThePopupToo) {
    QuestWindows().OpenReward(0, 0, 100, 0, 0, true);
    m_stage->Settle();
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    CScrollControl* row = Row(popup);
    ASSERT_NE(row, nullptr);
    // Makes sure child 0 exists before it is tapped; with only gold given, it is the only slot.
    ASSERT_EQ(row->GetLayer()->getChildren().size(), 1u);
    m_stage->Tap(row->GetLayer()->getChildren()[0]);
    m_stage->Settle();
    EXPECT_EQ(CWndRewardPopup::GetInstance(), nullptr) << "the first touch closes it, on a slot too";
    EXPECT_EQ(CWndItemTooltip::GetInstance(), nullptr) << "no tooltip";
}

// A monster-collection coin among the rewards that can still raise its monster lights the collection's
// notice (7) at once; the coin of a complete monster does not.
TEST_F(RewardPopupTest, ACollectionCoinThatCanStillRaiseItsMonsterLightsTheCollectionNotice) {
    CollectionFile file;
    PropCollectionMonster monster;
    // The monster is complete at level 2, which sets the boundary for the two cases below: at
    // level 1 the coin can still raise it, at level 2 it cannot.
    monster.monsterId = 9501, monster.collectionItem = items::kGem, monster.levelCount = 2;
    file.monsters.push_back(monster);
    m_dir.write("configure/propcollection.dat", BuildCollectionFile(file));
    CPropCollection::GetInstance()->SetFileName("configure/propcollection.dat");
    ASSERT_TRUE(CPropCollection::GetInstance()->Load());
    // This changes the shared record in the item table, which is why the last line of the test
    // sets the field back to 0.
    CPropItem::GetInstance()->GetPropItem(items::kGem)->itemKind2 = 801;
    CCollectionManager* book = CCollectionManager::GetInstance();
    CGameNoticeMng* notices = CGameNoticeMng::GetInstance();
    notices->Init();
    OPEN_UIFRAME("CWndRewardPopup", 0, true, true);
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    std::vector<ITEM_INDEX> coins{{items::kGem, 1, false, 0}};
    struct Case {
        const char* what;
        int level;
        bool lit;
    };
    for (const Case& c : {Case{"a level to go", 1, true}, Case{"complete", 2, false}}) {
        SCOPED_TRACE(c.what);
        // The level has to be in the book before the fill, because SetReward decides about the
        // notice while it runs.
        ASSERT_TRUE(book->OnUpdateCollection({9501, c.level, 0}));
        // Puts the notice back to a state other than ON before each fill. Without this, the ON
        // from the first case would still be there in the second, which expects it unlit.
        notices->SetGameNoticeType(CCollectionManager::kLevelNotice, GAME_NOTICE_CHECKED);
        popup->SetReward(nullptr, &coins, 0, 0, 0, 0, 0, 0, 0, 0, true);
        // The comparison yields whether the notice is ON, and that is matched against the expected
        // flag; the states other than ON all count as unlit.
        EXPECT_EQ(notices->GetGameNoticeType(CCollectionManager::kLevelNotice) == GAME_NOTICE_ON, c.lit);
    }
    // TearDown does not cover these three, so the test drops them itself, with the managers ahead
    // of the collection table.
    CGameNoticeMng::DestroyInstance();
    CCollectionManager::DestroyInstance();
    CPropCollection::DestroyInstance();
    CPropItem::GetInstance()->GetPropItem(items::kGem)->itemKind2 = 0;
}

// Rewards come in two forms here: ids that refer to items the player holds, and item indexes that
// need no held item.
TEST_F(RewardPopupTest, HeldItemsShowTheirRewardCountAndAMissingOneHasNoSlot) {
    m_user.GetContainer()->GetInventory()->SetPackSize(8);
    CItem potion(items::kPotion);
    potion.SetItemNum(40);
    potion.SetId(77);
    ASSERT_NE(m_user.GetContainer()->GetInventory()->AddItem(&potion, 0, 0), nullptr);
    // The lookup by id that SetReward depends on is checked right after this call, so a failure
    // there is not mistaken for a popup fault.
    m_user.GetContainer()->AddAllItemId();
    ASSERT_NE(m_user.GetItem(77), nullptr);
    OPEN_UIFRAME("CWndRewardPopup", 0, true, true);
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    // The player holds 40 potions under id 77 but was rewarded 5, and the slot must show 5. No
    // item is held under id 987654.
    std::vector<ITEM_ID> ids{{77, 5}, {987654, 1}};
    std::vector<ITEM_INDEX> indexes{{items::kGem, 2, true, 0}};
    popup->SetReward(&ids, &indexes, 0, 0, 0, 0, 0, 0, 0, 0, true);
    EXPECT_EQ(Slots(popup), (std::vector<Slot>{{items::kPotion, 5}, {items::kGem, 2}}));
    // Three entries were passed, two ids and one index, and the width is reckoned from the
    // entries, although only two slots are drawn.
    EXPECT_GE(Row(popup)->GetLayer()->getContentSize().width, 3 * CWndRewardPopup::kSlotWidth)
        << "widened for the missing item too";

    // Nothing at all: an empty row.
    popup->SetReward(nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, true);
    EXPECT_TRUE(Slots(popup).empty());
    // The stored ids are emptied along with the slots, so the ids of the previous fill do not
    // linger.
    EXPECT_TRUE(popup->GetItemIds().empty());
}

// A fill shows its entries on the row's slots of the fill before: whatever those showed (more slots,
// amounts where items come, another item, a count label, a bound mark), the row then shows what a
// fresh popup's shows after the same fill, and looks as a row whose slots were all made anew (slots
// another fill put on the row are all taken off by the next fill).
TEST_F(RewardPopupTest, AFillOnTheSlotsOfTheFillBeforeLooksAsOnNewSlots) {
    m_user.GetContainer()->GetInventory()->SetPackSize(8);
    // Id 77 is a stack of 40 potions in place 0, and id 78 a single sword in place 1; the place is
    // the id minus 77.
    for (unsigned id : {77u, 78u}) {
        CItem item(id == 77 ? items::kPotion : items::kSword);
        item.SetItemNum(id == 77 ? 40 : 1);
        item.SetId(id);
        ASSERT_NE(m_user.GetContainer()->GetInventory()->AddItem(&item, static_cast<int>(id - 77), 0), nullptr);
    }
    m_user.GetContainer()->AddAllItemId();
    // One set of SetReward arguments, kept as data so that the same fill can be applied to several
    // popups.
    struct Fill {
        std::vector<ITEM_ID> ids;
        std::vector<ITEM_INDEX> indexes;
        int gold, exp;
    };
    // The widest fill, with six slots: gold, experience, potion, sword, gem and ring. Every fill
    // below therefore needs fewer slots than are already there, and its leading entries land where
    // gold and experience stood.
    const Fill first{{{77, 5}, {78, 1}}, {{items::kGem, 2, true, 0}, {items::kRing, 1, false, 0}}, 100, 30};
    const Fill fills[] = {
        {{{78, 1}}, {{items::kPotion, 12, false, 0}}, 0, 0}, // fewer slots, another item on each
        {{{77, 2}}, {{items::kGem, 1, false, 0}, {items::kRing, 3, true, 0}, {items::kSword, 1, false, 0}}, 0, 7},
        {{}, {}, 0, 0}, // an empty row
    };
    // The row as drawn: its visible nodes, in order.
    const auto look = [&](CWndRewardPopup* popup) {
        // Builds a text picture of the row from the inspector's tree, leaving out hidden nodes
        // with all their descendants. Slots kept but hidden for later use therefore do not count
        // as a difference.
        std::string shown, line;
        std::istringstream tree(m_host.inspector().treeText(Row(popup)->GetLayer()));
        size_t hiddenDepth = std::string::npos;
        while (std::getline(tree, line)) {
            const size_t depth = line.find_first_not_of(' ');
            // Indentation gives the depth. After a hidden node at indent 4, lines at 6 or 8 are
            // skipped as its children, while the next line at 4 or less ends the hidden part and
            // is judged on its own.
            if (hiddenDepth != std::string::npos && depth > hiddenDepth) continue;
            hiddenDepth = line.find(" hidden") != std::string::npos ? depth : std::string::npos;
            if (hiddenDepth == std::string::npos) shown += line + "\n";
        }
        return shown;
    };
    const auto fill = [](CWndRewardPopup* popup, const Fill& f) {
        // SetReward gets pointers to these copies, so the constant fills are the same for each
        // popup.
        std::vector<ITEM_ID> ids = f.ids;
        std::vector<ITEM_INDEX> indexes = f.indexes;
        popup->SetReward(&ids, &indexes, f.gold, f.exp, 0, 0, 0, 0, 0, 0, true);
    };
    const auto open = [] {
        OPEN_UIFRAME("CWndRewardPopup", 0, true, true);
        return CWndRewardPopup::GetInstance();
    };
    // Three popups take the same fill: a fresh one gives the expected slots, one with remade slots
    // gives the expected look, and the last one, which reuses its slots, must match both.
    for (const Fill& f : fills) {
        SCOPED_TRACE(f.ids.size() + f.indexes.size());
        CWndRewardPopup* fresh = open();
        ASSERT_NE(fresh, nullptr);
        fill(fresh, f);
        const std::vector<Slot> slots = Slots(fresh);
        // Deleting the frame makes the next open start from a new popup; otherwise the one with
        // used slots would come back.
        CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");

        // Slots of another fill after those of the first: the next fill makes all of its slots anew.
        CWndRewardPopup* remade = open();
        ASSERT_NE(remade, nullptr);
        fill(remade, first);
        std::vector<CItem*> more{m_user.GetItem(77)};
        // Adds slots outside SetReward, which forces the following fill to take the whole row
        // down. This is the only step that differs from the last popup, so any difference in look
        // comes from reusing slots.
        remade->Make(more);
        fill(remade, f);
        EXPECT_EQ(Slots(remade), slots);
        const std::string expected = look(remade);
        CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");

        CWndRewardPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        // The case under test: no Make in between, so the second fill works on the slots left by
        // the first.
        fill(popup, first);
        fill(popup, f);
        EXPECT_EQ(Slots(popup), slots);
        EXPECT_EQ(look(popup), expected);
        CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
    }
}

TEST_F(RewardPopupTest, ATierPromotionShowsTheRewardsOfEveryStepPassed) {
    TierFile file;
    // Items and counts are matched by position, so both lists must have the same length.
    auto tier = [](int group, int level, unsigned gold, std::vector<int> items, std::vector<int> counts) {
        PropTier t;
        t.race = 0, t.group = group, t.level = level, t.gold = gold;
        t.rewardItems = std::move(items), t.rewardCounts = std::move(counts);
        return t;
    };
    // The start tier is left out and the target is included. From 1/3 to 2/1 the gold 100 and the
    // potion of 1/3 do not appear, but the two gems of 1/4 and the gold 50 and ring of 2/1 do.
    // From 2/2 to 2/2 nothing is passed, so its gold 10 is not shown.
    file.tiers = {tier(1, 3, 100, {items::kPotion}, {1}), tier(1, 4, 0, {items::kGem}, {2}),
                  tier(2, 1, 50, {items::kRing}, {1}), tier(2, 2, 10, {}, {})};
    m_dir.write("configure/proptier.dat", BuildTierFile(file));
    CPropTier::GetInstance()->SetFileName("configure/proptier.dat");
    ASSERT_TRUE(CPropTier::GetInstance()->Load());
    struct Case {
        int fromGroup, fromLevel, group, level;
        std::vector<Slot> slots;
    } cases[] = {
        {1, 3, 2, 1, {{items::kGem, 2}, {CItemControl::kGold, 50}, {items::kRing, 1}}},
        {1, 3, 1, 4, {{items::kGem, 2}}},
        {2, 2, 2, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        OPEN_UIFRAME("CWndRewardPopup", 0, true, true);
        CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
        ASSERT_NE(popup, nullptr);
        popup->SetRewardTier(c.fromGroup, c.fromLevel, c.group, c.level, 0);
        // Rewards are listed step by step, so the gems of 1/4 come before the gold of 2/1, unlike
        // the daily rewards, where amounts lead.
        EXPECT_EQ(Slots(popup), c.slots);
        EXPECT_EQ(LabelControlText(popup, CWndRewardPopup::kTitle), "계급 달성 보상");
        CRootLayer::GetInstance()->DeleteFrame("CWndRewardPopup");
    }
}

// The list starts with the lowest tier of the player's race and includes it, whereas a promotion
// leaves out the tier it starts from.
TEST_F(RewardPopupTest, TheTierCelebrationsPopupListsThePlayersRewardsUpToTheTierNow) {
    TierFile file;
    PropTier first, second, other;
    first.race = second.race = 1, other.race = 2;
    first.group = second.group = other.group = 1;
    first.level = 1, second.level = 2, other.level = 1;
    first.gold = 70, other.gold = 90;
    second.rewardItems = {items::kGem}, second.rewardCounts = {3};
    // The tier of race 2 sits between the two of race 1 and has the same group and level as the
    // first. Its gold 90 must not appear, nor raise the 70 to 160.
    file.tiers = {first, other, second};
    m_dir.write("configure/proptier.dat", BuildTierFile(file));
    CPropTier::GetInstance()->SetFileName("configure/proptier.dat");
    ASSERT_TRUE(CPropTier::GetInstance()->Load());
    m_user.SetRace(1);
    // Race and tier must be set before the popup is opened, since it takes both from the player:
    // group 1, level 2 covers the gold of level 1 and the gems of level 2.
    m_user.SetTierLevel(1, 2);
    CUILayer::TierRewardPopup(nullptr);
    CWndRewardPopup* popup = CWndRewardPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Slots(popup), (std::vector<Slot>{{CItemControl::kGold, 70}, {items::kGem, 3}}));
}

} // namespace

namespace {

TEST_F(RewardPopupTest, ClaimAnswersOfDailyMissionsAndAchievementsShowTheirRewardsOrTheReason) {
    DailyMissionSpec mission;
    mission.id = 5, mission.goal = 2, mission.gold = 500, mission.name = "Gather";
    DailyMissionSpec itemMission;
    // Mission 6 has experience and an item but no gold, so any gold shown after its claim must
    // come from the claim before it.
    itemMission.id = 6, itemMission.goal = 1, itemMission.exp = 40, itemMission.rewardItem = items::kGem,
    itemMission.rewardCount = 2;
    m_dir.write("configure/propdailymission.dat", BuildDailyMissionFile(8, {mission, itemMission}));
    CPropDailyMission::GetInstance()->SetFileName("configure/propdailymission.dat");
    ASSERT_TRUE(CPropDailyMission::GetInstance()->Load());
    AchievementFile achievements;
    PropAchievement first;
    first.id = 1, first.inUse = 1, first.goal = 1, first.gold = 70, first.item1 = items::kPotion, first.count1 = 2,
    first.points = 15;
    achievements.achievements = {first};
    m_dir.write("configure/propachievement.dat", BuildAchievementFile(achievements));
    CPropAchievement::GetInstance()->SetFileName("configure/propachievement.dat");
    ASSERT_TRUE(CPropAchievement::GetInstance()->Load());
    // The achievement state is written field by field with explicit widths, in the order Serialize
    // reads it. A field of the wrong width would shift all that follow.
    BodyReader block(Body()
                         .u16(1)
                         .u32(0)
                         .u32(10)
                         .u16(1)
                         .u16(0)
                         .u16(0)
                         .u16(0)
                         .u16(2)
                         .u16(0)
                         .u32(0)
                         .b(false)
                         .b(false)
                         .u16(1)
                         .u32(1)
                         .b(true)
                         .b(false));
    CAchievementMgr::GetInstance()->Serialize(block.ar);
    // Both calls come before the loop, because Deliver looks its handlers up by message code.
    CNetMsgDailyMission::GetInstance()->AddMessage();
    CNetMsgReward::GetInstance()->AddMessage();

    // When alert is set, only the box's text is compared and slots is ignored; when it is null,
    // only the popup's slots are compared.
    struct Case {
        const char* name;
        unsigned code;
        Bytes body;
        std::vector<Slot> slots; // the popup's, when it opens
        const char* alert;       // the box's text, when it opens
    };
    // The order matters, as the popup stays open between cases. Mission 6 adds to the 500 gold of
    // mission 5, while the achievement starts over and shows 70 gold, not 570. In an 1808 body the
    // second number is the result: 0 shows the reward, 4 gives the reason, and 9, which has no
    // text of its own, leaves just the heading line.
    const Case cases[] = {
        {"gold only", 1808, Body().i32(5).i32(0), {{CItemControl::kGold, 500}}, nullptr},
        {"an item adds",
         1808,
         Body().i32(6).i32(0),
         {{CItemControl::kGold, 500}, {CItemControl::kExp, 40}, {items::kGem, 2}},
         nullptr},
        {"no room", 1808, Body().i32(5).i32(4), {}, "일상 이벤트 보상 처리 결과.\n인벤토리에 공간이 부족합니다."},
        {"an unknown result", 1808, Body().i32(5).i32(9), {}, "일상 이벤트 보상 처리 결과.\n"},
        {"an achievement clears the popup",
         2132,
         Body().b(false).u32(5).u16(1),
         {{CItemControl::kGold, 70}, {CItemControl::kAchievementPoint, 15}, {items::kPotion, 2}},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Deliver(c.code, c.body), 0u);
        m_stage->Settle();
        if (c.alert) {
            ASSERT_NE(CWndAlert::GetInstance(), nullptr);
            EXPECT_EQ(CWndAlert::GetInstance()->GetText(), c.alert);
            // The box is removed before the next case, so that its text cannot be taken for the
            // answer to the following message.
            CWndAlert::GetInstance()->Delete();
            m_stage->Settle();
            continue;
        }
        ASSERT_NE(CWndRewardPopup::GetInstance(), nullptr);
        EXPECT_EQ(Slots(CWndRewardPopup::GetInstance()), c.slots);
    }
    // The claim has to reach the achievement manager as well as the popup, so the status of
    // achievement 1 is read after its answer, the last case, has been handled.
    EXPECT_EQ(CAchievementMgr::GetInstance()->IsStatus(1), 2);
}

} // namespace
