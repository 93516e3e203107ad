#pragma once
#include <string>

#include "ui/BaseControl.h"

class CLabel;
class CMenuEx;
class CScrollControl;
namespace plat::scene {
class MenuItemSprite;
class Sprite;
} // namespace plat::scene

// The push button of every window: one image menu item (normal, pressed and disabled images from the
// record's image by its style, ui/FactoryControl.h MakeStyleButton) in a touch menu, an optional caption
// label on the item, and the click sound (id 140) and touch effects of the control base. A press plays
// the effect, blocks touches for 0.01 s, plays the sound and hands the command to the button's parent,
// normally the window, as a control event. A button whose image cannot be had has no item: it shows
// nothing and takes no touches.
class CButtonControl : public CBaseControl {
    RTTI_DECLARE(CButtonControl)
public:
    static CRTTI* CreateObject();
    static CButtonControl* create();

    CButtonControl() = default;
    bool init() override;

    using CBaseControl::InitWithProp;
    // Builds the button from its record under the parent. A record without a size takes the image's
    // (and keeps it, in the given record too). Inside a scroll control the item's menu is a scroll menu
    // bound to it (controls/ScrollMenu.h), so that the list still scrolls under the button, an item
    // scrolled out of view cannot be pressed and a drag does not press it.
    virtual void InitWithProp(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll);
    // The caption in the record's font, looked up in the layout tables' texts, on the item at z order 1.
    CLabel* CreateLabel(const CPropWndCtrl* record);
    // The caption; made from the button's own record on first use.
    CLabel* GetLabel();

    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    void GrowTouchRect() override {}
    void OnCommandBegin(plat::core::Ref* sender) override;
    void OnCommand(plat::core::Ref* sender) override;
    void OnButtonClick(plat::core::Ref*, int) override {}
    void setTouchPriority(int priority) override;
    int getTouchPriority() const override;

    // The press feedback scale of the button's touch menu; 0 without a menu.
    void SetHapticEffectScale(float scale);
    float GetHapticEffectScale() const;
    void GrowTouchRectWithRate(float rate);
    void GrowTouchRectWithFRect(float left, float top, float right, float bottom);
    void GrowTouchRectWithRect(int left, int top, int right, int bottom);
    // The three images from one strip: 3 parts give normal, pressed and disabled side by side, 1 part the
    // whole strip for all three. Other part counts, or an image that cannot be had, change nothing. The
    // file is an image path or sprite-frame name, used as given.
    void SetChange3ButtonImage(const char* file, int parts);
    void SetChange3ButtonImage(plat::scene::Sprite* sprite, int parts);
    // Shows cell 2 of 3 of the disabled image as the normal one (an enabled button that looks disabled).
    void ChangeNormalIamgeToDisabled();

    plat::scene::MenuItemSprite* GetMenuItem() const { return m_pItem; }
    CMenuEx* GetMenu() const;
    CBaseControl* GetParentControl() const { return m_pParent; }
    int GetTextAlign() const { return m_nTextAlign; }

protected:
    ~CButtonControl() override = default;

    CLabel* m_pLabel = nullptr;                     // a child of the item
    plat::scene::MenuItemSprite* m_pItem = nullptr; // a child of the touch menu
    CBaseControl* m_pParent = nullptr;
    int m_nTextAlign = 1;
};
