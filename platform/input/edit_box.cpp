/*
 * Turns touches and keyboard input into edits of one UTF-8 string, and draws that string or the
 * placeholder with two labels over up to three background sprites. A tap attaches the box to the
 * IME dispatcher, which then feeds it text, deletes and return; these change m_text or end the
 * session. The setters and handlers change fields and let showState redraw from them. m_editing
 * marks a session and is cleared before the keyboard is given up or the delegate told, so a nested
 * detach finds the session over and the end is reported once.
 */
#include "platform/input/edit_box.h"

#include <cstdio>

#include "platform/input/font.h"
#include "platform/scene/create.h"
#include "platform/scene/director.h"
#include "platform/scene/event_dispatcher.h"
#include "platform/scene/event_listener.h"
#include "platform/scene/label.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/touch.h"
#include "platform/text/utf8.h"

namespace plat::input {
namespace {

// The text stands this far in from the box's left and right edges.
constexpr float kPadding = 5;

const char* const kBullet = "\xE2\x80\xA2"; // U+2022

// Compares single bytes with ASCII digits, so the bytes of a multi-byte UTF-8 character, a
// full-width digit for instance, are refused.
bool numericKey(char c) {
    return c >= '0' && c <= '9';
}

// Without a default case a compiler can warn about an enumerator that has no name here; "?" covers
// a value outside the enumeration.
const char* modeName(EditBox::InputMode mode) {
    switch (mode) {
    case EditBox::InputMode::ANY: return "any";
    case EditBox::InputMode::EMAIL_ADDRESS: return "email";
    case EditBox::InputMode::NUMERIC: return "numeric";
    case EditBox::InputMode::PHONE_NUMBER: return "phone";
    case EditBox::InputMode::URL: return "url";
    case EditBox::InputMode::DECIMAL: return "decimal";
    case EditBox::InputMode::SINGLE_LINE: return "single-line";
    }
    return "?";
}

const char* flagName(EditBox::InputFlag flag) {
    switch (flag) {
    case EditBox::InputFlag::PASSWORD: return "password";
    case EditBox::InputFlag::SENSITIVE: return "sensitive";
    case EditBox::InputFlag::INITIAL_CAPS_WORD: return "caps-word";
    case EditBox::InputFlag::INITIAL_CAPS_SENTENCE: return "caps-sentence";
    case EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS: return "caps-all";
    case EditBox::InputFlag::LOWERCASE_ALL_CHARACTERS: return "lowercase";
    }
    return "?";
}

const char* returnName(EditBox::ReturnType type) {
    switch (type) {
    case EditBox::ReturnType::DEFAULT: return "default";
    case EditBox::ReturnType::DONE: return "done";
    case EditBox::ReturnType::SEND: return "send";
    case EditBox::ReturnType::SEARCH: return "search";
    case EditBox::ReturnType::GO: return "go";
    case EditBox::ReturnType::NEXT: return "next";
    }
    return "?";
}

// A label takes colour and alpha separately, so the alpha goes in as opacity.
void paint(scene::Label* label, const core::Color4B& color) {
    label->setColor(core::Color3B(color.r, color.g, color.b));
    label->setOpacity(color.a);
}

} // namespace

// Empty defaults, so a delegate overrides just the calls it needs.
void EditBoxDelegate::editingDidBegin(EditBox*) {}
void EditBoxDelegate::editingDidEnd(EditBox*) {}
void EditBoxDelegate::returnPressed(EditBox*) {}
void EditBoxDelegate::textChanged(EditBox*, const std::string&) {}

EditBox::EditBox() = default;

// The listener's callbacks capture this, so it has to leave the event dispatcher before the box is
// gone. Without a director there is no dispatcher to ask, and just the box's own reference is
// given back.
EditBox::~EditBox() {
    if (m_listener) {
        if (scene::Director* director = scene::Director::peekInstance())
            director->getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

EditBox* EditBox::create(const scene::Size& size, scene::Scale9Sprite* normal, scene::Scale9Sprite* pressed,
                         scene::Scale9Sprite* disabled) {
    return scene::createWith<EditBox>(
        [&](EditBox* box) { return box->initWithSizeAndBackgroundSprite(size, normal, pressed, disabled); });
}

// Fails without a normal background; the other two may be null. The sprites and labels have to
// exist before the closing setContentSize and showState, which size, place and fill them.
bool EditBox::initWithSizeAndBackgroundSprite(const scene::Size& size, scene::Scale9Sprite* normal,
                                              scene::Scale9Sprite* pressed, scene::Scale9Sprite* disabled) {
    if (!normal || !init()) return false;
    setAnchorPoint(scene::Vec2(0.5f, 0.5f));
    m_normal = normal;
    m_pressed = pressed;
    m_disabled = disabled;
    for (scene::Scale9Sprite* background : {m_normal, m_pressed, m_disabled}) {
        if (!background) continue;
        // Anchor and position (0, 0) lay the sprite on the box's lower left corner, and order -1
        // puts it beneath the labels.
        background->setAnchorPoint(scene::Vec2(0, 0));
        background->setPosition(scene::Vec2(0, 0));
        addChild(background, -1);
    }
    m_textLook.label = scene::Label::create();
    m_placeholderLook.label = scene::Label::create();
    for (scene::Label* label : {m_textLook.label, m_placeholderLook.label}) {
        label->setAnchorPoint(scene::Vec2(0, 0.5f));
        label->setAlignment(scene::TextHAlignment::LEFT, scene::TextVAlignment::CENTER);
        addChild(label);
    }
    // The looks already hold their default names and sizes; this brings the new labels in step
    // with them.
    for (Look* look : {&m_textLook, &m_placeholderLook}) applyFont(look->label, look->fontName, look->fontSize);

    m_listener = scene::EventListenerTouchOneByOne::create();
    // The box's own reference, released in the destructor, keeps m_listener valid until then.
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](scene::Touch* t, scene::Event*) { return onTouchBegan(t); };
    m_listener->onTouchMoved = [this](scene::Touch* t, scene::Event*) { onTouchMoved(t); };
    m_listener->onTouchEnded = [this](scene::Touch* t, scene::Event*) { onTouchEnded(t); };
    // A cancelled touch drops the pressed look and does not count as a tap.
    m_listener->onTouchCancelled = [this](scene::Touch*, scene::Event*) {
        m_touchDown = false;
        showState();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);

    setContentSize(size);
    showState();
    return true;
}

// The labels may not exist yet when this runs, which layoutLabels allows for.
void EditBox::setContentSize(const scene::Size& size) {
    Node::setContentSize(size);
    for (scene::Scale9Sprite* background : {m_normal, m_pressed, m_disabled})
        if (background) background->setPreferredSize(size);
    layoutLabels();
}

void EditBox::layoutLabels() {
    const scene::Size& size = getContentSize();
    for (scene::Label* label : {m_textLook.label, m_placeholderLook.label}) {
        if (!label) continue;
        label->setPosition(scene::Vec2(kPadding, size.height / 2));
        // A box 200 wide gives labels 190 wide starting at x 5; one narrower than 10 gives width 0
        // instead of a negative one.
        label->setDimensions(std::max(0.0f, size.width - 2 * kPadding), size.height);
    }
}

// Rebuilds the whole look from the fields, so callers need not know which part their change
// affects. Before the labels are made it does nothing, and the fields set so far are drawn at the
// end of init.
void EditBox::showState() {
    if (!m_textLook.label) return;
    bool empty = m_text.empty();
    std::string shown = m_text;
    if (m_inputFlag == InputFlag::PASSWORD) {
        shown.clear();
        // Counts characters, not bytes: "a" followed by a three-byte Hangul syllable is four bytes
        // long but shows two bullets.
        for (size_t i = text::countUtf8Characters(m_text); i > 0; --i) shown += kBullet;
    }
    m_textLook.label->setString(shown);
    paint(m_textLook.label, m_textLook.color);
    // The tests on empty exclude each other, so the text and the placeholder are not visible
    // together.
    m_textLook.label->setVisible(!empty && m_textLook.color.a > 0);
    m_placeholderLook.label->setString(m_placeholder);
    paint(m_placeholderLook.label, m_placeholderLook.color);
    m_placeholderLook.label->setVisible(empty && !m_placeholder.empty() && m_placeholderLook.color.a > 0);

    // The normal background is the fallback: a disabled box without a disabled sprite shows it,
    // and so does a pressed box without a pressed one.
    scene::Scale9Sprite* shownBackground = m_normal;
    if (!m_enabled && m_disabled)
        shownBackground = m_disabled;
    else if (m_enabled && m_touchDown && m_pressed)
        shownBackground = m_pressed;
    for (scene::Scale9Sprite* background : {m_normal, m_pressed, m_disabled})
        if (background) background->setVisible(background == shownBackground);
}

// Takes the text as given: the input mode's filter and the maximum length act in insertText, not
// here. A text set longer than the maximum stays whole, and typing adds nothing to it.
void EditBox::setText(const std::string& text) {
    m_text = text;
    showState();
}

void EditBox::setLookFont(Look& look, const std::string& name, float size) {
    // The look changes after the label has accepted the font, so a refused name or size leaves
    // both as they were and the getters agree with what is drawn. It is also refused while there
    // is no label yet.
    if (!applyFont(look.label, name, size)) return;
    look.fontName = name;
    look.fontSize = size;
}

void EditBox::setLookColor(Look& look, const core::Color4B& color) {
    look.color = color;
    showState();
}

void EditBox::setFont(const std::string& name, float size) {
    setLookFont(m_textLook, name, size);
}
void EditBox::setFontName(const std::string& name) {
    setLookFont(m_textLook, name, m_textLook.fontSize);
}
void EditBox::setFontSize(float size) {
    setLookFont(m_textLook, m_textLook.fontName, size);
}
void EditBox::setFontColor(const core::Color3B& c) {
    // A colour without alpha makes the text opaque, so it also brings back text hidden by an
    // earlier alpha of 0.
    setLookColor(m_textLook, core::Color4B(c.r, c.g, c.b, 255));
}
void EditBox::setFontColor(const core::Color4B& color) {
    setLookColor(m_textLook, color);
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    showState();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    setLookFont(m_placeholderLook, name, size);
}
void EditBox::setPlaceholderFontName(const std::string& name) {
    setLookFont(m_placeholderLook, name, m_placeholderLook.fontSize);
}
void EditBox::setPlaceholderFontSize(float size) {
    setLookFont(m_placeholderLook, m_placeholderLook.fontName, size);
}
void EditBox::setPlaceholderFontColor(const core::Color3B& c) {
    setLookColor(m_placeholderLook, core::Color4B(c.r, c.g, c.b, 255));
}
void EditBox::setPlaceholderFontColor(const core::Color4B& color) {
    setLookColor(m_placeholderLook, color);
}

void EditBox::setInputFlag(InputFlag flag) {
    m_inputFlag = flag;
    // Redrawn at once, because PASSWORD switches the shown text between bullets and plain
    // characters.
    showState();
}

void EditBox::setEnabled(bool enabled) {
    // Set before editing ends, so a delegate that calls touchDownAction from editingDidEnd is
    // refused.
    m_enabled = enabled;
    if (!enabled) {
        m_touchDown = false;
        finishEditing(false);
    }
    showState();
}

// --- touches --------------------------------------------------------------------------------------

bool EditBox::shownOnScreen() const {
    // A node's own flag says nothing about its parents: under a hidden panel the box still reports
    // itself visible, so the whole chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return isRunning();
}

bool EditBox::contains(scene::Touch* touch) const {
    // Testing in the box's own space takes its position, scale and rotation, and those of its
    // parents, into account.
    scene::Vec2 local = convertToNodeSpace(touch->getLocation());
    const scene::Size& size = getContentSize();
    return scene::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool EditBox::onTouchBegan(scene::Touch* touch) {
    // Returning false leaves the touch unclaimed, for whatever else may want it.
    if (!m_enabled || !shownOnScreen() || !contains(touch)) return false;
    m_touchDown = true;
    showState();
    return true;
}

// Redraws just when the finger crosses the box's edge. Sliding off and back on sets m_touchDown
// again, so lifting the finger there still counts as a tap.
void EditBox::onTouchMoved(scene::Touch* touch) {
    bool inside = contains(touch);
    if (inside == m_touchDown) return;
    m_touchDown = inside;
    showState();
}

void EditBox::onTouchEnded(scene::Touch* touch) {
    // Worked out before m_touchDown is cleared. The released look is drawn before beginEditing,
    // which may call into the delegate.
    bool tapped = m_touchDown && contains(touch);
    m_touchDown = false;
    showState();
    if (tapped) beginEditing();
}

// --- editing --------------------------------------------------------------------------------------

void EditBox::touchDownAction() {
    if (!m_enabled || !shownOnScreen()) return;
    beginEditing();
}

void EditBox::beginEditing() {
    if (m_editing) return;
    // Another box that is being edited lets go first (and hears that its editing ended).
    if (!attachWithIME()) return;
    // Set after the attach, which can be refused. By now a previously edited box has had its
    // editingDidEnd, so a shared delegate hears that end before this begin.
    m_editing = true;
    showKeyboard(true);
    if (m_delegate) m_delegate->editingDidBegin(this);
}

void EditBox::finishEditing(bool byReturn) {
    if (!m_editing) return;
    // Has to come before releaseKeyboard: the detach calls back into didDetachWithIME, which would
    // otherwise report the end a second time.
    m_editing = false;
    releaseKeyboard();
    // The delegate may take the box off the screen: keep it alive until both calls are made.
    retain();
    if (m_delegate) m_delegate->editingDidEnd(this);
    // m_delegate is read again because editingDidEnd may have set it to null.
    if (byReturn && m_delegate) m_delegate->returnPressed(this);
    release();
}

void EditBox::releaseKeyboard() {
    // If another field holds the keyboard by now, it must stay up for that field.
    if (!isAttachedWithIME()) return;
    detachWithIME();
    showKeyboard(false);
}

void EditBox::didDetachWithIME() {
    // Another field took the keyboard: this box's editing ends, the keyboard stays up for it.
    if (!m_editing) return;
    m_editing = false;
    retain();
    if (m_delegate) m_delegate->editingDidEnd(this);
    release();
}

// Works byte by byte, which is sound for UTF-8 because the bytes it tests for are ASCII and do not
// occur inside longer sequences. "12a.5" becomes "125" in NUMERIC and "12.5" in DECIMAL.
std::string EditBox::filtered(const std::string& piece) const {
    std::string out;
    for (char c : piece) {
        bool keep = true;
        switch (m_inputMode) {
        case InputMode::NUMERIC: keep = numericKey(c); break;
        case InputMode::DECIMAL: keep = numericKey(c) || c == '.'; break;
        case InputMode::PHONE_NUMBER:
            keep = numericKey(c) || std::string("+*#,;()-. ").find(c) != std::string::npos;
            break;
        case InputMode::ANY: keep = true; break;
        // EMAIL_ADDRESS, URL and SINGLE_LINE come here: everything but line breaks is kept.
        default: keep = c != '\n' && c != '\r'; break;
        }
        if (keep) out += c;
    }
    return out;
}

void EditBox::insertText(const char* text, size_t length) {
    if (!m_editing || !text) return;
    // Filtered before the cut, so refused characters do not use up room. With a maximum of 5 and
    // "abc" in the box, typing "xyz" leaves room for 2 and gives "abcxy".
    std::string piece = filtered(std::string(text, length));
    if (m_maxLength > 0) {
        size_t have = text::countUtf8Characters(m_text);
        // The comparison guards the unsigned subtraction: 7 characters against a maximum of 5 give
        // room 0, not a huge number.
        size_t room = have >= static_cast<size_t>(m_maxLength) ? 0 : static_cast<size_t>(m_maxLength) - have;
        piece = text::cutUtf8Characters(piece, room);
    }
    // Nothing left to add means no redraw and no textChanged.
    if (piece.empty()) return;
    m_text += piece;
    showState();
    if (m_delegate) m_delegate->textChanged(this, m_text);
}

void EditBox::deleteBackward() {
    if (!m_editing || m_text.empty()) return;
    // Cuts at the byte where the last character starts, so a multi-byte character goes as a whole.
    m_text.resize(text::lastCharacterStart(m_text));
    showState();
    if (m_delegate) m_delegate->textChanged(this, m_text);
}

// Replaces the inherited behaviour of typing a line break: return ends the session even in ANY
// mode, where a line break can still arrive through insertText.
void EditBox::returnPressed() {
    finishEditing(true);
}

void EditBox::onExit() {
    // Leaving the screen while edited takes the keyboard down; nobody is told, the box is going.
    if (m_editing) {
        // Cleared first, so the detach inside releaseKeyboard returns from didDetachWithIME
        // without calling the delegate.
        m_editing = false;
        releaseKeyboard();
    }
    m_touchDown = false;
    Node::onExit();
}

std::string EditBox::describe() const {
    char color[48];
    std::snprintf(color, sizeof color, "(%d,%d,%d,%d)", m_textLook.color.r, m_textLook.color.g, m_textLook.color.b,
                  m_textLook.color.a);
    // A password stays out of dumps: only its length shows.
    std::string shownText = isSecret()
                                ? "(" + std::to_string(text::countUtf8Characters(m_text)) + " characters, secret)"
                                : "\"" + m_text + "\"";
    std::string out = "text=" + shownText + " placeholder=\"" + m_placeholder + "\"";
    out += std::string(" mode=") + modeName(m_inputMode) + " flag=" + flagName(m_inputFlag) +
           " return=" + returnName(m_returnType);
    out += " max=" + std::to_string(m_maxLength);
    char font[96];
    // snprintf stops at the buffer's end, so a very long font name shortens this part of the dump.
    std::snprintf(font, sizeof font, " font=%s size=%g color=%s", m_textLook.fontName.c_str(), m_textLook.fontSize,
                  color);
    out += font;
    if (!m_enabled) out += " disabled";
    if (m_editing) out += " editing";
    return out;
}

} // namespace plat::input
