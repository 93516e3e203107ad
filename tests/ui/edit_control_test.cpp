/*
 * Drives edit fields in an open test window with simulated taps, typed text and the return key,
 * then checks the edit box, the mirror label and the events sent out. The label shows the text
 * while the field is at rest, and the box shows it during typing, so the tests look at both. The
 * probe window logs each event together with the field's text at that moment, which pins down both
 * the order of events and when the text is updated. A field has to be focused before text is
 * typed, because typing goes to the box being edited.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Rtti.h"
#include "platform/input/edit_box.h"
#include "ui/EditControl.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "window_fixture.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::input::EditBox;
using Log = std::vector<std::string>;

namespace {

// Notes every event its handler gets as "<control id>:<event value>", with the field's text then.
class CWndEditProbe : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndEditProbe)
public:
    // The same number stands in the finder below and in the layout record SetUp writes, so a
    // change here has to be made in all three.
    int GetFrameId() const override { return 32311; }
    // Both lists grow inside the callback, so an entry in texts is what a window could read during
    // that event. Only events sent by an edit control add to texts, while log takes every event.
    bool OnControlEventHandler(CEvent* event) override {
        log.push_back(std::to_string(event->GetControlId()) + ":" + std::to_string(event->GetEventValue()));
        if (auto* edit = dynamic_cast<CEditControl*>(event->GetSender())) texts.push_back(edit->GetString());
        return false;
    }
    Log log;
    Log texts;
};
FRAME_INSTANCE_IMPLEMENT(CWndEditProbe, CFrameLayer)
const CFrameLayerFinder s_editFinder(32311, "CWndEditProbe");

constexpr int kNameField = 7;
constexpr int kBareField = 8;

// A window with two edit fields: 7 with a placeholder key, 8 without; 200 x 30 each.
class EditTest : public WindowTest {
protected:
    // The images and the layout are written before Open, since the window takes its controls from
    // them. The fatal checks keep a test body from running with a null field, box or label, so the
    // tests use these without checking again.
    void SetUp() override {
        WindowTest::SetUp();
        WriteImage("interface/edit_back.png", 30, 30);
        WriteImage("interface/list_btn.png", 30, 30);
        umbtest::UiWindow window = Window(32311, 400, 300, 0);
        window.controls = {Field(kNameField, 40, "이름을 입력하세요"), Field(kBareField, 120, "")};
        WriteLayouts({window});
        probe = dynamic_cast<CWndEditProbe*>(Open("CWndEditProbe"));
        ASSERT_NE(probe, nullptr);
        edit = dynamic_cast<CEditControl*>(probe->GetNodeAt(kNameField));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(edit->GetEditBox(), nullptr);
        ASSERT_NE(edit->GetMirrorLabel(), nullptr);
    }

    // Left 20 and right 220 give the width of 200; a top of 40 gives a bottom of 70. The sum is an
    // int, hence the cast back to 16 bits.
    static umbtest::UiControl Field(int16_t id, int16_t top, const std::string& placeholder) {
        umbtest::UiControl control;
        control.id = id;
        control.kind = 16;
        control.image = "edit_back.png";
        control.imageStyle = 2;
        control.text = placeholder;
        control.alignH = 0;
        control.left = 20, control.top = top, control.right = 220, control.bottom = static_cast<int16_t>(top + 30);
        return control;
    }

    // The player taps the field: the keyboard comes up on it.
    void Focus(CEditControl* field) { PressNode(field->GetEditBox()); }
    // For a password this is the row of stars, while GetString returns the real letters.
    std::string Mirror() const { return edit->GetMirrorLabel()->getString(); }
    bool MirrorShown() const { return edit->GetMirrorLabel()->isVisible(); }
    // Tells which text is drawn: at 0 the box's own text is invisible and the label stands in for
    // it, at 255 the box shows what is typed.
    uint8_t BoxTextAlpha() const { return edit->GetEditBox()->getFontColor().a; }

    CWndEditProbe* probe = nullptr;
    CEditControl* edit = nullptr;
};

} // namespace

TEST_F(EditTest, IsBuiltFromTheRecordAndMadeByName) {
    EXPECT_EQ(edit->getTag(), kNameField);
    EXPECT_EQ(edit->getContentSize(), Size(200, 30));
    EditBox* box = edit->GetEditBox();
    EXPECT_EQ(box->getContentSize().width, 200);
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0, 0.5f));
    // With the anchor at half height, a y of half the box's height puts its lower edge at 0 within
    // the field.
    EXPECT_EQ(box->getPositionY(), box->getContentSize().height / 2);
    EXPECT_EQ(box->getInputFlag(), EditBox::InputFlag::SENSITIVE);
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(box->getReturnType(), EditBox::ReturnType::DONE);
    EXPECT_EQ(box->getDelegate(), edit);
    EXPECT_EQ(BoxTextAlpha(), 0);
    EXPECT_NE(edit->GetBackImage(), nullptr);
    EXPECT_TRUE(MirrorShown());
    EXPECT_EQ(Mirror(), "");
    // The caption key is the placeholder; a record without one gives none.
    EXPECT_EQ(box->getPlaceHolder(), "이름을 입력하세요");
    auto* bare = dynamic_cast<CEditControl*>(probe->GetNodeAt(kBareField));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetEditBox()->getPlaceHolder(), "");

    CRTTIRuntimeClass* byName = CRTTIRuntimeClass::FromName("CEditControl");
    ASSERT_EQ(byName, &CEditControl::classCEditControl);
    EXPECT_NE(byName->m_pfnCreateObject, nullptr);
    EXPECT_TRUE(byName->IsDerivedFrom(&CBaseControl::classCBaseControl));
}

// The whole round as the player types: tap, type, return; then the window closes the keyboard.
TEST_F(EditTest, EveryEditingStepReachesTheWindowInOrder) {
    Focus(edit);
    EXPECT_TRUE(edit->GetEditBox()->isEditing());
    EXPECT_FALSE(MirrorShown());
    EXPECT_EQ(BoxTextAlpha(), 255); // the typed text shows while typing
    ASSERT_TRUE(host.typeText("가나"));
    EXPECT_EQ(Mirror(), "가나");
    // One typeText call makes one change event whatever its length: two letters and then one give
    // two 7:1 entries, not three.
    ASSERT_TRUE(host.typeText("d"));
    ASSERT_TRUE(host.pressReturn());
    EXPECT_TRUE(MirrorShown());
    EXPECT_EQ(Mirror(), "가나d");
    EXPECT_EQ(BoxTextAlpha(), 0);
    host.frame(1.0f / 30);
    EXPECT_TRUE(Shown("가나d"));
    edit->closeKeyboard();
    // Value 0 comes on focus, 1 for each typed piece, 2 and 3 on return, and 4 from closeKeyboard.
    EXPECT_EQ(probe->log, (Log{"7:0", "7:1", "7:1", "7:2", "7:3", "7:4"}));
    // The change event already sees the new text, so the control has to store it before it
    // notifies the window.
    EXPECT_EQ(probe->texts, (Log{"", "가나", "가나d", "가나d", "가나d", "가나d"}));
    EXPECT_EQ(edit->GetString(), "가나d");
}

TEST_F(EditTest, EditTypesSetTheKeyboardAndTheLength) {
    struct Case {
        int type;
        int maxLength;
        std::string typed;
        std::string kept;
        std::string shown;
        EditBox::InputMode mode;
        EditBox::InputFlag flag;
    };
    const std::string a80(80, 'a'), a300(300, 'a');
    // A maxLength of 0 takes the type's own limit: 70 for type 1, 14 for type 2, 3 for type 3 and
    // 256 for type 5. For numbers the letter is dropped before the limit counts: "12a345" keeps
    // "123", where cutting first would leave "12". The limit and the stars go by characters, not
    // bytes, so two Korean letters give two stars.
    const Case cases[] = {
        {1, 0, a80, std::string(70, 'a'), std::string(70, 'a'), EditBox::InputMode::SINGLE_LINE,
         EditBox::InputFlag::SENSITIVE},
        {1, 20, a80, std::string(20, 'a'), std::string(20, 'a'), EditBox::InputMode::SINGLE_LINE,
         EditBox::InputFlag::SENSITIVE},
        {2, 0, "abc", "abc", "***", EditBox::InputMode::SINGLE_LINE, EditBox::InputFlag::PASSWORD},
        {2, 0, "가나", "가나", "**", EditBox::InputMode::SINGLE_LINE, EditBox::InputFlag::PASSWORD},
        {2, 0, std::string(20, 'p'), std::string(14, 'p'), std::string(14, '*'), EditBox::InputMode::SINGLE_LINE,
         EditBox::InputFlag::PASSWORD},
        {3, 0, "12a345", "123", "123", EditBox::InputMode::NUMERIC, EditBox::InputFlag::SENSITIVE},
        {5, 0, a300, std::string(256, 'a'), std::string(256, 'a'), EditBox::InputMode::ANY,
         EditBox::InputFlag::SENSITIVE},
        {0, 0, "me@x.kr", "me@x.kr", "me@x.kr", EditBox::InputMode::EMAIL_ADDRESS, EditBox::InputFlag::SENSITIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 100 + static_cast<int>(c.typed.size()));
        // All cases share one field, so the type and the text left by the case before are cleared
        // first.
        edit->SetEditType(1, 0); // back to plain text
        edit->SetString("");
        edit->SetEditType(c.type, c.maxLength);
        EXPECT_EQ(edit->GetEditBox()->getInputMode(), c.mode);
        EXPECT_EQ(edit->GetEditBox()->getInputFlag(), c.flag);
        Focus(edit);
        ASSERT_TRUE(host.typeText(c.typed));
        ASSERT_TRUE(host.pressReturn());
        host.frames(2, 1.0f / 30);
        EXPECT_EQ(edit->GetString(), c.kept);
        EXPECT_EQ(Mirror(), c.shown);
    }
}

TEST_F(EditTest, AnUnknownTypeChangesNothing) {
    edit->SetEditType(2, 0);
    // Type 9 leaves both the password flag and the limit of 14 that type 2 has just set.
    edit->SetEditType(9, 0);
    EXPECT_EQ(edit->GetEditBox()->getInputFlag(), EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(edit->GetEditBox()->getMaxLength(), 14);
    edit->SetEditType(4, 0); // text again, the length kept
    EXPECT_EQ(edit->GetEditBox()->getInputFlag(), EditBox::InputFlag::SENSITIVE);
    EXPECT_EQ(edit->GetEditBox()->getMaxLength(), 14);
    EXPECT_TRUE(edit->IsTextVisible());
}

TEST_F(EditTest, HiddenTypingShowsNothingUntilReturn) {
    edit->m_bTypingVisible = false;
    Focus(edit);
    ASSERT_TRUE(host.typeText("secret"));
    host.frame(1.0f / 30);
    EXPECT_FALSE(MirrorShown());
    // In ordinary typing the alpha would be 255 here. With the label hidden as well, the text is
    // drawn nowhere.
    EXPECT_EQ(BoxTextAlpha(), 0);
    EXPECT_FALSE(Shown("secret"));
    ASSERT_TRUE(host.pressReturn());
    host.frame(1.0f / 30);
    EXPECT_TRUE(MirrorShown());
    EXPECT_TRUE(Shown("secret"));
}

// Editing that ends without the return key (the player taps the other field) puts the text back in the
// mirror label too.
TEST_F(EditTest, EditingEndedByAnotherFieldShowsTheTextAgain) {
    edit->m_bTypingVisible = false;
    auto* other = dynamic_cast<CEditControl*>(probe->GetNodeAt(kBareField));
    ASSERT_NE(other, nullptr);
    Focus(edit);
    ASSERT_TRUE(host.typeText("abc"));
    // Focusing the second field ends the first one's editing before its own begins, so 7:2 comes
    // before 8:0. There is no 7:3, which belongs to the return key.
    Focus(other);
    EXPECT_TRUE(other->GetEditBox()->isEditing());
    EXPECT_TRUE(MirrorShown());
    EXPECT_EQ(Mirror(), "abc");
    EXPECT_EQ(probe->log, (Log{"7:0", "7:1", "7:2", "8:0"}));
}

TEST_F(EditTest, ClearOnBeginEmptiesTheTextBeforeTheFirstEvent) {
    edit->SetString("old");
    edit->m_bClearOnBegin = true;
    Focus(edit);
    EXPECT_EQ(probe->log, (Log{"7:0"}));
    // The text is already gone when the window hears of the focus. The clearing itself sends no
    // change event, as the log holds only 7:0.
    EXPECT_EQ(probe->texts, (Log{""}));
    EXPECT_EQ(edit->GetString(), "");
}

TEST_F(EditTest, SetStringAndCloseKeyboardLeaveTheOtherAlone) {
    edit->SetEditType(2, 0);
    edit->SetString("pw12");
    // Text set from code sends no event, yet the label is updated at once, with stars for the
    // password type.
    EXPECT_TRUE(probe->log.empty());
    EXPECT_EQ(Mirror(), "****");
    EXPECT_TRUE(MirrorShown());
    // The field was never focused, but the close event is sent all the same and the text stays.
    edit->closeKeyboard();
    EXPECT_EQ(probe->log, (Log{"7:4"}));
    EXPECT_EQ(edit->GetString(), "pw12");
}

TEST_F(EditTest, TheWindowsOwnListenerTakesTheEvents) {
    Log own;
    edit->SetEventTarget([&own](CEvent* event) { own.push_back(std::to_string(event->GetEventValue())); });
    Focus(edit);
    ASSERT_TRUE(host.typeText("x"));
    // The listener replaces the window's handler rather than adding to it, so the probe's log
    // stays empty.
    EXPECT_EQ(own, (Log{"0", "1"}));
    EXPECT_TRUE(probe->log.empty());
}

TEST_F(EditTest, TheFactoryBuildsOneInCode) {
    CEditControl* made = CFactoryControl::MakeEditControl(probe, "", "edit_back.png", Vec2(20, 200), 12, Size(150, 28),
                                                          nullptr, Vec2(0, 0), 1);
    ASSERT_NE(made, nullptr);
    probe->addChild(made);
    EXPECT_EQ(made->getPosition(), Vec2(20, 200));
    EXPECT_EQ(made->getTag(), 12);
    // An empty caption becomes one blank, the field's placeholder.
    EXPECT_EQ(made->GetEditBox()->getPlaceHolder(), " ");
    Focus(made);
    ASSERT_TRUE(host.typeText("z"));
    // The tag given to the factory is the control id in the events, just as for a field built from
    // a record.
    EXPECT_EQ(probe->log, (Log{"12:0", "12:1"}));
}
