// The text tooltip's place: on the anchor's top-left corner, pushed back left and down only as far as
// its right and top edges pass their bounds (the UI area's for bounds of 0); the left and bottom edges
// stay where they fall. Its text in its layout's label: one line that fits shrinks the tooltip to it, a
// wider one or one with a line break wraps at the label's box width; it opens with the windows' zoom.
#include "menus/WndTooltip.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/Resolution.h"
#include "ui/Label.h"
#include "ui/window_fixture.h"

namespace {

TEST(TooltipPlace, OnTheAnchorsTopLeftCornerWithOnlyTheRightAndTopEdgesPushedBack) {
    const CResolution saved = g_uiResolution;
    g_uiResolution.SetResolution(1280, 720, true);
    const plat::core::Size tip(200, 60);
    struct Case {
        const char* what{};
        plat::core::Vec2 anchor;
        plat::core::Size anchorSize;
        int maxX{}, maxY{};
        plat::core::Vec2 at;
    };
    for (const Case& c : {
             Case{"room on both sides", {100, 100}, {50, 40}, 0, 0, {100, 140}},
             Case{"past the right bound", {1200, 100}, {50, 40}, 0, 0, {1080, 140}},
             Case{"past the top bound", {100, 650}, {50, 40}, 0, 0, {100, 660}},
             Case{"own bounds", {300, 100}, {50, 40}, 400, 150, {200, 90}},
             Case{"wider than the room: beyond the left edge", {50, 100}, {50, 40}, 150, 0, {-50, 140}},
         }) {
        SCOPED_TRACE(c.what);
        const plat::core::Vec2 at = CWndTooltip::GetToolTipPos(c.anchor, c.anchorSize, tip, c.maxX, c.maxY);
        EXPECT_FLOAT_EQ(at.x, c.at.x);
        EXPECT_FLOAT_EQ(at.y, c.at.y);
    }
    g_uiResolution = saved;
}

class TextTooltip : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The label fills the tooltip's record inside margins of 10 left and right, 6 top and bottom.
        umbtest::UiControl label;
        label.id = CWndTooltip::kText;
        label.kind = 4;
        label.image = "";
        label.left = 0, label.top = 0, label.right = 200, label.bottom = 40;
        label.alignH = 1, label.alignV = 1;
        label.margin[0] = 10, label.margin[1] = 6, label.margin[2] = 10, label.margin[3] = 6;
        umbtest::UiWindow window = Window(CWndTooltip::kFrameId, 200, 40, 0x40);
        window.controls = {label};
        WriteLayouts({window});
        m_pAnchor = plat::scene::Node::create();
        m_pAnchor->setContentSize(plat::core::Size(50, 40));
        m_pAnchor->setPosition(plat::core::Vec2(100, 100));
        ui->addChild(m_pAnchor);
    }
    CWndTooltip* OpenWith(const std::string& text) {
        if (CWndTooltip* open = CWndTooltip::GetInstance()) open->Delete();
        return CWndTooltip::OpenWindow(++m_nPopup, text, ui, m_pAnchor, false, plat::core::Vec2(0, 0), 0, 0);
    }
    plat::scene::Node* m_pAnchor = nullptr;
    unsigned m_nPopup = 0x10000;
};

TEST_F(TextTooltip, AOneLineTextThatFitsShrinksTheTooltipAndAWiderOrBrokenOneWrapsAtTheBoxWidth) {
    const struct {
        const char* what;
        std::string text;
        bool wraps;
    } cases[] = {
        {"fits", "tip", false}, {"wider than the room", std::string(60, 'W'), true}, {"a line break", "a\nb", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWndTooltip* tooltip = OpenWith(c.text);
        ASSERT_NE(tooltip, nullptr);
        EXPECT_EQ(tooltip->GetText(), c.text);
        EXPECT_EQ(tooltip->GetWrapWidth(), 180) << "the label's box inside its margins";
        CLabel* label = tooltip->GetLabel();
        ASSERT_NE(label, nullptr);
        const plat::core::Size text = label->getContentSize();
        EXPECT_EQ(label->getDimensions().width, c.wraps ? 180.0f : 0.0f);
        if (!c.wraps) { EXPECT_LT(text.width, 180.0f); }
        EXPECT_FLOAT_EQ(tooltip->getContentSize().width, text.width + 20);
        EXPECT_FLOAT_EQ(tooltip->getContentSize().height, text.height + 12);
        EXPECT_EQ(label->getAnchorPoint(), plat::core::Vec2(0, 0));
        EXPECT_EQ(label->getPosition(), plat::core::Vec2(10, 6)) << "the text inside the margins";
        EXPECT_EQ(label->getParent()->getPosition(), plat::core::Vec2(0, 0));
        EXPECT_EQ(tooltip->getLocalZOrder(), 1000);
        EXPECT_GT(tooltip->getNumberOfRunningActions(), 0u) << "it opens with the zoom";
        EXPECT_EQ(tooltip->GetFrameTouchBtn(), nullptr) << "no full-area touch catcher";
    }
    // Its place: its lower-left corner on the anchor's top-left corner.
    host.frames(10, 1.0f / 30);
    EXPECT_EQ(CWndTooltip::GetInstance()->getPosition(), plat::core::Vec2(100, 140));
    CWndTooltip::GetInstance()->Delete();
}

} // namespace
