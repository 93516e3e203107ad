#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "ui/BaseControl.h"

class CLabel;
class CMenuEx;
class CScrollControl;
namespace plat::scene {
class MenuItem;
class MenuItemToggle;
} // namespace plat::scene

// The radio button: a three-state toggle (0 normal, 1 selected, 2 disabled) with an optional caption,
// in a group where touching one member selects it and deselects the others. The group's leader (the
// record that starts the group) is owned by the window and lists the members, itself first; a member's
// owner is the leader. A touch on any member goes up to the leader, which sets every toggle:
//
//   member                      toggle   hook
//   enabled, the touched one    1        OnSelectedControl
//   enabled, any other          0        OnDeselectedControl
//   disabled                    2        none
//
// and then hands the touched toggle to the window's OnCommand, so the window sees one command with the
// touched radio's id. The selection lives only in the toggles. The radio, its toggle, its menu and its
// caption all carry the record's control id. A radio that left the scene forwards nothing any more.
// Main thread only.
class CRadioControl : public CBaseControl {
    RTTI_DECLARE(CRadioControl)
public:
    static CRTTI* CreateObject();
    static CRadioControl* create();

    bool init() override;
    void onExit() override;

    using CBaseControl::InitWithProp;
    // Builds the radio under its owner (the window for a leader, the leader for a member); inside a
    // scroll control the toggle's menu is a scroll menu bound to it.
    virtual void InitWithProp(CPropWndCtrl* record, CBaseControl* owner, CScrollControl* scroll);
    virtual void OnSelectedControl() {}
    virtual void OnDeselectedControl() {}
    // Sets the group's toggles for the touched tag (the table above); nothing for -1.
    virtual void CheckBtnState(int tag);

    // Image styles 0 and 1: the six-cell toggle strip; 5: the three-cell tab sheet; other styles none.
    plat::scene::MenuItemToggle* CreateToggle(CPropWndCtrl* record, CBaseControl* control);
    void PushRadioGroup(CRadioControl* member);
    void SetGroupLeader(bool leader) { m_bGroupLeader = leader; }
    bool IsGroupLeader() const { return m_bGroupLeader; }

    void OnCommandBegin(plat::core::Ref* sender) override;
    void OnCommand(plat::core::Ref* sender) override;
    // A member's touch arriving at its owner radio.
    void OnCommandSub(plat::core::Ref* sender);

    // The tag of the first member's toggle in state 1, or -1.
    int GetSelectTag() const;
    CRadioControl* GetRadioWithTag(int tag) const;
    // The member with that toggle tag to state 1 (or 0), and its OnSelectedControl either way.
    void SetCheckWithCtrlTag(int tag, bool check);
    void SetBtnEnable(int tag, bool enable);
    void SetBtnEnableOff(int tag);
    // Shows or hides this radio (the tag plays no part).
    void SetBtnVisible(int tag, bool visible);
    void SetStringWithIndex(int index, const char* text);
    void SetStringWithTag(int tag, const char* text);
    // The caption's font size becomes the integer part of size x 1.5.
    void SetStringWithColor(int index, const char* text, float size, const plat::core::Color3B& colour);
    void SetGroupOffset(int dx, int dy);

    void SetEnabled(bool enable) override;
    bool IsEnabled() const override;
    void setTouchPriority(int priority) override;
    int getTouchPriority() const override;
    void GrowTouchRectWithRate(float rate);
    void GrowTouchRectWithFRect(float left, float top, float right, float bottom);

    CBaseControl* GetOwner() const { return m_pOwner; }
    CLabel* GetLabel() const { return m_pLabel; }
    CMenuEx* GetMenu() const { return m_pMenu; }
    plat::scene::MenuItemToggle* GetToggle() const { return m_pToggle; }
    const std::vector<CRadioControl*>& GetRadioGroup() const { return m_vecRadioGroup; }

protected:
    ~CRadioControl() override = default;

    // The leader's part of a touch: the toggles, then the window's command handler.
    void LeadCommand(plat::core::Ref* sender);
    plat::scene::MenuItem* TouchItem();

    CBaseControl* m_pOwner = nullptr;
    plat::scene::MenuItem* m_pTouchItem = nullptr;
    bool m_bGroupLeader = false;
    CLabel* m_pLabel = nullptr;
    CMenuEx* m_pMenu = nullptr;
    plat::scene::MenuItemToggle* m_pToggle = nullptr;
    std::vector<CRadioControl*> m_vecRadioGroup; // a leader's members, not owned
};
