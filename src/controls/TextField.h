#pragma once
#include <string>

#include "platform/input/text_field.h"
#include "ui/BaseControl.h"

// The bare text input of the windows, bound to the on-screen keyboard. Typed text is appended (no
// cursor), cut at a line break; neither the field's own detach request nor the Enter key gives up the
// keyboard: only DetachWithIME_ex does.
class CTextField : public plat::input::TextFieldTTF {
public:
    // A field of the box and alignment in the font file at the size, showing the placeholder while
    // empty (none when it is empty); null when the field cannot be made.
    static CTextField* textFieldWithPlaceHolder(const std::string& placeholder, const plat::core::Size& dimensions,
                                                plat::scene::TextHAlignment hAlign, const std::string& fontFile,
                                                float fontSize);

    // Appends the typed piece up to its first line break. A delegate that answers true for the piece
    // stops it; one that answers true for the line break keeps it from ending the input.
    void insertText(const char* text, size_t length) override;
    // Does nothing: the field stays the keyboard's target and the keyboard stays up.
    bool detachWithIME() override { return true; }
    // Gives the keyboard up and takes it down; false (keyboard left alone) when the field is not the
    // keyboard's target or its delegate refuses.
    bool DetachWithIME_ex();

    // Characters of a UTF-8 text: the bytes that are not continuation bytes (0x80-0xBF).
    static int _calcCharCount(const char* text);
};

// A control built from a layout record that holds one CTextField over a touch area. The area's taps go to
// the parent window's OnListClick (tagged with the control id), which decides when to show or hide the
// keyboard, typically through this control's OnListClick toggle. Made by name as "CTextFieldControl".
// When the field cannot be made (the language has no font 1), the control stays without one and its
// operations do nothing.
class CTextFieldControl : public CBaseControl, public plat::input::TextFieldDelegate {
    RTTI_DECLARE(CTextFieldControl)
public:
    static CRTTI* CreateObject();

    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    // Toggles the keyboard: shows it, and hides it on the next call.
    void OnListClick(plat::core::Ref* sender) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override { (void)sender, (void)id; }

    // The field becomes the keyboard's target and the keyboard comes up.
    void ShowKeyBoard();
    // The field gives the keyboard up and the keyboard goes down.
    void HideKeyBoard();
    void SetString(const std::string& text);
    std::string GetString() const;
    void SetMaxWidth(float width);
    CTextField* GetTextField() const { return m_pTextField; }
    bool IsKeyBoard() const { return m_bKeyBoard; }

    // Covers the control with an invisible touch area of `size` tagged `tag` in a menu at `position`:
    // clicks go to `target`'s OnListClick, touch-begins to its OnCommandBegin. The sprite position has
    // no effect.
    void MakeTouchBtn(CBaseControl* target, int tag, const plat::core::Size& size,
                      const plat::core::Vec2& spritePosition, const plat::core::Vec2& position);

protected:
    ~CTextFieldControl() override = default;

private:
    CTextField* m_pTextField = nullptr; // a child of the control
    bool m_bKeyBoard = false;           // the keyboard was last opened by the toggle
};
