#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/files/file_utils.h"
#include "platform/scene/label.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"
#include "scene_fixture.h"
#include "support/TempDir.h"

using namespace plat::scene;

TEST_F(SceneTest, LabelLaysOutWithTheGridMetricAndDrawsLettersOnTheirOwn) {
    // Size 20: narrow characters 10 wide, Hangul 20; wrapped at 60.
    Label* label = Label::createWithTTF("ab 가나다라", "fonts/main.ttf", 20, Size(60, 0), TextHAlignment::RIGHT);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringLength(), 7);
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(60, 40));
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(Vec2(100, 100));
    scene->addChild(label);

    EXPECT_EQ(label->getLetter(2), nullptr) << "a space has no letter";
    EXPECT_EQ(label->getLetter(7), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    // Line 1 is "ab 가" right-aligned (50 wide in 60): "a" starts at 10; its centre is (15, 30).
    Sprite* a = label->getLetter(0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPosition(), Vec2(15, 30));
    EXPECT_EQ(label->getLetter(0), a) << "the same letter while the text stays";
    a->setColor(Color3B(255, 0, 0));
    label->getLetter(1)->setVisible(false);
    label->setOpacity(128);

    frame(0);
    const auto& list = Director::getInstance()->getRenderer()->drawList();
    std::vector<std::string> texts;
    for (const auto& c : list) texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "가", "나", "다", "라"}));
    EXPECT_EQ(list[0].color, Color3B(255, 0, 0));
    EXPECT_EQ(list[0].opacity, 128);
    EXPECT_EQ(list[0].rect, Rect(110, 120, 10, 20));
    EXPECT_EQ(list[1].rect, Rect(140, 120, 20, 20)); // "가" ends the first line
    EXPECT_EQ(list[2].rect, Rect(100, 100, 20, 20)); // "나다라" is the full 60

    // New text: a fresh layout and no letters left over; the label draws as one piece again.
    label->setString("x");
    EXPECT_EQ(label->getContentSize(), Size(60, 20));
    frame(0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].text, "x");
    EXPECT_EQ(list[0].textureName(), "font:fonts/main.ttf");
}

// Short and long texts, narrow and wide characters and malformed bytes: the label counts the characters
// as the decoder does and is as wide as the grid measures them, whichever text it had before.
TEST_F(SceneTest, LabelCountsAndMeasuresShortAndLongTexts) {
    struct Case {
        std::string text;
        int characters;
        float width; // at size 20: narrow 10, wide 20
    };
    std::string hangul;
    for (int i = 0; i < 30; ++i) hangul += "\xea\xb0\x80"; // 90 bytes
    const Case cases[] = {
        {"Slime", 5, 50},
        {"\xea\xb0\x80\xeb\x82\x98\xeb\x8b\xa4", 3, 60},
        {std::string(70, 'x'), 70, 700},
        {hangul, 30, 600},
        {"a\xffz", 3, 30}, // the stray byte decodes as one replacement character
        {"ab ", 3, 20},    // a trailing space takes no width
    };
    Label* label = Label::createWithTTF("", "fonts/main.ttf", 20);
    ASSERT_NE(label, nullptr);
    scene->addChild(label);
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.substr(0, 12) + " round " + std::to_string(round));
            label->setString(c.text);
            EXPECT_EQ(label->getStringLength(), c.characters);
            EXPECT_EQ(label->getStringNumLines(), 1);
            EXPECT_EQ(label->getContentSize(), Size(c.width, 20));
            ASSERT_EQ(label->layout().glyphs.size(), static_cast<size_t>(c.characters));
            EXPECT_EQ(label->getLetter(c.characters), nullptr);
            if (c.text.back() != ' ') { EXPECT_NE(label->getLetter(c.characters - 1), nullptr); }
        }
}

// A label made with its box and alignment lays its text out as one given them afterwards does.
TEST_F(SceneTest, LabelMadeWithItsBoxLaysOutAsOneGivenItLater) {
    const TextVAlignment aligns[] = {TextVAlignment::TOP, TextVAlignment::CENTER, TextVAlignment::BOTTOM};
    for (TextVAlignment v : aligns) {
        SCOPED_TRACE(static_cast<int>(v));
        Label* made =
            Label::createWithTTF("ab 가나다라", "fonts/main.ttf", 20, Size(60, 100), TextHAlignment::CENTER, v);
        Label* later = Label::createWithTTF(TTFConfig("fonts/main.ttf", 20), "ab 가나다라");
        ASSERT_TRUE(made && later);
        later->setAlignment(TextHAlignment::CENTER, v);
        later->setDimensions(60, 100);
        EXPECT_EQ(made->getContentSize(), later->getContentSize());
        EXPECT_EQ(made->getStringNumLines(), 2);
        for (int i : {0, 3, 6}) {
            ASSERT_TRUE(made->getLetter(i) && later->getLetter(i));
            EXPECT_EQ(made->getLetter(i)->getPosition(), later->getLetter(i)->getPosition()) << "letter " << i;
        }
    }
    // A negative box is no box, as setDimensions takes it.
    Label* negative = Label::createWithTTF("ab 가나다라", "fonts/main.ttf", 20, Size(-5, -5));
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->getDimensions(), Size(0, 0));
    EXPECT_EQ(negative->getStringNumLines(), 1);
}

TEST_F(SceneTest, BitmapFontLabelsTakeTheirSizeFromTheFontFile) {
    umbtest::TempDir dir;
    dir.write("fonts/digits.fnt", "info face=\"digits\" size=16\ncommon lineHeight=24 base=12\n");
    dir.write("fonts/broken.fnt", "not a font");
    auto* files = plat::files::FileUtils::getInstance();
    files->setResourceRoot(dir.path());

    Label* label = Label::createWithBMFont("fonts/digits.fnt", "1234\n56");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLabelType(), Label::LabelType::BMFONT);
    EXPECT_EQ(label->getContentSize(), Size(32, 48));
    label->setBMFontSize(32); // the line height scales along
    EXPECT_EQ(label->getContentSize(), Size(64, 96));
    label->setLineHeight(40);
    EXPECT_EQ(label->getContentSize(), Size(64, 80));

    EXPECT_EQ(Label::createWithBMFont("fonts/missing.fnt", "x"), nullptr);
    EXPECT_EQ(Label::createWithBMFont("fonts/broken.fnt", "x"), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "", 20), nullptr);
    plat::files::FileUtils::destroyInstance();
}

TEST_F(SceneTest, EmptyLabelHoldsWhatLayingOutNoTextGives) {
    umbtest::TempDir dir;
    dir.write("fonts/digits.fnt", "info face=\"digits\" size=16\ncommon lineHeight=24 base=12\n");
    plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
    struct Case {
        const char* name;
        std::function<Label*()> make;
        float lineHeight;
        Size size;
    };
    const Case cases[] = {
        {"made empty", [] { return Label::createWithTTF("", "fonts/main.ttf", 20); }, 20, Size(0, 0)},
        {"in a box", [] { return Label::createWithTTF("", "fonts/main.ttf", 20, Size(60, 40)); }, 20, Size(60, 40)},
        {"with a line height",
         [] {
             Label* l = Label::createWithTTF("", "fonts/main.ttf", 20);
             l->setLineHeight(30);
             return l;
         },
         30, Size(0, 0)},
        {"emptied",
         [] {
             Label* l = Label::createWithTTF("ab\ncd", "fonts/main.ttf", 20);
             l->getLetter(0);
             l->setString("");
             return l;
         },
         20, Size(0, 0)},
        {"bitmap font", [] { return Label::createWithBMFont("fonts/digits.fnt", ""); }, 24, Size(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = c.make();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->layout().glyphs.empty());
        EXPECT_TRUE(label->layout().lineWidths.empty());
        EXPECT_EQ(label->getStringLength(), 0);
        EXPECT_EQ(label->getStringNumLines(), 0);
        EXPECT_EQ(label->getLineHeight(), c.lineHeight);
        EXPECT_EQ(label->layout().size, c.size);
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_EQ(label->getLetter(0), nullptr);
        // Text given afterwards is laid out by the same font and box.
        label->setString("1");
        EXPECT_EQ(label->getStringNumLines(), 1);
        EXPECT_EQ(label->getLineHeight(), c.lineHeight);
    }
}

namespace {

// The grid metric, counting the layouts it measures (each asks for the line height once).
class CountingMetrics : public plat::text::GridTextMetrics {
public:
    float lineHeight(const plat::text::FontSpec& font) const override {
        ++layouts;
        return GridTextMetrics::lineHeight(font);
    }
    mutable int layouts = 0;
};

// Installs a counting metric for the scope of a test, the grid coming back at its end.
struct CountedLayouts {
    std::shared_ptr<CountingMetrics> metrics = std::make_shared<CountingMetrics>();
    CountedLayouts() { plat::text::TextMetrics::setCurrent(metrics); }
    ~CountedLayouts() { plat::text::TextMetrics::setCurrent(nullptr); }
    int operator()() const { return metrics->layouts; }
};

} // namespace

TEST_F(SceneTest, LabelKeepsItsLayoutAndLettersThroughSettersThatChangeNothing) {
    const CountedLayouts layouts;
    // No text: the alignments are kept for later, nothing is laid out for them.
    Label* label = Label::createWithTTF("", "fonts/main.ttf", 20);
    ASSERT_NE(label, nullptr);
    const int made = layouts();
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(layouts(), made);
    label->setString("ab");
    label->setDimensions(60, 40);
    EXPECT_EQ(layouts(), made) << "laid out when first read";
    // "ab" at the right and the bottom of its 60 x 40 box.
    EXPECT_EQ(label->layout().glyphs.at(0).x, 40);
    EXPECT_EQ(label->layout().glyphs.at(0).y, 0);
    EXPECT_EQ(layouts(), made + 1) << "the text and the box laid out once";

    Sprite* a = label->getLetter(0);
    ASSERT_NE(a, nullptr);
    label->setString("ab");
    label->setDimensions(60, 40);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    label->setMaxLineWidth(0);
    label->setLineHeight(0);
    label->setLineBreakWithoutSpace(false);
    EXPECT_EQ(label->getLetter(0), a) << "nothing changed: the letter stays";
    EXPECT_EQ(layouts(), made + 1);

    // A change that moves the text lays it out again, with new letters.
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::TOP);
    EXPECT_EQ(label->layout().glyphs.at(0).y, 20);
    EXPECT_EQ(layouts(), made + 2);
    EXPECT_NE(label->getLetter(0), a);
    // Without a box height the vertical alignment places nothing.
    label->setDimensions(60, 0);
    const int laid = layouts();
    label->setVerticalAlignment(TextVAlignment::CENTER);
    EXPECT_EQ(layouts(), laid);
    label->setDimensions(60, 40); // the alignment kept applies when a height comes
    EXPECT_EQ(label->layout().glyphs.at(0).y, 10);
}

// A label set up in steps lays its text out once, when first read, and every reader finds it laid out
// as if it had been at each step: the size, the lines, the anchor's place, the bounding box, a letter,
// a size set over it, and a visit that draws it.
TEST_F(SceneTest, LabelLaysOutWhenFirstReadAndEveryReaderSeesTheLayout) {
    const CountedLayouts layouts;
    using Read = std::function<void(Label*)>;
    const struct {
        const char* name;
        Read read;
    } reads[] = {
        {"size", [](Label* l) { EXPECT_EQ(l->getContentSize(), Size(40, 20)); }},
        {"characters", [](Label* l) { EXPECT_EQ(l->getStringLength(), 4); }},
        {"lines", [](Label* l) { EXPECT_EQ(l->getStringNumLines(), 1); }},
        {"line height", [](Label* l) { EXPECT_EQ(l->getLineHeight(), 20); }},
        {"anchor", [](Label* l) { EXPECT_EQ(l->getAnchorPointInPoints(), Vec2(20, 10)); }},
        {"bounding box", [](Label* l) { EXPECT_EQ(l->getBoundingBox(), Rect(80, 90, 40, 20)); }},
        {"transform", [](Label* l) { EXPECT_EQ(l->getNodeToParentTransform().apply(Vec2(0, 0)), Vec2(80, 90)); }},
        {"letter", [](Label* l) { EXPECT_EQ(l->getLetter(3)->getPosition(), Vec2(35, 10)); }},
        {"glyphs", [](Label* l) { EXPECT_EQ(l->layout().glyphs.size(), 4u); }},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        Label* label = Label::createWithTTF("", "fonts/main.ttf", 20);
        ASSERT_NE(label, nullptr);
        label->setPosition(Vec2(100, 100));
        // The transform taken before the text: it is made again with the new size.
        EXPECT_EQ(label->getNodeToParentTransform().apply(Vec2(0, 0)), Vec2(100, 100));
        const int before = layouts();
        label->setString("wxy");
        label->setString("wxyz");
        label->setDimensions(0, 0);
        r.read(label);
        EXPECT_EQ(layouts(), before + 1);
        r.read(label);
        EXPECT_EQ(layouts(), before + 1) << "read again: laid out already";
    }

    // A size set over a pending layout stays, as it did over one made at once.
    Label* sized = Label::createWithTTF("ab", "fonts/main.ttf", 20);
    sized->setString("abc");
    sized->setContentSize(Size(90, 30));
    EXPECT_EQ(sized->getContentSize(), Size(90, 30));
    EXPECT_EQ(sized->getStringLength(), 3);

    // Never read before its visit: drawn at the place of its laid-out size.
    Label* drawn = Label::createWithTTF("", "fonts/main.ttf", 20);
    drawn->setPosition(Vec2(100, 100));
    scene->addChild(drawn);
    drawn->setString("wxyz");
    frame(0);
    const auto& list = Director::getInstance()->getRenderer()->drawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].rect, Rect(80, 90, 40, 20));
}

// A TrueType label holds no bitmap or system font settings of its own: it answers their defaults, and
// one set later is kept without changing the font the label is laid out with; a system font label
// lays out with its own.
TEST_F(SceneTest, FontSettingsOfAnotherKindKeepTheirDefaultsUntilSet) {
    Label* ttf = Label::createWithTTF("abc", "fonts/a.ttf", 20);
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getBMFontFilePath(), "");
    EXPECT_EQ(ttf->getBMFontSize(), 0);
    EXPECT_EQ(ttf->getSystemFontName(), "sans-serif");
    EXPECT_EQ(ttf->getSystemFontSize(), 12);
    const Size laidOut = ttf->getContentSize();
    ttf->setSystemFontName("serif");
    ttf->setSystemFontSize(30);
    ttf->setBMFontSize(40);
    EXPECT_EQ(ttf->getSystemFontName(), "serif");
    EXPECT_EQ(ttf->getSystemFontSize(), 30);
    EXPECT_EQ(ttf->getBMFontSize(), 40);
    EXPECT_EQ(ttf->fontFile(), "fonts/a.ttf");
    EXPECT_EQ(ttf->getRenderingFontSize(), 20);
    EXPECT_EQ(ttf->getContentSize(), laidOut) << "still laid out in its own font";

    Label* system = Label::createWithSystemFont("abc", "serif", 40);
    EXPECT_EQ(system->fontFile(), "serif");
    EXPECT_EQ(system->getRenderingFontSize(), 40);
    EXPECT_EQ(system->getContentSize().height, laidOut.height * 2) << "laid out at its own size";
    // Letters taken out of a label go with a new layout, as before.
    ASSERT_NE(system->getLetter(1), nullptr);
    system->setString("abcd");
    EXPECT_EQ(system->getStringLength(), 4);
    ASSERT_NE(system->getLetter(3), nullptr);
}
