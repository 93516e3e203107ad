#pragma once
#include <string>
#include <vector>

#include "ui/BaseUI.h"
#include "ui/PropWnd.h"

class CBadge;
class CEvent;
class CGuideContent;
namespace plat::scene {
class MenuItem;
class Node;
} // namespace plat::scene

// The base of every control, panel, tab, HUD part and window. A control keeps a copy of the layout
// record it was built from (InitWithProp sizes, tags and places it from that record) and turns the
// touched menu items it owns into control events:
//
//   menu item touched -> the owner control's OnCommand(item)
//     -> the nearest control above the item (menu -> control) -> CEvent(its tag, it, 0)
//     -> OnControlEventHandler(&event); not handled -> OnButtonClick(item, item's tag)
//
// A window (CFrameLayer) points the record pointer at its window record instead.
class CBaseControl : public CBaseUI {
    RTTI_DECLARE(CBaseControl)
public:
    static CRTTI* CreateObject();

    CBaseControl();
    bool init() override;

    // Does nothing here; controls with a menu item grow its touch area.
    virtual void GrowTouchRect() {}
    // Copies the record and points the record pointer at the copy, takes the rectangle's size as the
    // content size, the control id as the tag, the place inside the parent (SetPropPosition) and the
    // visibility; a record whose badge maximum is not 0 adds a count badge (none when its badge kind is 0).
    virtual void InitWithProp(CPropWndCtrl* record, CBaseControl* parent);
    virtual void SetEnabled(bool enabled) { (void)enabled; }
    virtual bool IsEnabled() const { return true; }
    // A touch began on one of the control's items.
    virtual void OnCommandBegin(plat::core::Ref* sender) { (void)sender; }
    // A touch ended on one of the control's items: the event routing above, after the root layer's
    // touch blocker (0.01 s). Nothing is routed for a null sender.
    virtual void OnCommand(plat::core::Ref* sender);
    // A window's handler of control events; true when it handled the event.
    virtual bool OnControlEventHandler(CEvent* event) {
        (void)event;
        return false;
    }
    virtual void OnPanelSub(plat::core::Ref* sender) { (void)sender; }
    virtual void OnPanelControl(plat::core::Ref* sender) { (void)sender; }
    // A click that no event handler took, with the touched item's tag.
    virtual void OnButtonClick(plat::core::Ref* sender, int tag) {
        (void)sender;
        (void)tag;
    }
    virtual void OnControlNotify(plat::core::Ref* row, plat::core::Ref* subControl) {
        (void)row;
        (void)subControl;
    }
    virtual void OnListClick(plat::core::Ref* sender) { (void)sender; }
    // Lets the control prepare itself as the target of a tutorial step; nothing here.
    virtual void InitGuideControl(const CGuideContent* step, bool remove) {
        (void)step;
        (void)remove;
    }
    // A menu tagged `tag` at (0, 0) holding one image-less item of `size` (the same tag, position,
    // anchor, opacity and colour) whose touches end in this control's OnCommand, over a colour layer
    // (tag 100) of the item's size. The flag is not read. Answers the item.
    virtual plat::scene::MenuItem* AddTouchLayer(const plat::core::Size& size, bool flag,
                                                 const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                                 float opacity, int tag, const plat::core::Color3B& colour);
    // The control of a layout record of the custom kind; windows that have one build it.
    virtual plat::scene::Node* MakeCustomControl(CPropWndCtrl* record) {
        (void)record;
        return nullptr;
    }

    // Places the control in its parent from the record's top-down rectangle: x = left, y = parent height
    // - top - rectangle height. Nothing without a parent or a record.
    void SetPropPosition(CPropWndCtrl* record, CBaseControl* parent);

    // The record pointer: the record copy once InitWithProp ran, a window's own record, or null.
    CPropWndBase* GetPropWnd() const { return m_pPropWnd; }
    // The control's copy of its layout record, null when it was not built from one.
    CPropWndCtrl* GetPropWndCtrl() const { return dynamic_cast<CPropWndCtrl*>(m_pPropWnd); }
    CBadge* GetBadge() const { return m_pBadge; }

    // The click sound: by sound id when above 0, else by file name; nothing when muted.
    void SoundPlay();
    void SetSoundIndex(int id) {
        m_nSoundIndex = id;
        m_strSoundFile.clear();
    }
    void SetSoundString(const std::string& file) {
        m_strSoundFile = file;
        m_nSoundIndex = 0;
    }
    void SetSoundMute(bool mute) { m_bSoundMute = mute; }
    int GetSoundIndex() const { return m_nSoundIndex; }

protected:
    ~CBaseControl() override = default;

    // The record after construction: an empty rectangle, id 0, the default button image, image style 5.
    CPropWndCtrl m_propCtrl;
    CPropWndBase* m_pPropWnd = nullptr;
    CBadge* m_pBadge = nullptr; // a child
    bool m_bSoundMute = false;
    int m_nSoundIndex = 0;
    std::string m_strSoundFile;
};

// The first node above `node` (the node itself not counted) that is a control, or null.
CBaseControl* FindControlAbove(plat::scene::Node* node);
