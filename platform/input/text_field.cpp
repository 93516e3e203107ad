/*
 * Edits a label's text from what is typed on the on-screen keyboard. Typing and deleting both go
 * through setString, which recounts the characters and ends in showText, where the input or the
 * placeholder is put on the label in its own colour. An optional delegate is asked before each of
 * these steps, and before attaching, detaching and drawing; true stops the step. The field never
 * deletes its delegate, so clear it with setDelegate before the delegate dies.
 */
#include "platform/input/text_field.h"

#include "platform/input/font.h"
#include "platform/scene/create.h"
#include "platform/text/utf8.h"

namespace plat::input {

bool TextFieldDelegate::onAttachWithIME(TextFieldTTF*) {
    return false;
}
bool TextFieldDelegate::onDetachWithIME(TextFieldTTF*) {
    return false;
}
bool TextFieldDelegate::onInsertText(TextFieldTTF*, const char*, size_t) {
    return false;
}
bool TextFieldDelegate::onDeleteBackward(TextFieldTTF*, const char*, size_t) {
    return false;
}
bool TextFieldDelegate::onDraw(TextFieldTTF*, scene::Renderer*, const scene::AffineTransform&, uint32_t) {
    return false;
}

TextFieldTTF::~TextFieldTTF() = default;

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const scene::Size& dimensions,
                                                     scene::TextHAlignment alignment, const std::string& fontName,
                                                     float fontSize) {
    return scene::createWith<TextFieldTTF>([&](TextFieldTTF* field) {
        return field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize);
    });
}

TextFieldTTF* TextFieldTTF::textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                     float fontSize) {
    return textFieldWithPlaceHolder(placeholder, scene::Size(), scene::TextHAlignment::LEFT, fontName, fontSize);
}

bool TextFieldTTF::initWithPlaceHolder(const std::string& placeholder, const scene::Size& dimensions,
                                       scene::TextHAlignment alignment, const std::string& fontName, float fontSize) {
    if (fontName.empty() || fontSize <= 0) return false;
    m_placeholder = placeholder;
    if (!init() || !applyFont(this, fontName, fontSize)) return false;
    setAlignment(alignment);
    setDimensions(dimensions.width, dimensions.height);
    showText();
    return true;
}

// Replaces the whole input without asking the delegate. The count is in characters, not bytes: "한"
// is three bytes and counts as 1.
void TextFieldTTF::setString(const std::string& text) {
    m_inputText = text;
    m_charCount = static_cast<int>(text::countUtf8Characters(text));
    showText();
}

// Every setter that changes the input, the placeholder or a colour must end here, or the label
// goes stale. The Label:: prefix is needed: this class's own setString and setTextColor call
// showText and would recurse without end.
void TextFieldTTF::showText() {
    bool empty = m_inputText.empty();
    Label::setTextColor(empty ? m_placeholderColor : m_inputColor);
    Label::setString(empty ? m_placeholder : m_inputText);
}

void TextFieldTTF::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    showText();
}

void TextFieldTTF::setColorSpaceHolder(const core::Color3B& color) {
    setColorSpaceHolder(core::Color4B(color.r, color.g, color.b, m_placeholderColor.a));
}

void TextFieldTTF::setColorSpaceHolder(const core::Color4B& color) {
    m_placeholderColor = color;
    showText();
}

void TextFieldTTF::setTextColor(const core::Color4B& color) {
    m_inputColor = color;
    showText();
}

// The keyboard is asked for only after the base class has accepted the attach, so a refusal does
// not bring it up.
bool TextFieldTTF::attachWithIME() {
    if (!ImeDelegate::attachWithIME()) return false;
    showKeyboard(true);
    return true;
}

bool TextFieldTTF::detachWithIME() {
    if (!ImeDelegate::detachWithIME()) return false;
    showKeyboard(false);
    return true;
}

// The delegate answers true to stop, this hook answers true to allow, hence the negation; without
// a delegate attaching is allowed.
bool TextFieldTTF::canAttachWithIME() {
    return !(m_delegate && m_delegate->onAttachWithIME(this));
}

bool TextFieldTTF::canDetachWithIME() {
    return !(m_delegate && m_delegate->onDetachWithIME(this));
}

// Text after the first line break is dropped: "ab\ncd" adds "ab" and then detaches. The delegate
// is asked about the text and about the line break in separate calls.
void TextFieldTTF::insertText(const char* text, size_t length) {
    if (!text) return;
    std::string piece(text, length);
    size_t lineEnd = piece.find('\n');
    if (lineEnd != std::string::npos) piece.resize(lineEnd);
    if (!piece.empty()) {
        if (m_delegate && m_delegate->onInsertText(this, piece.c_str(), piece.size())) return;
        setString(m_inputText + piece);
    }
    if (lineEnd == std::string::npos) return;
    // The line break ends the input, unless the delegate takes it.
    if (m_delegate && m_delegate->onInsertText(this, "\n", 1)) return;
    detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    if (m_inputText.empty()) return;
    size_t start = text::lastCharacterStart(m_inputText);
    // Copied out so that the delegate sees the character while the input still holds it. For "a한",
    // four bytes, start is 1: three bytes go to the delegate and "a" remains.
    std::string deleted = m_inputText.substr(start);
    if (m_delegate && m_delegate->onDeleteBackward(this, deleted.c_str(), deleted.size())) return;
    setString(m_inputText.substr(0, start));
}

void TextFieldTTF::draw(scene::Renderer* renderer, const scene::AffineTransform& transform, uint32_t flags) {
    if (m_delegate && m_delegate->onDraw(this, renderer, transform, flags)) return;
    Label::draw(renderer, transform, flags);
}

std::string TextFieldTTF::describe() const {
    std::string out = Label::describe();
    out += " input=\"" + m_inputText + "\" placeholder=\"" + m_placeholder + "\"";
    out += " chars=" + std::to_string(m_charCount);
    if (isAttachedWithIME()) out += " attached";
    return out;
}

} // namespace plat::input
