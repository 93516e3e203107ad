// The field quick menu's own rows: the signal bars drawn only when the reported level changes and
// hidden where the zone blocks them, the battery clamped, the network type, the Android side's reports
// stored from another thread and drawn by the next frame, the experience from the status bar, the
// combat power's acknowledged total and the three newest PvP kill lines.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "combat/CoolTime.h"
#include "combat/Shortcut.h"
#include "controls/ProgressBar.h"
#include "controls/ScrollControl.h"
#include "data/LocalText.h"
#include "data/PropBlockWnd.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "edition/PhoneStatus.h"
#include "edition/TargetPlatform.h"
#include "hud/AttackPowerBaseMgr.h"
#include "hud/CharacterStatusBar.h"
#include "hud/SkillShortcut.h"
#include "itemwindows/ItemWindowHooks.h"
#include "menus/WndBuffDisplay.h"
#include "menus/WndConvenientMenu.h"
#include "menus/WndSubMenu.h"
#include "menus/WndTooltip.h"
#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "social/ChatManager.h"
#include "social/UIChat.h"
#include "support/HudImages.h"
#include "support/QuestTableWriter.h"
#include "support/TableWriter.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "ui/MenuEx.h"
#include "ui/RootLayer.h"
#include "ui/ui_node_fixture.h"
#include "world/Attr.h"
#include "world/HudEvents.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

// Lets a test decide which connection the menu sees: network and wifi are plain fields that can
// change between two frames, and SetWifiHandler only counts its calls. Both flags start false, so
// a menu made in SetUp first meets a platform with no connection.
struct FakePlatform : CTargetPlatform {
    bool network = false, wifi = false;
    int wifiHandlers = 0;
    bool GetNetworkState() override { return network; }
    bool GetWifiState() override { return wifi; }
    void SetWifiHandler() override { ++wifiHandlers; }
};

// The combat power that the hook set in SetUp returns for whatever user it is asked about. It is
// not a fixture member because pfnUserPower is a plain function pointer: only a lambda without
// captures converts to one. SetUp sets it back to 0 so that no total carries over from the
// previous test.
int s_power = 0;

// Puts one quick menu on the scene over an active player, with the platform and the power query
// replaced. The tests reach the menu by three routes: the phone status listener, the registered
// IQuickMenuListener and direct calls. What a report stores shows up only after Frames has run.
// The globals replaced here are saved first and put back in TearDown.
class QuickMenu : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        UseDefaultFonts();
        m_pSavedPlatform = CTargetPlatform::GetInstance();
        // The fake must be in place before the menu is created: the first test expects a handler
        // count of 1 without asking for anything itself, so the request made during SetUp has to
        // land here.
        CTargetPlatform::SetInstance(&m_platform);
        m_savedPower = CItemWindowHooks::Get().pfnUserPower;
        // SetUp does not replace this hook, but the kill line test does. Saving it here lets
        // TearDown restore it even when that test stops early.
        m_savedPvpLine = CWndConvenientMenu::GetPvpLineHook();
        CItemWindowHooks::Get().pfnUserPower = [](CUser2D*) { return s_power; };
        s_power = 0;
        m_player.SetId(0x7000);
        // The active object is a member of the fixture, so TearDown has to call ClearActiveObj
        // before the fixture, and the player with it, is destroyed.
        m_player.ApplyActiveObj();
        m_pMenu = CWndConvenientMenu::create();
        ASSERT_NE(m_pMenu, nullptr);
        scene->addChild(m_pMenu);
    }
    void TearDown() override {
        // The menu is null when an ASSERT in SetUp stopped before creating it; gtest runs TearDown
        // in that case too.
        if (m_pMenu) m_pMenu->removeFromParentAndCleanup(true);
        CWndConvenientMenu::ClearInstance();
        // The zone tests make a zone on their own stack the active one and leave it set, so it is
        // taken back here for the next test.
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CItemWindowHooks::Get().pfnUserPower = m_savedPower;
        CWndConvenientMenu::SetPvpLineHook(m_savedPvpLine);
        CTargetPlatform::SetInstance(m_pSavedPlatform);
        CPropManager::DestroyInstance();
        UiNodeTest::TearDown();
    }
    // The bars' visibility by index. Comparing the whole list at once makes a failure print the
    // full pattern instead of a single bar.
    std::vector<bool> Bars() const {
        std::vector<bool> shown;
        for (int i = 0; i < 3; ++i) shown.push_back(m_pMenu->GetSignalBar(i)->isVisible());
        return shown;
    }

    FakePlatform m_platform;
    CTargetPlatform* m_pSavedPlatform = nullptr;
    int (*m_savedPower)(CUser2D*) = nullptr;
    CWndConvenientMenu::PvpLineHook m_savedPvpLine = nullptr;
    CUser2D m_player;
    CWndConvenientMenu* m_pMenu = nullptr;
};

} // namespace

TEST_F(QuickMenu, TheSignalBarsFollowTheLevelUnlessTheZoneBlocksThem) {
    EXPECT_EQ(m_platform.wifiHandlers, 1) << "the menu asks for the Wi-Fi reports";
    struct Case {
        int level;
        std::vector<bool> bars;
    };
    // A level n lights bars 0 to n: 0 gives one bar, 1 gives two, 2 gives three. Below 0 there are
    // none, and 5 shows no more than 2 does. No two neighbouring cases have the same level, which
    // matters because an unchanged level is not drawn again.
    const Case cases[] = {{0, {true, false, false}},
                          {-1, {false, false, false}},
                          {1, {true, true, false}},
                          {2, {true, true, true}},
                          {5, {true, true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GetPhoneStatusListener()->OnWifiLevel(c.level);
        Frames(1, 0.016f);
        EXPECT_EQ(Bars(), c.bars);
    }

    // An instance of type 8 blocks HUD element 7: no bars, whatever the level, from its next change.
    umbtest::BlockSectionSpec huds;
    huds.entries = {{7, 0, {8}}};
    // The block table takes the real path, written as a file and read by the loader, so the ASSERT
    // on Load below keeps an unreadable table from passing for one that blocks nothing.
    dir.write("configure/propblockwnd.dat", umbtest::BuildBlockWndFile(huds, {}, {}));
    CPropBlockWnd::GetInstance()->SetFileName("configure/propblockwnd.dat");
    ASSERT_TRUE(CPropBlockWnd::GetInstance()->Load());
    CZone2D zone;
    zone.SetInstanceType(8);
    CWorld::GetInstance()->SetActZone(&zone);
    m_pMenu->GetSignalBar(0)->setVisible(false); // a redraw would show it again
    Frames(1, 0.016f);
    // The level is still 5. A redraw that ignored the zone would give three visible bars, and one
    // that obeyed it three hidden ones; only a frame that drew nothing leaves bar 0 hidden and the
    // other two shown.
    EXPECT_EQ(Bars(), (std::vector<bool>{false, true, true})) << "the bars are drawn only when the level changes";
    // Entering the zone draws them anew, at the same level.
    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
    Frames(1, 0.016f);
    EXPECT_EQ(Bars(), (std::vector<bool>{false, false, false}));
    GetPhoneStatusListener()->OnWifiLevel(1);
    Frames(1, 0.016f);
    EXPECT_EQ(Bars(), (std::vector<bool>{false, false, false})) << "whatever the level";
    // No level is reported after this point. The two bars expected below come from the level 1
    // that arrived while the zone was blocked, so a blocked report must be remembered even though
    // it is not shown.
    zone.SetInstanceType(0);
    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
    Frames(1, 0.016f);
    EXPECT_EQ(Bars(), (std::vector<bool>{true, true, false})) << "the field blocks nothing";
}

TEST_F(QuickMenu, TheBatteryIsClampedAndTheAndroidReportsAreDrawnByTheNextFrame) {
    struct Case {
        int reported;
        const char* shown;
    };
    // The three values lie inside, above and below the range of 0 to 100: 85 passes unchanged, 150
    // is cut to 100 and -5 is raised to 0.
    for (const Case& c : {Case{85, "85%"}, Case{150, "100%"}, Case{-5, "0%"}}) {
        SCOPED_TRACE(c.reported);
        // The Android side's thread reports; only the frame draws.
        std::thread android([&] { GetPhoneStatusListener()->OnBatteryLevel(c.reported); });
        // Joining before the frame guarantees that the report is stored when the frame looks for
        // it. It is also required by std::thread, whose destructor ends the program if the thread
        // is still joinable.
        android.join();
        Frames(1, 0.016f);
        EXPECT_EQ(m_pMenu->GetBatteryLabel()->getString(), c.shown);
    }
    // The SDK layer's report, on the main thread, is drawn at once.
    GetPhoneStatusListener()->OnBatteryShown(42);
    // No frame runs between the report and this check, unlike in the loop above, so the label has
    // to be written inside the call itself.
    EXPECT_EQ(m_pMenu->GetBatteryLabel()->getString(), "42%");
    // The level must be stored as well as drawn, so that the field agrees with the label after a
    // direct report. The field is read with load() because it is shared with the reporting thread.
    EXPECT_EQ(m_pMenu->m_nBatteryLevel.load(), 42);
}

TEST_F(QuickMenu, TheNetworkLabelNamesTheConnection) {
    struct Case {
        bool network, wifi;
        const char* text;
    };
    // The network flag is decisive: with network false the label is empty even though wifi is
    // true. The Wi-Fi flag only chooses between the two names once there is a network. No report
    // is sent; the frame asks the platform anew, so changing the fields is enough.
    for (const Case& c : {Case{false, true, ""}, Case{true, true, "Wi-Fi"}, Case{true, false, "3G/LTE"}}) {
        m_platform.network = c.network, m_platform.wifi = c.wifi;
        Frames(1, 0.016f);
        EXPECT_EQ(m_pMenu->GetNetworkLabel()->getString(), c.text);
    }
}

TEST_F(QuickMenu, TheStatusBarsExperienceIsShownInTheMenu) {
    ASSERT_NE(CCharacterStatusBar::GetExpDrawHook(), nullptr);
    // The hook is called by hand, so no status bar has to exist. It gets both the raw numbers and
    // the finished text: 25 of 100 becomes 25.000%, and the menu's label shows it behind "EXP".
    CCharacterStatusBar::GetExpDrawHook()(25, 100, CCharacterStatusBar::ExpText(25, 100));
    EXPECT_EQ(m_pMenu->GetExpLabel()->getString(), "EXP 25.000%");
    EXPECT_EQ(m_pMenu->GetExpBar()->getPosition(), g_hudResolution.GetLeftBottom()) << "along the HUD's bottom";
}

TEST_F(QuickMenu, ACombatPowerChangeIsShownOnceAndAShownValueForcesIt) {
    CAttackPowerBaseMgr* power = m_pMenu->GetAttackPower();
    ASSERT_NE(power, nullptr);
    s_power = 1200;
    m_pMenu->SetTotalAttackPower(false, 0);
    EXPECT_EQ(m_pMenu->GetStoredAttackPower(), 1200);
    // The count is kept instead of a fixed number, so the next check can demand "no more than
    // before" without depending on how many flashes one change produces.
    const auto flashes = power->GetFlashes().size();
    EXPECT_GT(flashes, 0u) << "the display flashes the new total";
    m_pMenu->SetTotalAttackPower(false, 0);
    EXPECT_EQ(power->GetFlashes().size(), flashes) << "an unchanged total does nothing";

    // 1300 differs from the stored 1200, so neither of the next two calls can be skipped as
    // unchanged. The stored total must nevertheless stay at 1200 through both, first with the
    // quiet flag set and then without it.
    s_power = 1300;
    m_pMenu->SetTotalAttackPower(true, 0);
    EXPECT_EQ(m_pMenu->GetStoredAttackPower(), 1200) << "a quiet one acknowledges nothing";
    m_pMenu->SetTotalAttackPower(false, 0);
    EXPECT_EQ(m_pMenu->GetStoredAttackPower(), 1200) << "the menu does not take the total: the notice it opens does";
}

TEST_F(QuickMenu, AFourthKillLineRemovesTheOldest) {
    // The replacement hook builds a bare node, adds it to the container itself and returns it. The
    // killer's name becomes the node's name, which tells the lines apart later, and the fixed
    // height of 20 makes the row positions predictable.
    CWndConvenientMenu::SetPvpLineHook(
        [](plat::scene::Node* container, const std::string& killer, int, const std::string&, int) {
            plat::scene::Node* line = plat::scene::Node::create();
            line->setName(killer);
            line->setContentSize(plat::core::Size(200, 20));
            container->addChild(line);
            return line;
        });
    for (const char* killer : {"a", "b", "c", "d"}) m_pMenu->MakePvpResultMessage(killer, 1, "v", 2);
    std::vector<std::string> lines;
    std::vector<float> ys;
    for (plat::scene::Node* line : m_pMenu->GetPvpLines()->getChildren()) {
        lines.push_back(line->getName());
        ys.push_back(line->getPositionY());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"b", "c", "d"}));
    // The remaining lines close up from the top, oldest first, each one line height of 20 below
    // the last. If the removed line had kept its row, they would stand at -20, -40 and -60.
    EXPECT_EQ(ys, (std::vector<float>{0, -20, -40}));
}

TEST_F(QuickMenu, TheExperienceTapShowsTheExperienceOfTheLevelsGoal) {
    m_player.GetAttr()->SetExperience(1234567);
    // The goal on the right of the tooltip is read from the player's second counter, not from an
    // experience table, so both numbers are set here. Each is long enough to need two thousands
    // separators.
    m_player.GetAttr()->SetSecondCounter(5000000);
    CRootLayer* root = CRootLayer::GetInstance();
    ASSERT_NE(root, nullptr);
    // The root and its in-game layer are made for this test alone. At the end the tooltip is
    // deleted first and the root destroyed after it, so neither instance reaches the next test.
    root->CreateIngameLayer();
    m_pMenu->OnButtonClick(nullptr, CWndConvenientMenu::kExpTouchId);
    ASSERT_NE(CWndTooltip::GetInstance(), nullptr);
    EXPECT_EQ(CWndTooltip::GetInstance()->GetText(), "1,234,567 / 5,000,000");
    CWndTooltip::GetInstance()->Delete();
    CRootLayer::DestroyInstance();
}

TEST_F(QuickMenu, TheRideButtonSaysWhyItCannotRide) {
    constexpr int kMount = 860;
    std::vector<umbtest::ItemRecord> items(1);
    // The cooldown further down is set on 77, the record's itemKind2, and not on the mount's index
    // 860. The two numbers differ so that a lookup by the wrong one would find no running timer.
    items[0].prop.index = kMount, items[0].prop.groupId = kMount, items[0].prop.itemKind2 = 77;
    dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    m_pMenu->OnButtonClick(nullptr, CWndConvenientMenu::kRideId); // no skill panel: nothing at all

    CSkillShortcut* panel = CSkillShortcut::create();
    ASSERT_NE(panel, nullptr);
    // The panel is never added to the scene, so the test holds a reference of its own until the
    // release at the end.
    panel->retain();
    panel->MakeShortcut();
    *CShortcutManager::GetInstance()->GetAt(CShortcutManager::kRidingSlot) =
        CShortcut{CShortcut::SHORTCUT_SKILL_INDEX, kMount, 0, ""};
    // Reads the texts of the panel's centre balloons in child order. A balloon without a label
    // under the expected tag gives a null cast and is left out, so a missing text shows up as a
    // shorter list.
    const auto balloons = [panel] {
        std::vector<std::string> texts;
        for (plat::scene::Node* balloon : panel->GetCentreBalloons()->getChildren())
            if (const auto* label =
                    dynamic_cast<const CLabel*>(balloon->getChildByTag(CSkillShortcut::kBalloonLabelTag)))
                texts.push_back(label->getString());
        return texts;
    };
    // With a speed of 0 the tap is refused because of the player's state. The speed is then raised
    // to 200 before the timer starts, so that the cooldown is the only obstacle left for the
    // second tap.
    m_player.GetAttr()->SetCurValue(ATTR_SPEED, 0);
    m_pMenu->OnButtonClick(nullptr, CWndConvenientMenu::kRideId);
    m_player.GetAttr()->SetCurValue(ATTR_SPEED, 200);
    CCoolTime::GetInstance()->SetTimer(77, 5);
    m_pMenu->OnButtonClick(nullptr, CWndConvenientMenu::kRideId);
    // Exactly two texts in this order: one for each refused tap, and none from the tap made before
    // the panel existed.
    EXPECT_EQ(balloons(), (std::vector<std::string>{LocalText("현재 상태에서는 해당 기능을 사용 할 수 없습니다."),
                                                    LocalText("쿨 타임 중입니다")}));
    CCoolTime::DestroyInstance();
    CSkillShortcut::ClearInstance();
    panel->release();
    CShortcutManager::DestroyInstance();
}

TEST_F(QuickMenu, AZoneEntryHidesTheElementsItsBlockTableForbidsAndAFieldShowsThemAgain) {
    // The ride button is created explicitly because the list of pieces below requires every node
    // to exist before the first zone entry.
    m_pMenu->CreateRideBtn();
    // Instance type 5 blocks the status group (1), the phone row (7), the ride (12), the target button
    // (15), the hunt buttons (16) and the help call (30).
    umbtest::BlockSectionSpec huds;
    for (int element : {1, 7, 12, 15, 16, 30}) huds.entries.push_back({element, 0, {5}});
    huds.entries.push_back({9, 0, {6}}); // another kind's element
    dir.write("configure/propblockwnd.dat", umbtest::BuildBlockWndFile(huds, {}, {}));
    CPropBlockWnd::GetInstance()->SetFileName("configure/propblockwnd.dat");
    ASSERT_TRUE(CPropBlockWnd::GetInstance()->Load());
    // The help call is shown first, so that finding it hidden after the entry proves that the
    // block table hid it.
    m_pMenu->GetHelpCallButton()->setVisible(true);
    CZone2D zone;
    zone.SetInstanceType(5);
    CWorld::GetInstance()->SetActZone(&zone);

    struct Piece {
        const char* name;
        plat::scene::Node* node;
    };
    // The node pointers are taken once and used across both entries. The test therefore relies on
    // a zone entry switching the visibility of these nodes and not building new ones.
    const Piece pieces[] = {{"combat power", m_pMenu->GetAttackPower()},
                            {"buff strip", m_pMenu->GetMyBuffDisplay()},
                            {"signal bar 0", m_pMenu->GetSignalBar(0)},
                            {"network", m_pMenu->GetNetworkLabel()},
                            {"battery", m_pMenu->GetBatteryLabel()},
                            {"experience", m_pMenu->GetExpLabel()},
                            {"ride", m_pMenu->GetRideButton()},
                            {"target change", m_pMenu->GetTargetChangeButton()},
                            {"hunt", m_pMenu->GetHuntButton(CWndConvenientMenu::HUNT_OFF)}};
    auto shown = [&pieces] {
        std::vector<std::string> names;
        for (const Piece& piece : pieces)
            if (piece.node && piece.node->isVisible()) names.push_back(piece.name);
        return names;
    };
    for (const Piece& piece : pieces) ASSERT_NE(piece.node, nullptr) << piece.name;

    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
    Frames(1, 0.016f);
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_FALSE(m_pMenu->GetHelpCallButton()->isVisible()) << "element 30 hides a shown help call";

    // The same zone object is entered again with only its type changed. The table must be applied
    // at each entry, not just when the zone's id differs from the previous one.
    zone.SetInstanceType(0);
    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
    Frames(1, 0.016f);
    EXPECT_EQ(shown(), (std::vector<std::string>{"combat power", "buff strip", "signal bar 0", "network", "battery",
                                                 "experience", "ride", "target change", "hunt"}));
    EXPECT_FALSE(m_pMenu->GetHelpCallButton()->isVisible()) << "element 30 never brings the help call back";
    EXPECT_EQ(m_pMenu->GetPrevZone(), zone.GetZoneId());
}

TEST_F(QuickMenu, AZoneEntryHidesTheNamesTheChatBoxAndTheSkillPanelsButtonsItsBlockTableForbids) {
    for (const auto& [name, bytes] : umbtest::HudImages()) dir.write(name, bytes);
    constexpr int kRaceSkill = 803;
    std::vector<umbtest::ItemRecord> items(1);
    items[0].prop.index = kRaceSkill, items[0].prop.skillType = 3;
    dir.write("configure/propitem.dat", umbtest::BuildItemFile({}, items));
    CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
    ASSERT_TRUE(CPropItem::GetInstance()->Load());
    // A race skill in slot 8; slot 9 stays empty.
    *CShortcutManager::GetInstance()->GetAt(8) = CShortcut{CShortcut::SHORTCUT_SKILL_INDEX, kRaceSkill, 0, ""};
    CSkillShortcut* panel = CSkillShortcut::create();
    ASSERT_NE(panel, nullptr);
    scene->addChild(panel);
    // The slots are filled before this call, which builds the buttons from them; a race skill set
    // afterwards would have no icon in slot 8 to hide.
    panel->MakeShortcut();
    plat::scene::Layer* hud = plat::scene::Layer::create();
    scene->addChild(hud);
    CUIChat* box = CUIChat::create(hud);
    ASSERT_NE(box, nullptr);
    hud->addChild(box, -2);
    // Instance type 5 blocks the movers' names (3), the chat box (8), the race skills' buttons (18) and
    // the skill strip with the back-touch areas (19).
    umbtest::BlockSectionSpec huds;
    for (int element : {3, 8, 18, 19}) huds.entries.push_back({element, 0, {5}});
    dir.write("configure/propblockwnd.dat", umbtest::BuildBlockWndFile(huds, {}, {}));
    CPropBlockWnd::GetInstance()->SetFileName("configure/propblockwnd.dat");
    ASSERT_TRUE(CPropBlockWnd::GetInstance()->Load());
    CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    struct Piece {
        const char* name;
        plat::scene::Node* node;
    };
    const Piece pieces[] = {{"chat box", box},
                            {"race skill 8", panel->GetIconButton(8)},
                            {"frame 8", panel->GetFrameButton(8)},
                            {"frame 9", panel->GetFrameButton(9)},
                            {"skill strip", panel->GetStrip()},
                            {"panel's back touch", panel->GetBackTouchMenu()}};
    for (const Piece& piece : pieces) ASSERT_NE(piece.node, nullptr) << piece.name;
    auto shown = [&pieces] {
        std::vector<std::string> names;
        for (const Piece& piece : pieces)
            if (piece.node->isVisible()) names.push_back(piece.name);
        return names;
    };
    // Fixes the starting point for the last check: the icon of slot 9 is hidden because the slot
    // is empty, before any zone has been entered.
    ASSERT_FALSE(panel->GetIconButton(9)->isVisible()) << "an empty slot's icon";

    zone.SetInstanceType(5);
    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
    // No frame runs between the entry and this check, so these pieces must be hidden within
    // OnJoinZone itself.
    EXPECT_EQ(shown(), std::vector<std::string>{});
    EXPECT_FALSE(zone.IsNameView()) << "the movers show no names";

    zone.SetInstanceType(0);
    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
    // Lifting the block must still respect what a slot holds: slot 9 gets its frame back, but not
    // an icon.
    EXPECT_EQ(shown(), (std::vector<std::string>{"chat box", "race skill 8", "frame 8", "frame 9", "skill strip",
                                                 "panel's back touch"}));
    EXPECT_TRUE(zone.IsNameView());
    EXPECT_FALSE(panel->GetIconButton(9)->isVisible()) << "the empty slot's icon stays hidden";
    hud->removeFromParentAndCleanup(true);
    panel->removeFromParentAndCleanup(true);
    CSkillShortcut::ClearInstance();
    CShortcutManager::DestroyInstance();
    CChatManager::DestroyInstance();
}

// A zone entry shows the menu bar and its four main buttons again, whatever hid them before; only the
// block table hides them (above).
TEST_F(QuickMenu, AZoneEntryShowsTheMenuBarAndItsMainButtonsAgain) {
    CWndSubMenu* bar = CWndSubMenu::create();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    // The UI is hidden through the menu and the bar through its own call. The ASSERT that follows
    // makes sure the bar really starts hidden, as the test would otherwise pass without the entry
    // doing anything.
    m_pMenu->SetVisibleUI(false);
    bar->SetVisibleAndNoUpdateSubMenu(false);
    ASSERT_FALSE(bar->isVisible());
    CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
    EXPECT_TRUE(bar->isVisible());
    for (int id : {CWndSubMenu::ID_MAIL, CWndSubMenu::ID_SHOP, CWndSubMenu::ID_INVENTORY, CWndSubMenu::ID_MAIN_MENU}) {
        ASSERT_NE(bar->GetButton(id), nullptr) << id;
        EXPECT_TRUE(bar->GetButton(id)->isVisible()) << id;
    }
    bar->removeFromParentAndCleanup(true);
    CWndSubMenu::ClearInstance();
}

TEST_F(QuickMenu, AZoneEntryHidesTheMenuBarsButtonsItsBlockTableForbids) {
    CWndSubMenu* bar = CWndSubMenu::create();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    // Instance type 5 blocks the shop (10) and button 158 (11); type 6 the main buttons as a group (9)
    // and the shop, which element 10 would otherwise show again after the group.
    umbtest::BlockSectionSpec huds;
    huds.entries.push_back({10, 0, {5, 6}});
    huds.entries.push_back({11, 0, {5}});
    huds.entries.push_back({9, 0, {6}});
    dir.write("configure/propblockwnd.dat", umbtest::BuildBlockWndFile(huds, {}, {}));
    CPropBlockWnd::GetInstance()->SetFileName("configure/propblockwnd.dat");
    ASSERT_TRUE(CPropBlockWnd::GetInstance()->Load());
    CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    // A missing button counts as hidden. That cannot pass unnoticed, since each of the three ids
    // is expected to be visible in at least one case.
    auto shown = [bar](int id) {
        CButtonControl* button = bar->GetButton(id);
        return button && button->isVisible();
    };

    struct Case {
        int type;
        bool shop, mainMenu, inventory;
    };
    // Type 5 is listed for the shop but not for the group, so only the shop goes. Type 6 is listed
    // for both, so all three go. Type 0 is in no entry and comes last, where it has to bring back
    // what type 6 hid.
    for (const Case& c : {Case{5, false, true, true}, Case{6, false, false, false}, Case{0, true, true, true}}) {
        zone.SetInstanceType(c.type);
        CRegistered<IQuickMenuListener>::Find()->OnJoinZone();
        // The buttons are looked up by number here: 201 is checked as the shop, 197 as the main
        // menu and 199 as the inventory.
        EXPECT_EQ(shown(201), c.shop) << "type " << c.type;
        EXPECT_EQ(shown(197), c.mainMenu) << "type " << c.type;
        EXPECT_EQ(shown(199), c.inventory) << "type " << c.type;
    }
    bar->removeFromParentAndCleanup(true);
    CWndSubMenu::ClearInstance();
}
