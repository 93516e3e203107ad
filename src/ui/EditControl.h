#pragma once
#include <functional>
#include <string>

#include "platform/input/edit_box.h"
#include "ui/BaseControl.h"
#include "ui/EventDispatcher.h"

class CLabel;

// The device's font scale (the system's text size), which an edit box divides out of its text size;
// the platform edition sets the hook. Until then the scale is 1.
using SystemFontScaleHook = float (*)();
void SetSystemFontScaleHook(SystemFontScaleHook hook);

// The text input of the window system (chat lines, names, numbers, passwords), over the engine's edit
// box. The box's own text is drawn fully transparent except while the player types (and then only with
// m_bTypingVisible); a mirror label of the control's own shows the text otherwise, one "*" per character
// in password mode. Every editing step reaches the listener of "key" (the parent's
// OnControlEventHandler unless the window installs its own) as CEvent(control id, control, step):
// 0 editing began, 1 the text changed, 2 editing ended, 3 return was pressed, 4 closeKeyboard.
class CEditControl : public CBaseControl, public plat::input::EditBoxDelegate, public CEventDispatcher {
    RTTI_DECLARE(CEditControl)
public:
    enum { EVENT_BEGIN = 0, EVENT_CHANGED = 1, EVENT_END = 2, EVENT_RETURN = 3, EVENT_CLOSE = 4 };

    static CRTTI* CreateObject();
    static CEditControl* create();

    CEditControl() = default;
    bool init() override;

    // Builds the background, the edit box (with the caption text as its placeholder) and the mirror
    // label from the record under the parent.
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    // The box's keyboard, input flag and maximum length by type: 0 e-mail (14), 1 text (70),
    // 2 password (14), 3 numeric (3), 4 text (length kept), 5 free text (256); other types change
    // nothing. A maxLength other than 0 replaces the type's length.
    void SetEditType(int type, int maxLength);
    void SetMaxLength(int length);
    // The real text, a password included.
    std::string GetString() const;
    // Sets the text and shows it in the mirror label, without an event.
    void SetString(const std::string& text);
    // The text as the mirror label shows it: itself, or one "*" per character in password mode.
    std::string ReplacePassword(const std::string& text) const;

    void SetEventTarget(const std::function<void(CEvent*)>& listener);
    void SetEventTarget2(const std::function<bool(CEvent*)>& listener);
    plat::input::EditBox* GetEditBox() const { return m_pEditBox; }
    plat::scene::Node* GetBackImage() const { return m_pBackImage; }
    CLabel* GetMirrorLabel() const { return m_pLabel; }
    bool IsTextVisible() const { return m_bTextVisible; }

    void setTouchPriority(int) override {}
    void OnButtonClick(plat::core::Ref*, int) override {}

    // The edit box's reports.
    virtual void editingDidBegin(plat::input::EditBox* box) override;
    virtual void editingDidEnd(plat::input::EditBox* box) override;
    virtual void returnPressed(plat::input::EditBox* box) override;
    virtual void textChanged(plat::input::EditBox* box, const std::string& text) override;
    // Tells the listener (event 4); the text and the keyboard stay as they are.
    virtual void closeKeyboard();

    bool m_bClearOnBegin = false; // the text is emptied when editing begins
    bool m_bTypingVisible = true; // the box's own text shows while typing

protected:
    ~CEditControl() override;

private:
    void Send(int step);
    void SetBoxTextAlpha(bool opaque);
    // The box's text transparent, the mirror label showing the text.
    void ShowMirror();

    bool m_bTextVisible = true;
    CLabel* m_pLabel = nullptr;                 // a child
    plat::scene::Node* m_pBackImage = nullptr;  // a child
    plat::input::EditBox* m_pEditBox = nullptr; // a child
};
