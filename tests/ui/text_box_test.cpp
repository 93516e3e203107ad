/*
 * Checks a text box built from a layout record: its label inside a scroll control, the placing of
 * short texts, the scrolling of long ones, number formatting and a missing font. Record makes a
 * plain record that a test may change, and AddBox builds the box from it and adds it to the
 * window. Heights follow from the fixed font metric, so the expected offsets and positions can be
 * worked out by hand. Scroll offsets are read through the node name that AddBox sets.
 */
#include <gtest/gtest.h>

#include <string>

#include "controls/ScrollBar.h"
#include "controls/TextBox.h"
#include "platform/scene/label.h"
#include "scroll_fixture.h"
#include "ui/Label.h"
#include "ui/PropWnd.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::TextHAlignment;
using plat::scene::TextVAlignment;

// Text boxes of the layouts, 120 x 60, in font 2 (size 12 on the grid metric: 6 points a character, 12
// a line, so 20 characters a line), in the half-size window.
class TextBoxTest : public ScrollFixture {
protected:
    void SetUp() override {
        ScrollFixture::SetUp();
        // The fonts have to be set up before a box is built, since the box gets no label when its
        // font is missing.
        UseDefaultFonts();
    }
    static CPropWndCtrl Record(const std::string& text) {
        CPropWndCtrl record(0, 0, 120, 60, 2001, text, "", 0);
        record.m_nKind = 20;
        record.m_nFont = 2;
        // Without a background image the box has one child fewer, which the test of the framed box
        // counts on.
        record.m_dwStyle = WSTYLE_NO_IMAGE;
        return record;
    }
    CTextBox* AddBox(CPropWndCtrl record) {
        CTextBox* box = CTextBox::create();
        EXPECT_NE(box, nullptr);
        box->InitWithProp(&record, nullptr);
        box->setPosition(Vec2(100, 100));
        // Every box gets the same name, so Offset("box") is only clear in a test that builds a
        // single box.
        box->GetScroll()->GetScrollView()->setName("box");
        window->addChild(box);
        host.frame(0);
        return box;
    }
    // Twenty characters of 6 points fill the width of 120 exactly, so the text wraps into as many
    // lines as asked: Lines(10) is 200 characters and 10 * 12 = 120 high, twice the view.
    static std::string Lines(int count) { return std::string(static_cast<size_t>(count) * 20, 'a'); }
};

TEST_F(TextBoxTest, BuiltFromItsRecord) {
    CPropWndCtrl record = Record("notice");
    record.m_rcMargin.left = 4;
    CTextBox* box = AddBox(record);
    EXPECT_EQ(box->getTag(), 2001);
    CScrollControl* scroll = box->GetScroll();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getParent(), box);
    EXPECT_EQ(scroll->GetDirection(), CScrollControl::kDirectionVertical);
    EXPECT_EQ(scroll->GetViewSize(), Size(120, 60));
    EXPECT_NE(scroll->GetScrollBar(), nullptr);
    EXPECT_EQ(scroll->GetArrowUp(), nullptr);
    CLabel* label = box->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), scroll->GetLayer());
    EXPECT_TRUE(label->IsMarkup());
    EXPECT_EQ(label->getFontSize(), 12);
    // The left margin of 4 comes off the width of 120, and the same 4 is the label's x.
    EXPECT_EQ(label->getDimensions(), Size(116, 0)) << "wrapped at the content width, growing downwards";
    EXPECT_EQ(box->GetString(), "notice");
    EXPECT_EQ(label->getPositionX(), 4);

    // A background comes from the record's image unless the style says none.
    WriteImage("interface/box_frame.png", 30, 30);
    CPropWndCtrl framed = Record("x");
    framed.m_dwStyle = 0;
    framed.m_strImage = "box_frame.png";
    CTextBox* withFrame = AddBox(framed);
    // The background is the one extra child and comes first in the child list, ahead of the scroll
    // control.
    EXPECT_EQ(withFrame->getChildren().size(), box->getChildren().size() + 1);
    EXPECT_EQ(withFrame->getChildren().front()->getPosition(), Vec2(0, 0));

    // Line spacing other than 1 is the label's leading.
    CPropWndCtrl spaced = Record("x");
    spaced.m_fLineSpacing = 1.5f;
    CTextBox* wide = AddBox(spaced);
    EXPECT_EQ(wide->GetLeading(), 1.5f);
    // The font's line of 12 times 1.5.
    EXPECT_EQ(wide->GetLineHeight(), 18);
}

TEST_F(TextBoxTest, ShortTextsStandByTheirAlignmentAndLongOnesScroll) {
    CTextBox* box = AddBox(Record("one line"));
    CLabel* label = box->GetLabel();
    EXPECT_EQ(label->getContentSize().height, 12);
    EXPECT_EQ(box->GetScroll()->GetLayerSize(), Size(120, 60)) << "the content keeps the view's height";
    // Positions count from the bottom: a line of 12 in a view of 60 leaves 48, so top is 48,
    // centre is 24 and bottom is 0.
    EXPECT_EQ(label->getPositionY(), 24) << "centred";
    EXPECT_FALSE(box->GetScroll()->IsScroll());

    struct Case {
        TextVAlignment align;
        float y;
    };
    for (const Case& c :
         {Case{TextVAlignment::TOP, 48}, Case{TextVAlignment::BOTTOM, 0}, Case{TextVAlignment::CENTER, 24}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        box->SetAlign(TextHAlignment::RIGHT, c.align);
        EXPECT_EQ(label->getPositionY(), c.y);
        EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::RIGHT);
        // Setting the vertical alignment alone has to give the same position as setting both.
        box->SetVAlign(c.align);
        EXPECT_EQ(label->getPositionY(), c.y);
    }

    // Ten lines: the content is as tall as the label, its first line at the top of the view.
    box->SetVAlign(TextVAlignment::TOP);
    box->SetString(Lines(10));
    EXPECT_EQ(label->getContentSize().height, 120);
    EXPECT_EQ(box->GetScroll()->GetLayerSize(), Size(120, 120));
    EXPECT_EQ(label->getPositionY(), 0);
    // The view height less the content height, 60 - 120 = -60, is the offset that shows the first
    // line.
    EXPECT_EQ(Offset("box"), Vec2(0, -60)) << "the top shows";
    EXPECT_TRUE(box->GetScroll()->GetScrollBar()->getBarV()->isVisible());

    // The player drags the text up to read its end.
    DragInView(box->GetScroll(), Vec2(60, 5), 0, 80, 6);
    Frames(30, 1.0f / 60);
    // The drag of 80 is longer than the 60 there are to scroll, so the text stops at its end.
    EXPECT_EQ(Offset("box"), Vec2(0, 0));

    // The same text again still fits the content and goes back to the top.
    box->GetScroll()->SetLayerSize(Size(120, 500));
    // The content was forced to a height of 500 just before. It returns to 120 only if setting an
    // equal text lays the box out again.
    box->SetString(Lines(10));
    EXPECT_EQ(box->GetScroll()->GetLayerSize(), Size(120, 120));
    EXPECT_EQ(Offset("box"), Vec2(0, -60));
}

TEST_F(TextBoxTest, ThousandsSeparatorsFromTheNextText) {
    CTextBox* box = AddBox(Record("1234567"));
    EXPECT_EQ(box->GetString(), "1234567");
    // The switch is read when a text is set and does not touch the one already shown.
    box->SetSeperate1000(true);
    EXPECT_EQ(box->GetString(), "1234567") << "only from the next text";
    box->SetString("1234567");
    EXPECT_EQ(box->GetString(), "1,234,567");
    // Digits are grouped from the right and the minus sign stays outside the groups.
    box->SetNumber(-9876543);
    EXPECT_EQ(box->GetString(), "-9,876,543");
    box->SetSeperate1000(false);
    box->SetNumber(1000);
    EXPECT_EQ(box->GetString(), "1000");
}

TEST_F(TextBoxTest, StaticBoxesDoNotScroll) {
    CTextBox* box = AddBox(Record(Lines(10)));
    // The box must start at its top, otherwise an unchanged offset after the drag would prove
    // nothing.
    ASSERT_EQ(Offset("box"), Vec2(0, -60));
    box->SetTouchEnabled(false);
    DragInView(box->GetScroll(), Vec2(60, 5), 0, 80, 6);
    Frames(30, 1.0f / 60);
    EXPECT_EQ(Offset("box"), Vec2(0, -60));
    // The same drag is repeated with touch on, which shows that the switch held the text still and
    // not the drag itself.
    box->SetTouchEnabled(true);
    DragInView(box->GetScroll(), Vec2(60, 5), 0, 80, 6);
    Frames(30, 1.0f / 60);
    EXPECT_EQ(Offset("box"), Vec2(0, 0)) << "turned on again, it scrolls";
}

TEST_F(TextBoxTest, FontMissingFromTheLanguageLeavesAnEmptyBox) {
    CPropWndCtrl record = Record("text");
    record.m_nFont = 9;
    // AddBox names the scroll view of each box it builds, so the scroll control has to exist even
    // when there is no label.
    CTextBox* box = AddBox(record);
    EXPECT_EQ(box->GetLabel(), nullptr);
    EXPECT_TRUE(Logged("text box 2001: font 9 missing"));
    // With no label these calls must change nothing; the text is not kept for later either, so
    // GetString stays empty.
    box->SetString("more");
    box->SetNumber(3);
    box->SetAlign(TextHAlignment::LEFT, TextVAlignment::TOP);
    box->SetLeading(2);
    EXPECT_EQ(box->GetString(), "");
    EXPECT_EQ(box->GetLineHeight(), 0);
}
