/*
 * Tests the single text field that takes keyboard input directly and asks its delegate before each
 * step. Keys typed at the host reach the attached field, which consults the Listener; a true
 * answer stops the field's own action, and in the case of a line break it keeps the field
 * attached. The listener records the question whether or not it refuses, so its list shows what
 * was asked and the field's string shows what was done. Drawn text comes from the renderer's list,
 * so a frame has to run before it is read.
 */
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "platform/input/text_field.h"
#include "platform/scene/create.h"
#include "platform/scene/renderer.h"

using plat::input::TextFieldDelegate;
using plat::input::TextFieldTTF;
using plat::scene::TextHAlignment;

namespace {

// Hears the five notifications in order and refuses what it is told to.
struct Listener : TextFieldDelegate {
    std::vector<std::string> heard;
    // With these left false the field goes ahead with its default behaviour; a test switches on
    // the one it needs and back off again.
    bool refuseAttach = false, refuseDetach = false, refuseInsert = false, takeLineBreak = false;
    bool refuseDelete = false, hide = false;

    bool onAttachWithIME(TextFieldTTF*) override {
        heard.push_back("attach");
        return refuseAttach;
    }
    bool onDetachWithIME(TextFieldTTF*) override {
        heard.push_back("detach");
        return refuseDetach;
    }
    bool onInsertText(TextFieldTTF*, const char* text, size_t length) override {
        std::string piece(text, length);
        heard.push_back("insert " + piece);
        // A line break has its own switch because its answer means something else: true keeps the
        // input going, false lets the field end it, while for other text true drops the piece.
        return piece == "\n" ? takeLineBreak : refuseInsert;
    }
    bool onDeleteBackward(TextFieldTTF*, const char* deleted, size_t length) override {
        // The field passes the complete character it is about to remove, so a Korean syllable
        // arrives here in one piece.
        heard.push_back("delete " + std::string(deleted, length));
        return refuseDelete;
    }
    bool onDraw(TextFieldTTF*, plat::scene::Renderer*, const plat::scene::AffineTransform&, uint32_t) override {
        heard.push_back("draw");
        // Returning true tells the field not to draw itself.
        return hide;
    }
};

} // namespace

class TextFieldTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        field = TextFieldTTF::textFieldWithPlaceHolder("이름을 입력하세요", plat::scene::Size(300, 40),
                                                       TextHAlignment::LEFT, "fonts/nanum.ttf", 16);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use field
        // without a null check.
        ASSERT_NE(field, nullptr);
        field->setName("name field");
        field->setDelegate(&listener);
        scene->addChild(field);
    }
    std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        // The list covers the whole frame, so it is narrowed to the entries this field drew.
        for (const auto& c : plat::scene::Director::getInstance()->getRenderer()->drawList())
            if (c.node == field) texts.push_back(c.text);
        return texts;
    }

    Listener listener;
    TextFieldTTF* field = nullptr;
};

// Counts are in characters, not bytes: "abc" and two syllables make 5. The test then deletes back
// to an empty field, where the placeholder returns.
TEST_F(TextFieldTest, TypingAppendsCountsCharactersAndDeletesWholeSyllables) {
    host.frame(0);
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"이름을 입력하세요"}) << "the empty field shows its placeholder";
    // While the field is empty, its text colour is the placeholder's.
    EXPECT_EQ(field->getTextColor(), field->getColorSpaceHolder());

    ASSERT_TRUE(field->attachWithIME());
    EXPECT_TRUE(keyboardShown());
    EXPECT_TRUE(host.typeText("ab"));
    EXPECT_TRUE(host.typeText("c"));
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_EQ(field->getCharCount(), 3);
    EXPECT_TRUE(host.typeText("한글"));
    EXPECT_EQ(field->getCharCount(), 5) << "a Korean syllable is one character";
    EXPECT_TRUE(host.deleteBackward());
    EXPECT_EQ(field->getString(), "abc한");
    host.frame(0);
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"abc한"});

    // Deleting everything brings the placeholder back; one more delete asks nobody.
    for (int i = 0; i < 4; ++i) host.deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    // The length is remembered so that a delete on the empty field can be shown to ask the
    // delegate nothing.
    size_t heard = listener.heard.size();
    host.deleteBackward();
    EXPECT_EQ(listener.heard.size(), heard);
    host.frame(0);
    EXPECT_EQ(drawnTexts(), std::vector<std::string>{"이름을 입력하세요"});

    // The three draws are the three frames run above, which place the typing and deleting between
    // them.
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"draw", "attach", "insert ab", "insert c", "insert 한글", "delete 글", "draw",
                                        "delete 한", "delete c", "delete b", "delete a", "draw"}));
    EXPECT_NE(host.inspector().treeText().find("input=\"\" placeholder=\"이름을 입력하세요\" chars=0 attached"),
              std::string::npos)
        << host.inspector().treeText();
}

// Goes through attach, insert, delete, detach and draw, refusing each in turn; where the same step
// is repeated with the refusal lifted, it succeeds.
TEST_F(TextFieldTest, TheDelegateMayRefuseEachStep) {
    listener.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(keyboardShown());
    listener.refuseAttach = false;
    ASSERT_TRUE(field->attachWithIME());

    listener.refuseInsert = true;
    // The refused piece leaves the string empty, so the "yes" typed next stands alone.
    host.typeText("no");
    EXPECT_EQ(field->getString(), "");
    listener.refuseInsert = false;
    host.typeText("yes");
    listener.refuseDelete = true;
    // The delegate is asked before the character is removed, so its refusal leaves "yes" whole.
    host.deleteBackward();
    EXPECT_EQ(field->getString(), "yes");

    listener.refuseDetach = true;
    EXPECT_FALSE(field->detachWithIME());
    EXPECT_TRUE(keyboardShown()) << "a refused detach leaves the keyboard up";
    listener.refuseDetach = false;
    // An accepted detach also takes the keyboard down.
    EXPECT_TRUE(field->detachWithIME());
    EXPECT_FALSE(keyboardShown());
    EXPECT_FALSE(field->detachWithIME()) << "detaching twice fails the second time";

    listener.hide = true;
    host.frame(0);
    EXPECT_TRUE(drawnTexts().empty());
}

TEST_F(TextFieldTest, ALineBreakEndsTheInputUnlessTheDelegateTakesIt) {
    ASSERT_TRUE(field->attachWithIME());
    listener.takeLineBreak = true;
    // The piece is split at the line break: "one" is inserted, the break is offered separately,
    // and "two" is dropped even though the delegate took the break.
    host.typeText("one\ntwo");
    EXPECT_EQ(field->getString(), "one") << "only the part before the line break is typed";
    EXPECT_TRUE(field->isAttachedWithIME());
    listener.takeLineBreak = false;
    // The same question is asked again, and this time the false answer makes the field detach,
    // which is why the list has two "insert \n" entries and one "detach".
    host.pressReturn();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(keyboardShown());
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"attach", "insert one", "insert \n", "insert \n", "detach"}));
}

// The game's own field appends without a cursor and keeps the keyboard on its own detach; the
// engine must call its overrides.
TEST_F(TextFieldTest, ASubclassOverridesInsertAndDetach) {
    struct KeepsKeyboard : TextFieldTTF {
        // Claims success without detaching, so the field stays attached and the keyboard stays up.
        bool detachWithIME() override { return true; }
        // The qualified call skips the override above; without it the test could not end the
        // input, as a normal call would just return true.
        bool reallyDetach() { return TextFieldTTF::detachWithIME(); }
        void insertText(const char* text, size_t length) override {
            // The base does the actual typing; the count shows that the keys arrive through the
            // virtual function.
            TextFieldTTF::insertText(text, length);
            ++inserts;
        }
        int inserts = 0;
    };
    auto* own = plat::scene::createWith<KeepsKeyboard>([](KeepsKeyboard* f) {
        return f->initWithPlaceHolder("", plat::scene::Size(), TextHAlignment::LEFT, "sans-serif", 12);
    });
    ASSERT_NE(own, nullptr);
    scene->addChild(own);
    ASSERT_TRUE(own->attachWithIME());
    host.typeText("ok\n");
    // "ok\n" arrives as one call with the line break inside it, so the count is 1.
    EXPECT_EQ(own->inserts, 1);
    // The line break asks the field to detach and no delegate is set to take it, so it is the
    // override that keeps the field attached.
    EXPECT_TRUE(own->isAttachedWithIME());
    EXPECT_TRUE(keyboardShown());
    EXPECT_TRUE(own->reallyDetach());
    EXPECT_FALSE(keyboardShown());
}

// Runs without the host fixture: an empty font name, a size of 0 and a negative size are each
// refused with a null result instead of a field.
TEST(TextFieldCreate, RefusesAMissingFontOrSize) {
    EXPECT_EQ(TextFieldTTF::textFieldWithPlaceHolder("p", "", 12), nullptr);
    EXPECT_EQ(TextFieldTTF::textFieldWithPlaceHolder("p", "fonts/a.ttf", 0), nullptr);
    EXPECT_EQ(TextFieldTTF::textFieldWithPlaceHolder("p", "sans-serif", -3), nullptr);
    // Empties the autorelease pool, so objects left there by the failed attempts do not carry over
    // into a later test.
    plat::core::PoolManager::drain();
}
