#pragma once
#include <string>

#include "ui/BaseControl.h"

class CLabel;
class CMenuEx;
class CScrollControl;
namespace plat::scene {
class MenuItem;
class MenuItemToggle;
} // namespace plat::scene

// The check box: a toggle of three states (0 unchecked, 1 checked, 2 disabled) from one image of six
// cells (ui/FactoryControl.h MakeToggleButtton), a caption beside it and the click sound (id 140). A
// click flips the state and reaches the parent, normally the window, as a control event whose handler
// reads the new state with GetCheck on the sender. A disabled box ignores clicks.
class CCheckControl : public CBaseControl {
public:
    static CCheckControl* create();

    CCheckControl() = default;
    bool init() override;

    using CBaseControl::InitWithProp;
    // Built from the record under the parent. Inside a scroll control the toggle's menu is a scroll menu
    // bound to it (controls/ScrollMenu.h).
    virtual void InitWithProp(CPropWndCtrl* record, CBaseControl* parent, CScrollControl* scroll);
    // The box of a list row that the row replaces by its whole-row toggle: placed, sized, tagged and
    // hidden as the full box, keeping the state the window's code sets and reads, with no toggle or
    // caption of its own (the row's toggle shows it).
    void InitRowStandIn(CPropWndCtrl* record, CBaseControl* parent);
    // A box without caption and record: the image's own size, the tag as the control id.
    void initOnlyBtn(CBaseControl* parent, const std::string& image, int tag);
    virtual void Update(float) {}

    void OnCommand(plat::core::Ref* sender) override;
    // Shows and stores the state without an event; nothing without a toggle (a row's stand-in stores it).
    void SetCheck(bool checked);
    bool GetCheck() const { return m_bChecked; }
    // Enables (state 0 shown) or disables (state 2 shown) the box; the checked state stays.
    void SetEnabled(bool enabled) override;
    bool GetEnabled() const { return (m_pToggle || m_bRowStandIn) && m_bEnabled; }
    void setTouchPriority(int priority) override;
    int getTouchPriority() const override;
    void SetHapticEffectScale(float scale);
    float GetHapticEffectScale() const;
    // A larger touch area: an image-less item behind the toggle, made on first use.
    void GrowTouchRectWithRate(float rate);
    void GrowTouchRectWithFRect(float left, float top, float right, float bottom);

    plat::scene::MenuItemToggle* GetToggle() const { return m_pToggle; }
    CLabel* GetLabel() const { return m_pLabel; }

protected:
    ~CCheckControl() override = default;

private:
    void TakeToggle(plat::scene::MenuItemToggle* toggle, int tag, CScrollControl* scroll);
    CMenuEx* GetMenu() const;
    plat::scene::MenuItem* TouchItem();

    bool m_bChecked = false;
    bool m_bEnabled = true;
    bool m_bRowStandIn = false;
    CBaseControl* m_pParent = nullptr;
    CLabel* m_pLabel = nullptr;                       // a child
    plat::scene::MenuItemToggle* m_pToggle = nullptr; // in the touch menu
    plat::scene::MenuItem* m_pTouchItem = nullptr;    // behind the toggle, once made
};

// The caption of a settings check box: "On" while checked, "Off" while not (the literal words, the same
// in every language). Nothing for a null box or one without a caption.
void ShowOnOffCaption(CCheckControl* check);
