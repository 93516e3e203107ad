/*
 * Builds labels, cut sprites, numbers, nine-slices and tinted copies through the factory and reads
 * their geometry, textures and fonts back from the finished nodes. Label tests share one font
 * table, while sprite tests first write small images under interface/ and then name them through
 * Ui(). Many checks are tables of input and expected result, with a scoped trace that names the
 * failing row. Refused input is expected to give a null node, in some cases with a logged reason.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gfx/texture2d.h"
#include "platform/scene/render_texture.h"
#include "platform/scene/sprite.h"
#include "render/ShaderSprite.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui_node_fixture.h"

using plat::core::Color3B;
using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::scene::Node;
using plat::scene::Sprite;
using plat::scene::TextHAlignment;
using plat::scene::TextVAlignment;

// Gives the label tests one font table, so that a font number, a file name and a default size can
// be checked against each other: 2 is big.ttf at 22. The hole at 4 lies between listed numbers,
// which lets the refusal test tell a missing entry from a number out of range.
class FactoryLabelTest : public UiNodeTest {
protected:
    void SetUp() override {
        UiNodeTest::SetUp();
        // Fonts 1 and 2 TrueType, 3 a bitmap font; font 4 left out.
        UseFonts({{1, "plain.ttf", 14}, {2, "big.ttf", 22}, {3, "digits.fnt", 18}, {5, "small.ttf", 9}});
    }
};

TEST_F(FactoryLabelTest, LabelsByFontNumberAndBitmapSwap) {
    // A size of 0 asks for the font's own size, so drawnSize and size differ in those rows.
    struct Case {
        const char* name;
        bool bitmapMode;
        int font;
        float size;
        const char* file;
        float drawnSize;
    };
    // In bitmap mode a TrueType font takes font 1's size along with its file, so font 2 at size 0
    // is drawn at 14 and not at 22. A size given in the call still wins for it: font 5 at 25 stays
    // 25.
    const Case cases[] = {
        {"font 2 at its size", false, 2, 0, "font/big.ttf", 22},
        {"font 2 at a given size", false, 2, 30, "font/big.ttf", 30},
        {"font 0 means 1", false, 0, 0, "font/plain.ttf", 14},
        {"bitmap font", false, 3, 0, "font/digits.fnt", 18},
        // Bitmap-font mode draws everything in font 1; a bitmap font keeps its own size.
        {"bitmap mode, bitmap font", true, 3, 0, "font/plain.ttf", 18},
        {"bitmap mode, bitmap font at a given size", true, 3, 40, "font/plain.ttf", 18},
        {"bitmap mode, TrueType font", true, 2, 0, "font/plain.ttf", 14},
        {"bitmap mode, TrueType font at a given size", true, 5, 25, "font/plain.ttf", 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is set on every turn, to false as well as true, so that no row depends on the
        // mode the row before it left behind.
        SetBitmapFontFlag(c.bitmapMode);
        CLabel* label = CFactoryControl::MakeLabel("Hello", Vec2(5, 6), c.font, c.size, Vec2(0.5f, 1), true, false);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "Hello");
        // A bitmap label and a TrueType label keep their file in different places, so the label's
        // own kind decides which one is read.
        EXPECT_EQ(label->IsBitmapFont() ? label->getBMFontFilePath() : label->getTTFConfig().fontFilePath, c.file);
        EXPECT_EQ(label->getFontSize(), c.drawnSize);
        EXPECT_EQ(label->getPosition(), Vec2(5, 6));
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 1));
        EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::BOTTOM);
    }
    // The low-end device turns the same mode on.
    SetBitmapFontFlag(false);
    // With the bitmap flag just cleared, plain.ttf in place of font 2's big.ttf can come only from
    // the low-device setting.
    CConfig::GetInstance()->SetLowDevice(true);
    CLabel* low = CFactoryControl::MakeLabel("x", Vec2(), 2, 0, Vec2(), true, false);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->getTTFConfig().fontFilePath, "font/plain.ttf");
}

TEST_F(FactoryLabelTest, BoxLabelsAndFontNames) {
    // This form takes a box and two alignment numbers in place of an anchor: 1 comes out as CENTER
    // across and 2 as BOTTOM down. The anchor is then expected at the corner, (0, 0).
    CLabel* boxed = CFactoryControl::MakeLabel("Box", Vec2(10, 20), 2, 0, Size(200, 40), 1, 2, true, true);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getDimensions(), Size(200, 40));
    EXPECT_EQ(boxed->getHorizontalAlignment(), TextHAlignment::CENTER);
    EXPECT_EQ(boxed->getVerticalAlignment(), TextVAlignment::BOTTOM);
    EXPECT_EQ(boxed->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(boxed->IsMarkup());

    struct Case {
        const char* name;
        bool bitmapMode;
        const char* font;
        float size;
        const char* file;
        float drawnSize;
    };
    // Here the font is asked for by file. A file found in the table lends its size when the call
    // gives 0, so big.ttf is drawn at 22; other.ttf is not in the table and has only the 13 passed
    // in.
    const Case cases[] = {
        {"a listed font at size 0 takes its size", false, "font/big.ttf", 0, "font/big.ttf", 22},
        {"an unlisted font keeps the size given", false, "font/other.ttf", 13, "font/other.ttf", 13},
        {"bitmap mode swaps in font 1", true, "font/big.ttf", 0, "font/plain.ttf", 14},
        {"bitmap mode keeps a bitmap font's size", true, "font/digits.fnt", 0, "font/plain.ttf", 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBitmapFontFlag(c.bitmapMode);
        // Both overloads have to settle file and size in the same way, so each row runs through
        // the two of them.
        for (bool box : {false, true}) {
            SCOPED_TRACE(box ? "box form" : "anchor form");
            CLabel* label =
                box ? CFactoryControl::MakeLabel("t", Vec2(), c.font, c.size, Size(50, 20), 0, 0, true, false)
                    : CFactoryControl::MakeLabel("t", Vec2(), c.font, c.size, Vec2(), true, false);
            ASSERT_NE(label, nullptr);
            // The TrueType setting is enough for every row: the one .fnt request is made in bitmap
            // mode and is therefore drawn with plain.ttf.
            EXPECT_EQ(label->getTTFConfig().fontFilePath, c.file);
            EXPECT_EQ(label->getFontSize(), c.drawnSize);
        }
    }
}

TEST_F(FactoryLabelTest, MissingFontsAreRefused) {
    // The three numbers fail in different ways: 4 is the hole in the table, 99 lies above it and
    // -3 below. Each call gives size 12, so a missing size cannot be the cause. Number 0 is not
    // among them because it stands for font 1.
    EXPECT_EQ(CFactoryControl::MakeLabel("x", Vec2(), 4, 12, Vec2(), true, false), nullptr);
    EXPECT_TRUE(Logged("label: the language has no font 4"));
    EXPECT_EQ(CFactoryControl::MakeLabel("x", Vec2(), 99, 12, Size(10, 10), 0, 0, true, false), nullptr);
    EXPECT_EQ(CFactoryControl::MakeLabel("x", Vec2(), -3, 12, Vec2(), true, false), nullptr);
    // A font file the language lacks at size 0 has no size to draw with.
    EXPECT_EQ(CFactoryControl::MakeLabel("x", Vec2(), "font/other.ttf", 0, Vec2(), true, false), nullptr);
    EXPECT_TRUE(Logged("cannot be made"));
    // Without any font table at all.
    CLangManager::DestroyInstance();
    // Font 1 is in the fixture's table, so this refusal comes from the table being gone. The check
    // stays last because the ones before it are meant to run with the table present.
    EXPECT_EQ(CFactoryControl::MakeLabel("x", Vec2(), 1, 0, Vec2(), true, false), nullptr);
}

TEST_F(FactoryLabelTest, LinkUnderlineSitsUnderEachLetter) {
    // An image 1 pixel wide makes a horizontal scale equal to a width in pixels, which is how the
    // strips are measured below.
    WriteImage("interface/px.png", 1, 1);
    CLabel* label = CFactoryControl::MakeLabel("ab c", Vec2(), 2, 20, Vec2(), true, false);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    CFactoryControl::MakeLabelBMDrawLine(label, Vec2(0, -2));
    EXPECT_EQ(label->getColor(), Color3B(30, 144, 255));
    std::vector<Sprite*> strips;
    // The strips are added as children of the label, so they are picked out by type in case it has
    // children of other kinds.
    for (Node* child : label->getChildren())
        if (auto* strip = dynamic_cast<Sprite*>(child)) strips.push_back(strip);
    ASSERT_EQ(strips.size(), 3u) << "one strip per letter; the blank has none";
    for (size_t i = 0; i < strips.size(); ++i) {
        // Strips are numbered without the blank and letters with it. In "ab c" the letters sit at
        // 0, 1 and 3, so the third strip belongs to letter 3.
        Sprite* letter = label->getLetter(i == 2 ? 3 : static_cast<int>(i));
        EXPECT_EQ(strips[i]->getScaleX(), letter->getContentSize().width + 1);
        EXPECT_EQ(strips[i]->getPositionX(), letter->getPositionX());
        // The letter's height is cut down to a multiple of the font size, 20, so letters of one
        // text line share an underline even when their own heights differ. A letter at 33 gives 1
        // * 20 = 20, and the offset of -2 puts its strip at 18.
        const float line = static_cast<float>(static_cast<int>(letter->getPositionY() / 20) * 20);
        EXPECT_EQ(strips[i]->getPositionY(), line - 2);
        EXPECT_EQ(strips[i]->getAnchorPoint(), Vec2(0.5f, 0));
    }
}

using FactorySpriteTest = UiNodeTest;

TEST_F(FactorySpriteTest, CutsOfAnImageStrip) {
    WriteImage("interface/strip.png", 90, 30);
    struct Case {
        int index{}, count{};
        bool vertical{};
        bool made{};
        Rect rect;
    };
    // A horizontal cut divides the width, so cell 2 of 3 in 90 pixels starts at 2 * 30 = 60. A
    // vertical one divides the height, so cell 1 of 3 in 30 pixels starts at 10. Valid indexes run
    // from 0 to count - 1, and a count of 0 leaves no cell to cut.
    const Case cases[] = {
        {2, 3, false, true, {60, 0, 30, 30}},
        {0, 3, false, true, {0, 0, 30, 30}},
        {3, 3, false, false, {}},
        {-1, 3, false, false, {}},
        {0, 0, false, false, {}},
        {1, 3, true, true, {0, 10, 90, 10}},
        {3, 3, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.count) + (c.vertical ? " vertical" : ""));
        Sprite* cut = c.vertical ? CFactoryControl::MakeSpriteCutVertical(Ui("strip.png"), c.index, c.count)
                                 : CFactoryControl::MakeSpriteCut(Ui("strip.png"), c.index, c.count);
        ASSERT_EQ(cut != nullptr, c.made);
        // The assertion above has already matched the result with the row, so a null here is an
        // expected refusal with nothing more to read.
        if (!cut) continue;
        EXPECT_EQ(cut->getTextureRect(), c.rect);
        EXPECT_EQ(cut->getContentSize(), c.rect.size);
        EXPECT_EQ(cut->getAnchorPoint(), Vec2(0, 0));
    }
    plat::gfx::Texture2D* texture = CreateGameTexture2D(Ui("strip.png"), 8);
    Sprite* fromTexture = CFactoryControl::MakeSpriteCut(texture, 1, 3);
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->getTextureRect(), Rect(30, 0, 30, 30));
    // Cutters with no image.
    EXPECT_EQ(CFactoryControl::MakeSpriteCut(Ui("missing.png"), 0, 3), nullptr);
    // The cast selects the overload that takes a texture instead of the one that takes a file
    // name.
    EXPECT_EQ(CFactoryControl::MakeSpriteCut(static_cast<plat::gfx::Texture2D*>(nullptr), 0, 3), nullptr);
    EXPECT_EQ(CFactoryControl::MakeSpriteCutVertical(Ui("missing.png"), 0, 3), nullptr);
    EXPECT_EQ(CFactoryControl::MakeSprite(Ui("missing.png"), Vec2(), Vec2()), nullptr);
    EXPECT_TRUE(Logged("sprite: no image"));
}

TEST_F(FactorySpriteTest, NumbersFromDigitStrips) {
    WriteImage("interface/digits10.png", 100, 14); // 10 cells of 10 x 14
    WriteImage("interface/digits11.png", 110, 14); // with the comma
    struct Case {
        int value;
        bool commas;
        int spacing;
        float width;
        std::vector<float> xs;
    };
    // Each character advances by the cell width plus the spacing, less 1 when commas are on.
    // "1,234,567" has 9 characters at 10 + 2 - 1 = 11, giving 99, while the plain form has 7 at
    // 12, giving 84. The width counts the last character's full step, not just its cell.
    const Case cases[] = {
        {1234567, true, 2, 99, {0, 11, 22, 33, 44, 55, 66, 77, 88}},
        {1234567, false, 2, 84, {0, 12, 24, 36, 48, 60, 72}},
        {0, false, 0, 10, {0}},
        {1000, true, 0, 45, {0, 9, 18, 27, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + (c.commas ? " with commas" : ""));
        Node* number = CFactoryControl::MakeSpriteNumber(Ui(c.commas ? "digits11.png" : "digits10.png"), c.value,
                                                         c.commas, c.spacing, Vec2(3, 4), Vec2(1, 0));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getContentSize(), Size(c.width, 14));
        EXPECT_EQ(number->getPosition(), Vec2(3, 4));
        EXPECT_EQ(number->getAnchorPoint(), Vec2(1, 0));
        std::vector<float> xs;
        for (Node* digit : number->getChildren()) xs.push_back(digit->getPositionX());
        // Comparing the lists in child order also fixes that the characters are added from left to
        // right.
        EXPECT_EQ(xs, c.xs);
    }
    // The comma shows cell 10 of 11; the digits their own.
    Node* grouped = CFactoryControl::MakeSpriteNumber(Ui("digits11.png"), 1000, true, 0, Vec2(), Vec2());
    // In "1,000" child 0 is the digit 1, cut at 1 * 10 = 10, and child 1 is the comma, cut at 10 *
    // 10 = 100.
    EXPECT_EQ(static_cast<Sprite*>(grouped->getChildren()[1])->getTextureRect(), Rect(100, 0, 10, 14));
    EXPECT_EQ(static_cast<Sprite*>(grouped->getChildren()[0])->getTextureRect(), Rect(10, 0, 10, 14));

    // Negative values are refused by this maker; the one with a separate mark image, in the next
    // test, shows them.
    EXPECT_EQ(CFactoryControl::MakeSpriteNumber(Ui("digits10.png"), -5, false, 0, Vec2(), Vec2()), nullptr);
    EXPECT_TRUE(Logged("the negative number -5 has no digits to show"));
    EXPECT_EQ(CFactoryControl::MakeSpriteNumber(Ui("missing.png"), 5, false, 0, Vec2(), Vec2()), nullptr);
}

TEST_F(FactorySpriteTest, SignedNumbersAndNumbersFromSeparateImages) {
    WriteImage("interface/digits11.png", 110, 14);
    WriteImage("interface/marks.png", 16, 8); // plus, minus: 8 x 8
    struct Case {
        int value;
        float markCell;
        int width;
        size_t digits;
    };
    // The width is 8 for the mark plus 9 for each digit or comma, a 10-pixel cell less 1. "12,345"
    // has 6 characters, giving 62. The smallest int shows 10 digits and 3 commas, and is written
    // as a subtraction because 2147483648 does not fit an int. Zero takes the plus mark.
    const Case cases[] = {
        {-5, 8, 8 + 9, 1},
        {0, 0, 8 + 9, 1},
        {12345, 0, 8 + 6 * 9, 6},
        {-2147483647 - 1, 8, 8 + 13 * 9, 13}, // its magnitude is taken in 64 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The maker writes the width through this argument, and starting at -1 shows that it did.
        // Callers need it, since the node's own content size stays 0 x 0.
        int width = -1;
        Node* number = CFactoryControl::MakeSpriteNumberMark(Ui("digits11.png"), Ui("marks.png"), c.value, width,
                                                             Vec2(1, 2), Vec2());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(number->getContentSize(), Size(0, 0));
        ASSERT_EQ(number->getChildrenCount(), c.digits + 1);
        auto* mark = static_cast<Sprite*>(number->getChildren()[0]);
        EXPECT_EQ(mark->getTextureRect().origin.x, c.markCell);
        // Digits are 14 high and the mark 8, so the mark is raised by (14 - 8) / 2 = 3.
        EXPECT_EQ(mark->getPosition(), Vec2(0, 3)) << "centred on the digits' height";
    }

    for (const char* name : {"n_1.png", "n_0.png", "n_comma.png"}) WriteImage(std::string("interface/") + name, 7, 12);
    // This replaces the 7-pixel comma from the loop with one 3 wide, so the total of 31 is right
    // only if each image's own width is added.
    WriteImage("interface/n_comma.png", 3, 12);
    // The name passed is only a stem: each character adds its own ending, such as _1.png or
    // _comma.png.
    Node* each = CFactoryControl::MakeSpriteNumberEach(Ui("n"), 1000, true, Vec2(), Vec2());
    ASSERT_NE(each, nullptr);
    std::vector<std::string> images;
    for (Node* digit : each->getChildren()) images.push_back(static_cast<Sprite*>(digit)->getTexture()->getDebugName());
    EXPECT_EQ(images, (std::vector<std::string>{"interface/n_1.png", "interface/n_comma.png", "interface/n_0.png",
                                                "interface/n_0.png", "interface/n_0.png"}));
    EXPECT_EQ(each->getContentSize(), Size(7 + 3 + 7 * 3, 12));
    EXPECT_EQ(CFactoryControl::MakeSpriteNumberEach(Ui("n"), -1, false, Vec2(), Vec2()), nullptr);
    // One missing digit image refuses the whole number; it is not shown with a gap.
    EXPECT_EQ(CFactoryControl::MakeSpriteNumberEach(Ui("n"), 12, false, Vec2(), Vec2()), nullptr) << "no n_2.png";
}

TEST_F(FactorySpriteTest, StyleSpritesAndNineSlicesFromTheTable) {
    WriteImage("interface/button.png", 90, 30);
    UseTextureInfo({{"button.png", 4, 6, 22, 18}});
    struct Case {
        int style{};
        bool nineSlice{};
        Size size;
    };
    // Style 0 keeps the cell's own 30 x 30 and ignores the size asked for. Style 1 takes that size
    // but stays a plain sprite, while 2, 3 and 5 give nine-slices.
    const Case cases[] = {
        {0, false, {30, 30}}, {1, false, {200, 50}}, {2, true, {200, 50}}, {3, true, {200, 50}}, {5, true, {200, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Node* node = CFactoryControl::MakeStyleSprite(Ui("button.png"), Vec2(9, 9), Size(200, 50), c.style, 1, 3);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getContentSize(), c.size);
        EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "the position is not applied";
        auto* slices = dynamic_cast<CScale9SpriteEx*>(node);
        EXPECT_EQ(slices != nullptr, c.nineSlice);
        if (slices) {
            EXPECT_EQ(slices->getSpriteFrame()->getRect(), Rect(30, 0, 30, 30));
            // The insets are measured inside the cut cell, not the whole strip: x stays 4 although
            // the cell begins at 30.
            EXPECT_EQ(slices->getCapInsets(), Rect(4, 6, 22, 18));
        }
    }
    // The image and cell are good here, so the style number 6 alone causes the refusal.
    EXPECT_EQ(CFactoryControl::MakeStyleSprite(Ui("button.png"), Vec2(), Size(10, 10), 6, 0, 3), nullptr);

    // Given insets stand; (0, 0) takes the table's; an image the table lacks gets 5 x 5.
    WriteImage("interface/plain.png", 40, 40);
    CScale9SpriteEx* given = CFactoryControl::MakeScale9SpriteEx(Ui("button.png"), Vec2(1, 2), Size(60, 20), Vec2(3, 3),
                                                                 Vec2(0.5f, 0.5f), 0, 3, true, 0);
    ASSERT_NE(given, nullptr);
    // Insets come off both sides of the 30-pixel cell, leaving 30 - 2 * 3 = 24. The fallback below
    // works alike: 40 - 2 * 5 = 30.
    EXPECT_EQ(given->getCapInsets(), Rect(3, 3, 24, 24));
    EXPECT_EQ(given->getPosition(), Vec2(1, 2));
    EXPECT_EQ(given->getAnchorPoint(), Vec2(0.5f, 0.5f));
    CScale9SpriteEx* fallback =
        CFactoryControl::MakeScale9SpriteEx(Ui("plain.png"), Vec2(), Size(60, 60), Vec2(), Vec2(), 0, 1, true, 0);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getCapInsets(), Rect(5, 5, 30, 30));
    CScale9SpriteEx* info =
        CFactoryControl::MakeScale9SpriteExInfo(Ui("button.png"), Vec2(7, 8), Size(60, 20), Vec2(), 2, true);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getSpriteFrame()->getRect(), Rect(60, 0, 30, 30));
    EXPECT_EQ(info->getPosition(), Vec2(7, 8));
    EXPECT_EQ(CFactoryControl::MakeScale9SpriteEx(Ui("missing.png"), Vec2(), Size(), Vec2(), Vec2(), 0, 1, true, 0),
              nullptr);
}

TEST_F(FactorySpriteTest, GreyAndTintedCopies) {
    WriteImage("interface/icon.png", 40, 20);
    Sprite* icon = CFactoryControl::MakeSprite(Ui("icon.png"), Vec2(50, 60), Vec2(0.5f, 0.5f));
    ASSERT_NE(icon, nullptr);
    // Showing only part of the image proves that the copies take over the source's cut and not its
    // whole texture.
    icon->setTextureRect(Rect(10, 0, 20, 20));
    // The number chooses the maker and is also the shader type that maker must set.
    for (int shader : {7, 10}) {
        CShaderSprite* grey =
            shader == 7 ? CFactoryControl::MakeSpriteGray(icon) : CFactoryControl::MakeSpriteGrayDark(icon);
        ASSERT_NE(grey, nullptr);
        EXPECT_EQ(grey->GetShaderType(), shader);
        EXPECT_EQ(grey->getTexture(), icon->getTexture());
        EXPECT_EQ(grey->getTextureRect(), Rect(10, 0, 20, 20));
        // The source stands at (50, 60) with a centred anchor, and neither is carried over, so the
        // caller has to place the copy.
        EXPECT_EQ(grey->getPosition(), Vec2(0, 0));
        EXPECT_EQ(grey->getAnchorPoint(), Vec2(0, 0));
    }
    EXPECT_EQ(CFactoryControl::MakeSpriteGray(nullptr), nullptr);

    // The 20 x 20 cut becomes 40 x 40 at this scale, which is the size that the 80 x 80 below
    // doubles.
    icon->setScale(2);
    Sprite* tinted = CFactoryControl::MaskedSpriteWithColorSprite(icon, Color3B(255, 0, 0));
    ASSERT_NE(tinted, nullptr);
    EXPECT_TRUE(tinted->isFlippedY());
    EXPECT_EQ(tinted->getContentSize(), Size(80, 80)) << "twice the scaled picture";
    EXPECT_EQ(icon->getPosition(), Vec2(50, 60)) << "the source is given back its place";
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto* target = plat::scene::RenderTexture::forTexture(tinted->getTexture());
    ASSERT_NE(target, nullptr);
    // The first draw copies the source, replacing whatever the target held. The second multiplies
    // the colour by the alpha already there and drops the old colour, so where the source is
    // transparent, alpha 0, no tint appears.
    ASSERT_EQ(target->capture().size(), 2u);
    EXPECT_EQ(target->capture()[0].blend, (plat::scene::BlendFunc{plat::scene::kBlendOne, plat::scene::kBlendZero}));
    EXPECT_EQ(target->capture()[1].blend,
              (plat::scene::BlendFunc{plat::scene::kBlendDstAlpha, plat::scene::kBlendZero}));
    EXPECT_EQ(target->capture()[1].color, Color3B(255, 0, 0));
    EXPECT_EQ(target->capture()[1].opacity, 70);
    EXPECT_EQ(CFactoryControl::MaskedSpriteWithColorSprite(Sprite::create(), Color3B()), nullptr);
}

TEST(FactoryText, CutLastFileName) {
    struct Case {
        std::string text;
        int n;
        std::string cut;
    };
    // The number is how many characters to drop from the end, so 4 of 7 leaves "abc", and dropping
    // 7 or more leaves nothing. The result is also capped at 255 characters: the last row has 299
    // left after the cut and returns 255.
    const Case cases[] = {
        {"abcdefg", 4, "abc"},
        {"abcdefg", 7, ""},
        {"abcdefg", 9, ""},
        {"abcdefg", 0, "abcdefg"},
        {std::string(300, 'x'), 1, std::string(255, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(CFactoryControl::CutLastFileName(c.text, c.n), c.cut);
    }
}
