#pragma once
#include "ui/BaseUI.h"

// The base of controls and of everything that owns control commands (windows included). A
// touch-blocking layer hands the touches of its item to its owner's command handler.
class CBaseControl : public CBaseUI {
    RTTI_DECLARE(CBaseControl)
public:
    static CRTTI* CreateObject();

    // A touch ended on the owner's item of that tag.
    virtual void OnCommand(int tag) { (void)tag; }

protected:
    ~CBaseControl() override = default;
};
