#pragma once
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "core/Rtti.h"
#include "ui/BaseControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/PropWnd.h"

class CButtonControl;
class CGuideContent;
struct GUIDECONTROL;
class CLabel;
class CScrollControl;
class CTabControl;
namespace plat::scene {
class LayerColor;
class Node;
} // namespace plat::scene

// The base of every window, tab page, panel row and HUD part. A window class answers its frame id; the
// window is built from the layout record of that id (ui/UIXmlManager.h):
//
//   size (OnResize may adapt it) -> backdrop (style 0x8000 opaque black, else 0x4000 black of alpha 80)
//   -> full-size touch layer (tag 999996) and background image -> one control per control record
//   -> caption (style 0x2000000) and close button (unless 0x40) at the top-right corner
//
// Windows are opened by class name through the root layer (app/RootLayer.h), which creates them by
// name and calls InitializeFrame. A touch on a control or on the window's empty area reaches OnCommand:
// it closes the popup of another window, offers the control's tooltip, then CEvent(control id, control,
// 0) to OnControlEventHandler, else OnButtonClick(item, tag).
//
// Open windows are found by frame id (FindFrame). One window at a time may be the popup (a tooltip,
// an option menu): any command in another window closes it, and the id of the popup just closed stays
// readable for the rest of that command (GetClosedPopupId), so that a tap on the control that opened a
// popup closes it instead of opening it again. A window can make other windows by class name as its
// sub-windows; they go with it.
//
// Main thread only; the registry and the popup state carry no lock.
class CFrameLayer : public CBaseControl {
    RTTI_DECLARE(CFrameLayer)
public:
    static constexpr int kTouchLayerTag = 999996;
    static constexpr int kCloseButtonId = 1;

    static CRTTI* CreateObject();
    // A window made by class name (only constructed: its initialisation has not run); null when the
    // name has no class or its class is no window class (the object made is dropped, logged).
    static CFrameLayer* CreateByClassName(const char* className);

    CFrameLayer();

    // The UI base's initialisation, then the registry entry under the frame id.
    bool init() override;
    // Also resizes the background image.
    void setContentSize(const plat::core::Size& size) override;
    // Also shows or hides the backdrop.
    void setVisible(bool visible) override;

    // --- building ------------------------------------------------------------------------------
    // Keeps the scroll control, runs the initialisation (false ends here), adds the window to the
    // parent (z 3) and builds it from its record (false when it has none; it stays added, empty); with
    // `activateGuide` the guide is put on it.
    bool InitializeFrame(plat::scene::Node* parent, bool activateGuide, CScrollControl* scroll);
    // The same from a given record (added to the parent without z-order).
    bool InitializeFrameWithProp(plat::scene::Node* parent, CPropWndFrame* record, bool activateGuide);
    // Set before the build by a list row that wraps this window: the check box the row replaces by its
    // whole-row toggle (RowToggleId) is then built as a hidden stand-in without a toggle of its own, and
    // the window gets no touch layer (GetFrameTouchBtn answers null): the row's touch item takes its
    // touches.
    void SetBuildAsListRow(bool row) { m_bBuildAsListRow = row; }
    // The control id of the check box a list row turns into its whole-row toggle: the first control
    // record when it is of kind 35 (the toggle lies under the row's touch item), else the last one of
    // kind 35 (`over` set: the toggle lies over it); -1 for none.
    static int RowToggleId(const CPropWndFrame* record, bool* over);

    // The window's record: the layout tables' record of its frame id.
    virtual CPropWndFrame* GetPropFromXML();
    // 0 here: a window of no record; every window class answers its own.
    virtual int GetFrameId() const { return 0; }
    // Builds the window from GetPropFromXML(); false, with nothing built, when there is none.
    virtual bool Initialize(plat::scene::Node* parent, unsigned long);
    // Builds the window from a copy of the record (its control records shared), without a scroll
    // control; the backdrop of style 0x4000 has alpha 100 here. False for a null record.
    virtual bool InitializeWithProp(plat::scene::Node* parent, CPropWndFrame* record);
    // Closes the window: through the root layer when it holds this window, else a sub-window through
    // its parent window, else off its parent and its class's instance cleared, and released (a window
    // made by name keeps the reference it was made with until then).
    virtual void Delete();
    // The touch layer of the record's size (else the device's), the content size, and the background
    // image unless the record has style 0x40000 or no image. The first flag is not read.
    virtual void MakeFrameBackGroundWithPropFrame(CPropWndFrame* record, bool, bool useRecordSize);
    // The touch layer of that size and the content size; image and flag are not read.
    virtual void MakeFrameBackGround(int width, int height, const char* image, bool);
    // With style 0x2000000: the close button when asked, and the caption label of the record's text in
    // its font, at the top centre below the record's top margin. Without it nothing.
    virtual void MakeCloseButtonAndCaptionWithPropFrame(CPropWndFrame* record, bool withClose, bool useRecordSize);
    // The close button when asked and a caption in font 6, centred 20 points below the top edge.
    virtual void MakeCloseButtonAndCaption(int width, int height, const char* caption, bool withClose);
    // The close button's handler: the guide goes on, then Delete.
    virtual void OnTouchClose(plat::core::Ref* sender);
    virtual void OnClose() {}
    // Run first by Delete.
    virtual void OnDelete() {}
    // This window is the popup and a command elsewhere closes it: Delete here.
    virtual void OnClosePopupMenu();
    virtual void OnChangeScrollPosition(int) {}
    virtual void OnClickPanel() {}
    // With a main tab control: remembers the id and selects that tab.
    virtual void SelectTab(int id);
    // Advances the tutorial guide from this window: the front step must be this window's (or `force`),
    // no activation may be pending (unless `force`); the next step's activation is then scheduled on
    // the window it needs (this one, or the open window of its frame id) for the next frame, once this
    // press's handlers have run. A helper step whose window is not open pops the front step and opens
    // its helper. Nothing while no guide is enabled.
    virtual void NextGuideControl(const CGuideContent* step, bool force);
    virtual void InitGuideFrame(const CGuideContent*, bool) {}
    // The size the window takes for its record's size; windows adapt it to the screen.
    virtual plat::core::Size OnResize(const plat::core::Size& size) { return size; }
    // Run by the opener once the window is placed.
    virtual void OnCreateEnd() {}
    // The node the guide's overlay raises for a step: the window.
    virtual plat::scene::Node* GetGuideFrameNode(const CGuideContent*) { return this; }
    // The child tagged `id`.
    virtual plat::scene::Node* FindNodeWithFrameId(int id);
    // The target node of a real-time step: the child with the step's first target control id (or the
    // first menu child holding it), looked into by target type: 1 a list's row (target id 0 the row's
    // tag when target id 1 is not 0, else its index) or, with four target ids, the row's control of id
    // 3; 2 a scroll control's item the same way. A node of another class is the target itself; null
    // when nothing is found.
    virtual plat::scene::Node* FindGuideBoxParent(const CGuideContent* step);
    // One target control of a forced step: null for tag -1, else the child tagged `tag`, else the first
    // menu child holding a child tagged `tag`.
    virtual plat::scene::Node* FindGuideFrontNode(const CGuideContent* step, int tag);
    // Raises the highlighted control (and its menu) to z 1003, or puts the saved z orders back.
    virtual void SetGuideControlPriority(const CGuideContent* step, GUIDECONTROL* control, bool on);
    virtual void SetGuideControlPriority_Old(const CGuideContent*, plat::scene::Node*, bool) {}
    static void RemoveGuideControl(const CGuideContent* step, const CGuideContent* previous);
    // The scheduled activation of the next step: waits while the guide is off.
    void OnNextGuideControl(float);
    // The guide box's "confirm": the guide goes on.
    void OnGuideConfirm(CEvent*) { NextGuideControl(nullptr, false); }
    // Leaving the scene cancels a real-time guide whose front step is this window's.
    void onExit() override;
    // A removed window hands a pending activation back to the overlay.
    void cleanup() override;

    // The record's controls, built into this window in file order, each placed from its top-down
    // rectangle, by kind: 7 button, 36 help button, 8 and 35 check box (35 never through the scroll
    // menu), 9 radio and 10 tab in groups, 2, 3 and 5 image (style 0x40000 an empty sprite), 4 label,
    // 12 list, 14 combo box, 16 edit field, 18 the window's MakeCustomControl, 20 text box, 21 gold,
    // 22 cash, 23 scroll page, 24 progress bar, 25 slide bar, 26 scroll control, 27 item slot, 28 soul,
    // 29 badge, 30 bag grid, 31 an effect node alone, 32 sapphire, 34 experience. A radio or tab record with m_bGroup
    // leads a new group (owned by the window); one without joins the current leader of its kind, and is not built
    // before the first leader. The controls of kinds 2 to 34 other than 31 also get their record's
    // effect node and, with a tooltip, a touch area that opens it (OnToolTip). Records of other kinds
    // build nothing and are counted in one log line.
    void MakeControl(CPropWndFrame* record, CScrollControl* scroll);
    // The tooltip area of a control was touched: the control's tooltip opens (a popup of another
    // window closes first).
    void OnToolTip(plat::core::Ref* item);
    // The backdrop: a colour layer (z -999) and a touch blocker, each twenty screens wide and high
    // (the UI resolution's), from five screens left of and below the window: the whole screen around
    // the window is covered and touches do not reach what lies below. The sizes are not read.
    void MakePopup(int width, int height, const plat::core::Color4B& colour);
    // Shows an existing close button again; else builds one (image: fixed texture 3 when empty) with
    // control id 1 whose press calls OnTouchClose, at (x - w - 7, y - h - 7) for a normal image of w x h.
    void AddCloseButton(float x, float y, const std::string& image);
    void DeleteCloseButton(); // hides it
    bool IsCloseButton() const { return m_pCloseButton != nullptr; }
    CButtonControl* GetCloseButton() const { return m_pCloseButton; }
    // The layout of that frame id built into this window (touch layer, controls, close button);
    // nothing when the id has no record.
    void XMLMakeLayer(int frameId);

    // Sets the tag and, for an id other than 0, the registry entry (a later window of the same id
    // takes it over).
    void SetFrameId(unsigned id);
    // The registered window of the frame id, or null.
    static CFrameLayer* FindFrame(int id);
    void SetFrameTitle(const char* title);

    // The child of that control id; null without a record, for an id the record lacks, and for image
    // controls (kinds 2, 3 and 5), which GetNodeAt gives.
    plat::scene::Node* GetControlAt(unsigned id);
    plat::scene::Node* GetNodeAt(unsigned id);

    // --- reaching a control by id ----------------------------------------------------------------
    // The window's child of that control id as a T (any node class: a control, a sprite, an effect
    // node); null when the window has none of that id or it is of another kind, said once a window and
    // id in one log line ("window F: no control N", "window F: control N is a X, not a T"). The cost
    // is the id look-up and the cast.
    template <class T> T* Control(int id) const {
        plat::scene::Node* node = getChildByTag(id);
        if constexpr (std::is_same_v<T, plat::scene::Node>) {
            if (node) return node;
        } else {
            if (T* control = dynamic_cast<T*>(node)) return control;
        }
        ReportControl(id, node, typeid(T));
        return nullptr;
    }
    // Shows or hides the child of that id (of the kind T: any node unless named); a missing one is
    // logged and skipped.
    template <class T = plat::scene::Node> void ShowControl(int id, bool shown) const {
        if (T* node = Control<T>(id)) node->setVisible(shown);
    }
    // Whether the child of that id is there and visible (a missing one is logged).
    bool IsControlShown(int id) const {
        const plat::scene::Node* node = Control<plat::scene::Node>(id);
        return node && node->isVisible();
    }
    // Enables or disables the control of that id (of the kind T: any control unless named); a missing
    // one is logged and skipped.
    template <class T = CBaseControl> void EnableControl(int id, bool enabled) const {
        if (T* control = Control<T>(id)) control->SetEnabled(enabled);
    }
    // The text of the control of that id, for a control class with SetString (labels, text boxes); a
    // missing one is logged and skipped.
    template <class T> void SetControlText(int id, const std::string& text) const {
        if (T* control = Control<T>(id)) control->SetString(text);
    }

    // --- taps by control id ------------------------------------------------------------------------
    // One row of a window's tap table: a control id and the member its tap runs. A member of no
    // argument, of the event or of the control id runs and the tap counts as taken; a member answering
    // bool says itself whether it took the tap.
    template <class W> struct TapRow {
        constexpr TapRow(int id, void (W::*member)()) : nId(id), pfnTap(member) {}
        constexpr TapRow(int id, void (W::*member)(CEvent*)) : nId(id), pfnEvent(member) {}
        constexpr TapRow(int id, bool (W::*member)(CEvent*)) : nId(id), pfnAnswer(member) {}
        constexpr TapRow(int id, void (W::*member)(int)) : nId(id), pfnId(member) {}
        int nId;
        void (W::*pfnTap)() = nullptr;
        void (W::*pfnEvent)(CEvent*) = nullptr;
        bool (W::*pfnAnswer)(CEvent*) = nullptr;
        void (W::*pfnId)(int) = nullptr;
    };
    // What a window's OnControlEventHandler does with its table: the first row of the event's control
    // id runs (rows are tested in the table's order). False when no row has the id or there is no
    // event: the tap goes on to OnButtonClick, as a handler that does not take it says.
    template <class W, size_t N> static bool DispatchTap(W* window, CEvent* event, const TapRow<W> (&rows)[N]) {
        return event && DispatchTap(window, event->GetControlId(), rows, event);
    }
    // The same for a press known by its id alone (OnButtonClick): a member of the event gets null.
    template <class W, size_t N>
    static bool DispatchTap(W* window, int id, const TapRow<W> (&rows)[N], CEvent* event = nullptr) {
        for (const TapRow<W>& row : rows) {
            if (row.nId != id) continue;
            if (row.pfnAnswer) return (window->*row.pfnAnswer)(event);
            if (row.pfnEvent)
                (window->*row.pfnEvent)(event);
            else if (row.pfnId)
                (window->*row.pfnId)(id);
            else
                (window->*row.pfnTap)();
            return true;
        }
        return false;
    }
    CPropWndCtrl* GetPropWndCtrlAt(int id) const;
    CPropWndFrame* GetPropWndFrame() const { return dynamic_cast<CPropWndFrame*>(m_pPropWnd); }
    plat::scene::Node* GetFrameTouchBtn();
    void FrameTouchBtnRemove(); // hides it
    // Shows or hides the backdrop.
    void SetBlockTouch(bool block);

    // The command routing (see the class comment), after the root layer's touch blocker.
    void OnCommand(plat::core::Ref* sender) override;
    void OnControlNotify(plat::core::Ref*, plat::core::Ref*) override {}
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    // Presses control `id` from outside: CEvent(id, null, 0) to OnControlEventHandler, else
    // OnButtonClick(null, id).
    virtual void OnButtonClickFunc(int id);
    // Asks the guide's overlay to put its current step on this window.
    void ActivateGuideControl(bool flag);

    void SetBaseTabControl(CTabControl* tab) { m_pBaseTabControl = tab; }
    CTabControl* GetBaseTabControl() const { return m_pBaseTabControl; }
    int GetSelectTab() const { return m_nSelectTab; }
    CLabel* GetCaption() const { return m_pCaption; }
    plat::scene::Node* GetBackGround() const { return m_pBackGround; }
    // Takes the background image off the window and forgets it, handing it with its reference to the
    // caller (a list row draws it); null for none.
    plat::scene::Node* TakeBackGround();
    // Takes the background image off the window and lets it go (a window that draws its own).
    void RemoveBackGround();
    plat::scene::LayerColor* GetPopupLayer() const { return m_pPopupLayer; }
    plat::scene::Node* GetBlockTouchLayer() const { return m_pBlockTouchLayer; }
    CScrollControl* GetScrollControl() const { return m_pScrollControl; }

    // --- popups --------------------------------------------------------------------------------
    // This window becomes the popup under the id; the id closed last is forgotten.
    void ApplyPopupMenu(unsigned popupId);
    // Forgets the popup without telling it.
    static void CancelPopupMenu();
    // The popup's OnClosePopupMenu, then it is forgotten; nothing without one.
    static void ClosePopupMenu();
    static unsigned GetClosedPopupId() { return m_closedPopupId; }
    static CFrameLayer* GetPopupMenu() { return m_popupMenu; }
    static unsigned GetPopupId() { return m_popupId; }

    // --- sub-windows ---------------------------------------------------------------------------
    // A window made by class name and built as a child of `parent` (z 3), listed under the parent
    // whether its build succeeded or not; placed first in the second form. Null, with nothing made,
    // when the name is not a window class.
    static CFrameLayer* CreateSubFrame(const char* className, CFrameLayer* parent, bool activateGuide);
    static CFrameLayer* CreateSubFrame(const char* className, CFrameLayer* parent, const plat::core::Vec2& position,
                                       bool activateGuide);
    // Takes a listed sub-window off the list and its parent, clears its class's instance and releases
    // it; a window not in the parent's list is left alone.
    static void DeleteSubFrame(CFrameLayer* parent, CFrameLayer* sub);
    void DeleteSubFrame(CFrameLayer* sub) { DeleteSubFrame(this, sub); }
    // Every sub-window, in creation order.
    void DeleteSubFrame();
    // The same as DeleteSubFrame with the window that is the sub-window's parent node.
    static void DeleteSubFrameFromParent(CFrameLayer* sub);
    // Whether the parent node is a window that lists this one.
    bool IsSubFrame() const;
    const std::vector<CFrameLayer*>& GetSubFrames() const { return m_vecSubFrame; }

    // The game resets: the guide's overlay, the frame-id registry and the popup state are cleared.
    static void ResetFrame();

    // --- forwards to the root layer ------------------------------------------------------------
    static CFrameLayer* OpenFrame(const char* name, bool activateGuide);
    static CFrameLayer* OpenUIFrame(const char* name, int anchor, bool activateGuide, bool animate);
    static CFrameLayer* OpenUIFrameWithProp(const char* name, CPropWndFrame* record, int anchor, bool activateGuide);
    static CFrameLayer* OpenHUDFrame(const char* name, bool activateGuide);
    static CFrameLayer* OpenHUDFrameWithProp(const char* name, CPropWndFrame* record, bool activateGuide);
    static bool DeleteFrame(const char* name);

protected:
    ~CFrameLayer() override;

    // A popup from outside this command closes; its id stays readable (GetClosedPopupId) for this
    // command. A command keeps a popup that is this window or one of its ancestors; a tooltip area
    // keeps only a popup that is this window itself.
    void CloseForeignPopup(bool keepAncestors = true);
    // The steps the two builds share: backdrop, background, controls, caption and close button.
    void BuildFromRecord(CPropWndFrame* sized, CPropWndFrame* built, int backdropAlpha, CScrollControl* scroll);

    std::vector<CFrameLayer*> m_vecSubFrame; // one reference each, the one creation returned
    CTabControl* m_pBaseTabControl = nullptr;
    int m_nSelectTab = 0;
    CButtonControl* m_pCloseButton = nullptr;         // retained, a child
    CLabel* m_pCaption = nullptr;                     // retained, a child
    plat::scene::Node* m_pBackGround = nullptr;       // retained, a child
    CScrollControl* m_pScrollControl = nullptr;       // not owned
    std::unique_ptr<CPropWndFrame> m_pOwnFrame;       // the record a window built from a given record uses
    plat::scene::LayerColor* m_pPopupLayer = nullptr; // retained, a child
    plat::scene::Node* m_pBlockTouchLayer = nullptr;  // retained, a child

    static std::unordered_map<unsigned, CFrameLayer*> m_mapFrameLayer;
    static CFrameLayer* m_popupMenu;
    static unsigned m_popupId;
    static unsigned m_closedPopupId;

private:
    // The log line of Control for a child missing or of another kind, once a window and id.
    void ReportControl(int id, const plat::scene::Node* found, const std::type_info& wanted) const;

    // The frame id the registry holds this window under; 0: none.
    unsigned m_nRegisteredId = 0;
    // The control ids Control has logged in this window.
    mutable std::vector<int> m_vecReportedControls;
    bool m_bBuildAsListRow = false;
};

// Opens (or shows again) the window of that class name through the root layer and returns it; null when
// it cannot be made (no class of that name, or not a window). The callers pass (name, 0, true, true).
CFrameLayer* OPEN_UIFRAME(const std::string& className, int kind = 0, bool guide = true, bool action = true);

// The single-instance pattern of a window class: the instance exists while the window is open.
//   header: class CWndX : public CFrameLayer { FRAME_INSTANCE_DECLARE(CWndX) ... };
//   source: FRAME_INSTANCE_IMPLEMENT(CWndX, CFrameLayer)
#define FRAME_INSTANCE_DECLARE(cls)                                                                                    \
    RTTI_DECLARE(cls)                                                                                                  \
public:                                                                                                                \
    static CRTTI* CreateObject();                                                                                      \
    static void ClearInstance() {                                                                                      \
        m_pInstance = nullptr;                                                                                         \
    }                                                                                                                  \
    static cls* GetInstance() {                                                                                        \
        return m_pInstance;                                                                                            \
    }                                                                                                                  \
    static cls* m_pInstance;

#define FRAME_INSTANCE_IMPLEMENT(cls, base)                                                                            \
    cls* cls::m_pInstance = nullptr;                                                                                   \
    CRTTI* cls::CreateObject() {                                                                                       \
        cls* object = new (std::nothrow) cls;                                                                          \
        if (object) m_pInstance = object;                                                                              \
        return object;                                                                                                 \
    }                                                                                                                  \
    RTTI_IMPLEMENT(cls, base, &cls::CreateObject, &cls::ClearInstance)

// A window class of a feature still to come: its runtime class, single instance and frame id, so that
// every frame id opens a window of its own class. The feature grows it into its own files.
//   header: FRAME_WINDOW_DECLARE(CWndX)       source: FRAME_WINDOW_IMPLEMENT(CWndX, 1234)
//   and in the source's install function: INSTALL_FRAME_WINDOW(CWndX, 1234)
#define FRAME_WINDOW_DECLARE(cls)                                                                                      \
    class cls : public CFrameLayer {                                                                                   \
        FRAME_INSTANCE_DECLARE(cls)                                                                                    \
    public:                                                                                                            \
        int GetFrameId() const override;                                                                               \
    };

#define FRAME_WINDOW_IMPLEMENT(cls, frameId)                                                                           \
    FRAME_INSTANCE_IMPLEMENT(cls, CFrameLayer)                                                                         \
    int cls::GetFrameId() const {                                                                                      \
        return frameId;                                                                                                \
    }
