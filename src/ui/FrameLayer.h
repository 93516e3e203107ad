#pragma once
#include <new>
#include <string>

#include "core/Rtti.h"
#include "ui/BaseControl.h"
#include "ui/FrameLayerFinder.h"

class CPropWndFrame;
class CScrollControl;

// The base of every window, tab page, panel row and HUD part. Windows are created by class name (their
// runtime class), opened, hidden and removed through the root layer (app/RootLayer.h) on the UI layer,
// updated by their owner, and pressed and switched by control id from outside (links, tutorials). Each
// window class answers its frame id, under which the layout tables (ui/UIXmlManager.h) hold its layout.
// The layout, controls and drawing come with the window system.
class CFrameLayer : public CBaseControl {
    RTTI_DECLARE(CFrameLayer)
public:
    static CRTTI* CreateObject();

    CFrameLayer() = default;

    // The frame id of the window's layout record; 0 for a window without one.
    virtual int GetFrameId() const { return 0; }
    // The window's layout record: the layout tables' record of its frame id.
    virtual CPropWndFrame* GetPropFromXML();

    // Builds the window into the parent (z order 3) from its layout record; false, with the window
    // empty, when there is none. The guide activation and the scroll control are not used yet.
    bool InitializeFrame(plat::scene::Node* parent, bool activateGuide, CScrollControl* scroll);
    // The same from a given record, added to the parent without a z order.
    bool InitializeFrameWithProp(plat::scene::Node* parent, CPropWndFrame* record, bool activateGuide);
    // Sizes the window from the record (as OnResize answers), makes its background touch layer and
    // its controls.
    virtual bool Initialize(plat::scene::Node* parent, unsigned long arg);
    virtual bool InitializeWithProp(plat::scene::Node* parent, CPropWndFrame* record);
    // The full-size touch layer (tag 999996) and the window's size: the record's, or the device's
    // when `useRecordSize` is false. The first flag is not used.
    virtual void MakeFrameBackGroundWithPropFrame(CPropWndFrame* record, bool, bool useRecordSize);
    // The size the window takes for the record's size; the same by default.
    virtual plat::core::Size OnResize(const plat::core::Size& size) { return size; }
    // Called by the opener once it has placed the window.
    virtual void OnCreateEnd() {}
    // Removes the window through the root layer (by its class name); a window the root layer does not
    // hold is taken off its parent, its class's instance cleared and released.
    virtual void Delete();
    virtual void OnDelete() {}
    // The child with the control id as tag, or null.
    plat::scene::Node* GetNodeAt(unsigned controlId) const;
    // The window's close button: windows have none yet.
    void DeleteCloseButton() {}
    // The open window of that frame id, or null.
    static CFrameLayer* FindFrame(int frameId);
    // Acts as if the control with that id had been clicked: offered to the control event handler, else
    // to the button-click handler.
    virtual void OnButtonClickFunc(int controlId);
    // Selects a tab of the window's tab control and remembers the index.
    virtual void SelectTab(int index) { m_nSelectTab = index; }
    int GetSelectTab() const { return m_nSelectTab; }
    // Whether the window has a close button (the back key closes only such windows). The window base
    // builds the close button from the window's layout; until then no window has one.
    virtual bool IsCloseButton() const { return false; }

protected:
    ~CFrameLayer() override = default;

    // One control for each control record the window base knows how to build: buttons (kind 7), help
    // buttons (36), check boxes (8, 35) and labels (4). Records of other kinds build nothing yet.
    void MakeControl(CPropWndFrame* record, CScrollControl* scroll);

    int m_nSelectTab = -1;
};

// Opens (or shows again) the window of that class name through the root layer and returns it; null when
// it cannot be made (no class of that name, or not a window). The callers pass (name, 0, true, true).
CFrameLayer* OPEN_UIFRAME(const std::string& className, int kind = 0, bool guide = true, bool action = true);

// The single-instance pattern of a window class: the instance exists while the window is open.
//   header: class CWndX : public CFrameLayer { FRAME_INSTANCE_DECLARE(CWndX) ... };
//   source: FRAME_INSTANCE_IMPLEMENT(CWndX, CFrameLayer)
#define FRAME_INSTANCE_DECLARE(cls)                                                                          \
    RTTI_DECLARE(cls)                                                                                        \
public:                                                                                                      \
    static CRTTI* CreateObject();                                                                            \
    static void ClearInstance() {                                                                            \
        m_pInstance = nullptr;                                                                               \
    }                                                                                                        \
    static cls* GetInstance() {                                                                              \
        return m_pInstance;                                                                                  \
    }                                                                                                        \
    static cls* m_pInstance;

#define FRAME_INSTANCE_IMPLEMENT(cls, base)                                                                  \
    cls* cls::m_pInstance = nullptr;                                                                         \
    CRTTI* cls::CreateObject() {                                                                             \
        cls* object = new (std::nothrow) cls;                                                                \
        if (object) m_pInstance = object;                                                                    \
        return object;                                                                                       \
    }                                                                                                        \
    RTTI_IMPLEMENT(cls, base, &cls::CreateObject, &cls::ClearInstance)

// A window class of a feature still to come: its runtime class, single instance and frame id, so that
// every frame id opens a window of its own class. The feature grows it into its own files.
//   header: FRAME_WINDOW_DECLARE(CWndX)       source: FRAME_WINDOW_IMPLEMENT(CWndX, 1234)
#define FRAME_WINDOW_DECLARE(cls)                                                                            \
    class cls : public CFrameLayer {                                                                         \
        FRAME_INSTANCE_DECLARE(cls)                                                                          \
    public:                                                                                                  \
        int GetFrameId() const override;                                                                     \
    };

#define FRAME_WINDOW_IMPLEMENT(cls, frameId)                                                                 \
    FRAME_INSTANCE_IMPLEMENT(cls, CFrameLayer)                                                               \
    int cls::GetFrameId() const {                                                                            \
        return frameId;                                                                                      \
    }                                                                                                        \
    static const CFrameLayerFinder s_frameFinder##cls(frameId, #cls);
