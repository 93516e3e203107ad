// Check boxes in a window, pressed through the host: their three states, disabling, the enlarged touch
// area and the caption-less box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/menu_item.h"
#include "ui/CheckControl.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "window_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using Log = std::vector<std::string>;

namespace {

// Notes every event as "<control id>:<checked>" (the state the handler reads from the sender).
class CWndCheckProbe : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCheckProbe)
public:
    int GetFrameId() const override { return 32321; }
    bool OnControlEventHandler(CEvent* event) override {
        auto* box = dynamic_cast<CCheckControl*>(event->GetSender());
        log.push_back(std::to_string(event->GetControlId()) + ":" + (box && box->GetCheck() ? "on" : "off"));
        return event->GetControlId() != kLeftToClicks;
    }
    // What the handler leaves reaches OnButtonClick with the touched item's tag.
    void OnButtonClick(plat::core::Ref*, int tag) override { log.push_back("click " + std::to_string(tag)); }
    static constexpr int kLeftToClicks = 77;
    Log log;
};
FRAME_INSTANCE_IMPLEMENT(CWndCheckProbe, CFrameLayer)
const CFrameLayerFinder s_checkFinder(32321, "CWndCheckProbe");

constexpr int kBox = 21;
constexpr int kBoxWithoutImage = 22;

class CheckTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/check_test.png", 180, 30); // six 30 x 30 cells
        umbtest::UiWindow window = Window(32321, 400, 300, 0);
        window.controls = {Box(kBox, "check_test.png", "자동 전투"), Box(kBoxWithoutImage, "missing.png", "")};
        WriteLayouts({window});
        probe = dynamic_cast<CWndCheckProbe*>(Open("CWndCheckProbe"));
        ASSERT_NE(probe, nullptr);
        box = dynamic_cast<CCheckControl*>(probe->GetNodeAt(kBox));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->GetToggle(), nullptr);
    }
    static umbtest::UiControl Box(int16_t id, const std::string& image, const std::string& caption) {
        umbtest::UiControl control;
        control.id = id;
        control.kind = 8;
        control.image = image;
        control.text = caption;
        control.left = 20, control.top = static_cast<int16_t>(40 + (id - kBox) * 60);
        control.right = static_cast<int16_t>(control.left + 30),
        control.bottom = static_cast<int16_t>(control.top + 30);
        return control;
    }
    unsigned State() const { return box->GetToggle()->getSelectedIndex(); }

    CWndCheckProbe* probe = nullptr;
    CCheckControl* box = nullptr;
};

} // namespace

TEST_F(CheckTest, ATapFlipsTheBoxAndTheWindowReadsTheNewState) {
    EXPECT_EQ(box->GetSoundIndex(), 140);
    ASSERT_NE(box->GetLabel(), nullptr);
    EXPECT_EQ(box->GetLabel()->getString(), "자동 전투");
    struct Step {
        unsigned state;
        bool checked;
    };
    const Step steps[] = {{1, true}, {0, false}, {1, true}};
    Log expected;
    for (const Step& s : steps) {
        PressNode(box->GetToggle());
        EXPECT_EQ(State(), s.state);
        EXPECT_EQ(box->GetCheck(), s.checked);
        expected.push_back(std::string("21:") + (s.checked ? "on" : "off"));
    }
    EXPECT_EQ(probe->log, expected);
}

// Disabled: state 2, taps ignored; enabled again it shows state 0 while still checked, until the next
// tap, which unchecks it.
TEST_F(CheckTest, ADisabledBoxIgnoresTapsAndKeepsItsState) {
    PressNode(box->GetToggle());
    box->SetEnabled(false);
    EXPECT_EQ(State(), 2u);
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_FALSE(box->GetEnabled());
    probe->log.clear();
    PressNode(box->GetToggle());
    EXPECT_EQ(probe->log, (Log{"32321:off"})) << "the tap falls through to the window";
    EXPECT_TRUE(box->GetCheck());
    EXPECT_EQ(State(), 2u);
    probe->log.clear();

    box->SetEnabled(true);
    EXPECT_EQ(State(), 0u);
    EXPECT_TRUE(box->GetCheck());
    PressNode(box->GetToggle());
    EXPECT_EQ(State(), 0u);
    EXPECT_FALSE(box->GetCheck());
    EXPECT_EQ(probe->log, (Log{"21:off"}));
}

TEST_F(CheckTest, TheEnlargedTouchAreaActsLikeTheBox) {
    box->GrowTouchRectWithFRect(1, 1, 1, 1); // a box's size more on every side
    // Just left of the box, inside the grown area.
    const Vec2 beside = centreOf(box->GetToggle()) - Vec2(25, 0);
    Press(beside);
    EXPECT_TRUE(box->GetCheck());
    EXPECT_EQ(State(), 1u);
    EXPECT_EQ(box->GetToggle()->getContentSize(), Size(30, 30)) << "the toggle keeps its size";
    box->SetEnabled(false);
    probe->log.clear();
    Press(beside);
    EXPECT_TRUE(box->GetCheck());
    EXPECT_TRUE(probe->log.empty());
}

TEST_F(CheckTest, ABoxWithoutItsImageHasNoToggleAndIgnoresSetCheck) {
    auto* bare = dynamic_cast<CCheckControl*>(probe->GetNodeAt(kBoxWithoutImage));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetToggle(), nullptr);
    bare->SetCheck(true);
    EXPECT_FALSE(bare->GetCheck());
    EXPECT_FALSE(bare->GetEnabled());
}

// A box made from its image alone reports the tag it was given, from the toggle and from its enlarged
// touch area.
TEST_F(CheckTest, ABoxMadeFromItsImageAloneReportsItsTag) {
    CCheckControl* only = CCheckControl::create();
    ASSERT_NE(only, nullptr);
    only->initOnlyBtn(probe, "check_test.png", 77);
    only->setPosition(200, 150);
    probe->addChild(only);
    EXPECT_EQ(only->GetLabel(), nullptr);
    EXPECT_EQ(only->getContentSize(), only->GetToggle()->getContentSize());
    PressNode(only->GetToggle());
    EXPECT_TRUE(only->GetCheck());
    only->GrowTouchRectWithFRect(1, 0, 0, 0);
    Press(centreOf(only->GetToggle()) - Vec2(only->getContentSize().width, 0));
    EXPECT_FALSE(only->GetCheck());
    EXPECT_EQ(probe->log, (Log{"77:on", "click 77", "77:off", "click 77"}));
}
