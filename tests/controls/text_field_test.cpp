/*
 * Drives a text field control the way a player would, with taps, typed pieces, return and
 * backspace, and compares its string, its keyboard state and the text it draws. Records have to be
 * installed before the control is built, because building looks its record up. A tap lands on the
 * control's menu, goes to the window's click handler and from there back to the control, which
 * attaches or detaches the field. Typed text then passes the field's delegate, if there is one,
 * before it joins the string. Drawn text comes from the last frame, so a change needs a frame
 * before it can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/TextField.h"
#include "controls_fixture.h"
#include "core/Rtti.h"
#include "platform/input/ime.h"
#include "ui/MenuEx.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::input::ImeDispatcher;

// A text field control made by class name from record 401 (the field's rectangle (20, 30, 220, 70) in
// the window), whose taps the window hands to the control's keyboard toggle, as windows do.
class TextFieldTest : public ControlsTest {
protected:
    // The corners give a field of 200 by 40 (220 - 20 and 70 - 30), the size the tests compare
    // against. The text becomes the placeholder, not the field's string.
    static umbtest::UiControl Field(int16_t id, const std::string& text) {
        umbtest::UiControl c;
        c.id = id;
        c.kind = 12;
        c.text = text;
        c.left = 20, c.top = 30, c.right = 220, c.bottom = 70;
        return c;
    }
    // Returns null, with a test failure already recorded, when the class name yields no such
    // control, so callers assert on the result. The pointer is borrowed: the window holds the
    // control.
    CTextFieldControl* Build(int id) {
        CRTTI* made = CRTTIRuntimeClass::CreateObject("CTextFieldControl");
        auto* control = dynamic_cast<CTextFieldControl*>(made);
        EXPECT_NE(control, nullptr);
        if (!control) return nullptr;
        control->init();
        window->addChild(control);
        // addChild has given the window its own hold on the control, so the reference from
        // creation is given up here; releasing before addChild could destroy the control.
        control->release();
        control->InitWithProp(Record(id), window);
        // The tag is noted before the click is forwarded, so a test can tell a tap that never
        // arrived from one the control ignored.
        window->onListClick = [this, control](plat::core::Ref* sender) {
            senderTags.push_back(dynamic_cast<plat::scene::Node*>(sender)->getTag());
            control->OnListClick(sender);
        };
        return control;
    }
    // A player's tap on the middle of the node.
    void TapOn(const plat::scene::Node* node) {
        const Size& size = node->getContentSize();
        const Vec2 world = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        // World y runs up from the bottom while the host takes y down from the top of a 720 high
        // view: a world y of 500 is tapped at 220.
        host.tap(world.x, 720 - world.y);
        host.frame(0);
    }
    static bool KeyboardUp() { return ImeDispatcher::getInstance()->isKeyboardShown(); }
    static std::string Drawn(const plat::scene::Node* node) {
        std::string text;
        for (const DrawnText& d : DrawnBy(node)) text += d.text;
        return text;
    }

    // Tags of the clicked senders in order. Nothing empties the list between taps, so the tests
    // compare it after their first tap.
    std::vector<int> senderTags;
};

TEST_F(TextFieldTest, TypedTextIsAppendedUpToALineBreakAndTheKeyboardStaysUp) {
    UseRecords({Field(401, "")});
    CTextFieldControl* control = Build(401);
    ASSERT_NE(control, nullptr);
    CTextField* field = control->GetTextField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getPlaceHolder(), "") << "an empty record text gives no placeholder";

    EXPECT_FALSE(host.typeText("x")) << "nothing takes keys before the tap";
    TapOn(control);
    EXPECT_EQ(senderTags, std::vector<int>{401}) << "the tap reaches the window, tagged with the control id";
    EXPECT_TRUE(KeyboardUp());
    EXPECT_TRUE(field->isAttachedWithIME());

    EXPECT_TRUE(host.typeText("ab"));
    EXPECT_TRUE(host.typeText("c"));
    EXPECT_EQ(control->GetString(), "abc");
    EXPECT_EQ(field->getCharCount(), 3);
    // The syllable takes three bytes in UTF-8, so the string is now six bytes long while the count
    // goes from 3 to 4.
    EXPECT_TRUE(host.typeText("가"));
    EXPECT_EQ(field->getCharCount(), 4) << "a Korean syllable is one character";
    EXPECT_EQ(CTextField::_calcCharCount(control->GetString().c_str()), 4);

    EXPECT_TRUE(host.typeText("de\nfg"));
    // Return is accepted like any key but adds nothing to the string and leaves the field
    // attached.
    EXPECT_TRUE(host.pressReturn());
    EXPECT_EQ(control->GetString(), "abc가de") << "only the part before the line break";
    EXPECT_TRUE(KeyboardUp());
    EXPECT_TRUE(field->isAttachedWithIME()) << "the line break does not end the input";
    host.frame(0);
    EXPECT_EQ(Drawn(field), "abc가de");

    // The second tap hides the keyboard for good; the third brings it back.
    TapOn(control);
    EXPECT_FALSE(KeyboardUp());
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_FALSE(host.typeText("z"));
    EXPECT_EQ(control->GetString(), "abc가de");
    TapOn(control);
    EXPECT_TRUE(KeyboardUp());
    // Hiding kept the string, so editing goes on at its end: the "e" goes and "abc가d" is left.
    EXPECT_TRUE(host.deleteBackward());
    EXPECT_EQ(control->GetString(), "abc가d");
}

TEST_F(TextFieldTest, TheFieldIsBuiltFromItsRecord) {
    UseRecords({Field(402, "Name")});
    CTextFieldControl* control = Build(402);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->getTag(), 402);
    // The record measures its top downward, node positions run upward: 300 less the top 30 less
    // the height 40 puts the control's lower edge at y 230.
    EXPECT_EQ(control->getPosition(), Vec2(20, 300 - 30 - 40));
    CTextField* field = control->GetTextField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getParent(), control);
    EXPECT_EQ(field->getPlaceHolder(), "Name");
    EXPECT_EQ(field->getDimensions(), Size(200, 40));
    EXPECT_EQ(field->getHorizontalAlignment(), plat::scene::TextHAlignment::LEFT);
    EXPECT_EQ(field->getRenderingFontSize(), 16);
    EXPECT_EQ(field->fontFile(), "font/font1.ttf");
    // The record's offset is applied to the control alone; applied to the field as well it would
    // count twice.
    EXPECT_EQ(field->getPosition(), Vec2(0, 0));
    host.frame(0);
    EXPECT_EQ(Drawn(field), "Name") << "the placeholder shows while the field is empty";

    // The touch area: a menu tagged with the control id over the field's size, one item.
    auto* menu = dynamic_cast<CMenuEx*>(control->getChildByTag(402));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getContentSize(), Size(200, 40));
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    // The item covers the whole field, so a tap anywhere on the field hits it.
    EXPECT_EQ(menu->getChildren()[0]->getContentSize(), Size(200, 40));

    control->SetString("preset");
    EXPECT_EQ(control->GetString(), "preset");
    control->SetMaxWidth(50);
    EXPECT_EQ(field->getMaxLineWidth(), 50);
}

namespace {

// Stops pieces holding an 'x', takes the line break for itself and may refuse to let the keyboard go.
class CPickyDelegate : public plat::input::TextFieldDelegate {
public:
    // The piece is recorded before the answer is worked out, so the list also holds those that
    // were stopped. Returning true keeps the piece out of the string as a whole: "axb" adds
    // neither its "a" nor its "b".
    bool onInsertText(plat::input::TextFieldTTF*, const char* text, size_t length) override {
        const std::string piece(text, length);
        pieces.push_back(piece);
        return piece.find('x') != std::string::npos || (piece == "\n" && takeLineBreak);
    }
    // True means the delegate refuses, and the field stays attached with the keyboard up.
    bool onDetachWithIME(plat::input::TextFieldTTF*) override { return refuseDetach; }

    std::vector<std::string> pieces;
    bool takeLineBreak = true;
    bool refuseDetach = false;
};

} // namespace

TEST_F(TextFieldTest, TheFieldsDelegateMayStopPiecesAndKeepTheKeyboard) {
    UseRecords({Field(401, "")});
    CTextFieldControl* control = Build(401);
    ASSERT_NE(control, nullptr);
    CTextField* field = control->GetTextField();
    CPickyDelegate delegate;
    field->setDelegate(&delegate);
    TapOn(control);
    EXPECT_TRUE(host.typeText("ab"));
    EXPECT_TRUE(host.typeText("axb"));
    // The delegate sees "cd" and then the line break as a piece of its own. What follows the break
    // is dropped before it gets there, so "ef" is in neither the pieces nor the string.
    EXPECT_TRUE(host.typeText("cd\nef"));
    EXPECT_TRUE(host.typeText(""));
    EXPECT_EQ(control->GetString(), "abcd");
    EXPECT_EQ(delegate.pieces, (std::vector<std::string>{"ab", "axb", "cd", "\n", ""}))
        << "an empty piece still reaches the delegate";

    // Detaching as the control's hide does it: refused, the keyboard stays; allowed, it goes.
    delegate.refuseDetach = true;
    EXPECT_FALSE(field->DetachWithIME_ex());
    EXPECT_TRUE(KeyboardUp());
    EXPECT_TRUE(field->isAttachedWithIME());
    delegate.refuseDetach = false;
    // A true result from this call does not mean the keyboard is gone; it takes DetachWithIME_ex
    // to bring it down.
    EXPECT_TRUE(field->detachWithIME()) << "the field's own detach reports success";
    EXPECT_TRUE(field->isAttachedWithIME()) << "and keeps the field attached";
    EXPECT_TRUE(field->DetachWithIME_ex());
    EXPECT_FALSE(KeyboardUp());
    EXPECT_FALSE(field->DetachWithIME_ex()) << "a field that is not attached has nothing to give up";
    // The delegate is a local of this test while the field lives on in the window, so the pointer
    // has to be cleared before the delegate goes out of scope.
    field->setDelegate(nullptr);
}

TEST_F(TextFieldTest, AControlWithoutItsFieldDoesNothing) {
    // The language manager is dropped before the fonts are replaced, so that the list holding font
    // 2 alone is in force when the control asks for font 1.
    CLangManager::DestroyInstance();
    UseFonts({{2, "other.ttf", 14}}); // no font 1
    UseRecords({Field(401, "Name")});
    CTextFieldControl* control = Build(401);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetTextField(), nullptr);
    EXPECT_TRUE(Logged("text field 401: no field in font 1"));
    TapOn(control);
    EXPECT_EQ(senderTags, std::vector<int>{401}) << "the touch area is there all the same";
    EXPECT_FALSE(KeyboardUp());
    // With no field behind the control, these calls have to return without using one, and the
    // string set here cannot be read back.
    control->ShowKeyBoard();
    control->HideKeyBoard();
    control->SetString("x");
    control->SetMaxWidth(10);
    EXPECT_EQ(control->GetString(), "");
    EXPECT_TRUE(CTextField::_calcCharCount(nullptr) == 0);
}
