#pragma once
#include <string>

#include "ui/EventDispatcher.h"
#include "ui/FrameLayer.h"

// The base of modal popups (the message box, the death window, the better-equipment prompt): a window
// with named listeners through which it reports the player's decision to its opener, drawn above the
// ordinary windows (local z order 900) and sized as its layout record says.
class CWndPopUp : public CFrameLayer, public CEventDispatcher {
    FRAME_INSTANCE_DECLARE(CWndPopUp)
public:
    static constexpr int kPopUpZOrder = 900;

    // Keeps the value (a derived popup's own meaning: the message box's button set); the text is for
    // the derived popups to lay out.
    void Make(const std::string& text, int value);
    int GetPopupValue() const { return m_nPopupValue; }

    bool Initialize(plat::scene::Node* parent, unsigned long arg) override;
    plat::core::Size OnResize(const plat::core::Size& size) override { return size; }

protected:
    ~CWndPopUp() override = default;

    int m_nPopupValue = 0;
};
