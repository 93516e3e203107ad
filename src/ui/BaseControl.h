#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/BaseUI.h"
#include "ui/PropWnd.h"

class CBadge;
class CEvent;
class CGuideContent;
namespace plat::core {
class Ref;
}
namespace plat::scene {
class MenuItem;
class Node;
} // namespace plat::scene

// The base of every control, panel, tab, HUD part and window. It reads the layout record the control
// was built from (the layout tables' own in place, a record made elsewhere as its own copy) and places
// the control by it, turns a touched menu item into a control event for its window, and carries the
// optional count badge, two touch effects (one when a touch begins, one when the command fires) and a
// click sound.
//
// How a touch becomes an event: every touchable part of a control is a menu item in a touch menu
// (ui/MenuEx.h) that is a child of the control. The item's activate callback is a control's OnCommand
// and its touch-began callback the same control's OnCommandBegin. A standard control (a button, say)
// updates itself and passes the command on to its parent control, normally the window; there OnCommand
// finds the nearest control above the touched item and offers CEvent(that control's tag, that control,
// 0) to OnControlEventHandler, and calls OnButtonClick(item, item's tag) when no control was found or
// the handler answered false.
class CBaseControl : public CBaseUI {
    RTTI_DECLARE(CBaseControl)
public:
    static CRTTI* CreateObject();

    CBaseControl();

    bool init() override;
    void setTouchPriority(int priority) override { CBaseUI::setTouchPriority(priority); }

    virtual void GrowTouchRect() {}
    // Takes the record (a table's in place, any other as a copy), its size, tag (the control id) and
    // visibility, places the control inside the parent (no parent: the position is left alone) and
    // builds the badge when the record asks.
    virtual void InitWithProp(CPropWndCtrl* record, CBaseControl* parent);
    virtual void SetEnabled(bool) {}
    virtual bool IsEnabled() const { return true; }
    // A touch began on one of the control's items: the touch-begin effect.
    virtual void OnCommandBegin(plat::core::Ref* sender);
    // One of the control's items (or a control below it) was pressed: see the class comment. Starts the
    // root layer's touch-stop timer first and plays the touch effect last.
    virtual void OnCommand(plat::core::Ref* sender);
    // True when the control handled the event.
    virtual bool OnControlEventHandler(CEvent*) { return false; }
    virtual void OnPanelSub(plat::core::Ref*) {}
    virtual void OnPanelControl(plat::core::Ref*) {}
    virtual void OnButtonClick(plat::core::Ref* sender, int tag) { (void)sender, (void)tag; }
    virtual void OnControlNotify(plat::core::Ref*, plat::core::Ref*) {}
    virtual void OnListClick(plat::core::Ref*) {}
    virtual void OnShortcutClick(plat::core::Ref*, int, int) {}
    virtual void OnUpdateToolTip(plat::core::Ref*, int, int) {}
    virtual void InitGuideControl(const CGuideContent*, bool) {}
    // A touch menu at (0, 0) tagged `tag` holding one image-less item of the size whose presses reach
    // OnCommand, over a colour layer of the colour and opacity (tag 100); the flag is not read. Answers
    // the item.
    virtual plat::scene::MenuItem* AddTouchLayer(const plat::core::Size& size, bool flag,
                                                 const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                                 float opacity, int tag, const plat::core::Color3B& color);
    // The control of a layout record of the custom kind; windows that have one build it.
    virtual plat::scene::Node* MakeCustomControl(CPropWndCtrl*) { return nullptr; }

    // The same item and colour layer with presses going to the target's OnCommand, not added anywhere.
    static plat::scene::MenuItem* MakeTouchBtn(CBaseControl* target, const plat::core::Size& size, bool flag,
                                               const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                               float opacity, int tag, const plat::core::Color3B& color);

    // Layout: the record's top-down rectangle inside the parent as the engine's bottom-up position
    // (left, parent height - top - height); nothing without a parent.
    void SetPropPosition(const CPropWndCtrl* record, CBaseControl* parent);
    // The same against this control's own height, for a child node of it; (0, 0) for no record.
    plat::core::Vec2 GetControlPos(const CPropWndCtrl* record) const;
    // Stacks the nodes as a column whose lowest node sits at start.y; answers the column's height.
    // Null entries are skipped.
    static int AutoAlignNodeVertical(const std::vector<plat::scene::Node*>& nodes, const plat::core::Vec2& start,
                                     int gap);
    // Lays the nodes out as a row centred on centre.x, at centre.y. Null entries are skipped.
    static void AutoAlignNodeCenterHorizontal(const std::vector<plat::scene::Node*>& nodes,
                                              const plat::core::Vec2& centre, float gap);

    // The count badge: none (null, nothing added) for flag 0; a size of (0, 0) is the control's.
    CBadge* CreateBadge(const std::string& image, plat::core::Size size, const plat::core::Vec2& ratio, int flag,
                        int maxCount);
    void SetBadgeCount(int count);
    CBadge* GetBadge() const { return m_pBadge; }

    // Touch effects by the effect maker's kinds (0 sprite-pack animation, 1 studio node, 3 particle file;
    // -1 none), centred on the control. An effect node carries the tag of its kind while it lives, and a
    // control shows one effect of each kind at a time.
    // The sound of the game's sound table that buttons, check boxes, combos and radios play when touched.
    static constexpr int kClickSound = 140;

    static constexpr int kTouchEffectTag = 300001;
    static constexpr int kTouchEffectBeginTag = 300002;
    void SetTouchEffect(int kind, const std::string& file);
    void SetTouchEffectBegin(int kind, const std::string& file);
    // The touch-begin effect set (-1 and empty: none).
    int GetTouchEffectBeginKind() const { return m_pTouchFiles ? m_pTouchFiles->nTouchEffectBeginKind : -1; }
    std::string GetTouchEffectBeginFile() const {
        return m_pTouchFiles ? m_pTouchFiles->strTouchEffectBegin : std::string();
    }
    void TouchEffect();
    void TouchEffectBegin();

    // The click sound: a sound-table id (preferred when above 0) or a sound file; muted, nothing.
    void SoundPlay();
    void SetSoundIndex(int id);
    void SetSoundString(const std::string& file);
    void SetSoundClear();
    void SetSoundMute(bool mute) { m_bSoundMute = mute; }
    bool IsSoundMute() const { return m_bSoundMute; }
    int GetSoundIndex() const { return m_nSoundIndex; }
    const std::string& GetSoundString() const;

    // The control's record: before InitWithProp one shared default (an empty rectangle, id 0, the
    // default button image, image style 5); then the table record it was built from or its own copy.
    const CPropWndCtrl* GetPropWndCtrl() const { return m_pPropCtrl; }
    // The record the control was built from: the same once InitWithProp has run (a window points it at
    // its window record); null before.
    CPropWndBase* GetPropWnd() const { return m_pPropWnd; }

protected:
    ~CBaseControl() override;

    // The control's part of a touch: offered to OnControlEventHandler by the nearest control above the
    // sender, else OnButtonClick. True when the handler took it.
    bool RouteCommand(plat::core::Ref* sender);

    const CPropWndCtrl& Prop() const { return *m_pPropCtrl; }
    // The record to change: a control reading a table's record (or the default) takes its own copy
    // first, so that the tables stay as they were read.
    CPropWndCtrl& EditProp();
    CPropWndBase* m_pPropWnd = nullptr;

private:
    void PlayEffect(int kind, const std::string& file, int tag);

    // The sound file and the touch effects, which few controls have: made when first set.
    struct CTouchFiles {
        std::string strSound;
        int nTouchEffectKind = -1;
        std::string strTouchEffect;
        int nTouchEffectBeginKind = -1;
        std::string strTouchEffectBegin;
    };
    CTouchFiles& TouchFiles();

    // What the destructor frees, first: on the line of the layer's listeners and the class's table
    // pointer, which a control's teardown reads anyway.
    std::unique_ptr<CTouchFiles> m_pTouchFiles;
    std::unique_ptr<CPropWndCtrl> m_pOwnProp; // the copy of a record that is not a table's
    // A list row's controls and window are built from the tables' records: pointing at them spares each
    // control a 248-byte copy.
    const CPropWndCtrl* m_pPropCtrl;
    CBadge* m_pBadge = nullptr; // a child
    int m_nSoundIndex = 0;
    bool m_bSoundMute = false;
};

// The first node above `node` (the node itself not counted) that is a control, or null.
CBaseControl* FindControlAbove(plat::scene::Node* node);
