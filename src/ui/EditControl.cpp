/*
 * Builds a text field from a layout record and keeps an engine edit box and a mirror label in
 * step. InitWithProp has to run before the field is of use: without the box SetEditType,
 * SetMaxLength and SetString do nothing and GetString returns an empty string. After that the
 * box's delegate calls drive the control, each updating the label or the box's text colour and
 * passing its step through Send to the listener. m_bTextVisible, set by SetEditType, decides
 * whether the label receives the text or stars.
 */
#include "ui/EditControl.h"

#include <algorithm>
#include <new>

#include "core/Language.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "features/NameRule.h"
#include "platform/scene/create.h"
#include "platform/scene/font_definition.h"
#include "ui/Event.h"
#include "ui/FactoryControl.h"
#include "ui/Label.h"
#include "ui/NodeHelper.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::input::EditBox;

RTTI_IMPLEMENT(CEditControl, CBaseControl, &CEditControl::CreateObject, nullptr)

namespace {
const char* const kListener = "key";
const char* const kBoxImage = "list_btn.png";
constexpr int kPixelFormat = 8; // 16-bit RGBA 4-4-4-4, not applied

SystemFontScaleHook& FontScale() {
    static SystemFontScaleHook hook = nullptr;
    return hook;
}
} // namespace

// The hook is read on each SetEditType call, so setting it later does not rescale fields already
// typed.
void SetSystemFontScaleHook(SystemFontScaleHook hook) {
    FontScale() = hook;
}

CRTTI* CEditControl::CreateObject() {
    // Only constructs the object, without calling init as create does; null when memory runs out.
    return new (std::nothrow) CEditControl;
}

CEditControl* CEditControl::create() {
    return plat::scene::createWith<CEditControl>([](CEditControl* edit) { return edit->init(); });
}

CEditControl::~CEditControl() {
    // The box goes with the control's children, after this: it must not call back into a dead control.
    if (m_pEditBox) m_pEditBox->setDelegate(nullptr);
}

bool CEditControl::init() {
    return CBaseControl::init();
}

void CEditControl::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    if (!record) return;
    CBaseControl::InitWithProp(record, parent);
    // Send reads the tag back as the control id of its events, so changing the tag later changes
    // the id listeners see.
    setTag(record->m_nId);
    const Size size(static_cast<float>(record->m_rect.Width()), static_cast<float>(record->m_rect.Height()));

    m_pBackImage = CFactoryControl::MakeStyleSprite(MakePathWithDir(PrefixPath::gui, record->m_strImage), Vec2(0, 0),
                                                    size, record->m_nImageStyle, 0, 1);
    if (m_pBackImage) {
        m_pBackImage->setPosition(0, 0);
        m_pBackImage->setAnchorPoint(Vec2(0, 0));
        addChild(m_pBackImage);
    }

    plat::scene::FontDefinition font;
    // With a font the box takes the dimensions filled in here; without one it falls back to the
    // record's rectangle, and no mirror label is made.
    const bool hasFont = FillFontDifinition(record, font);
    if (!hasFont) {
        CLogText::LogMobile(plat::core::kWarn, "edit control %d: font %d is not in the language's table", record->m_nId,
                            record->m_nFont);
        font.dimensions = size;
    }
    const Size box = font.dimensions;

    plat::scene::Scale9Sprite* normal =
        CreateScale9SpriteExInfo(MakePathWithDir(PrefixPath::gui, kBoxImage), box, 0, kPixelFormat, false);
    if (!normal) {
        // Without its picture the field still takes text.
        CLogText::LogMobile(plat::core::kWarn, "edit control %d: no image %s", record->m_nId, kBoxImage);
        normal = plat::scene::Scale9Sprite::create();
    }
    m_pEditBox = normal ? EditBox::create(box, normal) : nullptr;
    if (!m_pEditBox) {
        CLogText::LogMobile(plat::core::kWarn, "edit control %d: the edit box cannot be made", record->m_nId);
        // The background, if any, stays in place. The other methods test m_pEditBox, so a control
        // without its box remains usable as an empty one.
        return;
    }
    if (hasFont) m_pEditBox->setFont(font.fontName, static_cast<float>(font.fontSize));
    m_pEditBox->setInputMode(EditBox::InputMode::SINGLE_LINE);
    m_pEditBox->setPosition(ConvertMarginWithProp(m_pEditBox, record));
    m_pEditBox->setInputFlag(EditBox::InputFlag::SENSITIVE);
    m_pEditBox->setDelegate(this);
    m_pEditBox->setReturnType(EditBox::ReturnType::DONE);
    // Registered as an answering listener. A window's SetEventTarget replaces it because the other
    // kind is erased, but a later SetEventTarget2 is ignored unless DeleteEventListner frees the
    // name first. Likewise, calling InitWithProp after SetEventTarget drops the window's listener.
    if (parent) SetEventTarget2([parent](CEvent* event) { return parent->OnControlEventHandler(event); });
    addChild(m_pEditBox);
    if (!record->m_strText.empty()) {
        if (hasFont) m_pEditBox->setPlaceholderFont(font.fontName, static_cast<float>(font.fontSize));
        m_pEditBox->setPlaceHolder(CUIXmlManager::GetInstance()->GetLangText(record->m_strText));
    }
    SetBoxTextAlpha(false);
    m_pEditBox->setContentSize(box);
    m_pEditBox->setAnchorPoint(Vec2(0, 0.5f));
    // Overrides the height that the margin gave and keeps its x. With the anchor at half height, a
    // box 40 high is placed at y = 20 and covers 0 to 40.
    m_pEditBox->setPositionY(box.height / 2);

    if (!hasFont) return;
    m_pLabel = CFactoryControl::MakeLabel("", Vec2(0, 0), font.fontName, static_cast<float>(font.fontSize), box,
                                          static_cast<int>(font.alignment), 1, true, true);
    if (m_pLabel) {
        m_pLabel->setPosition(ConvertMarginWithProp(m_pLabel, record));
        m_pLabel->setVisible(true);
        addChild(m_pLabel);
    }
}

void CEditControl::SetEditType(int type, int maxLength) {
    if (!m_pEditBox) return;
    using Mode = EditBox::InputMode;
    using Flag = EditBox::InputFlag;
    switch (type) {
    case 0:
        m_pEditBox->setInputMode(Mode::EMAIL_ADDRESS);
        m_pEditBox->setMaxLength(14);
        break;
    case 1:
        m_bTextVisible = true;
        m_pEditBox->setInputFlag(Flag::SENSITIVE);
        m_pEditBox->setInputMode(Mode::SINGLE_LINE);
        m_pEditBox->setMaxLength(70);
        break;
    case 2:
        m_bTextVisible = false;
        m_pEditBox->setInputFlag(Flag::PASSWORD);
        m_pEditBox->setInputMode(Mode::SINGLE_LINE);
        m_pEditBox->setMaxLength(14);
        break;
    case 3:
        m_pEditBox->setInputMode(Mode::NUMERIC);
        m_pEditBox->setMaxLength(3);
        break;
    case 4:
        m_bTextVisible = true;
        m_pEditBox->setInputFlag(Flag::SENSITIVE);
        m_pEditBox->setInputMode(Mode::SINGLE_LINE);
        break;
    case 5:
        m_bTextVisible = true;
        m_pEditBox->setInputFlag(Flag::SENSITIVE);
        m_pEditBox->setInputMode(Mode::ANY);
        m_pEditBox->setMaxLength(256);
        break;
    default: break;
    }
    // Runs after the switch so that the caller's length wins: type 1 with maxLength 20 sets 70 and
    // then 20, while type 4 with 0 keeps whatever length was set before.
    if (maxLength != 0) m_pEditBox->setMaxLength(maxLength);
    // The device's font scale enlarges the box's text: divide it out so that typing matches the label.
    // No platform object is the base platform's scale of 1; a scale of 0 (no answer) changes nothing.
    const SystemFontScaleHook hook = FontScale();
    const float scale = hook ? hook() : 1.0f;
    // A label of size 24 on a device with scale 1.2 gives the box 20, which the device enlarges
    // back to 24. The zero test also prevents a division by zero.
    if (scale != 0 && m_pLabel) m_pEditBox->setFontSize(m_pLabel->getFontSize() / scale);
}

void CEditControl::SetMaxLength(int length) {
    if (m_pEditBox) m_pEditBox->setMaxLength(length);
}

std::string CEditControl::GetString() const {
    return m_pEditBox ? m_pEditBox->getText() : std::string();
}

void CEditControl::SetString(const std::string& text) {
    if (!m_pEditBox) return;
    SetBoxTextAlpha(false);
    m_pEditBox->setText(text);
    if (m_pLabel) {
        m_pLabel->setString(ReplacePassword(text));
        m_pLabel->setVisible(true);
    }
}

std::string CEditControl::ReplacePassword(const std::string& text) const {
    if (m_bTextVisible) return text;
    // The count comes from GetNameLength for the current language, not from the byte length. A
    // negative count is raised to 0 first, because converted to size_t it would ask for an
    // enormous string.
    return std::string(static_cast<size_t>(std::max(0, GetNameLength(text, GetLanguage()))), '*');
}

void CEditControl::SetEventTarget(const std::function<void(CEvent*)>& listener) {
    AddEventListener(kListener, listener);
}

void CEditControl::SetEventTarget2(const std::function<bool(CEvent*)>& listener) {
    AddEventListener2(kListener, listener);
}

// Changes only the font colour; the text stays in the box, so GetString works whether or not it
// can be seen.
void CEditControl::SetBoxTextAlpha(bool opaque) {
    if (m_pEditBox)
        m_pEditBox->setFontColor(opaque ? plat::core::Color4B(255, 255, 255, 255) : plat::core::Color4B(0, 0, 0, 0));
}

void CEditControl::Send(int step) {
    // The event lives on the stack and ends with this call, so a listener must not keep its
    // address. The listener's answer is not used.
    CEvent event(getTag(), this, step);
    DispatchEvent(kListener, &event);
}

void CEditControl::editingDidBegin(EditBox*) {
    // The listener may close the window and this control with it.
    retain();
    // Cleared before the event goes out, so the listener already finds an empty field at step 0.
    if (m_bClearOnBegin) SetString("");
    Send(EVENT_BEGIN);
    // Has to follow both SetString and Send: SetString, here or in the listener, shows the label
    // and makes the box's text transparent, which would leave the field in its idle look while the
    // player types.
    if (m_pLabel) m_pLabel->setVisible(false);
    SetBoxTextAlpha(m_bTypingVisible);
    // May destroy the control when the listener has dropped the last other reference, so nothing
    // may touch a member after it.
    release();
}

void CEditControl::textChanged(EditBox*, const std::string& text) {
    retain();
    // Updated before Send, so that a listener correcting the text through SetString has the last
    // word; in the other order the label would go back to the uncorrected text.
    if (m_pLabel) m_pLabel->setString(ReplacePassword(text));
    Send(EVENT_CHANGED);
    release();
}

void CEditControl::ShowMirror() {
    SetBoxTextAlpha(false);
    if (m_pLabel) {
        m_pLabel->setString(ReplacePassword(GetString()));
        m_pLabel->setVisible(true);
    }
}

void CEditControl::editingDidEnd(EditBox*) {
    // Editing also ends without the return key (another field takes the keyboard): the text goes back
    // to the mirror label then too, or a field whose typing is hidden would show nothing.
    retain();
    ShowMirror();
    Send(EVENT_END);
    release();
}

void CEditControl::returnPressed(EditBox*) {
    retain();
    // Rebuilds the label from the box's current text, so it gives the same result whether
    // editingDidEnd comes before, after or not at all.
    ShowMirror();
    Send(EVENT_RETURN);
    release();
}

void CEditControl::closeKeyboard() {
    // Needs no retain, as nothing of the control is used after Send.
    Send(EVENT_CLOSE);
}

// ---- Installed by the floor list.
void InstallEditControl() {
    INSTALL_RTTI_CLASS(CEditControl);
}
