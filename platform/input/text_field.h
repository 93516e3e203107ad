#pragma once
#include <string>

#include "platform/input/ime.h"
#include "platform/scene/label.h"

// A label that takes text from the on-screen keyboard. Attaching it brings the keyboard up, detaching
// takes it down. Typed text is appended; a line break in it ends the input (the field detaches);
// delete removes the last character (a whole Hangul syllable). While the field is empty the label
// shows the placeholder in the placeholder colour.
namespace plat::input {

class TextFieldTTF;

// Hears a text field and may stop what it is about to do by answering true.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onAttachWithIME(TextFieldTTF* sender);
    virtual bool onDetachWithIME(TextFieldTTF* sender);
    virtual bool onInsertText(TextFieldTTF* sender, const char* text, size_t length);
    virtual bool onDeleteBackward(TextFieldTTF* sender, const char* deleted, size_t length);
    // Before the field records its drawing; true draws nothing.
    virtual bool onDraw(TextFieldTTF* sender, scene::Renderer* renderer, const scene::AffineTransform& transform,
                        uint32_t flags);
};

class TextFieldTTF : public scene::Label, public ImeDelegate {
public:
    // A font name ending in ".ttf" or ".otf" is a font file, any other a system font; null for an
    // empty name or a size that is not above 0.
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const scene::Size& dimensions,
                                                  scene::TextHAlignment alignment, const std::string& fontName,
                                                  float fontSize);
    static TextFieldTTF* textFieldWithPlaceHolder(const std::string& placeholder, const std::string& fontName,
                                                  float fontSize);
    bool initWithPlaceHolder(const std::string& placeholder, const scene::Size& dimensions,
                             scene::TextHAlignment alignment, const std::string& fontName, float fontSize);

    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return m_delegate; }

    // The input text (the label itself may be showing the placeholder).
    void setString(const std::string& text) override;
    const std::string& getString() const { return m_inputText; }
    // Characters of the input text (one per UTF-8 sequence).
    int getCharCount() const { return m_charCount; }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setColorSpaceHolder(const core::Color3B& color);
    void setColorSpaceHolder(const core::Color4B& color);
    const core::Color4B& getColorSpaceHolder() const { return m_placeholderColor; }
    void setTextColor(const core::Color4B& color);

    bool attachWithIME() override;
    bool detachWithIME() override;
    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    const std::string& getContentText() override { return m_inputText; }

    void draw(scene::Renderer* renderer, const scene::AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

    TextFieldTTF() = default;
    ~TextFieldTTF() override;

private:
    void showText();

    TextFieldDelegate* m_delegate = nullptr;
    std::string m_inputText;
    int m_charCount = 0;
    std::string m_placeholder;
    core::Color4B m_placeholderColor{127, 127, 127, 255};
    core::Color4B m_inputColor{255, 255, 255, 255};
};

} // namespace plat::input
