// The player script's steps on a window's lists, grids, sliders, labels and badges, on the user-default
// store and on the calendar, played through the host against a window laid out as the game's tables do.
#include "PlayScript.h"
#include "road_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "controls/ListControl.h"
#include "controls/PanelControl.h"
#include "controls/ScrollControl.h"
#include "controls/SlideBar.h"
#include "core/ServerClock.h"
#include "itemuse/ItemControl.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/menu_item.h"
#include "platform/spine/skeleton_animation.h"
#include "platform/store/user_default.h"
#include "support/ImageFixtures.h"
#include "support/SkeletonFixtures.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/Badge.h"
#include "ui/FrameLayer.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"
#include "ui/ScrollViewEx.h"

using umbhost::PlayScript;

namespace {

// The same id goes into GetFrameId, the finder and the layout, which is how the laid-out window
// and this class come to be one; changing it in only one place would leave SetUp without a window.
constexpr int kWindowId = 32661;
// The script steps below spell these ids out as plain digits (50 for the list, 51 for the grid and
// so on), so a new number here has to be carried into the step strings and the expected failure
// texts too.
constexpr int kList = 50, kGrid = 51, kSlider = 52, kLabel = 53, kButton = 54;

// A window with a list of six rows (three show at once), a two-page item grid of 3 x 2 slots, a slider,
// a label and a button with a badge; it notes the rows its list reports.
class CWndScriptControls : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndScriptControls)
public:
    int GetFrameId() const override { return kWindowId; }
    // Only list events whose sender is a scene node leave a trace, and the trace is the node's
    // tag, not its place in the list. Other events are answered with true as well, so the slider's
    // and the button's events pass through without touching `rows`.
    bool OnControlEventHandler(CEvent* event) override {
        if (dynamic_cast<CEventListControl*>(event))
            if (auto* row = dynamic_cast<plat::scene::Node*>(event->GetSender())) rows.push_back(row->getTag());
        return true;
    }
    // Grows with each report until a test clears it, so a test that wants the effect of one tap
    // has to empty it first.
    std::vector<int> rows;
};
FRAME_INSTANCE_IMPLEMENT(CWndScriptControls, CFrameLayer)
const CFrameLayerFinder s_finder(kWindowId, "CWndScriptControls");

// Sizes matter to the tests: the list is 120 high and SetUp gives it rows of 40, so 120 / 40 = 3
// rows fit and the other three can be reached only by scrolling. The controls don't overlap, so a
// touch meant for one cannot land on another.
umbtest::UiWindow Layout() {
    umbtest::UiWindow window;
    window.id = kWindowId;
    window.width = 700;
    window.height = 400;
    window.image = "";
    window.style = WSTYLE_NO_CLOSE | WSTYLE_NO_IMAGE;
    umbtest::UiControl list = umbtest::Control(kList, 12, 0, 0, 300, 120, "", "");
    list.style = WSTYLE_NO_IMAGE;
    umbtest::UiControl grid = umbtest::Control(kGrid, 30, 320, 0, 300, 200, "", "");
    grid.style = WSTYLE_NO_IMAGE;
    umbtest::UiControl slider = umbtest::Control(kSlider, 25, 0, 150, 200, 20, "slide_bar.png", "");
    umbtest::UiControl label = umbtest::Control(kLabel, 4, 0, 200, 200, 30, "", "zero");
    label.image = "";
    umbtest::UiControl button = umbtest::Control(kButton, 7, 0, 250, 100, 40, "butt_alert.png", "mail");
    // The badge tests need a badge under the button, and SetUp supplies the picture named here
    // under "interface/".
    button.badgeBlock = true;
    button.badgeImage = "badge.png";
    button.badgeMax = 1;   // the badge flag
    button.badgeType = 99; // its largest count
    window.controls = {list, grid, slider, label, button};
    return window;
}

// A plain picture in which each byte, alpha included, is 200. Four bytes go to a pixel, so a 20 x
// 20 knob takes 1600 bytes.
std::string Picture(int width, int height) {
    return umbtest::encodePng(std::vector<uint8_t>(static_cast<size_t>(width * height * 4), 200), width, height, true);
}

// Each test gets a freshly launched host and a newly opened window, so scroll positions, slider
// values and badge counts don't carry over from one test's window to the next.
class ScriptControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host has to be up before the stage, which is built on it and on the same directory.
        ASSERT_TRUE(host.launch(nullptr, {m_dir.path(), "", ""}));
        stage = std::make_unique<umbtest::WindowStage>(
            host, m_dir.path(), std::vector<umbtest::UiWindow>{Layout()},
            std::map<std::string, std::string>{{"interface/slide_bar.png", Picture(200, 10)},
                                               {"interface/slide_prgs.png", Picture(200, 10)},
                                               {"interface/slide_knob.png", Picture(20, 20)},
                                               {"interface/badge.png", Picture(24, 24)},
                                               {"interface/ui_item_default_slot.png", Picture(60, 60)}});
        // The window is opened by class name, and the cast turns a wrong or missing window into
        // null, so the assert stops here instead of letting later lines use a bad pointer.
        window = dynamic_cast<CWndScriptControls*>(OPEN_UIFRAME("CWndScriptControls"));
        ASSERT_NE(window, nullptr);
        list = dynamic_cast<CListControl*>(window->GetNodeAt(kList));
        ASSERT_NE(list, nullptr);
        // The list is emptied and given its scroll before any row goes in; the row test later
        // reaches the view through that scroll.
        list->ClearList();
        list->MakeScroll();
        for (int i = 0; i < 6; ++i) {
            CPanelControl* row = CPanelControl::create();
            // Tags start at 100 so that a row's place and its tag never coincide: place 1 carries
            // tag 101. A step that mixed up the two ways of naming a row would then find the wrong
            // row or none.
            row->MakePanel(list, 100 + i, plat::core::Size(300, 40), plat::core::Vec2(0, 0));
            list->Push_Back(row);
        }
        // Comes after the last row is pushed, so that the list is laid out with all six.
        list->UpdateList();
        grid = dynamic_cast<CInventoryControl*>(window->GetNodeAt(kGrid));
        ASSERT_NE(grid, nullptr);
        // Three columns, two rows and two pages make 3 x 2 x 2 = 12 slots, positions 0 to 11.
        // Position 12 is therefore the first that doesn't exist, which the slot test uses for its
        // failing step.
        grid->MakeBagItem(CScrollControl::kDirectionHorizontal, 3, 2, 2, false, false);
        // No items are put into the grid, so the icons are switched on by hand to give the slot
        // steps something visible to touch.
        for (int position = 0; position < 12; ++position)
            if (auto* icon = grid->GetItemIcon(position)) icon->setVisible(true);
        // Every touch's place, heard before any control takes it.
        auto* finger = plat::scene::EventListenerTouchOneByOne::create();
        // Returning false leaves the touch unclaimed, so it travels on to the list, grid or slider
        // as if this listener were absent; returning true would make the listener its owner.
        finger->onTouchBegan = [this](plat::scene::Touch* touch, plat::scene::Event*) {
            touches.push_back(touch->getLocation());
            return false;
        };
        // Listeners with a negative fixed priority run before those bound to scene nodes, so the
        // place is noted even when a control swallows the touch.
        plat::scene::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(finger, -1000);
    }

    // Parses into the fixture's own script, so that a test can read script.Failure() after the
    // run. A parse error is recorded as a test failure with its message, but does not stop the
    // run.
    PlayScript::State Run(const std::string& text) {
        std::string error;
        EXPECT_TRUE(script.Parse(text, error)) << error;
        return roadtest::Play(script, host);
    }

    // Members are destroyed in reverse order: the stage goes before the host it was built on, and
    // the host before the directory it was launched with. Keep this order when adding members.
    umbtest::TempDir m_dir;
    plat::host::Host host;
    std::unique_ptr<umbtest::WindowStage> stage;
    PlayScript script;
    // These three are plain views into the open window; the fixture never deletes them.
    CWndScriptControls* window = nullptr;
    CListControl* list = nullptr;
    CInventoryControl* grid = nullptr;
    // One entry for each touch that begins, in order, so back() is the latest.
    std::vector<plat::core::Vec2> touches;
};

// Whether the point of the scene lies on the node.
bool On(const plat::scene::Node* node, const plat::core::Vec2& world) {
    // Measured in the node's own space, so scrolling and parent offsets are already accounted for.
    // The edges count as inside: on a 300 x 40 node, (300, 40) lies on it and (301, 10) does not.
    const plat::core::Vec2 local = node->convertToNodeSpace(world);
    const plat::core::Size& size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

// Needs no host or window, as only the parsed fields are looked at; the class names in the steps
// need not exist.
TEST(ScriptControlsParse, StepsReadTheirControlsAndValues) {
    PlayScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("tap slot CWndBag 51 7\n"
                             "tap row CWndMail 50 3 4\n"
                             "tap row CWndMail 50 tag 4097\n"
                             "set slider CWndSound 52 37.5\n"
                             "wait label CWndShop 12 \"1,200\" 2\n"
                             "wait badge CWndMenu 9 0\n"
                             "wait default \"sound volume\" 5\n"
                             "wait default volume 5 3\n"
                             "clock 23:59:50\n"
                             "clock +90\n"
                             "end\n",
                             error))
        << error;
    const auto& s = script.Steps();
    ASSERT_EQ(s.size(), 11u);
    using V = PlayScript::Verb;
    EXPECT_EQ(s[0].verb, V::TapSlot);
    EXPECT_EQ(s[0].window, "CWndBag");
    EXPECT_EQ(s[0].id, 51);
    // `count` serves several verbs: the grid position here, the row's place or tag in row taps and
    // the expected number in badge waits.
    EXPECT_EQ(s[0].count, 7);
    EXPECT_EQ(s[1].verb, V::TapRow);
    EXPECT_FALSE(s[1].byTag);
    EXPECT_EQ(s[1].count, 3);
    // A number after the last required argument is the timeout in seconds.
    EXPECT_EQ(s[1].timeout, 4);
    // The word "tag" switches the meaning of `count` from place to tag, so 4097 is not taken for a
    // row far down the list.
    EXPECT_TRUE(s[2].byTag);
    EXPECT_EQ(s[2].count, 4097);
    EXPECT_EQ(s[3].verb, V::SetSlider);
    // 37.5 has an exact binary form, so comparing doubles for equality is sound here.
    EXPECT_EQ(s[3].value, 37.5);
    EXPECT_EQ(s[4].verb, V::WaitLabel);
    EXPECT_EQ(s[4].text, "1,200");
    EXPECT_EQ(s[4].timeout, 2);
    EXPECT_EQ(s[5].verb, V::WaitBadge);
    EXPECT_EQ(s[5].count, 0);
    EXPECT_EQ(s[6].verb, V::WaitDefault);
    EXPECT_EQ(s[6].key, "sound volume");
    EXPECT_EQ(s[6].text, "5");
    // Without a trailing number the wait gets 30 seconds.
    EXPECT_EQ(s[6].timeout, 30);
    // With two bare numbers the first is the value and the second the timeout: "volume 5 3" waits
    // up to 3 seconds for 5.
    EXPECT_EQ(s[7].text, "5");
    EXPECT_EQ(s[7].timeout, 3);
    EXPECT_EQ(s[8].verb, V::Clock);
    EXPECT_TRUE(s[8].timeOfDay);
    // A time of day is kept as seconds since midnight, here 86390, while "+90" is kept as a
    // distance; `timeOfDay` tells the two apart.
    EXPECT_EQ(s[8].value, 23 * 3600 + 59 * 60 + 50);
    EXPECT_FALSE(s[9].timeOfDay);
    EXPECT_EQ(s[9].value, 90);

    // Each line breaks one rule. Among the less obvious ones, +40000000 seconds is about 463 days
    // and so over a year, 2025036 has seven digits, 20250231 names a day February lacks, and 8:30
    // and 7:15 miss a leading zero.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"tap slot CWndBag 51\nend\n",
         "line 1: tap slot takes a window class, a grid's control id and a grid position"},
        {"tap row CWndMail 50 -1\nend\n",
         "line 1: tap row takes a window class, a list's control id and a row (or tag T)"},
        {"tap row CWndMail 50 tag\nend\n",
         "line 1: tap row takes a window class, a list's control id and a row (or tag T)"},
        {"set slider CWndSound 52\nend\n", "line 1: set slider takes a window class, a control id and a value"},
        {"set knob CWndSound 52 3\nend\n", "line 1: set slider takes a window class, a control id and a value"},
        {"wait label CWndShop 12 1200\nend\n",
         "line 1: wait label takes a window class, a control id and the quoted text"},
        {"wait badge CWndMenu 9 many\nend\n", "line 1: wait badge takes a window class, a control id and a count"},
        {"wait default volume\nend\n", "line 1: wait default takes a key and a value"},
        {"clock 24:00:00\nend\n", "line 1: clock takes a time of day HH:MM:SS or +S, seconds forward (up to a year)"},
        {"clock 8:30\nend\n", "line 1: clock takes a time of day HH:MM:SS or +S, seconds forward (up to a year)"},
        {"clock +0\nend\n", "line 1: clock takes a time of day HH:MM:SS or +S, seconds forward (up to a year)"},
        {"clock -5\nend\n", "line 1: clock takes a time of day HH:MM:SS or +S, seconds forward (up to a year)"},
        {"clock +40000000\nend\n", "line 1: clock takes a time of day HH:MM:SS or +S, seconds forward (up to a year)"},
        {"set date 2025036 07:15\nend\n", "line 1: set date takes a date YYYYMMDD (2000 to 2099) and a time HH:MM"},
        {"set date 20250231 07:15\nend\n", "line 1: set date takes a date YYYYMMDD (2000 to 2099) and a time HH:MM"},
        {"set date 20250304 7:15\nend\n", "line 1: set date takes a date YYYYMMDD (2000 to 2099) and a time HH:MM"},
    };
    // One script object takes all the bad texts in turn, and the whole message is compared, so
    // rewording an error in the parser means changing this table as well.
    for (const auto& c : bad) {
        EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// The order of the cases matters. At the start rows 100 to 102 show; reaching 105 scrolls to the
// end, where 103 to 105 show, so the row tagged 101 has to be scrolled back to.
TEST_F(ScriptControlsTest, ARowTapScrollsTheRowIntoViewAndTheListReportsIt) {
    // The first rows show at the top; row 5 (by place) and the row tagged 101 lie outside the view in turn.
    const struct {
        const char* step;
        int tag;
    } cases[] = {{"tap row CWndScriptControls 50 5", 105},
                 {"tap row CWndScriptControls 50 tag 101", 101},
                 {"tap row CWndScriptControls 50 0", 100}};
    for (const auto& c : cases) {
        // Emptied for each case, so the comparison with a one-element vector below proves that
        // exactly one row was reported, not merely that the right one was among them.
        window->rows.clear();
        // The extra frame runs the host once more after the tap before the results are read.
        ASSERT_EQ(Run(std::string(c.step) + "\nframes 1\nend\n"), PlayScript::State::Done) << script.Failure();
        ASSERT_FALSE(touches.empty());
        plat::scene::Node* row = nullptr;
        // The row is looked up by tag independently of the step, so the check doesn't lean on the
        // lookup under test.
        for (plat::scene::Node* r : list->GetListItems())
            if (r->getTag() == c.tag) row = r;
        ASSERT_NE(row, nullptr);
        // `touches` is not cleared between cases, hence the last entry.
        EXPECT_TRUE(On(row, touches.back())) << c.step;
        EXPECT_TRUE(list->GetScroll()->GetScrollView()->isNodeVisible(row)) << c.step;
        EXPECT_EQ(window->rows, std::vector<int>{c.tag}) << c.step;
    }
    // A row the list does not have: the step waits for it and gives up.
    EXPECT_EQ(Run("tap row CWndScriptControls 50 6 0.2\nend\n"), PlayScript::State::Failed);
    // Places run from 0 to 5, so 6 is the first one missing. The failure text gives the line
    // number, the step as written and then the reason.
    EXPECT_EQ(script.Failure(), "line 1: tap row CWndScriptControls 50 6 0.2: tap row timed out after 0.2 s");
}

TEST_F(ScriptControlsTest, ASlotTapTouchesTheIconOfTheGridPositionOnItsPage) {
    // With six slots to a page, 4 is on the first page, 9 is the fourth slot of the second (9 - 6
    // = 3, counted from 0) and 0 is on the first again, so the grid has to turn forward and then
    // back.
    for (int position : {4, 9, 0}) {
        touches.clear();
        ASSERT_EQ(Run("tap slot CWndScriptControls 51 " + std::to_string(position) + "\nend\n"),
                  PlayScript::State::Done)
            << script.Failure();
        // Exactly one touch means the page is not turned by a finger of its own; only the tap
        // itself reaches the dispatcher.
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_TRUE(On(grid->GetItemIcon(position), touches[0])) << position;
        EXPECT_TRUE(grid->GetScrollView()->isNodeVisible(grid->GetItemIcon(position))) << position;
    }
    EXPECT_EQ(Run("tap slot CWndScriptControls 51 12 0.2\nend\n"), PlayScript::State::Failed);
}

TEST_F(ScriptControlsTest, ASliderIsSetWhereAFingerTouchesItsTrack) {
    auto* bar = dynamic_cast<CSlideBar*>(window->GetNodeAt(kSlider));
    ASSERT_NE(bar, nullptr);
    // Both ends are included, and the values go up and down, so each step has to move the knob
    // from wherever the last one left it.
    for (int value : {37, 0, 100, 63}) {
        ASSERT_EQ(Run("set slider CWndScriptControls 52 " + std::to_string(value) + "\nend\n"), PlayScript::State::Done)
            << script.Failure();
        EXPECT_EQ(bar->GetSliderValue(), value);
    }
    // Outside the allowed range the slider stops at its end: the step says so.
    bar->GetSlider()->setMaximumAllowedValue(80);
    EXPECT_EQ(Run("set slider CWndScriptControls 52 90\nend\n"), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(), "line 1: set slider CWndScriptControls 52 90: the slider shows 80, not 90 (its range "
                                "is 0 to 80)");
}

TEST_F(ScriptControlsTest, LabelAndBadgeWaitsReadOneControlExactly) {
    // A label wait also reads a button's caption, as the step on control 54 shows, and a badge
    // that was never given a count satisfies a wait for 0.
    ASSERT_EQ(Run("wait label CWndScriptControls 53 \"zero\" 1\nwait label CWndScriptControls 54 \"mail\" 1\n"
                  "wait badge CWndScriptControls 54 0 1\nend\n"),
              PlayScript::State::Done)
        << script.Failure();
    CBadge* badge = nullptr;
    // The badge is a child of the button, not a control with an id of its own, so it is found by
    // type among the children.
    for (plat::scene::Node* child : window->GetNodeAt(kButton)->getChildren())
        if (auto* b = dynamic_cast<CBadge*>(child)) badge = b;
    ASSERT_NE(badge, nullptr);
    badge->SetCount(3);
    EXPECT_EQ(Run("wait badge CWndScriptControls 54 3 1\nend\n"), PlayScript::State::Done) << script.Failure();
    // A text that only begins the label's, and a count the badge does not show, time out with what shows.
    EXPECT_EQ(Run("wait label CWndScriptControls 53 \"ze\" 0.2\nend\n"), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(), "line 1: wait label CWndScriptControls 53 \"ze\" 0.2: wait label timed out after "
                                "0.2 s (it shows \"zero\")");
    EXPECT_EQ(Run("wait badge CWndScriptControls 54 2 0.2\nend\n"), PlayScript::State::Failed);
    EXPECT_EQ(script.Failure(), "line 1: wait badge CWndScriptControls 54 2 0.2: wait badge timed out after 0.2 s "
                                "(its badge shows 3)");
    // Going back to 0 from 3 is a separate case from the untouched badge at the top of the test.
    badge->SetCount(0);
    EXPECT_EQ(Run("wait badge CWndScriptControls 54 0 1\nend\n"), PlayScript::State::Done) << script.Failure();
}

// A sent wait takes the first packet of its code (with its body, when one is given) after the one the
// last sent wait of that code took; a second wait for the same packet waits for another.
TEST_F(ScriptControlsTest, ASentWaitTakesEachReceivedPacketOnce) {
    // Two packets under one code: one with a two-byte body and one with none.
    std::vector<std::vector<unsigned char>> received = {{0x01, 0xAB}, {}};
    // The source is shared by all scripts, not held by one, so the previous one is kept for the
    // end of the test. The lambda captures `received` by reference, which lets a packet added
    // later be seen at the next poll.
    PlayScript::SentSource before = PlayScript::SetSentSource(
        [&](unsigned short code) { return code == 2612 ? received : std::vector<std::vector<unsigned char>>{}; });
    std::string error;
    // A separate script for the parsing checks, leaving the fixture's own for the runs below.
    PlayScript parsed;
    ASSERT_TRUE(parsed.Parse(
        "wait sent 2618 \"00\"\nwait sent 2611 \"\" 2\nwait sent 530 5\nwait sent 7 \"0aFf\"\nend\n", error))
        << error;
    const auto& s = parsed.Steps();
    EXPECT_EQ(s[0].verb, PlayScript::Verb::WaitSent);
    EXPECT_EQ(s[0].id, 2618);
    EXPECT_FALSE(s[0].anyBody);
    // Built by length because a literal "\0" would convert to an empty string; the expected body
    // is one zero byte.
    EXPECT_EQ(s[0].text, std::string(1, '\0'));
    // Quotes with nothing between them ask for a packet with an empty body, which differs from
    // leaving the body out.
    EXPECT_EQ(s[1].text, "");
    EXPECT_EQ(s[1].timeout, 2);
    // A bare number after the code is the timeout, not a body, so "530 5" accepts any body for 5
    // seconds.
    EXPECT_TRUE(s[2].anyBody);
    EXPECT_EQ(s[2].timeout, 5);
    // Hex digits are read in either case, two to a byte: 0aFf becomes 0x0A, 0xFF.
    EXPECT_EQ(s[3].text, "\x0a\xff");
    // In turn: no code, a code that isn't a number, one above the 65535 an unsigned short holds,
    // half a byte, and letters that aren't hex.
    for (const char* bad : {"wait sent\nend\n", "wait sent x\nend\n", "wait sent 70000\nend\n",
                            "wait sent 2618 \"0\"\nend\n", "wait sent 2618 \"zz\"\nend\n"})
        EXPECT_FALSE(PlayScript().Parse(bad, error)) << bad;

    EXPECT_EQ(Run("wait sent 2612 \"01ab\" 1\nwait sent 2612 \"\" 1\nend\n"), PlayScript::State::Done)
        << script.Failure();
    // This wait would accept any body, so its timeout shows that what was taken is remembered from
    // the previous Run, even though the script was parsed anew.
    EXPECT_EQ(Run("wait sent 2612 0.2\nend\n"), PlayScript::State::Failed) << "both packets were taken";
    EXPECT_EQ(script.Failure(),
              "line 1: wait sent 2612 0.2: wait sent timed out after 0.2 s (2 received, 2 taken before, "
              "the last \"\")");
    // With two taken and three received, the new packet is the only one left for the next wait.
    received.push_back({0x05});
    EXPECT_EQ(Run("wait sent 2612 1\nend\n"), PlayScript::State::Done) << script.Failure();
    // Put back before `received` goes out of scope, since the lambda refers to it.
    PlayScript::SetSentSource(std::move(before));
}

TEST_F(ScriptControlsTest, ADefaultWaitComparesTheStoredTextOrNumber) {
    plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
    store->setIntegerForKey("sound volume", 5);
    store->setStringForKey("nick", "hero");
    // 5.0 matches the stored 5 because the two are equal as numbers, though not as text; "hero"
    // has to match as text.
    EXPECT_EQ(Run("wait default \"sound volume\" 5.0 1\nwait default nick hero 1\nend\n"), PlayScript::State::Done)
        << script.Failure();
    const struct {
        const char* step;
        const char* why;
    } cases[] = {{"wait default \"sound volume\" 6 0.2", "(it holds \"5\")"},
                 {"wait default nick Hero 0.2", "(it holds \"hero\")"},
                 {"wait default absent 1 0.2", "(the store has no such key)"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run(std::string(c.step) + "\nend\n"), PlayScript::State::Failed);
        EXPECT_NE(script.Failure().find(c.why), std::string::npos) << script.Failure();
    }
}

// 2025-03-04 at the time of day, seconds since 1970.
int64_t At(int hour, int minute, int second, int day = 4) {
    // tm counts years from 1900 and months from 0, so 125 and 2 mean March 2025. timegm reads the
    // fields as UTC, which keeps the results independent of the time zone of the machine running
    // the tests.
    tm fields{};
    fields.tm_year = 125, fields.tm_mon = 2, fields.tm_mday = day;
    fields.tm_hour = hour, fields.tm_min = minute, fields.tm_sec = second;
    return static_cast<int64_t>(timegm(&fields));
}

// The calendar reads wall time minus the offset minus the bias. With offset 120 a wall clock of
// 08:00 reads 07:58, so reaching 09:00 leaves the wall at 09:02. With bias -540 a wall of 20:00 on
// the 4th reads 05:00 on the 5th, so 06:00 is one hour on.
TEST_F(ScriptControlsTest, ClockStepsJumpTheCalendarAndTheSteppedClockForward) {
    const struct {
        int64_t start; // the wall clock, seconds
        double offset; // the server's clock offset
        int bias;      // the server's time zone bias, minutes
        const char* step;
        int64_t calendar; // what the game's calendar reads after, seconds
    } cases[] = {
        {At(6, 0, 0), 0, 0, "clock 08:30:00", At(8, 30, 0)},
        {At(23, 59, 50), 0, 0, "clock 08:30:00", At(8, 30, 0, 5)}, // past it today: tomorrow's
        {At(8, 30, 0), 0, 0, "clock 08:30:00", At(8, 30, 0)},      // there already: no jump
        {At(8, 0, 0), 0, 0, "clock +90", At(8, 1, 30)},
        {At(8, 0, 0), 120, 0, "clock 09:00:00", At(9, 0, 0)},      // the server's clock runs 2 min behind
        {At(20, 0, 0), 0, -540, "clock 06:00:00", At(6, 0, 0, 5)}, // nine hours ahead: 05:00 of the 5th there
        {At(6, 0, 0), 0, 0, "set date 20250306 07:15", At(7, 15, 0, 6)},
        {At(6, 0, 0), 120, -540, "set date 20250304 23:00", At(23, 0, 0)}, // the server's calendar reads it
        {At(7, 15, 0), 0, 0, "set date 20250304 07:15", At(7, 15, 0)},     // there already: no jump
    };
    // The server's clock as the client had it, whatever the cases leave.
    struct Restore {
        // A destructor runs even when an ASSERT leaves the test early, so the shared offset and
        // bias can't leak into later tests.
        ~Restore() {
            SetServerTimeOffset(0);
            SetServerTimeZoneBias(0);
        }
    } restore;
    for (const auto& c : cases) {
        // The quarter second makes the fraction visible: a jump to a time of day has to drop it,
        // "+90" has to keep it, and a calendar already within the wanted second has to stay put.
        plat::core::Clock::setWallMicros(c.start * 1000000 + 250000);
        SetServerTimeOffset(c.offset);
        SetServerTimeZoneBias(c.bias);
        const double steady = plat::core::Clock::steadySeconds();
        const int64_t wall = plat::core::Clock::wallMicros();
        std::string error;
        // Parsed and advanced directly rather than through Run: a single Advance has to finish the
        // step.
        ASSERT_TRUE(script.Parse(std::string(c.step) + "\nend\n", error)) << error;
        ASSERT_EQ(script.Advance(host), PlayScript::State::Done) << script.Failure();
        const int64_t moved = plat::core::Clock::wallMicros() - wall;
        // The stepped clock has to move by the same amount as the wall clock, or timers and the
        // calendar would drift apart after a jump. The tolerance of a microsecond covers rounding
        // in the doubles.
        EXPECT_NEAR(plat::core::Clock::steadySeconds() - steady, static_cast<double>(moved) / 1e6, 1e-6) << c.step;
        // Worked out here from the case's own offset and bias, not asked of the game, so a mistake
        // in the sign of either would show.
        const double calendar =
            static_cast<double>(plat::core::Clock::wallMicros()) / 1e6 - c.offset - static_cast<double>(c.bias) * 60;
        EXPECT_EQ(std::floor(calendar), static_cast<double>(c.calendar)) << c.step;
        // A jump to a time of day lands on its second; a jump by seconds keeps the fraction.
        if (moved > 0) { EXPECT_EQ(calendar - std::floor(calendar), c.step[6] == '+' ? 0.25 : 0) << c.step; }
    }
    // A date the calendar has passed fails the step and leaves the clock alone.
    plat::core::Clock::setWallMicros(At(8, 0, 0) * 1000000);
    SetServerTimeOffset(0);
    SetServerTimeZoneBias(0);
    std::string error;
    ASSERT_TRUE(script.Parse("set date 20250304 07:00\nend\n", error)) << error;
    EXPECT_EQ(script.Advance(host), PlayScript::State::Failed);
    EXPECT_NE(script.Failure().find("past that date"), std::string::npos) << script.Failure();
    // Compared to the microsecond: a refused step may not move the clock even slightly.
    EXPECT_EQ(plat::core::Clock::wallMicros(), At(8, 0, 0) * 1000000);
}

} // namespace

namespace {

TEST_F(ScriptControlsTest, TheDumpListsEachWindowsVisibleLabelsAndEachSkeletonsSkinAndAnimation) {
    // Has to come before the window source is registered, since this text is what the dump gives
    // without one.
    EXPECT_NE(host.inspector().dump().find("(no windows: no window source is registered)"), std::string::npos);
    umbhost::RegisterWindowSource();
    // Written into the directory the host was launched with, which is why the relative paths on
    // the next line resolve.
    umbtest::writePosedSkeleton(m_dir, "spine/figure");
    auto* figure = plat::spine::SkeletonAnimation::createWithJsonFile("spine/figure.json", "spine/figure.atlas", 1.0f);
    ASSERT_NE(figure, nullptr);
    window->addChild(figure);
    // Track 0 and the loop flag come back in the dump as "track0=idle(loop)".
    figure->setAnimation(0, "idle", true);
    window->GetNodeAt(kButton)->setVisible(false); // its caption no longer shows
    // One frame passes between the changes and the dump, so the dump describes a scene that has
    // been updated.
    host.frame(1.0f / 30);
    const std::string dump = host.inspector().dump();
    const size_t windows = dump.find("== windows\nCWndScriptControls\n");
    ASSERT_NE(windows, std::string::npos) << dump;
    // Cut off at the skeleton heading, so a caption mentioned elsewhere in the dump can neither
    // satisfy nor spoil the label checks.
    const std::string section = dump.substr(windows, dump.find("== skeletons") - windows);
    // The match stops at the opening bracket, leaving the position free to change with the layout.
    EXPECT_NE(section.find("  label \"zero\" control=53 at ("), std::string::npos) << section;
    EXPECT_EQ(section.find("\"mail\""), std::string::npos) << "a hidden button's caption is not listed";
    const std::string skeletons = dump.substr(dump.find("== skeletons"));
    EXPECT_NE(skeletons.find("skeleton=spine/figure.json track0=idle(loop)"), std::string::npos)
        << skeletons.substr(0, 300);
    EXPECT_NE(skeletons.find("skin=default"), std::string::npos);
}

} // namespace

// The sub-window's place goes into `count` and the control's id into `id`, the reverse of their
// order on a line with a grid: "CTabPetList 3 1144" gives count 3 and id 1144.
TEST(ScriptControlsParse, APanelTapNamesItsWindowPlaceAndControl) {
    PlayScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("tap panel CTabPetList 3 1144\ntap panel CTabPetListQuick 0 1144 5\nend\n", error))
        << error;
    const auto& s = script.Steps();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].verb, PlayScript::Verb::TapPanel);
    EXPECT_EQ(s[0].window, "CTabPetList");
    EXPECT_EQ(s[0].count, 3);
    EXPECT_EQ(s[0].id, 1144);
    EXPECT_EQ(s[1].timeout, 5);
    // Refused are a missing control id, a negative place and a quoted class name, all three with
    // the same message.
    for (const char* text : {"tap panel CTabPetList 3\nend\n", "tap panel CTabPetList -1 1144\nend\n",
                             "tap panel \"CTabPetList\" 0 1\nend\n"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(script.Parse(text, error));
        EXPECT_EQ(error, "line 1: tap panel takes a window class, a sub-window's place (0 first) and a control id");
    }
}
