#pragma once
#include "ui/BaseControl.h"

class CLabel;
class CMenuEx;
class CScrollControl;
namespace plat::scene {
class MenuItemSprite;
}

// The push button of every window: one menu item with a normal, a pressed and a disabled image from the
// record's image under the UI folder (by the record's image style and cell count), an optional caption
// label on the item, and the click sound 140. A press goes to the control it was built for (normally
// the window) as that control's OnCommand with the item: the window's handler gets CEvent(button id,
// button, 0).
//
// A missing image leaves the button without item and menu: it shows nothing and takes no touch.
class CButtonControl : public CBaseControl {
    RTTI_DECLARE(CButtonControl)
public:
    static CRTTI* CreateObject();
    static CButtonControl* create();

    bool init() override;
    using CBaseControl::InitWithProp;
    // The record's layout (CBaseControl::InitWithProp), then the item in a menu at (0, 0); a record with an
    // empty rectangle takes the item's size, in the given record too. The scroll control is for buttons
    // inside a scroll view, whose menu is the scroll view's; such buttons come with the scroll control.
    virtual void InitWithProp(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll);

    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    void OnCommandBegin(plat::core::Ref* sender) override;
    // Without a parent nothing; else the root layer's touch blocker, the click sound, then the parent's
    // OnCommand with the item.
    void OnCommand(plat::core::Ref* sender) override;
    void OnButtonClick(plat::core::Ref*, int) override {}
    void setTouchPriority(int priority) override;
    int getTouchPriority() const override;

    plat::scene::MenuItemSprite* GetMenuItem() const { return m_pItem; }
    CBaseControl* GetParentControl() const { return m_pParent; }
    // The caption label, made from the record copy on first use; null when the language lacks its font.
    CLabel* GetLabel();
    // A caption label of the record's text in its font, alignment and styles, inside its margins, added to
    // the item (z 1).
    CLabel* CreateLabel(CPropWndCtrl* record);

protected:
    ~CButtonControl() override = default;

private:
    CLabel* m_pLabel = nullptr;                   // a child of the item
    plat::scene::MenuItemSprite* m_pItem = nullptr; // a child of the menu
    CMenuEx* m_pMenu = nullptr;                   // a child of the button
    CBaseControl* m_pParent = nullptr;
    int m_nTextAlign = 1;
};
