#pragma once
#include <string>

#include "platform/input/ime.h"
#include "platform/scene/node.h"

// The edit box: a one-line (or free) text input over a nine-slice background. A tap on it opens the
// on-screen keyboard and editing begins; what the player types goes into the box (cut to the maximum
// length in characters, and to what the input mode's keyboard can type), delete removes the last
// character (a whole Hangul syllable), and the return key ends editing. The delegate hears it all:
// began; changed after each piece typed or deleted; then ended and return, in that order.
//
// The box shows its text in the font and colour set (bullets for a password), or the placeholder in
// its own font and colour while the text is empty. A colour with alpha 0 shows nothing.
namespace plat::scene {
class EventListenerTouchOneByOne;
class Label;
class Scale9Sprite;
class Touch;
} // namespace plat::scene

namespace plat::input {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editingDidBegin(EditBox* box);
    virtual void editingDidEnd(EditBox* box);
    virtual void returnPressed(EditBox* box);
    virtual void textChanged(EditBox* box, const std::string& text);
};

class EditBox : public scene::Node, public ImeDelegate {
public:
    // The keyboard the box asks for; NUMERIC, DECIMAL and PHONE_NUMBER type only what their keys
    // have, and only ANY takes line breaks.
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    // PASSWORD shows bullets; SENSITIVE is plain text (no suggestions); the caps flags ask the
    // keyboard to capitalise (recorded, the typed text is taken as it comes).
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    // The label of the keyboard's return key.
    enum class ReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    // Null without a normal background. The pressed background shows while a finger is on the box,
    // the disabled one while the box is disabled (the normal one when they are null).
    static EditBox* create(const scene::Size& size, scene::Scale9Sprite* normal, scene::Scale9Sprite* pressed = nullptr,
                           scene::Scale9Sprite* disabled = nullptr);
    bool initWithSizeAndBackgroundSprite(const scene::Size& size, scene::Scale9Sprite* normal,
                                         scene::Scale9Sprite* pressed, scene::Scale9Sprite* disabled);

    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    // Sets the text without telling the delegate.
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }

    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    const std::string& getFontName() const { return m_textLook.fontName; }
    float getFontSize() const { return m_textLook.fontSize; }
    void setFontColor(const core::Color3B& color);
    void setFontColor(const core::Color4B& color);
    const core::Color4B& getFontColor() const { return m_textLook.color; }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceholderFont(const std::string& name, float size);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    const std::string& getPlaceholderFontName() const { return m_placeholderLook.fontName; }
    float getPlaceholderFontSize() const { return m_placeholderLook.fontSize; }
    void setPlaceholderFontColor(const core::Color3B& color);
    void setPlaceholderFontColor(const core::Color4B& color);
    const core::Color4B& getPlaceholderFontColor() const { return m_placeholderLook.color; }

    void setInputMode(InputMode mode) { m_inputMode = mode; }
    InputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(ReturnType type) { m_returnType = type; }
    ReturnType getReturnType() const { return m_returnType; }
    // In characters (UTF-8 sequences); 0 or less: no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    int getMaxLength() const { return m_maxLength; }

    // A disabled box refuses taps (and ends editing).
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isEditing() const { return m_editing; }
    // Begins editing as a tap on the box does (the keyboard comes up); nothing while the box is
    // disabled, hidden or already edited.
    void touchDownAction();

    // The backgrounds and the text follow the size.
    void setContentSize(const scene::Size& size) override;
    void setPreferredSize(const scene::Size& size) { setContentSize(size); }

    void onExit() override;
    std::string describe() const override;

    // Keys of the keyboard while the box is edited.
    void insertText(const char* text, size_t length) override;
    void deleteBackward() override;
    void returnPressed() override;
    const std::string& getContentText() override { return m_text; }
    bool isSecret() const override { return m_inputFlag == InputFlag::PASSWORD; }
    void didDetachWithIME() override;

    EditBox();
    ~EditBox() override;

private:
    // How one of the two texts is drawn: the text itself or the placeholder.
    struct Look {
        scene::Label* label = nullptr; // a child of the box
        std::string fontName = "sans-serif";
        float fontSize = 20;
        core::Color4B color{255, 255, 255, 255};
    };
    void setLookFont(Look& look, const std::string& name, float size);
    void setLookColor(Look& look, const core::Color4B& color);
    bool onTouchBegan(scene::Touch* touch);
    void onTouchMoved(scene::Touch* touch);
    void onTouchEnded(scene::Touch* touch);
    bool contains(scene::Touch* touch) const;
    bool shownOnScreen() const;
    void beginEditing();
    // Ends editing, telling the delegate that it ended (and that return was pressed).
    void finishEditing(bool byReturn);
    // Gives the keyboard up and takes it down, when this box has it.
    void releaseKeyboard();
    void showState();
    void layoutLabels();
    std::string filtered(const std::string& piece) const;

    EditBoxDelegate* m_delegate = nullptr;
    scene::EventListenerTouchOneByOne* m_listener = nullptr;
    scene::Scale9Sprite* m_normal = nullptr;
    scene::Scale9Sprite* m_pressed = nullptr;
    scene::Scale9Sprite* m_disabled = nullptr;
    Look m_textLook;
    Look m_placeholderLook{nullptr, "sans-serif", 20, {170, 170, 170, 255}};

    std::string m_text;
    std::string m_placeholder;
    InputMode m_inputMode = InputMode::SINGLE_LINE;
    InputFlag m_inputFlag = InputFlag::SENSITIVE;
    ReturnType m_returnType = ReturnType::DEFAULT;
    int m_maxLength = 0;
    bool m_enabled = true;
    bool m_editing = false;
    bool m_touchDown = false;
};

} // namespace plat::input
