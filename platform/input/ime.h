#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

// The input method (the on-screen keyboard) and what types into it. Any number of delegates are
// registered (each from its construction to its destruction) and all of them hear the keyboard come
// up and go down; at most one is attached at a time, and that one receives what the player types.
// Main thread only.
namespace plat::input {

// Where the keyboard lies as it moves in or out, in the scene's space (design units).
struct KeyboardInfo {
    core::Rect begin;
    core::Rect end;
    float duration = 0;
};

class ImeDelegate {
public:
    virtual ~ImeDelegate();
    ImeDelegate(const ImeDelegate&) = delete;
    ImeDelegate& operator=(const ImeDelegate&) = delete;

    // Makes this the keyboard's target: false when this delegate refuses (canAttachWithIME) or the
    // one attached now will not let go. Attaching does not bring up the keyboard; the view does that.
    virtual bool attachWithIME();
    // Gives the keyboard up: false when this delegate is not attached or refuses (canDetachWithIME).
    virtual bool detachWithIME();
    bool isAttachedWithIME() const;

    virtual bool canAttachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return true; }
    virtual void didDetachWithIME() {}

    // What the keyboard sends while this delegate is attached: a piece of text (UTF-8, `length`
    // bytes), a press of the delete key, a press of the return key (by default a line break typed).
    virtual void insertText(const char* text, size_t length);
    virtual void deleteBackward();
    virtual void returnPressed();
    // The text being edited.
    virtual const std::string& getContentText();
    // A delegate that takes a secret (a password): what it is typed is kept out of the log.
    virtual bool isSecret() const { return false; }

    virtual void keyboardWillShow(KeyboardInfo& info);
    virtual void keyboardDidShow(KeyboardInfo& info);
    virtual void keyboardWillHide(KeyboardInfo& info);
    virtual void keyboardDidHide(KeyboardInfo& info);

protected:
    ImeDelegate();
};

class ImeDispatcher {
public:
    static ImeDispatcher* getInstance();

    // The delegate the keyboard types into, or null.
    ImeDelegate* attachedDelegate() const { return m_attached; }
    bool isAnyDelegateAttached() const { return m_attached != nullptr; }

    // The keys of the keyboard (the host plays the player's fingers). Each goes to the attached
    // delegate; false when none is attached or the keyboard is down (nothing to type on).
    bool dispatchInsertText(const char* text, size_t length);
    bool dispatchDeleteBackward();
    bool dispatchReturn();
    const std::string& getContentText() const;

    // Brings the keyboard up or down (the view's keyboard switch): every delegate hears will-show
    // and did-show (will-hide, did-hide). Asking for the state it is in does nothing.
    void setKeyboardShown(bool shown, const core::Rect& keyboardRect);
    bool isKeyboardShown() const { return m_shown; }

    // What happened, one line each: attach and detach, keyboard up and down, what was typed.
    const std::vector<std::string>& log() const { return m_log; }
    // Forgets the keyboard state and the log (the host's shutdown; tests).
    void reset();

private:
    friend class ImeDelegate;
    ImeDispatcher() = default;
    void add(ImeDelegate* delegate);
    void remove(ImeDelegate* delegate);
    bool attach(ImeDelegate* delegate);
    bool detach(ImeDelegate* delegate);
    bool registered(const ImeDelegate* delegate) const;
    void record(std::string line);

    std::vector<ImeDelegate*> m_delegates;
    ImeDelegate* m_attached = nullptr;
    bool m_shown = false;
    std::vector<std::string> m_log;
};

// Asks the running view to bring the keyboard up or down (its setIMEKeyboardState); nothing without
// a view.
void showKeyboard(bool open);

} // namespace plat::input
