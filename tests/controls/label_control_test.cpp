/*
 * Builds label controls from layout records and checks the text, geometry, colours and badge they
 * end up with. Each test loads its records with UseRecords and then calls Build, which looks a
 * record up by id, so the tables must be filled first. Drawn text comes from the host's draw list,
 * which is current only after a frame has run. Records measure downwards from the window's top
 * while nodes stand on its bottom edge, hence the flipped heights in the expected positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls_fixture.h"
#include "platform/scene/sprite.h"
#include "ui/Badge.h"
#include "ui/Label.h"

using plat::core::Color3B;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;

class LabelControlTest : public ControlsTest {
protected:
    // The rectangle is 200 wide (220 - 20) and 40 high (70 - 30); in the 300-high window its node
    // stands at y = 300 - 30 - 40 = 230. Tests that check geometry rely on these numbers.
    static umbtest::UiControl Control(int16_t id, uint32_t style = 0) {
        umbtest::UiControl c;
        c.id = id;
        c.kind = 4;
        c.text = "text";
        c.image = "";
        c.style = style;
        c.left = 20, c.top = 30, c.right = 220, c.bottom = 70;
        return c;
    }
    // The control of that record, built in the window.
    CLabelControl* Build(int id) {
        CLabelControl* control = CLabelControl::create();
        EXPECT_NE(control, nullptr);
        window->addChild(control);
        control->InitWithProp(Record(id), window);
        return control;
    }
    // Runs a frame of zero time to refresh the draw list, then joins the pieces, since a label may
    // draw its text in more than one command.
    std::string ShownText(const CLabelControl* control) {
        host.frame(0);
        std::string text;
        for (const DrawnText& d : DrawnBy(control->GetLabel())) text += d.text;
        return text;
    }
};

TEST_F(LabelControlTest, SeparatorAndPercentBitsShapeTextsAndNumbers) {
    // Style bit 0x4 groups in threes and bit 0x8 appends a percent sign; record 4 carries both,
    // and there the sign follows the grouped digits.
    UseRecords({Control(1, 0), Control(2, 0x4), Control(3, 0x8), Control(4, 0x4 | 0x8)});
    struct Case {
        int id;
        int number;
        const char* shown;
    };
    // Groups are counted from the right: 1234567 becomes 1,234,567, while 999 is too short for a
    // comma.
    const Case numbers[] = {{1, -5, "-5"},  {2, 1234567, "1,234,567"}, {2, -1234, "-1,234"}, {2, 999, "999"},
                            {3, 50, "50%"}, {4, 1234567, "1,234,567%"}};
    for (const Case& c : numbers) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + c.shown);
        CLabelControl* control = Build(c.id);
        control->SetNumber(c.number);
        EXPECT_EQ(ShownText(control), c.shown);
        control->removeFromParent();
    }
    struct Text {
        int id;
        const char* text;
        const char* shown;
    };
    // Grouping counts characters, not digits: the seven letters of "abcdefg" split as 1 + 3 + 3.
    // The percent sign is likewise added to a text that is no number.
    const Text texts[] = {{1, "12345", "12345"},  {2, "12345", "12,345"}, {2, "abcdefg", "a,bcd,efg"},
                          {2, "-1234", "-1,234"}, {4, "12", "12%"},       {3, "x", "x%"}};
    for (const Text& c : texts) {
        SCOPED_TRACE(std::to_string(c.id) + ": " + c.shown);
        CLabelControl* control = Build(c.id);
        control->SetString(c.text);
        // GetString returns the text with separators and percent sign already in it, not the text
        // passed in.
        EXPECT_EQ(control->GetString(), c.shown);
        control->removeFromParent();
    }
}

TEST_F(LabelControlTest, OnlyAPlainLabelSkipsAnUnchangedNumber) {
    UseRecords({Control(1, 0), Control(3, 0x8)});
    CLabelControl* plain = Build(1);
    plain->SetNumber(7);
    // This write goes past the control, so an "x" still there after the next SetNumber proves that
    // the control wrote nothing.
    plain->GetLabel()->setString("x");
    plain->SetNumber(7);
    EXPECT_EQ(plain->GetString(), "x");
    plain->SetNumber(8);
    EXPECT_EQ(plain->GetString(), "8");

    CLabelControl* percent = Build(3);
    percent->SetNumber(7);
    percent->GetLabel()->setString("x");
    // With the percent bit the same number is written again, replacing the "x" with "7%".
    percent->SetNumber(7);
    EXPECT_EQ(percent->GetString(), "7%");
}

TEST_F(LabelControlTest, BuiltFromItsRecord) {
    WriteImage("interface/panel.png", 50, 20);
    umbtest::UiControl record = Control(301);
    record.text = "Hello";
    record.font = 2;
    // The low three bytes 00 FF 00 come out as Color3B(0, 255, 0).
    record.textColour = 0xFF00FF00;
    record.alignH = 2;
    // The left margin narrows the text area to 200 - 5 = 195 and the top margin lowers it to 40 -
    // 4 = 36. Standing at y = 0, the label leaves its 4 points free at the top.
    record.margin[0] = 5, record.margin[1] = 4;
    record.image = "panel.png";
    record.imageStyle = 0;
    record.outline = true;
    // Copied only once the record is complete, so each variant differs from it in its id and one
    // setting.
    umbtest::UiControl bare = record;
    bare.id = 302;
    bare.style = 0x40000; // no image, though the record names one
    umbtest::UiControl hidden = record;
    hidden.id = 303;
    hidden.visible = false;
    UseRecords({record, bare, hidden});

    CLabelControl* control = Build(301);
    EXPECT_EQ(control->getTag(), 301);
    EXPECT_EQ(control->getPosition(), Vec2(20, 300 - 30 - 40));
    EXPECT_EQ(control->getContentSize(), Size(200, 40));
    CLabel* label = control->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), control);
    EXPECT_TRUE(label->IsMarkup());
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "font/font2.ttf");
    EXPECT_EQ(label->getFontSize(), 12);
    EXPECT_EQ(label->getHorizontalAlignment(), plat::scene::TextHAlignment::RIGHT);
    EXPECT_EQ(label->getDimensions(), Size(195, 36)) << "the record's rectangle inside its margins";
    EXPECT_EQ(label->getPosition(), Vec2(5, 0)) << "at the left and top margins";
    EXPECT_EQ(label->getOutlineSize(), 1);
    EXPECT_EQ(control->GetColor(), Color3B(0, 255, 0));
    host.frame(0);
    const std::vector<DrawnText> drawn = DrawnBy(label);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Hello");
    EXPECT_EQ(drawn[0].color, Color3B(0, 255, 0));
    // Counts the sprites directly under the control; the label is a child too, but no sprite.
    auto backgrounds = [](const Node* node) {
        int count = 0;
        for (const Node* child : node->getChildren())
            if (dynamic_cast<const plat::scene::Sprite*>(child)) ++count;
        return count;
    };
    EXPECT_EQ(backgrounds(control), 1);
    EXPECT_EQ(backgrounds(Build(302)), 0);
    EXPECT_FALSE(Build(303)->isVisible());
}

TEST_F(LabelControlTest, LineSpacingOtherThanOneIsALeading) {
    umbtest::UiControl single = Control(1);
    umbtest::UiControl wider = Control(2);
    // The spacing is a percentage: 120 becomes a leading of 1.2, and a record that leaves it alone
    // gives 1.0.
    wider.lineSpacing = 120;
    UseRecords({single, wider});
    CLabelControl* plain = Build(1);
    CLabelControl* spaced = Build(2);
    EXPECT_FLOAT_EQ(plain->GetLeading(), 1.0f);
    EXPECT_FLOAT_EQ(spaced->GetLeading(), 1.2f);
    EXPECT_FLOAT_EQ(spaced->GetLineHeight(), plain->GetLineHeight() * 1.2f);
    // An absolute height replaces the one derived from the leading.
    spaced->SetLineHeight(40);
    EXPECT_FLOAT_EQ(spaced->GetLineHeight(), 40);
}

TEST_F(LabelControlTest, MovingTheControlKeepsTheLabelAtItsMargins) {
    umbtest::UiControl record = Control(7);
    record.margin[0] = 6, record.margin[1] = 2;
    UseRecords({record});
    CLabelControl* control = Build(7);
    // The second pass makes the same move again, so an offset that added up from call to call
    // would show.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The edges are cut, not the size: left 30.7 becomes 30 and right 131.6 becomes 131, so
        // the width is 101. Top 40.2 and bottom 60.2 become 40 and 60, a height of 20.
        control->SetLabelRect(window, Vec2(30.7f, 40.2f), Size(100.9f, 20));
        EXPECT_EQ(control->getPosition(), Vec2(30, 300 - 40 - 20));
        EXPECT_EQ(control->getContentSize(), Size(101, 20)) << "each edge cut to a whole point";
        EXPECT_EQ(control->GetLabel()->getDimensions(), Size(0, 0)) << "the text no longer wraps";
        const float labelHeight = control->GetLabel()->getContentSize().height;
        // A text lower than the 18 points under the margin counts as 18 and stands at 20 - 18 - 2
        // = 0. A taller one keeps its top at the margin and hangs below the control: 24 high would
        // give -6.
        EXPECT_EQ(control->GetLabel()->getPosition(), Vec2(6, 20 - std::max(labelHeight, 18.0f) - 2));
    }
}

// A control reads the tables' record in place and keeps a copy only of a record made elsewhere; a
// change to the control's record (moving it) never reaches the tables, whose record every later
// window is built from.
TEST_F(LabelControlTest, TheTablesRecordIsReadInPlaceAndNeverChangedThroughTheControl) {
    UseRecords({Control(7)});
    CPropWndCtrl* table = Record(7);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsTableRecord());
    CPropWndCtrl copy = *table;
    EXPECT_FALSE(copy.IsTableRecord()) << "a copy is not the tables' own";
    // Assignment is checked apart from construction, as either could carry the table mark over.
    copy = *table;
    EXPECT_FALSE(copy.IsTableRecord());

    using Rect = CTRect<tagRECTI, int>;
    const Rect read(20, 30, 220, 70);
    CLabelControl* shared = Build(7);
    EXPECT_EQ(shared->GetPropWndCtrl(), table);
    EXPECT_EQ(shared->GetPropWnd(), table);
    // Moving rewrites the record's rectangle, so the control must switch to its own copy before
    // the write.
    shared->SetLabelRect(window, Vec2(30, 40), Size(100, 20));
    EXPECT_NE(shared->GetPropWndCtrl(), table) << "the control changes a copy of its own";
    EXPECT_EQ(shared->GetPropWnd(), shared->GetPropWndCtrl());
    EXPECT_EQ(shared->GetPropWndCtrl()->m_rect, Rect(30, 40, 130, 60));
    EXPECT_EQ(table->m_rect, read) << "the tables keep what they read";
    EXPECT_EQ(Build(7)->getContentSize(), Size(200, 40)) << "a later control is built from the record as read";

    // A record of the caller's: the control's copy outlives it and ignores its later changes.
    CLabelControl* own = CLabelControl::create();
    window->addChild(own);
    {
        // The block ends the record's life before the rectangle is read again below; a control
        // that kept the pointer would read a dead object.
        CPropWndCtrl made = *table;
        own->InitWithProp(&made, window);
        made.m_rect = Rect(0, 0, 1, 1);
        EXPECT_NE(own->GetPropWndCtrl(), &made);
    }
    EXPECT_EQ(own->GetPropWndCtrl()->m_rect, read);
    // Built again from the tables' record, it drops its copy for the record itself.
    own->InitWithProp(table, window);
    EXPECT_EQ(own->GetPropWndCtrl(), table);
}

TEST_F(LabelControlTest, AControlWithoutItsFontStaysEmpty) {
    umbtest::UiControl record = Control(9);
    record.font = 40;
    UseRecords({record});
    CLabelControl* control = Build(9);
    EXPECT_EQ(control->GetLabel(), nullptr);
    EXPECT_TRUE(Logged("label control 9: the language has no font 40"));
    // Without a label each of these calls has nothing to act on and must leave the control empty;
    // the frame at the end checks that it can still be drawn.
    control->SetString("x");
    control->SetNumber(3);
    control->SetColor(Color3B(1, 2, 3));
    control->SetLeading(2);
    control->SetLabelRect(window, Vec2(), Size(10, 10));
    EXPECT_EQ(control->GetString(), "");
    EXPECT_EQ(control->GetLineHeight(), 0);
    host.frame(0);
}

TEST_F(LabelControlTest, ColoursGoToTheLabel) {
    UseRecords({Control(1)});
    CLabelControl* control = Build(1);
    control->SetColor(Color3B(10, 20, 30));
    EXPECT_EQ(control->GetLabel()->getColor(), Color3B(10, 20, 30));
    // Both spellings of the setter reach the label; the getters differ, as GetColor reads the
    // label and getColor the control's own node.
    control->setColor(Color3B(40, 50, 60));
    EXPECT_EQ(control->GetColor(), Color3B(40, 50, 60));
    EXPECT_EQ(control->getColor(), Color3B(255, 255, 255)) << "the control's own node keeps its colour";
}

TEST_F(LabelControlTest, ACountBadgeFromTheRecord) {
    WriteImage("interface/icon_badge.png", 16, 16);
    umbtest::UiControl record = Control(11);
    record.badgeBlock = true;
    record.badgeImage = "icon_badge.png";
    record.badgeMax = 99;
    record.badgeType = 1;
    // The second ratio counts down from the top, so 1.0 and 0.0 on a 200 x 40 control mean its
    // top-right corner, (200, 40).
    record.badgeRatio[0] = 1.0f, record.badgeRatio[1] = 0.0f;
    umbtest::UiControl zeroMaximum = record;
    zeroMaximum.id = 12;
    zeroMaximum.badgeType = 0;
    UseRecords({record, zeroMaximum});
    CLabelControl* control = Build(11);
    ASSERT_NE(control->GetBadge(), nullptr);
    EXPECT_EQ(control->GetBadge()->getParent(), control);
    EXPECT_EQ(control->GetBadge()->getPosition(), Vec2(200, 40)) << "at the ratio of the control's size from its top";
    // The record's badge byte makes the badge; its maximum count of 0 counts as 99.
    ASSERT_NE(Build(12)->GetBadge(), nullptr);
    EXPECT_EQ(Build(12)->GetBadge()->GetMaxCount(), 99);
}
