// The field's left pane in the host against the local servers, as a player taps it: its tab buttons
// show one content at a time, its toggles push it off the left edge and back, and its target list holds
// the enemy player, who loses his row within half a second of the server's buff of item 5032's group
// and gets it back once the buff is removed. Judged on what the screen and the inspector show.
#include "road_fixture.h"

#include <filesystem>

#include "controls/RadioControl.h"
#include "menus/PanelLeftPaneTargetList.h"
#include "menus/TabLeftPaneTargetBack.h"
#include "menus/WndLeftPane.h"
#include "platform/host/inspector.h"
#include "pvp/WndBibleHud.h"
#include "quest/QuestHUD.h"
#include "ui/Label.h"
#include "world/Buff.h"
#include "world/IdMgr.h"

namespace {

constexpr uint32_t kVex = 0x7202;
constexpr int kFramesPerCheck = 15; // half a second of 1/30 s frames

std::string Shots() {
    const std::string shots = ::testing::TempDir() + "umb_left_pane";
    std::filesystem::create_directories(shots);
    return shots;
}

CMover2D* Vex() {
    CIdMgr* ids = CIdMgr::m_pInstance;
    return ids ? dynamic_cast<CMover2D*>(ids->GetObj(kVex)) : nullptr;
}

std::vector<std::string> TargetRows() {
    return plat::host::Inspector::log("left pane targets");
}

// Which of the pane's four contents show, "-" for one the pane does not hold.
std::string Shown(CWndLeftPane* pane) {
    std::string shown;
    for (int tab = 0; tab < CWndLeftPane::kTabs; ++tab) {
        plat::scene::Node* content = pane->GetContent(tab);
        shown += !content ? '-' : content->isVisible() ? '1' : '0';
    }
    return shown;
}

// The frames it takes until `done` holds, at most `limit` (then limit + 1).
int FramesUntil(plat::host::Host& host, int limit, const std::function<bool()>& done) {
    umbhost::FramePacer pacer;
    for (int frame = 0; frame <= limit; ++frame) {
        if (done()) return frame;
        pacer.Wait(frame);
        host.frame(1.0f / 30);
    }
    return limit + 1;
}

void Tap(plat::host::Host& host, const plat::scene::Node* node) {
    roadtest::Frames(host, 3);
    umbhost::TapNode(host, node);
    roadtest::Frames(host, 2);
}

TEST(HostLeftPane, TabsShowOneContentTheTogglesMoveThePaneAndAHiddenEnemyLeavesTheTargetList) {
    roadtest::Road road("scripts/roads/leftpane.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndLeftPane* pane = CWndLeftPane::GetInstance();
        ASSERT_NE(pane, nullptr);
        CTabLeftPaneTargetBack* targets = CTabLeftPaneTargetBack::GetInstance();
        ASSERT_NE(targets, nullptr);
        ASSERT_EQ(pane->GetContent(0), CQuestHUD::GetInstance()) << "one tracker, the pane's";
        ASSERT_EQ(pane->GetContent(2), targets);
        ASSERT_NE(CTabAdmaBibleHudList::GetInstance(), nullptr);
        ASSERT_EQ(pane->GetContent(3), CTabAdmaBibleHudList::GetInstance()) << "the bible-war list, the pane's";
        EXPECT_FALSE(pane->GetContent(3)->isVisible()) << "out of sight outside the war's zone";

        // Vex, a vampire, is the one enemy: Brann is a slayer like the player and the monsters are no
        // bosses. 125 units away: "2M".
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return TargetRows().size() == 1; }));
        roadtest::Frames(host, kFramesPerCheck + 1);
        EXPECT_EQ(TargetRows(), (std::vector<std::string>{"row 0: object " + std::to_string(kVex) + " distance 2M"}));
        ASSERT_NE(pane->GetCountLabel(), nullptr);
        EXPECT_EQ(pane->GetCountLabel()->getString(), "(1)");

        // The tabs, as a player taps them: one content at a time, its button marked.
        struct Step {
            int tab;
            const char* shown;
        };
        for (const Step& step : {Step{1, "0100"}, Step{2, "0010"}, Step{0, "1000"}, Step{2, "0010"}}) {
            SCOPED_TRACE(step.tab);
            CRadioControl* button = pane->GetTabButton(step.tab);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(umbhost::ShowsOnScreen(button));
            Tap(host, button);
            EXPECT_EQ(pane->GetCurrentTab(), step.tab);
            EXPECT_EQ(Shown(pane).substr(0, 3), std::string(step.shown).substr(0, 3));
            EXPECT_EQ(pane->GetTabButton(0)->GetSelectTag(), button->getTag());
        }
        EXPECT_TRUE(umbhost::ShowsOnScreen(targets->GetRows().front()->GetControlAt(CPanelLeftPaneTargetList::kName)));
        EXPECT_TRUE(host.screenshot(Shots() + "/left_pane_targets.png"));

        // The server hides Vex (785 with the buff of item 5032): his row goes within half a second,
        // and he is no longer counted.
        road.servers->PushGame(
            {{264,
              umbtest::ZonePacketBody({{785, false, kVex, umbtest::Body().u16(5032).f32(30).i64(0x6001).u32(0)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Vex() && Vex()->GetBuff()->IsBuff(5032); }));
        EXPECT_LE(FramesUntil(host, kFramesPerCheck + 1, [] { return TargetRows().empty(); }), kFramesPerCheck + 1);
        EXPECT_EQ(TargetRows(), std::vector<std::string>{});
        EXPECT_EQ(pane->GetCountLabel()->getString(), "(0)");
        // The buff's removal (786) brings him back within half a second.
        road.servers->PushGame(
            {{264, umbtest::ZonePacketBody({{786, false, kVex, umbtest::Body().u16(5032).u64(0x6001)}})}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Vex() && !Vex()->GetBuff()->IsBuff(5032); }));
        EXPECT_LE(FramesUntil(host, kFramesPerCheck + 1, [] { return TargetRows().size() == 1; }), kFramesPerCheck + 1);
        roadtest::Frames(host, kFramesPerCheck + 1);
        EXPECT_EQ(pane->GetCountLabel()->getString(), "(1)");

        // A tap on his row selects him.
        ASSERT_EQ(targets->GetRows().size(), 1u);
        Tap(host, targets->GetRows().front());
        ASSERT_NE(CZone2D::GetSelectObj(), nullptr);
        EXPECT_EQ(CZone2D::GetSelectObj()->GetId(), kVex);

        // The quest tab again, for the picture of the tracker's page.
        Tap(host, pane->GetTabButton(0));
        EXPECT_EQ(Shown(pane).substr(0, 3), "100");
        EXPECT_TRUE(host.screenshot(Shots() + "/left_pane_quests.png"));

        // Collapse: the pane its width to the left, the toggles 60 units right in it; expand: back.
        const plat::core::Vec2 home = pane->GetHomePosition();
        const float width = pane->getContentSize().width;
        plat::scene::Node* collapse = pane->GetControlAt(CWndLeftPane::kCollapseButton);
        plat::scene::Node* expand = pane->GetControlAt(CWndLeftPane::kExpandButton);
        ASSERT_NE(collapse, nullptr);
        ASSERT_NE(expand, nullptr);
        const plat::core::Vec2 button = collapse->getPosition();
        EXPECT_FALSE(expand->isVisible());
        Tap(host, collapse);
        roadtest::Frames(host, 12);
        EXPECT_FLOAT_EQ(pane->getPositionX(), home.x - width);
        EXPECT_FLOAT_EQ(collapse->getPositionX(), button.x + CWndLeftPane::kToggleShift);
        EXPECT_FALSE(collapse->isVisible());
        ASSERT_TRUE(umbhost::ShowsOnScreen(expand)) << "the expand button stays on screen";
        Tap(host, expand);
        roadtest::Frames(host, 12);
        EXPECT_FLOAT_EQ(pane->getPositionX(), home.x);
        EXPECT_FLOAT_EQ(expand->getPositionX(), button.x);
        EXPECT_TRUE(collapse->isVisible());
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
