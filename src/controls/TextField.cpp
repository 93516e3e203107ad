/*
 * Takes typed text into a field and lets a control toggle the on-screen keyboard for it. Typed
 * text arrives in insertText, which asks the delegate before it appends. The field's ordinary
 * detach is a stub, so closing the keyboard goes through DetachWithIME_ex, which HideKeyBoard
 * calls. The control lays a touch menu over its area and holds the field as a child; its text and
 * keyboard calls do nothing while there is no field.
 */
#include "controls/TextField.h"

#include <new>

#include "core/LogText.h"
#include "platform/scene/create.h"
#include "platform/scene/menu_item.h"
#include "ui/FactoryControl.h"
#include "ui/LangManager.h"
#include "ui/MenuEx.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;

// --- field --------------------------------------------------------------------------------------

CTextField* CTextField::textFieldWithPlaceHolder(const std::string& placeholder, const Size& dimensions,
                                                 plat::scene::TextHAlignment hAlign, const std::string& fontFile,
                                                 float fontSize) {
    CTextField* field = plat::scene::createWith<CTextField>(
        [&](CTextField* f) { return f->initWithPlaceHolder("", dimensions, hAlign, fontFile, fontSize); });
    if (field && !placeholder.empty()) field->setPlaceHolder(placeholder);
    return field;
}

// For "ab\ncd" the delegate is offered "ab", which is appended if not refused, then "\n"; "cd" is
// dropped. When the delegate takes the piece, the method returns at once and the line break is not
// offered. A lone line break offers an empty piece first.
void CTextField::insertText(const char* text, size_t length) {
    if (!text) return;
    std::string piece(text, length);
    const size_t lineEnd = piece.find('\n');
    if (lineEnd != std::string::npos) piece.resize(lineEnd);
    plat::input::TextFieldDelegate* delegate = getDelegate();
    if (delegate && delegate->onInsertText(this, piece.c_str(), piece.size())) return;
    setString(getString() + piece);
    if (lineEnd == std::string::npos) return;
    if (delegate && delegate->onInsertText(this, "\n", 1)) return;
    detachWithIME();
}

// The qualified call passes by this class's detachWithIME, which returns true without detaching
// anything. The keyboard is lowered only after the detach succeeds, so a refusal leaves field and
// keyboard as they were.
bool CTextField::DetachWithIME_ex() {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the delegate's detach (the field's own keeps the keyboard)
    if (!plat::input::ImeDelegate::detachWithIME()) return false;
    plat::input::showKeyboard(false);
    return true;
}

// Counts the bytes that start a character: a one-byte, a two-byte and a three-byte character
// together take 6 bytes and count as 3. Null counts as 0.
int CTextField::_calcCharCount(const char* text) {
    int count = 0;
    for (const char* p = text; p && *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++count;
    return count;
}

// --- control ------------------------------------------------------------------------------------

RTTI_IMPLEMENT(CTextFieldControl, CBaseControl, &CTextFieldControl::CreateObject, nullptr)

CRTTI* CTextFieldControl::CreateObject() {
    return new (std::nothrow) CTextFieldControl;
}

void CTextFieldControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    const CPropWndCtrl& prop = Prop();
    setTag(prop.m_nId);
    const Size size(static_cast<float>(prop.m_rect.Width()), static_cast<float>(prop.m_rect.Height()));
    // Made before the field, so a control whose field cannot be created still has its touch area
    // and its tag.
    MakeTouchBtn(parent, prop.m_nId, size, Vec2(0, 0), Vec2(0, 0));

    constexpr float kFontSize = 16;
    const std::string font = CLangManager::GetInstance()->GetCurrentFontName(1);
    m_pTextField = CTextField::textFieldWithPlaceHolder(CUIXmlManager::GetInstance()->GetLangText(prop.m_strText), size,
                                                        plat::scene::TextHAlignment::LEFT, font, kFontSize);
    if (!m_pTextField) {
        CLogText::LogMobile(plat::core::kWarn, "text field %d: no field in font 1 (\"%s\")", prop.m_nId, font.c_str());
        return;
    }
    m_pTextField->setTextColor(plat::core::Color4B(255, 255, 255, 255));
    m_pTextField->setPosition(Vec2(0, 0));
    m_pTextField->setAnchorPoint(Vec2(0, 0));
    addChild(m_pTextField);
}

// The button sits at the menu's origin and the menu carries the position. The tag goes to the
// button, the menu and this control itself, so calling this with another tag also changes the tag
// by which the control is found.
void CTextFieldControl::MakeTouchBtn(CBaseControl* target, int tag, const Size& size, const Vec2&,
                                     const Vec2& position) {
    plat::scene::MenuItem* button = CFactoryControl::MakeTouchButton(target, tag, size, Vec2(0, 0), Vec2(0, 0));
    CMenuEx* menu = CMenuEx::create();
    menu->setPosition(position);
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setContentSize(size);
    menu->setTag(tag);
    menu->addChild(button);
    addChild(menu);
    setTag(tag);
}

// The flag changes here alone. ShowKeyBoard and HideKeyBoard called directly leave it as it was,
// so after a direct ShowKeyBoard on a fresh control the next toggle shows again instead of hiding.
void CTextFieldControl::OnListClick(plat::core::Ref*) {
    if (m_bKeyBoard) {
        HideKeyBoard();
        m_bKeyBoard = false;
    } else {
        ShowKeyBoard();
        m_bKeyBoard = true;
    }
}

void CTextFieldControl::ShowKeyBoard() {
    if (m_pTextField) m_pTextField->attachWithIME();
}

void CTextFieldControl::HideKeyBoard() {
    // The field's own detach keeps the keyboard: hiding goes through the one that gives it up.
    if (m_pTextField) m_pTextField->DetachWithIME_ex();
}

// Replaces the whole text through the field's setString, not insertText, so there is no cut at a
// line break here.
void CTextFieldControl::SetString(const std::string& text) {
    if (m_pTextField) m_pTextField->setString(text);
}

std::string CTextFieldControl::GetString() const {
    return m_pTextField ? m_pTextField->getString() : std::string();
}

void CTextFieldControl::SetMaxWidth(float width) {
    if (m_pTextField) m_pTextField->setMaxLineWidth(width);
}

// ---- Installed by the floor list.
void InstallTextField() {
    INSTALL_RTTI_CLASS(CTextFieldControl);
}
