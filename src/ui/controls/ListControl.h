#pragma once
#include "ui/BaseControl.h"
#include "ui/EventDispatcher.h"

// The list of panel rows. So far only the class the widget factory's panels report to: a touched panel
// reaches the list's OnPanelControl. The rows, scrolling and the list's events come with the list itself.
class CListControl : public CBaseControl, public CEventDispatcher {
    RTTI_DECLARE(CListControl)
public:
    static CRTTI* CreateObject();
    static CListControl* create();

    // Scrolls the list to the row; the list has no rows yet, so this only says so (logged).
    void ChangeScrollPosition(int row, bool, bool, bool, bool);

protected:
    ~CListControl() override = default;
};
