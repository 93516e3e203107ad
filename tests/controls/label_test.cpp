/*
 * Checks how a label turns a given text into what it shows, both as plain text and as markup
 * scanned into coloured runs. Labels are made by the factory inside the test window; a test
 * changes the text, number or colour, then reads the label's string, its runs, or the commands of
 * a freshly run frame. Text of two or more runs is drawn letter by letter, a single run in one
 * piece with the whole node tinted. The label also remembers the last text, number and colour it
 * was given, and several tests write something by hand to see whether a repeated call is skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls_fixture.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"

using plat::core::Color3B;
using plat::core::Vec2;

namespace {

// White is what text outside colour tags gets in a label that was never coloured. Y and E are the
// #ffc200 and #e60012 that the markup cases name.
const Color3B W(255, 255, 255);
const Color3B R(255, 0, 0);
const Color3B G(0, 255, 0);
const Color3B B(0, 0, 255);
const Color3B Y(0xff, 0xc2, 0x00);
const Color3B E(0xe6, 0x00, 0x12);

} // namespace

class LabelTest : public ControlsTest {
protected:
    // A markup label in font 1 made with `text`, in the window.
    CLabel* Make(const std::string& text = "", bool markup = true, int font = 1) {
        // A text given here is shown as it stands, tags included, even with markup on. Tests of
        // the scan therefore create the label empty and call setString afterwards.
        CLabel* label = CFactoryControl::MakeLabel(text, Vec2(10, 10), font, 0, Vec2(0, 0), true, markup);
        EXPECT_NE(label, nullptr);
        if (label) window->addChild(label);
        return label;
    }
    std::vector<DrawnText> Drawn(CLabel* label) {
        // The draw list holds the last frame only, so a frame must run after each change before it
        // is read.
        host.frame(0);
        return DrawnBy(label);
    }
};

TEST_F(LabelTest, MarkupIsShownWithoutItsTagsInTheColoursOfItsRuns) {
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
        std::vector<DrawnText> drawn; // letter by letter when the text has two runs or more
    };
    // In a text of several runs, blanks and line breaks are part of `shown` but draw nothing: "r g
    // s p" has seven letters and four entries in `drawn`. A single run keeps its blanks, as "
    // tail" does.
    const Case cases[] = {
        {"tags nest; the outer colour comes back after the inner tag",
         "<font color='#ff0000'>r <font color='#00ff00'>g</font> s</font> p",
         "r g s p",
         {{"r", R}, {"g", G}, {"s", R}, {"p", W}}},
        {"blanks inside tags; a closing tag of any name ends the level",
         "<font color = '#00ff00' >x< /font >y",
         "xy",
         {{"x", G}, {"y", W}}},
        {"a closing tag in capitals",
         "<font color = '#ffc200'>%s</Font>\n%s",
         "%s\n%s",
         {{"%", Y}, {"s", Y}, {"%", W}, {"s", W}}},
        {"upper- and lower-case digits give one colour",
         "<font color='#E60012'>A</font><font color='#e60012'>a</font>",
         "Aa",
         {{"A", E}, {"a", E}}},
        {"b is one blank",
         "<font color='#ff0000'>one</font><b><font color='#0000ff'>two</font>",
         "one two",
         {{"o", R}, {"n", R}, {"e", R}, {"t", B}, {"w", B}, {"o", B}}},
        {"blanks and line breaks do not shift the colours",
         "<font color='#ff0000'>a b</font><br><font color='#0000ff'>c</font>",
         "a b\nc",
         {{"a", R}, {"b", R}, {"c", B}}},
        {"<= is text of no run: the runs after it keep their letters",
         "hp <= <font color='#ff0000'>10</font>",
         "hp <=10",
         {{"h", W}, {"p", W}, {"<", W}, {"=", W}, {"1", R}, {"0", R}}},
        {"Korean in runs", "<font color='#ff0000'>가나</font>다", "가나다", {{"가", R}, {"나", R}, {"다", W}}},
        // One run: the bare text, the node tinted.
        {"one colour tag around the text",
         "<font color='#e60012'>(%d / %d) </font>",
         "(%d / %d) ",
         {{"(%d / %d) ", E}}},
        {"a colour in double quotes is not taken (nor the word after it)",
         "<font color=\"#ff0000\">Red</font> tail",
         " tail",
         {{" tail", W}}},
        {"a tag name in capitals is text",
         "<FONT color='#ff0000'>x</FONT>",
         "FONT color='#ff0000'>x",
         {{"FONT color='#ff0000'>x", W}}},
        {"a word b right after a tag is the b tag",
         "<font color='#ff0000'>b</font>",
         " /font>",
         {{"/", W}, {"f", W}, {"o", W}, {"n", W}, {"t", W}, {">", W}}},
        {"a lone < begins a tag (the blank after it stays)", "1 < 2", "1  2", {{"1", W}, {"2", W}}},
        {"an unclosed tag runs to the end", "<font color='#0000ff'>open", "open", {{"open", B}}},
        {"emoji are dropped", "<font color='#ff0000'>a\xF0\x9F\x98\x80</font>c", "ac", {{"a", R}, {"c", W}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a new label, so no tint or remembered text carries over from the one
        // before.
        CLabel* label = Make();
        label->setString(c.text);
        EXPECT_EQ(label->getString(), c.shown);
        // The comparison includes opacity, which is 255 in the expected entries by the struct's
        // default.
        EXPECT_EQ(Drawn(label), c.drawn);
        label->removeFromParent();
    }
}

TEST_F(LabelTest, APlainTextIsOneRunInTheLabelsColourAndAWordOfATagIsStillATag) {
    struct Case {
        const char* name;
        const char* text;
        const char* shown;
        std::vector<std::string> runs; // each in the label's colour
    };
    const Case cases[] = {
        {"a title", "Category 12", "Category 12", {"Category 12"}},
        {"a number first; quotes, slashes and > after the first word are text",
         "12 > 3 'a' \"b\" // c /* d",
         "12 > 3 'a' \"b\" // c /* d",
         {"12 > 3 'a' \"b\" // c /* d"}},
        {"one letter", "x", "x", {"x"}},
        {"a word of b first", "bold text", "bold text", {"bold text"}},
        {"a word of font first", "fonts", "fonts", {"fonts"}},
        // The word after the tag word stands for its '>'.
        {"the b word is a blank", "b x y", "  y", {" ", " y"}},
        {"the br word is a line break", "br x y", "\n y", {"\n", " y"}},
        {"a blank first", " Category", " Category", {" Category"}},
        {"Korean first", "가나 b", "가나 b", {"가나 b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLabel* label = Make();
        // Red is set before the text, so a run that fell back to white instead of the label's
        // colour would fail.
        label->setColor(R);
        label->setString(c.text);
        EXPECT_EQ(label->getString(), c.shown);
        std::vector<std::string> runs;
        int letter = 0;
        for (const COLORSTRING& run : label->GetColorStrings()) {
            runs.push_back(run.m_str);
            EXPECT_EQ(run.m_clr, R) << run.m_str;
            // Runs must join without gaps: "b x y" gives " " at letter 0 and " y" at letter 1.
            EXPECT_EQ(run.m_nFirstLetter, letter) << run.m_str;
            // This adds bytes, which equal letters only in ASCII text. The Korean case has a
            // single run, starting at 0, so its sum is never compared.
            letter += static_cast<int>(run.m_str.size());
        }
        EXPECT_EQ(runs, c.runs);
        // A single run puts its colour on the node itself, so the node must still be red.
        if (c.runs.size() == 1) { EXPECT_EQ(label->getColor(), R); }
        label->removeFromParent();
    }
}

TEST_F(LabelTest, HostileMarkupIsShownAsFarAsItGoes) {
    // No closing bracket ever comes, so the scan faces 100000 tag openings in a row and has to get
    // through them.
    const std::string deep = std::string(100000, '<') + "x";
    // Opens 5000 colour levels and closes none, far deeper than real text would nest.
    const std::string nested = [] {
        std::string text;
        for (int i = 0; i < 5000; ++i) text += "<font color='#ff0000'>a";
        return text;
    }();
    // Besides the deep texts, these stop inside a tag, a quote or a UTF-8 sequence. The text with
    // a zero byte needs its explicit length of 6, or the string would end after the "a".
    for (const std::string& text :
         {deep, nested, std::string("<font color="), std::string("<font color='"), std::string("</"), std::string("<b"),
          std::string("'\"<font"), std::string("a\0<b>c", 6), std::string("\xC3<\xE0\x80")}) {
        // Only the first 40 bytes go into the trace, as the longest text has 100001.
        SCOPED_TRACE(text.substr(0, 40));
        CLabel* label = Make();
        label->setString(text);
        // Drawing matters as much as scanning here: the frame makes the label lay out whatever the
        // scan left. Nothing is expected of the result except that the test gets past it.
        Drawn(label);
        label->removeFromParent();
    }
    CLabel* label = Make();
    label->setString(nested);
    EXPECT_EQ(label->getString().substr(0, 4), "aaaa") << "levels past the bound are read as text of the last one";
}

TEST_F(LabelTest, TextsAreCleanedOfFourByteCharacters) {
    for (bool markup : {false, true}) {
        SCOPED_TRACE(markup ? "markup" : "plain");
        CLabel* label = Make("", markup);
        // Only the four-byte character goes; the three-byte Korean letters, the blank and the
        // two-byte é stay.
        label->setString("가\xF0\x9F\x98\x80나 é");
        EXPECT_EQ(label->getString(), "가나 é");
    }
    // The marked-up form shows the text as given.
    CLabel* html = Make("", false);
    html->SetHtmlString("<font color='#ff0000'>a\xF0\x9F\x98\x80</font>c");
    EXPECT_TRUE(html->IsMarkup());
    // The expected text is split in two literals because a hex escape takes every hex digit that
    // follows: "\x80c" would be read as one escape.
    EXPECT_EQ(html->getString(), "a\xF0\x9F\x98\x80"
                                 "c");
}

TEST_F(LabelTest, AppendingShowsWhatSettingTheWholeTextWould) {
    struct Case {
        const char* name;
        bool markup;
        const char* first; // given at creation when it begins with "=", else by setString
        std::vector<std::string> added;
    };
    // The cut character is the hard case: neither half is a four-byte character alone, but joined
    // they are. Once "c" has been added, both labels have to show "ac".
    const Case cases[] = {
        {"clean bytes after a clean text", false, "가나", {"다", "e", ""}},
        {"a four-byte character added is dropped", false, "a", {"\xF0\x9F\x98\x80", "b"}},
        {"a four-byte character cut over two appends", false, "a", {"\xF0\x9F", "\x98\x80", "c"}},
        {"after an unclean text the whole is checked again", false, "x\xF0\x9F\x98\x80", {"y", "z"}},
        {"after the creation text", false, "=<b>\xF0\x9F\x98\x80", {"q"}},
        {"in markup mode the whole is scanned",
         true,
         "<font color='#ff0000'>a</font>b",
         {"<font color='#00ff00'>c", "</font>d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool created = c.first[0] == '=';
        // Two labels start alike; one then gets only the added bytes, the other the whole text
        // each time. The "=" is a marker for the test and is stepped over.
        CLabel* label = Make(created ? c.first + 1 : "", c.markup);
        CLabel* whole = Make(created ? c.first + 1 : "", c.markup);
        std::string given = created ? c.first + 1 : c.first;
        if (!created) {
            label->setString(given);
            whole->setString(given);
        }
        for (const std::string& bytes : c.added) {
            // The bytes go in with their length and may end in the middle of a character.
            label->AppendString(bytes.data(), bytes.size());
            given += bytes;
            whole->setString(given);
            EXPECT_EQ(label->getString(), whole->getString()) << given;
            // Equal strings could hide a different split into runs, so the counts are compared
            // too; in the plain cases both are 0.
            EXPECT_EQ(label->GetColorStrings().size(), whole->GetColorStrings().size());
        }
    }
}

TEST_F(LabelTest, OnlyMarkupLeavesColourRuns) {
    // A plain label shows tags as text and has no runs, whatever it is given.
    CLabel* plain = Make("", false);
    plain->setString("<font color='#ff0000'>a</font>b");
    EXPECT_EQ(plain->getString(), "<font color='#ff0000'>a</font>b");
    EXPECT_TRUE(plain->GetColorStrings().empty());

    // Switched to markup, it lists each run with the letter it begins at; a later plain text of a
    // markup label is scanned as markup too and replaces the runs.
    plain->SetHtmlString("x<font color='#0000ff'>yz</font>");
    const std::vector<COLORSTRING>& runs = plain->GetColorStrings();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].m_str, "x");
    EXPECT_EQ(runs[0].m_clr, W);
    EXPECT_EQ(runs[1].m_str, "yz");
    EXPECT_EQ(runs[1].m_clr, B);
    // Letters are counted in the shown text, without tags: "yz" follows the one letter "x".
    EXPECT_EQ(runs[1].m_nFirstLetter, 1);
    plain->setString("<font color='#ff0000'>p</font>q");
    // The runs are asked for again because the text just set has replaced them.
    ASSERT_EQ(plain->GetColorStrings().size(), 2u);
    EXPECT_EQ(plain->GetColorStrings()[0].m_str, "p");
    EXPECT_EQ(plain->getString(), "pq");
}

TEST_F(LabelTest, OneRunTintsTheNodeAndItsBareTextBecomesTheLastGiven) {
    CLabel* label = Make();
    label->setString("<font color='#e60012'>gold</font>");
    EXPECT_EQ(label->getColor(), E);
    EXPECT_EQ(Drawn(label), (std::vector<DrawnText>{{"gold", E}}));
    // The bare text is now the last text given: setting it changes nothing, the tint stays.
    label->setString("gold");
    EXPECT_EQ(Drawn(label), (std::vector<DrawnText>{{"gold", E}}));
    // The gold came from the run and not from setColor, so a different text without tags goes back
    // to white.
    label->setString("other");
    EXPECT_EQ(Drawn(label), (std::vector<DrawnText>{{"other", W}}));
}

TEST_F(LabelTest, SettingTheLastTextAgainDoesNothing) {
    const std::string text = "<font color='#ff0000'>ab</font><font color='#0000ff'>c</font>";
    CLabel* label = Make();
    label->setString(text);
    // A mark the label itself would never make: it survives only while nothing is scanned or laid out.
    label->getLetter(0)->setColor(G);
    // A new string with equal contents shows that texts are compared by value, not by address.
    label->setString(std::string(text));
    EXPECT_EQ(Drawn(label), (std::vector<DrawnText>{{"a", G}, {"b", R}, {"c", B}}));

    // The creation text is shown as it stands, tags included, and counts as the last text.
    CLabel* created = Make("<b>x");
    EXPECT_EQ(created->getString(), "<b>x");
    created->setString("<b>x");
    EXPECT_EQ(created->getString(), "<b>x");
    // The b tag shows as a blank, so a scanned "<b>y" reads " y".
    created->setString("<b>y");
    EXPECT_EQ(created->getString(), " y") << "markup applies from the first different text";
}

TEST_F(LabelTest, NumbersSkipTheNumberLastShown) {
    CLabel* label = Make("", false);
    label->SetNumber(5);
    EXPECT_EQ(label->getString(), "5");
    label->setString("other");
    // The "other" must survive: 5 is still the number last shown, although the text has changed
    // since.
    label->SetNumber(5);
    EXPECT_EQ(label->getString(), "other") << "setString does not forget the number";
    label->SetNumber(-12);
    EXPECT_EQ(label->getString(), "-12");
    // The unit 억 is 100,000,000, so 123456789 shows as 1 and the rest is dropped.
    label->SetNumberUnitConvertString(123456789);
    EXPECT_EQ(label->getString(), "1억");
    label->SetNumberUnitConvertString(123456789);
    label->setString("x");
    // The unit form skips a repeated number as well, which leaves the "x" in place.
    label->SetNumberUnitConvertString(123456789);
    EXPECT_EQ(label->getString(), "x");
}

TEST_F(LabelTest, ColourChangesTintTheNodeOrRecolourTheBitmapFontText) {
    const std::string text = "x<font color='#ff0000'>y</font>";
    // TrueType: the whole node is tinted; the letters keep their run colours, no new scan.
    CLabel* ttf = Make();
    ttf->setString(text);
    ttf->setColor(G);
    EXPECT_EQ(ttf->getColor(), G);
    EXPECT_EQ(ttf->getLetter(0)->getColor(), W);
    EXPECT_EQ(ttf->getLetter(1)->getColor(), R);
    // Letter and node colours multiply per channel: the white "x" becomes green, and the red "y",
    // (255, 0, 0) times (0, 255, 0), becomes black.
    EXPECT_EQ(Drawn(ttf), (std::vector<DrawnText>{{"x", G}, {"y", Color3B(0, 0, 0)}}));

    // Bitmap font: the text outside colour tags takes the colour, the node stays white.
    UseFonts({{1, "plain.ttf", 14}, {3, "digits.fnt", 18}});
    CLabel* bitmap = Make("", true, 3);
    ASSERT_TRUE(bitmap->IsBitmapFont());
    bitmap->setString(text);
    bitmap->setColor(G);
    // The node has to stay white here; a green tint would multiply the red "y" to black, as it did
    // above.
    EXPECT_EQ(bitmap->getColor(), W);
    EXPECT_EQ(Drawn(bitmap), (std::vector<DrawnText>{{"x", G}, {"y", R}}));
    // The colour already set changes nothing (a letter painted by hand stays as it is).
    bitmap->getLetter(0)->setColor(B);
    bitmap->setColor(G);
    EXPECT_EQ(bitmap->getLetter(0)->getColor(), B);
}

TEST_F(LabelTest, LeadingCompoundsAndBitmapFontsKeepTheirSize) {
    CLabel* label = Make("two\nlines", false);
    const float first = label->GetLineHeight();
    ASSERT_GT(first, 0);
    label->SetLeading(1.5f);
    label->SetLeading(1.5f);
    // Each SetLeading multiplies the current line height, so two calls with 1.5 give 1.5 * 1.5 =
    // 2.25 times the first, while GetLeading reports only the last factor.
    EXPECT_FLOAT_EQ(label->GetLineHeight(), first * 2.25f);
    EXPECT_FLOAT_EQ(label->GetLeading(), 1.5f);
    // An absolute height takes the place of the compounded one.
    label->SetLineHeight(30);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 30);

    label->setFontSize(20);
    EXPECT_EQ(label->getFontSize(), 20);
    UseFonts({{1, "plain.ttf", 14}, {3, "digits.fnt", 18}});
    CLabel* bitmap = Make("1", false, 3);
    // A bitmap font ignores the request and stays at 18, the size in its font entry, whereas the
    // TrueType label above took the new size.
    bitmap->setFontSize(40);
    EXPECT_EQ(bitmap->getFontSize(), 18);
}
