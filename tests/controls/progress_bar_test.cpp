#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ProgressBar.h"
#include "controls_fixture.h"
#include "platform/scene/sprite.h"
#include "ui/Label.h"
#include "ui/Scale9SpriteEx.h"

using plat::core::Color3B;
using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Sprite;

// Two sheets: "stack.png", three cells of 100 x 20 one above the other with no texture-info entry
// (frame, one bar, cover); "strip.png", four cells of 100 x 30 side by side listed in the table (frame,
// two bars, cover).
class ProgressBarTest : public ControlsTest {
protected:
    enum : int16_t { kStack = 1, kStrip = 2, kStripNine = 3, kMissing = 4, kNoFont = 5 };

    void SetUp() override {
        ControlsTest::SetUp();
        WriteImage("interface/stack.png", 100, 60);
        WriteImage("interface/strip.png", 400, 30);
        UseTextureInfo({{"strip.png", 10, 10, 80, 10}});
        umbtest::UiControl stack = Gauge(kStack, "stack.png", 200, 40);
        stack.margin[0] = 10, stack.margin[2] = 10;
        umbtest::UiControl noFont = Gauge(kNoFont, "stack.png", 200, 40);
        noFont.font = 40;
        noFont.fontSize = 17;
        umbtest::UiControl nine = Gauge(kStripNine, "strip.png", 200, 30);
        nine.imageStyle = 2;
        UseRecords({stack, Gauge(kStrip, "strip.png", 200, 30), nine, Gauge(kMissing, "none.png", 200, 30), noFont});
    }

    static umbtest::UiControl Gauge(int16_t id, const std::string& image, int16_t width, int16_t height) {
        umbtest::UiControl c;
        c.id = id;
        c.kind = 24;
        c.image = image;
        c.imageStyle = 0;
        c.left = 0, c.top = 0, c.right = width, c.bottom = height;
        return c;
    }
    CProgressBar* Build(int id) {
        CProgressBar* bar = CProgressBar::create();
        EXPECT_NE(bar, nullptr);
        window->addChild(bar);
        bar->InitWithProp(Record(id), window);
        return bar;
    }
    static Sprite* Bar(CProgressBar* bar, size_t level) {
        return level < bar->GetGauges().size() ? bar->GetGauges()[level].m_pBar : nullptr;
    }
    static std::string LabelText(CProgressBar* bar) {
        return bar->GetLabel() ? bar->GetLabel()->getString() : "(none)";
    }
};

TEST_F(ProgressBarTest, AFreshGaugeShowsItsBarsWholeAndMax) {
    CProgressBar* stack = Build(kStack);
    EXPECT_EQ(stack->getTag(), kStack);
    EXPECT_EQ(stack->GetGaugeCount(), 1);
    EXPECT_EQ(stack->GetSheetDirection(), 1) << "a sheet without an entry is read as stacked";
    auto* frame = dynamic_cast<Sprite*>(stack->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTextureRect(), Rect(0, 0, 100, 20));
    EXPECT_EQ(frame->getScaleX(), 2);
    EXPECT_EQ(frame->getScaleY(), 2);
    ASSERT_NE(Bar(stack, 0), nullptr);
    EXPECT_EQ(Bar(stack, 0)->getTextureRect(), Rect(0, 20, 100, 20));
    EXPECT_EQ(Bar(stack, 0)->getPositionX(), 10) << "the bar starts at the left margin";
    EXPECT_EQ(dynamic_cast<Sprite*>(stack->GetCover())->getTextureRect(), Rect(0, 40, 100, 20));
    EXPECT_EQ(LabelText(stack), "MAX");
    EXPECT_EQ(stack->GetLabel()->getLocalZOrder(), 2);
    EXPECT_EQ(stack->GetLabel()->getPosition(), Vec2(100, 20));
    EXPECT_EQ(stack->GetLabel()->getFontSize(), 11) << "font 1's size in the language";

    CProgressBar* strip = Build(kStrip);
    EXPECT_EQ(strip->GetGaugeCount(), 2);
    EXPECT_EQ(strip->GetSheetDirection(), 0);
    EXPECT_EQ(Bar(strip, 0)->getTextureRect(), Rect(100, 0, 100, 30));
    EXPECT_EQ(Bar(strip, 1)->getTextureRect(), Rect(200, 0, 100, 30));
    EXPECT_EQ(dynamic_cast<Sprite*>(strip->GetCover())->getTextureRect(), Rect(300, 0, 100, 30));
    host.frame(0);
    EXPECT_EQ(DrawnBy(strip->GetLabel()).size(), 1u);
}

TEST_F(ProgressBarTest, OneLevelIsCutToItsPart) {
    CProgressBar* bar = Build(kStack);
    bar->SetGauge(30, 100, PROGRESS_TYPE_VALUE);
    // 30 % of the 180-point bar over the scale of 2; the cut starts under the bar's left end.
    EXPECT_EQ(Bar(bar, 0)->getTextureRect(), Rect(5, 20, 27, 20));
    EXPECT_EQ(Bar(bar, 0)->getContentSize().width * Bar(bar, 0)->getScaleX(), 54);
    EXPECT_EQ(LabelText(bar), "30 / 100");
    bar->SetGauge(-10, 100, PROGRESS_TYPE_VALUE);
    EXPECT_EQ(Bar(bar, 0)->getTextureRect().size.width, 0) << "a negative value draws an empty bar";
}

TEST_F(ProgressBarTest, TwoLevelsFillOneAfterTheOther) {
    struct Case {
        double value;
        float level0Width;
        bool level1Shown;
        float level1Width; // when shown
    };
    const Case cases[] = {
        {25, 50, false, 0}, {50, 100, false, 0}, {75, 100, true, 50}, {100, 100, true, 100}, {120, 100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CProgressBar* bar = Build(kStrip);
        bar->SetGauge(c.value, 100, PROGRESS_TYPE_VALUE, true);
        EXPECT_TRUE(Bar(bar, 0)->isVisible());
        EXPECT_EQ(Bar(bar, 0)->getTextureRect(), Rect(100, 0, c.level0Width, 30));
        EXPECT_EQ(Bar(bar, 1)->isVisible(), c.level1Shown);
        if (c.level1Shown) { EXPECT_EQ(Bar(bar, 1)->getTextureRect(), Rect(200, 0, c.level1Width, 30)); }
        EXPECT_EQ(bar->GetGageSprite(), Bar(bar, c.level1Shown ? 1 : 0));
        bar->removeFromParent();
    }
    CProgressBar* over = Build(kStrip);
    over->SetGauge(120, 100, PROGRESS_TYPE_VALUE, true);
    EXPECT_EQ(LabelText(over), "100 / 100") << "the values differ, so not MAX";
}

TEST_F(ProgressBarTest, TheFiveLabelFormats) {
    struct Case {
        double value, max;
        PROGRESS_TYPE type;
        bool maxWord;
        const char* label;
    };
    const Case cases[] = {
        {30, 100, PROGRESS_TYPE_VALUE, false, "30 / 100"},
        {100, 100, PROGRESS_TYPE_VALUE, true, "MAX"},
        {100, 100, PROGRESS_TYPE_VALUE, false, "100 / 100"},
        {30.9, 100.5, PROGRESS_TYPE_VALUE, false, "30 / 100"},
        {2.5, 10, PROGRESS_TYPE_SECOND, false, "7.5 초"},
        {0, 100, PROGRESS_TYPE_PERCENT, false, "0%"},
        {100, 100, PROGRESS_TYPE_PERCENT, false, "100%"},
        {1234, 5000, PROGRESS_TYPE_PERCENT, false, "24.68%"},
        {1234, 5000, PROGRESS_TYPE_VALUE_PERCENT, false, "1,234/5,000 (24.68%)"},
        {0, 5000, PROGRESS_TYPE_VALUE_PERCENT, false, "0/5,000 (0%)"},
        {5000, 5000, PROGRESS_TYPE_VALUE_PERCENT, false, "5,000/5,000 (100%)"},
        {30, 100, PROGRESS_TYPE_VERTICAL, false, "MAX"}, // writes no label
        {1e300, 1e300, PROGRESS_TYPE_VALUE_PERCENT, false, "2,147,483,647/2,147,483,647 (100%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CProgressBar* bar = Build(kStack);
        bar->SetGauge(c.value, c.max, c.type, c.maxWord);
        EXPECT_EQ(LabelText(bar), c.label);
        bar->removeFromParent();
    }
}

TEST_F(ProgressBarTest, UnchangedValuesAndAZeroMaximumAreIgnored) {
    CProgressBar* bar = Build(kStack);
    bar->SetGauge(30, 100, PROGRESS_TYPE_VALUE);
    bar->SetGauge(30, 100, PROGRESS_TYPE_PERCENT);
    EXPECT_EQ(LabelText(bar), "30 / 100");
    bar->SetGauge(50, 0, PROGRESS_TYPE_PERCENT);
    EXPECT_EQ(LabelText(bar), "30 / 100");
    EXPECT_EQ(Bar(bar, 0)->getTextureRect().size.width, 27);
    bar->SetUsingLabelGage(false);
    bar->SetGauge(60, 100, PROGRESS_TYPE_VALUE);
    EXPECT_EQ(LabelText(bar), "30 / 100");
    EXPECT_EQ(Bar(bar, 0)->getTextureRect().size.width, 54);
    bar->SetLabel("custom");
    bar->SetLabelVisible(false);
    EXPECT_EQ(LabelText(bar), "custom");
    EXPECT_FALSE(bar->GetLabel()->isVisible());
}

TEST_F(ProgressBarTest, TheHeightFillsForTheVerticalType) {
    CProgressBar* bar = Build(kStrip);
    bar->SetGauge(25, 100, PROGRESS_TYPE_VERTICAL);
    // Half of level 0: the lower 15 points of the cell.
    EXPECT_EQ(Bar(bar, 0)->getTextureRect(), Rect(100, 15, 100, 15));
}

TEST_F(ProgressBarTest, NineSliceFrameAndCover) {
    CProgressBar* bar = Build(kStripNine);
    auto* frame = dynamic_cast<CScale9SpriteEx*>(bar->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getContentSize(), Size(200, 30));
    EXPECT_EQ(frame->GetSheetIndex(), 0);
    auto* cover = dynamic_cast<CScale9SpriteEx*>(bar->GetCover());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->GetSheetIndex(), 3);
    EXPECT_EQ(bar->GetGaugeCount(), 2);
    EXPECT_EQ(Bar(bar, 1)->getScaleX(), 2);
    EXPECT_EQ(Bar(bar, 1)->getScaleY(), 1);
    bar->SetGauge(75, 100, PROGRESS_TYPE_VALUE);
    EXPECT_EQ(Bar(bar, 1)->getTextureRect(), Rect(200, 0, 50, 30));
}

TEST_F(ProgressBarTest, AMissingImageOrFontLeavesAWorkingGauge) {
    CProgressBar* missing = Build(kMissing);
    EXPECT_EQ(missing->GetFrame(), nullptr);
    EXPECT_TRUE(missing->GetGauges().empty());
    EXPECT_TRUE(Logged("progress bar: no gauge image"));
    missing->SetGauge(30, 100, PROGRESS_TYPE_VALUE);
    EXPECT_EQ(LabelText(missing), "30 / 100");
    EXPECT_EQ(missing->GetGageSprite(), nullptr);
    missing->MakeRedGreenBar();
    missing->SetGaugeRedGreen(10, 100, PROGRESS_TYPE_VALUE, PROGRESS_COLOR_RED);

    // The language has no font 40: no label but the bars; in bitmap-font mode font 1 at the record's size.
    CProgressBar* noFont = Build(kNoFont);
    EXPECT_EQ(noFont->GetLabel(), nullptr);
    noFont->SetGauge(30, 100, PROGRESS_TYPE_PERCENT);
    noFont->SetFontSize(20);
    noFont->SetLabelVisible(true);
    EXPECT_EQ(Bar(noFont, 0)->getTextureRect().size.width, 30);
    SetBitmapFontFlag(true);
    CProgressBar* bitmap = Build(kNoFont);
    ASSERT_NE(bitmap->GetLabel(), nullptr);
    EXPECT_EQ(bitmap->GetLabel()->getFontSize(), 17);

    // A mode other than the two builds nothing.
    CProgressBar* none = CProgressBar::create();
    window->addChild(none);
    none->MakeProgressBarImage(Ui("strip.png"), Size(100, 10), 0, 0, 5, false, 1, 12);
    EXPECT_EQ(none->getChildrenCount(), 0u);
    none->SetGauge(1, 2, PROGRESS_TYPE_VALUE_PERCENT);
    host.frame(0);
}

TEST_F(ProgressBarTest, RedAndGreenCopiesAreCutWithoutChangingTheValue) {
    CProgressBar* bar = Build(kStrip);
    bar->MakeRedGreenBar();
    for (size_t level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        const GaugeSprite& gauge = bar->GetGauges()[level];
        ASSERT_NE(gauge.m_pRed, nullptr);
        ASSERT_NE(gauge.m_pGreen, nullptr);
        EXPECT_EQ(gauge.m_pRed->getColor(), Color3B(255, 0, 0));
        EXPECT_EQ(gauge.m_pGreen->getColor(), Color3B(0, 255, 0));
        EXPECT_EQ(gauge.m_pRed->getScaleX(), 2);
        EXPECT_EQ(gauge.m_pBar->getLocalZOrder(), 1) << "the bar stays above its copies";
        EXPECT_EQ(gauge.m_pRed->getTextureRect(), Rect(100 * (level + 1.0f), 0, 100, 30));
    }
    bar->SetGaugeRedGreen(75, 100, PROGRESS_TYPE_VALUE, PROGRESS_COLOR_RED);
    EXPECT_EQ(bar->GetGauges()[1].m_pRed->getTextureRect(), Rect(200, 0, 50, 30));
    EXPECT_EQ(bar->GetGauges()[1].m_pGreen->getTextureRect(), Rect(200, 0, 100, 30));
    EXPECT_EQ(LabelText(bar), "MAX");
    bar->SetGaugeRedGreen(75, 100, PROGRESS_TYPE_VALUE, PROGRESS_COLOR_BAR); // not a copy: nothing
    EXPECT_EQ(Bar(bar, 1)->getTextureRect(), Rect(200, 0, 100, 30));
    // The value was not taken: setting it shows it.
    bar->SetGauge(75, 100, PROGRESS_TYPE_VALUE);
    EXPECT_EQ(LabelText(bar), "75 / 100");
    EXPECT_EQ(bar->GetGageSprite2(), bar->GetGauges()[1].m_pGreen);
}
