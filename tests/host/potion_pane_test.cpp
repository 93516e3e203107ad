// The potion pane and its quick-slot settings in the host, played as a player plays them: the skill
// panel's pane button opens the empty pane, its settings button the settings window in its place;
// touching the potion in the bag grid and then slot 0 puts it there (the user defaults hold it at once),
// and the pane opened again shows it; touching its icon uses it, which the server receives.
#include "road_fixture.h"

#include <filesystem>
#include <string>

#include "hud/WndRightPotionPane.h"
#include "hud/WndRightPotionSetting.h"
#include "itemuse/ItemControl.h"
#include "platform/scene/menu_item.h"
#include "platform/store/user_default.h"
#include "support/FieldPlay.h"
#include "ui/CheckControl.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"

namespace {

using Key = CUserAddInfo::QuickKey;

std::string StoreKey(Key key, int slot) {
    return CUserAddInfo::QuickSlotKey(key, CUser2D::GetActiveUser()->GetUserId(), slot);
}

// The character's stored slots gone, as for a new character on this device.
void ForgetSlots() {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    for (int slot = 0; slot < CUserAddInfo::kQuickSlots; ++slot)
        for (Key key : {Key::Index, Key::Kind2, Key::Auto}) store->deleteValueForKey(StoreKey(key, slot).c_str());
}

// A tap on the node as a finger gives it, and a few frames for what follows; false without the node.
bool Tap(plat::host::Host& host, const plat::scene::Node* node) {
    if (!node) return false;
    umbhost::TapNode(host, node);
    roadtest::Frames(host, 3);
    return true;
}

} // namespace

TEST(PotionPane, APotionPutInASlotShowsOnThePaneAndATouchThereUsesIt) {
    // Hit points short of full: a potion is drunk only then. Short by more than a potion's 100 (a use
    // before the touch must not fill them) and above the automatic use's 30 %.
    roadtest::Road road("scripts/login-road.play", [](umbtest::Scenario& s) {
        s.field.playerHp = 100;
        s.field.bag = {
            {umbtest::kSamplePotion, 3, 100}, {umbtest::kSamplePotion2, 2, 0}, {umbtest::kSamplePotion, 4, 100}};
    });
    const std::string shots = ::testing::TempDir() + "potion-pane/";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        ForgetSlots();
        if (CUserAddInfo* info = CUserAddInfo::GetInstance()) info->ClearQuickAuto();
        const bool drawn = host.enableRendering();
        ASSERT_TRUE(roadtest::PlayLines(host, "wait object \"Aria\"\nframes 20\ntap CSkillShortcut 108\n"
                                              "wait window CWndRightPotionPane\nframes 10\n"));
        CWndRightPotionPane* pane = CWndRightPotionPane::GetInstance();
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->GetIcons().empty());
        EXPECT_TRUE(umbhost::ShowsOnScreen(pane->GetNodeAt(CWndRightPotionPane::kEmptyNotice)));

        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndRightPotionPane 1043\nwait window CWndRightPotionSetting\n"
                                              "wait closed CWndRightPotionPane\nframes 20\n"));
        CWndRightPotionSetting* settings = CWndRightPotionSetting::GetInstance();
        ASSERT_NE(settings, nullptr);
        CInventoryControl* grid = settings->GetGrid();
        ASSERT_NE(grid, nullptr);
        // The two stacks of the first potion make one cell with their sum; the second potion's kind is
        // listed too.
        ASSERT_NE(grid->GetItem(0), nullptr);
        EXPECT_EQ(grid->GetItem(0)->GetIndex(), umbtest::kSamplePotion);
        EXPECT_EQ(grid->GetItem(0)->GetItemNum(), 7);
        ASSERT_NE(grid->GetItem(1), nullptr);
        EXPECT_EQ(grid->GetItem(1)->GetIndex(), umbtest::kSamplePotion2);
        EXPECT_EQ(grid->GetItem(2), nullptr);
        for (int slot = 0; slot < CWndRightPotionSetting::kSlots; ++slot) {
            EXPECT_TRUE(settings->GetSlot(slot)->IsEmpty()) << slot;
            EXPECT_FALSE(settings->GetRemove(slot)->isVisible()) << slot;
        }

        // The potion picked twice: each empty slot shows one selection mark.
        for (int pick = 0; pick < 2; ++pick) { ASSERT_TRUE(Tap(host, grid->GetItemIcon(0))); }
        EXPECT_EQ(grid->GetSelectedItem(), grid->GetItem(0));
        for (int slot = 0; slot < CWndRightPotionSetting::kSlots; ++slot) {
            int marks = 0;
            for (plat::scene::Node* child : settings->GetSlot(slot)->getChildren()) marks += child->getName() == "Ani";
            EXPECT_LE(marks, 1) << slot;
        }
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "potion_settings_selected.png")); }
        // Into slot 0: stored at once, its box shown unticked, the marks gone.
        ASSERT_TRUE(Tap(host, settings->GetSlot(0)));
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        EXPECT_EQ(store->getIntegerForKey(StoreKey(Key::Index, 0).c_str(), -1), umbtest::kSamplePotion);
        EXPECT_EQ(store->getIntegerForKey(StoreKey(Key::Kind2, 0).c_str(), -1), umbtest::kSampleHpPotionGroup);
        EXPECT_TRUE(store->hasKey(StoreKey(Key::Auto, 0).c_str()));
        EXPECT_FALSE(store->getBoolForKey(StoreKey(Key::Auto, 0).c_str(), true));
        EXPECT_FALSE(settings->GetSlot(0)->IsEmpty());
        EXPECT_TRUE(settings->GetRemove(0)->isVisible());
        EXPECT_TRUE(settings->GetCheck(0)->isVisible());
        EXPECT_FALSE(settings->GetCheck(0)->GetCheck());
        for (int slot = 0; slot < CWndRightPotionSetting::kSlots; ++slot)
            EXPECT_EQ(settings->GetSlot(slot)->getChildByName("Ani"), nullptr) << slot;
        EXPECT_EQ(grid->GetSelectedItem(), nullptr);

        // Touched again with nothing picked, the slot ticks its automatic use.
        ASSERT_TRUE(Tap(host, settings->GetSlot(0)));
        EXPECT_TRUE(settings->GetCheck(0)->GetCheck());
        EXPECT_TRUE(store->getBoolForKey(StoreKey(Key::Auto, 0).c_str(), false));

        // The same potion put into slot 4 leaves slot 0 (its keys written empty); the second potion's kind
        // has no automatic use, so slot 1 shows no box.
        ASSERT_TRUE(Tap(host, grid->GetItemIcon(0)));
        ASSERT_TRUE(Tap(host, settings->GetSlot(4)));
        ASSERT_TRUE(Tap(host, grid->GetItemIcon(1)));
        ASSERT_TRUE(Tap(host, settings->GetSlot(1)));
        EXPECT_TRUE(settings->GetSlot(0)->IsEmpty());
        EXPECT_EQ(store->getIntegerForKey(StoreKey(Key::Index, 0).c_str(), -1), 0);
        EXPECT_EQ(store->getIntegerForKey(StoreKey(Key::Kind2, 0).c_str(), -1), 0);
        EXPECT_FALSE(store->getBoolForKey(StoreKey(Key::Auto, 0).c_str(), true));
        EXPECT_EQ(store->getIntegerForKey(StoreKey(Key::Index, 4).c_str(), -1), umbtest::kSamplePotion);
        EXPECT_EQ(store->getIntegerForKey(StoreKey(Key::Index, 1).c_str(), -1), umbtest::kSamplePotion2);
        EXPECT_FALSE(settings->GetCheck(1)->isVisible());
        const auto& quick = CUserAddInfo::GetInstance()->GetQuickInfo();
        EXPECT_EQ(quick.count(0), 0u);
        ASSERT_EQ(quick.count(4), 1u);
        EXPECT_EQ(quick.at(4).m_nItemIndex, umbtest::kSamplePotion);
        EXPECT_EQ(quick.at(4).m_nSettingId, 2);
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "potion_settings_slots.png")); }
        // Slot 1 removed again: written empty and gone from the slots.
        ASSERT_TRUE(Tap(host, settings->GetRemove(1)));
        EXPECT_EQ(store->getIntegerForKey(StoreKey(Key::Index, 1).c_str(), -1), 0);
        EXPECT_EQ(CUserAddInfo::GetInstance()->GetQuickInfo().count(1), 0u);
        EXPECT_FALSE(settings->GetRemove(1)->isVisible());

        // Closed, the pane opened again shows the potion with its count.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndRightPotionSetting 1\nwait closed CWndRightPotionSetting\n"
                                              "tap CSkillShortcut 108\nwait window CWndRightPotionPane\nframes 10\n"));
        pane = CWndRightPotionPane::GetInstance();
        ASSERT_NE(pane, nullptr);
        ASSERT_EQ(pane->GetIcons().size(), 1u);
        CItemControl* icon = pane->GetIcons()[0];
        EXPECT_EQ(icon->GetItem()->GetIndex(), umbtest::kSamplePotion);
        EXPECT_FALSE(pane->GetNodeAt(CWndRightPotionPane::kEmptyNotice)->isVisible());
        EXPECT_FLOAT_EQ(icon->getPositionX(), CWndRightPotionPane::kIconLeft);
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "potion_pane.png")); }
        // A use the server had before the touch is not the pane's: the touch sends one more.
        const size_t used = road.servers->GamePackets(585).size();
        ASSERT_TRUE(Tap(host, icon));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(585).size() > used; }));
        EXPECT_EQ(umbtest::FieldPlay::Describe(585, road.servers->GamePackets(585).back().body), "use item 0x9001");
        ForgetSlots();
    });
    ASSERT_TRUE(road.Walk());
}
