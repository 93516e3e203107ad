/*
 * Plays a user in front of EditBox controls: the tests tap, type, delete and press return through
 * the host, then compare the box's text, the delegate events and what is drawn. Input travels from
 * the host through the keyboard to the box being edited, which reports to one shared Recorder.
 * Since that recorder keeps its list for the whole test, tests clear it before the step they want
 * to judge. Drawn text is read from the inspector after a frame has run, because a change to a box
 * shows there once it has been drawn.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "platform/input/edit_box.h"
#include "platform/scene/scale9_sprite.h"
#include "support/ImageFixtures.h"

using plat::input::EditBox;
using plat::input::EditBoxDelegate;
using plat::scene::Scale9Sprite;
using plat::scene::Size;
using plat::scene::Vec2;

namespace {

// Turns the delegate calls into one ordered list of strings, so a single comparison covers which
// events came, in what order and for which box. A text change carries the new text instead of the
// box's name.
struct Recorder : EditBoxDelegate {
    std::vector<std::string> heard;
    void editingDidBegin(EditBox* box) override { heard.push_back("began " + box->getName()); }
    void editingDidEnd(EditBox* box) override { heard.push_back("ended " + box->getName()); }
    void returnPressed(EditBox* box) override {
        heard.push_back("return " + box->getName());
        // The hook runs after the name has been read and logged, because it may remove and free
        // the box; nothing here touches the box afterwards.
        if (onReturn) onReturn(box);
    }
    void textChanged(EditBox*, const std::string& text) override { heard.push_back("changed " + text); }
    std::function<void(EditBox*)> onReturn;
};

} // namespace

// Boxes of 400 x 50 on a 1280 x 720 screen; a tap is given in screen pixels (top-left origin).
class EditBoxTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        // A plain 30 x 30 image with four bytes per pixel, 3600 in all. It is written after the
        // base set-up, because the resource directory belongs to the host launched there.
        std::vector<uint8_t> pixels(30 * 30 * 4, 200);
        resources().write("interface/list_btn.png", umbtest::encodePng(pixels, 30, 30, true));
    }

    // A box centred at (x, y) of the scene.
    EditBox* addBox(const std::string& name, float x, float y) {
        Scale9Sprite* background = Scale9Sprite::create("interface/list_btn.png");
        EXPECT_NE(background, nullptr);
        EditBox* box = EditBox::create(Size(400, 50), background);
        EXPECT_NE(box, nullptr);
        box->setName(name);
        box->setPosition(Vec2(x, y));
        box->setDelegate(&recorder);
        scene->addChild(box);
        // A frame of zero time puts the new box on the screen before a test taps it.
        host.frame(0);
        return box;
    }
    // Scene y grows upwards and screen y downwards, so y is flipped: a box at scene y 500 is
    // tapped at screen y 220.
    void tapScene(float x, float y) { host.tap(x, 720 - y); }
    std::vector<std::string> drawnTexts() const { return host.inspector().visibleTexts(); }

    // Shared by the boxes of a test, which is why the logged events carry the box's name.
    Recorder recorder;
};

// Follows one editing session from the tap to the return key, then looks at its traces in the
// drawn text, the scene tree and the keyboard log.
TEST_F(EditBoxTest, ATapOpensTheKeyboardAndReturnEndsTheEditing) {
    EditBox* box = addBox("id", 640, 360);
    box->setPlaceHolder("아이디");
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(EditBox::ReturnType::DONE);

    tapScene(640, 360);
    EXPECT_TRUE(box->isEditing());
    EXPECT_TRUE(keyboardShown());
    // The text is handed over in one piece, so the delegate hears one change and not one per
    // character.
    EXPECT_TRUE(host.typeText("한글id"));
    EXPECT_EQ(box->getText(), "한글id");
    EXPECT_TRUE(host.pressReturn());
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(keyboardShown());
    // The end of editing comes before the return.
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"began id", "changed 한글id", "ended id", "return id"}));

    host.frame(0);
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"한글id"});
    EXPECT_NE(host.inspector().treeText().find("EditBox name=\"id\""), std::string::npos);
    // No input flag or maximum length was set, so the tree reports the box's defaults, sensitive
    // and 0, next to the values set above.
    EXPECT_NE(host.inspector().treeText().find("text=\"한글id\" placeholder=\"아이디\" mode=single-line "
                                               "flag=sensitive return=done max=0"),
              std::string::npos)
        << host.inspector().treeText();
    EXPECT_NE(host.inspector().dump().find("== log keyboard\nattach plat::input::EditBox \"id\"\nkeyboard shown\n"
                                           "insert \"한글id\" -> plat::input::EditBox \"id\""),
              std::string::npos)
        << host.inspector().dump();
}

// What a piece typed leaves in the box, by input mode and maximum length (in characters).
TEST_F(EditBoxTest, TypedTextIsCutToTheModeAndTheMaximumLength) {
    // One row types its pieces into a fresh box; changes is how many of those pieces altered the
    // text, as a piece that is cut away completely is not reported.
    struct Case {
        const char* name;
        EditBox::InputMode mode;
        int maxLength;
        std::vector<std::string> typed;
        std::string text;
        int changes;
    };
    // Filtering and cutting work together in the numeric row: "1a2" loses its letter and leaves
    // "12", then "34" has room for one more of the three characters, giving "123" and two changes.
    // The e-mail row keeps 14 characters, which ends the address after "ex".
    const Case cases[] = {
        {"five Korean characters fit in five", EditBox::InputMode::SINGLE_LINE, 5, {"한글한글한글"}, "한글한글한", 1},
        {"a full box takes nothing more", EditBox::InputMode::SINGLE_LINE, 2, {"ab", "c"}, "ab", 1},
        {"a 4-byte character is one",
         EditBox::InputMode::SINGLE_LINE,
         2,
         {"\xF0\x9F\x98\x80xy"},
         "\xF0\x9F\x98\x80x",
         1},
        {"0 is no limit", EditBox::InputMode::SINGLE_LINE, 0, {std::string(300, 'a')}, std::string(300, 'a'), 1},
        {"numeric keys", EditBox::InputMode::NUMERIC, 3, {"1a2", "34"}, "123", 2},
        {"decimal keys", EditBox::InputMode::DECIMAL, 0, {"3.5kg"}, "3.5", 1},
        {"one line drops line breaks", EditBox::InputMode::SINGLE_LINE, 0, {"a\nb"}, "ab", 1},
        {"free text keeps them", EditBox::InputMode::ANY, 0, {"a\nb"}, "a\nb", 1},
        {"e-mail", EditBox::InputMode::EMAIL_ADDRESS, 14, {"me@umbrafel.example"}, "me@umbrafel.ex", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox* box = addBox("box", 640, 360);
        box->setInputMode(c.mode);
        box->setMaxLength(c.maxLength);
        recorder.heard.clear();
        tapScene(640, 360);
        for (const auto& piece : c.typed) host.typeText(piece);
        EXPECT_EQ(box->getText(), c.text);
        // rfind with position 0 tests for a prefix, so the began event of the tap is not counted.
        EXPECT_EQ(std::count_if(recorder.heard.begin(), recorder.heard.end(),
                                [](const std::string& h) { return h.rfind("changed", 0) == 0; }),
                  c.changes);
        // Return closes the keyboard and ends the editing before the box goes, so the next row's
        // tap starts a new session.
        host.pressReturn();
        box->removeFromParent();
        host.frame(0);
    }
}

// What counts as one character is what the reader sees, not a byte or a code point: three deletes
// empty a text of five code points.
TEST_F(EditBoxTest, DeleteRemovesOneWholeCharacterAtATime) {
    EditBox* box = addBox("name", 640, 360);
    tapScene(640, 360);
    // "가" then a syllable spelt in jamo (U+1100 U+1161 U+11A8), then a 4-byte character.
    host.typeText("가\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8\xF0\x9F\x98\x80");
    host.deleteBackward();
    EXPECT_EQ(box->getText(), "가\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8");
    // This one delete takes three code points, nine bytes, since the jamo combine into a single
    // syllable.
    host.deleteBackward();
    EXPECT_EQ(box->getText(), "가") << "the jamo syllable goes as one";
    host.deleteBackward();
    EXPECT_EQ(box->getText(), "");
    // Cleared so that the list can only hold what the delete on the empty box causes.
    recorder.heard.clear();
    host.deleteBackward();
    EXPECT_TRUE(recorder.heard.empty()) << "nothing to delete, nothing changed";
}

// Taps that must not open the keyboard.
TEST_F(EditBoxTest, OnlyATapOnAShownEnabledBoxBeginsEditing) {
    // prepare changes the box before the gesture is made; gesture then uses the host directly,
    // without the flip of tapScene. At y 360, the middle of the 720 screen, both give the same
    // point.
    struct Case {
        const char* name;
        std::function<void(EditBox*)> prepare;
        std::function<void(plat::host::Host&)> gesture; // in screen pixels
    };
    // The box covers x 440 to 840 and y 335 to 385, so the tap at x 850 misses it by 10 pixels,
    // and the drag starts inside but is let go far below at y 620.
    const Case cases[] = {
        {"a tap beside the box", [](EditBox*) {}, [](plat::host::Host& h) { h.tap(850, 360); }},
        {"a drag off the box", [](EditBox*) {}, [](plat::host::Host& h) { h.drag(Vec2(640, 360), Vec2(640, 620)); }},
        {"a disabled box", [](EditBox* b) { b->setEnabled(false); }, [](plat::host::Host& h) { h.tap(640, 360); }},
        {"a hidden box", [](EditBox* b) { b->setVisible(false); }, [](plat::host::Host& h) { h.tap(640, 360); }},
        {"a box in a hidden parent",
         [](EditBox* b) {
             // The extra reference keeps the box alive between leaving the scene and joining the
             // new parent; without it the removal could free it.
             b->retain();
             auto* parent = plat::scene::Node::create();
             b->removeFromParent();
             parent->addChild(b);
             b->release();
             b->getParent()->setVisible(false);
             plat::scene::Director::getInstance()->getRunningScene()->addChild(parent);
         },
         [](plat::host::Host& h) { h.tap(640, 360); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditBox* box = addBox("box", 640, 360);
        c.prepare(box);
        host.frame(0);
        recorder.heard.clear();
        c.gesture(host);
        EXPECT_FALSE(box->isEditing());
        EXPECT_FALSE(keyboardShown());
        EXPECT_TRUE(recorder.heard.empty());
        // The whole scene is emptied instead of removing the box, because in the last row the box
        // sits under an added parent that has to go too.
        scene->removeAllChildren();
        host.frame(0);
    }
}

// The keyboard passes from one box to the other: the first box's end is reported before the second
// one's begin, and the boxes, 300 apart in height, do not overlap.
TEST_F(EditBoxTest, TappingAnotherBoxEndsTheFirstAndKeepsTheKeyboard) {
    EditBox* first = addBox("first", 640, 500);
    EditBox* second = addBox("second", 640, 200);
    tapScene(640, 500);
    host.typeText("a");
    tapScene(640, 200);
    host.typeText("b");
    EXPECT_TRUE(keyboardShown());
    EXPECT_EQ(first->getText(), "a");
    EXPECT_EQ(second->getText(), "b");
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"began first", "changed a", "ended first", "began second", "changed b"}));
}

TEST_F(EditBoxTest, PasswordsShowBulletsAndAnInvisibleColourShowsNothing) {
    EditBox* box = addBox("pw", 640, 360);
    box->setPlaceHolder("비밀번호");
    box->setPlaceholderFontColor(plat::core::Color3B(120, 120, 120));
    host.frame(0);
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"비밀번호"});

    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    tapScene(640, 360);
    host.typeText("ab한");
    host.frame(0);
    // Three bullets (U+2022, three bytes each) for three characters, although "ab한" is five bytes
    // long.
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2"});
    EXPECT_EQ(box->getText(), "ab한");
    // The password is kept out of the keyboard's log and the tree.
    std::string dump = host.inspector().dump();
    // The dump holds both the keyboard log and the tree, so one search covers both places; in
    // each, the count of characters stands in for the text.
    EXPECT_EQ(dump.find("ab한"), std::string::npos) << dump;
    EXPECT_NE(dump.find("insert (3 characters, secret) -> plat::input::EditBox \"pw\""), std::string::npos);
    EXPECT_NE(dump.find("text=(3 characters, secret)"), std::string::npos);

    // An alpha of 0 hides the text completely, so not even bullets are drawn.
    box->setFontColor(plat::core::Color4B(0, 0, 0, 0));
    host.frame(0);
    EXPECT_TRUE(drawnTexts().empty());
}

// A box taken off the screen while edited takes the keyboard down; a delegate that removes the box
// from its own callback is safe.
TEST_F(EditBoxTest, ABoxThatGoesWhileEditedLeavesNoKeyboardBehind) {
    EditBox* box = addBox("chat", 640, 360);
    tapScene(640, 360);
    // The pointer is not used again after this, since the scene may have held the last reference;
    // the remaining checks go through the host.
    box->removeFromParent();
    EXPECT_FALSE(keyboardShown());
    EXPECT_FALSE(host.typeText("x"));

    // The box is freed as its return is reported: the sanitizer sees whether it is touched after.
    addBox("other", 640, 360);
    // Return reports the end of editing first and the return itself second, so the box disappears
    // in the last callback and both events still reach the list.
    recorder.onReturn = [](EditBox* b) { b->removeFromParent(); };
    recorder.heard.clear();
    tapScene(640, 360);
    host.typeText("bye");
    host.pressReturn();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"began other", "changed bye", "ended other", "return other"}));
    EXPECT_TRUE(scene->getChildren().empty());
}
