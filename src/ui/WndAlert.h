#pragma once
#include <functional>
#include <string>

#include "ui/WndPopUp.h"

class CEvent;
class CGuideContent;

// The common message box (frame id 1005): a text and one of three button sets, whose press reaches the
// caller's callback as a control event with the button's answer. There is at most one box; a new
// message replaces the one shown, and its callback replaces the earlier one (which is never called).
//
// Button sets (the popup value): 1 OK, centred; 2 Cancel and OK, 3 No and Yes, each pair spread across
// the box between caps of 30. Answers (event values): OK 0, Cancel 1, Yes 2, No 3, the block button 0
// (told apart by its control id 1183), the check box its new state (1 ticked, 0 not; the box stays).
//
// A closing press calls the callback, then deletes the box, unless the callback opened a new message
// in it (the new message stays) or the caller asked with SetRepeat that this press keep it.
//
// Owner keys: a window that asks about one of its objects tags the box with SetKey right after
// OpenWindow and, when it is destroyed while IsSameKey still holds, deletes the box, so that no question
// outlives its owner.
class CWndAlert : public CWndPopUp {
    FRAME_INSTANCE_DECLARE(CWndAlert)
public:
    enum {
        ALERT_OK = 1484,
        ALERT_CANCEL = 1078,
        ALERT_YES = 1715,
        ALERT_NO = 1449,
        ALERT_CHECK = 1143,
        ALERT_BLOCK = 1183,
        ALERT_TEXT = 1702,
    };
    enum { ANSWER_OK = 0, ANSWER_CANCEL = 1, ANSWER_YES = 2, ANSWER_NO = 3 };

    int GetFrameId() const override { return 1005; }

    // Opens the box (or takes the open one) with the message. The two ints and the flag after `check`
    // are not used (callers pass 300, 144 and true). `check` shows the check box, `block` the block
    // button; `points` other than 0 shows the points bar with the number. Null when the box cannot be
    // opened.
    static CWndAlert* OpenWindow(const std::string& text, int type, std::function<void(CEvent*)> callback,
                                 int width = 300, int height = 144, bool check = false, bool unused = true,
                                 bool block = false, int points = 0);

    // Lays the message out: the text (Korean particles resolved), the type's buttons, the check box and
    // the block button as asked.
    void Make(const std::string& text, int type, bool check, bool block);
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    // The press being handled keeps the box; the next closing press deletes it.
    void SetRepeat() { m_bCloseOnClick = false; }
    void SetKey(const std::string& key) { m_strKey = key; }
    // True when the key is not empty and is the box's key.
    bool IsSameKey(const std::string& key) const { return !key.empty() && key == m_strKey; }
    // The check box's state at its last press.
    bool GetCheck() const { return m_bCheck; }
    void SetCheckBtnString(const std::string& text);
    // The check box stays where the layout puts it.
    void SetCheckBtnPos(int, int) {}
    // Sets the text as it is (no particle resolution).
    void SetString(const std::string& text);
    void SetAlignLeft();
    // Enables or disables the OK button (the int is not read).
    void SetAlertButtonEnabled(int, bool enabled);
    plat::scene::Node* GetBtn(int id) { return GetNodeAt(static_cast<unsigned>(id)); }

    // The text shown and the button set.
    std::string GetText() const;
    int GetType() const { return GetPopupValue(); }
    // The messages the box has shown since it opened (each OpenWindow lays one out).
    unsigned GetMessageCount() const { return m_nMessage; }

    // Hooks of the presses, run after the callback; empty here.
    virtual void OnBnClickedOk() {}
    virtual void OnBnClickedCancel() {}
    virtual void OnBnClickedYes() {}
    virtual void OnBnClickedNo() {}
    virtual void OnBnClickedBlock() {}
    virtual void OnBnClickedText() {}
    // A guide step of kind 2 does not go on from the box; any other does as from every window.
    void NextGuideControl(const CGuideContent* step, bool force) override;
    // The background with its touch layer sized to the box.
    virtual void MakeFrameBackGroundWithPropFrame(CPropWndFrame* record, bool flag);
    using CFrameLayer::MakeFrameBackGroundWithPropFrame;

protected:
    ~CWndAlert() override = default;

    // OpenWindow for a class of the box.
    static CWndAlert* OpenAs(const char* className, const std::string& text, int type,
                             std::function<void(CEvent*)> callback, bool check, bool block, int points);

private:
    plat::scene::Node* TextLabel() const;
    bool IsOpen() const;
    void ShowPoints(int points);

    bool m_bCloseOnClick = false;
    std::string m_strKey;
    bool m_bCheck = false;
    unsigned m_nMessage = 0; // counts the messages laid out, so a press can tell that its callback opened one
};

// The same box under its own class and frame id (55), with the layout of 1005: the tutorial guide asks
// through it whether to stop the running guide, so that its question does not take the common box.
class CWndAlertCancelGuide : public CWndAlert {
    FRAME_INSTANCE_DECLARE(CWndAlertCancelGuide)
public:
    int GetFrameId() const override { return 55; }
    CPropWndFrame* GetPropFromXML() override;

    static CWndAlertCancelGuide* OpenWindow(const std::string& text, int type, std::function<void(CEvent*)> callback,
                                            int width = 300, int height = 144, bool check = false, bool unused = true,
                                            bool block = false, int points = 0);

protected:
    ~CWndAlertCancelGuide() override = default;
};
