#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/BaseControl.h"

class CFrameLayer;
class CListControl;
class CScrollMenu;
namespace plat::scene {
class MenuItem;
class MenuItemToggle;
class Node;
} // namespace plat::scene

// The row of a list (controls/ListControl.h): one touch item for the row in a scroll menu (both
// tagged with the row tag, which lets the list find the row of a touched item; the menu lets the touch
// on to the list's scroll view, so that a drag that starts on a row scrolls), optional background
// and selection-cover images, the content nodes put on the touch item, the selection flag and the
// owner's data for the row (a pointer, a number and the sub-window it wraps; none of them owned).
//
// Built once by one of the builders: MakePanelEx wraps a sub-window built from its layout record (the
// usual row); MakePanel makes a row of a size whose touch item reports to the list; the third form
// only sizes and tags; MakePanel_old answers a menu the caller places. A wrapped sub-window whose first
// (else last) control record is a kind-35 check box has that box replaced by a toggle over the whole
// row (under the touch item when first, over it when last), cut from the box's image:
//
//   toggle state   enabled, selected   enabled, not selected   disabled
//   shown          1                   0                       2
//
// A row made by MakeLazyPanel has its size and tag at once and its sub-window only when it is first
// needed: when the list's visit finds it near the view, when it is selected, or when any of its parts
// is asked for (the getters below build it first). Until then it holds no nodes; its enabled state is
// kept and put on the window when it is built.
//
// Main thread only.
class CPanelControl : public CBaseControl {
    RTTI_DECLARE(CPanelControl)
public:
    static CRTTI* CreateObject();
    static CPanelControl* create();

    virtual void SetBackGround(const std::string& image, int style);
    virtual void SetSelectCover(const std::string& image, bool onTop, int style);
    virtual void SetSelect(bool select);
    virtual plat::scene::Node* MakePanel_old(CBaseControl* control, int tag, const plat::core::Size& size,
                                             const plat::core::Vec2& position);
    virtual void MakePanel(CListControl* list, int tag, plat::core::Size size, const plat::core::Vec2& position);
    virtual void MakePanel(int tag, const plat::core::Size& size, const plat::core::Vec2& position);
    // The frame is built into a holder on the touch item (it gets the list's scroll control); false
    // when its build failed (the frame is then in the holder, empty).
    virtual bool MakePanelEx(CListControl* list, CFrameLayer* frame, int tag);
    // A row of the size whose sub-window `make` answers when the row is first needed (a new reference,
    // taken over as by MakePanelEx); `fill` then puts the row's data on it. Neither may keep a pointer
    // into data a message may replace: they run later, against what is current then.
    // With `holder` the row is built as MakePanelHolder builds it, else as MakePanelEx.
    void MakeLazyPanel(CListControl* list, int tag, const plat::core::Size& size, std::function<CFrameLayer*()> make,
                       std::function<void(CFrameLayer*)> fill, bool holder = false);
    // The older row (CListControl::AddPanelFrame): the frame built into a holder, with the guide, under
    // a touch item of the frame's size that reports to the list; the frame is also the row's data. The
    // frame's reference stays the caller's. False when its build failed.
    bool MakePanelHolder(CListControl* list, CFrameLayer* frame, int tag);
    // A lazy row of the size that `build` builds, whole, when it is first needed (a row of several
    // windows); false from it leaves the row empty (logged).
    void MakeLazyPanel(CListControl* list, int tag, const plat::core::Size& size,
                       std::function<bool(CPanelControl*)> build);
    // False for a lazy row not built yet.
    bool IsBuilt() const { return !m_pLazy || (!m_pLazy->fnMake && !m_pLazy->fnBuild); }
    // Builds a lazy row now; false when its window could not be made or built (the row stays empty).
    bool Build();
    // A lazy row of MakeLazyPanel's window form not built yet, held by its row container alone, and as a
    // new panel is but for what its list sets on it (place, anchor, tag and size): a list that recycles
    // its rows may keep it when a fill lets it go (see CListControl::SetRecycleLazyRows).
    bool IsRecyclable() const;
    // A kept row lets go of what it would have been built from and goes back to a new panel's place;
    // MakeLazyPanel makes it a lazy row again.
    void Recycle();

    // Replaces the wrapped window's check box `controlId` by the whole-row toggle; nothing for -1 or
    // for a control that is no check box.
    void MakeFrameButton(int controlId);
    void InitBackAndSelectImage(const std::string& back, const std::string& cover, bool onTop, int style);
    bool GetSelect() const { return m_bSelect; }
    void SetEnabled(bool enabled) override;
    // The touch item's; false without one.
    bool IsEnabled() const override;
    void OnUpdate(float dt) override;
    // A sub-panel stands right-aligned in its menu's width; other panels at x 0.
    void SetSubPanel(bool sub);
    bool IsSubPanel() const { return m_bSubPanel; }
    void SetScrollView(CListControl* list);
    void AddItem(plat::scene::Node* node);
    plat::scene::Node* GetSubControlAt(int tag) const;
    plat::scene::Node* GetChildByTagInMenuItem(int tag) const;
    void SetFrameLayer(CFrameLayer* frame) { m_pFrameLayer = frame; }
    CFrameLayer* GetFrameLayer() const { return Built().m_pFrameLayer; }
    void SetDataPtr(void* data) { m_pDataPtr = data; }
    void* GetDataPtr() const { return m_pDataPtr; }
    void SetData(int data) { m_nData = data; }
    int GetData() const { return m_nData; }
    // The guild position's icon image; empty for positions without one.
    static std::string GetFileNameFromClssIcon(int position);

    plat::scene::MenuItem* GetMenuItem() const { return Built().m_pMenuItem; }
    CScrollMenu* GetMenu() const { return Built().m_pMenu; }
    plat::scene::MenuItemToggle* GetToggle() const { return Built().m_pToggle; }
    plat::scene::Node* GetBackGround() const { return Built().m_pBackGround; }
    plat::scene::Node* GetSelectCover() const { return Built().m_pSelectCover; }

protected:
    ~CPanelControl() override;
    // This row, built first when it is a lazy row not built yet: a getter's answer is the same whether
    // the row was near the view or not.
    const CPanelControl& Built() const;
    // After a lazy build: the size the list laid the row out at (if any) kept, the menus bound to the
    // list's scroll control.
    void FinishLazyBuild(const plat::core::Size& laidOut);

    plat::scene::MenuItem* m_pMenuItem = nullptr;
    CScrollMenu* m_pMenu = nullptr;
    plat::scene::MenuItemToggle* m_pToggle = nullptr;
    void* m_pDataPtr = nullptr;
    int m_nData = 0;
    bool m_bSelect = false;
    bool m_bSubPanel = false;
    // What the destructor frees, on one cache line (the panel's sixth).
    std::vector<plat::scene::Node*> m_vecItem; // put on the touch item by the next builder; held
    plat::scene::Node* m_pBackGround = nullptr;
    plat::scene::Node* m_pSelectCover = nullptr;
    // How a lazy row is built, made by MakeLazyPanel: a row built at once (most rows) spares the three
    // callbacks' bytes, a line of the row.
    struct CLazyBuild {
        std::function<CFrameLayer*()> fnMake; // set while a lazy row is not built
        std::function<void(CFrameLayer*)> fnFill;
        std::function<bool(CPanelControl*)> fnBuild; // set while a lazy row of several windows is not built
    };
    CLazyBuild& Lazy();
    std::unique_ptr<CLazyBuild> m_pLazy;
    CFrameLayer* m_pFrameLayer = nullptr;
    CListControl* m_pList = nullptr;                    // the list the row toggle reports to
    bool m_bLazyEnabled = true;                         // a lazy row's enabled state before it is built
    bool m_bLazyHolder = false;                         // a lazy row built as MakePanelHolder builds
    const int m_nNewTouchPriority = getTouchPriority(); // a new panel's, for IsRecyclable
};
