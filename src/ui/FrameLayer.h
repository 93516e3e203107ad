#pragma once
#include "core/Rtti.h"
#include "platform/scene/layer.h"
#include "ui/BaseControl.h"

// The base of every window. Windows are created by class name (their runtime class), opened on the UI
// layer under that name, and pressed and switched by control id from outside (links, tutorials).
class CFrameLayer : public plat::scene::Layer, public CRTTI, public CBaseControl {
    RTTI_DECLARE(CFrameLayer)
public:
    // Acts as if the control with that id had been clicked: offered to the control event handler, else
    // to the button-click handler.
    virtual void OnButtonClickFunc(int controlId);
    // Selects a tab of the window's tab control and remembers the index.
    virtual void SelectTab(int index) { m_nSelectTab = index; }
    int GetSelectTab() const { return m_nSelectTab; }

protected:
    // True when the window handled the control.
    virtual bool OnControlEventHandler(int controlId) {
        (void)controlId;
        return false;
    }
    virtual void OnButtonClick(int controlId) { (void)controlId; }

    int m_nSelectTab = -1;
};
