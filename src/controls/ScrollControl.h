#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "platform/scene/scroll_view.h"
#include "ui/BaseControl.h"

class CGuideContent;
class CPropWndCtrl;
class CScrollMenu;
class CScrollPage;
class CScrollViewEx;
class ScrollBar;
namespace plat::scene {
class LayerColor;
class Sprite;
} // namespace plat::scene

// The control that shows a region larger than its place through the engine scroll view. Everything it
// scrolls lives on one content layer (GetLayer); the owner puts its nodes there and tells the control
// how large the layer is. On request it adds a scroll bar, two blinking "more" arrows (vertical views),
// a menu for touchable items on the content layer that ignores touches outside the visible area and
// cancels a press that turns into a drag (CScrollMenu), and paging with page slots and arrows
// (CScrollPage) that snaps to the next or previous page after a drag.
//
// Directions are the scroll view's: -1 none, 0 horizontal, 1 vertical, 2 both. The content offset is the
// content layer's position in the view, y up: (0, 0) shows the content's bottom, the minimum container
// offset (view size minus content size) its top. A new vertical view shows the top.
//
// Every part is a node of the tree (a child of the control or of its content layer); the control's
// pointers do not hold them. Operations on a part that does not exist do nothing or answer null.
class CScrollControl : public CBaseControl, public plat::scene::ScrollViewDelegate {
    RTTI_DECLARE(CScrollControl)
public:
    static constexpr int kDirectionNone = -1;
    static constexpr int kDirectionHorizontal = 0;
    static constexpr int kDirectionVertical = 1;
    static constexpr int kDirectionBoth = 2;
    // Style bits of a layout record that pick the direction.
    static constexpr unsigned kStyleVertical = 0x20000000;
    static constexpr unsigned kStyleHorizontal = 0x40000000;
    static constexpr int kArrowZOrder = 999999;
    static constexpr int kPageBias = 3;

    static CRTTI* CreateObject();
    // Null when the layer cannot be initialised.
    static CScrollControl* create();

    // The plain layer initialisation (not the control base's), and OnUpdate every frame.
    bool init() override;

    // The scroll view and its content layer: the control at `position` is as large as the view, the
    // view sits at `viewPosition` inside it, the content layer has `contentSize` and `colour`. A second
    // call does nothing.
    void CreateScroll(const plat::core::Vec2& position, const plat::core::Size& contentSize,
                      const plat::core::Size& viewSize, int direction, const plat::core::Vec2& viewPosition,
                      const plat::core::Color4B& colour);
    // Builds the control from a layout record (kind 26): the view inside the margins, the direction
    // from the style bits, the record's image as background. The parent is not passed on: the window
    // builder places the control itself.
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;
    // A scroll bar of the UI folder's "scrollbar/barh.png" with computed lengths.
    void CreateBar();
    // The two "more" arrows on the content layer, blinking (1 s in, 1 s out, forever).
    void CreateArrow();

    // An empty scroll menu on the content layer, bound to this control (its touches do not swallow).
    void CreateScrollMenu();
    // Paging on: a new page control (slots and arrows when `build`) at page 0, the scroll view's touch
    // timer on. Off: the page control goes.
    void ScrollPageEnable(bool enable, bool build);
    // Replaces the menu pointer; the caller puts the menu into the tree.
    void SetScrollMenu(CScrollMenu* menu) { m_pScrollMenu = menu; }
    // Called by the page control that binds itself to this control.
    void SetSlotPage(CScrollPage* page) { m_pScrollPage = page; }
    void AddScrollMenuItem(plat::scene::Node* node, int zOrder, int tag);
    void RemoveScrollMenuItemAll();

    // Stacks the nodes (already on the content layer) top-down with `gap` points after each, from the
    // top of a layer grown to hold them, and shows the top; vertical views only, the others only
    // refresh the bar. `fitToContent` shrinks a taller layer to the stack (never below the view).
    void MakeAutoCustomLayer(const std::vector<plat::scene::Node*>& nodes, int direction,
                             const plat::core::Vec2& offset, int gap, bool fitToContent);

    // Each side at least the view's; a paged horizontal view takes whole pages (its page control is
    // rebuilt when the count changes).
    void SetLayerSize(const plat::core::Size& size);
    void SetViewSize(const plat::core::Size& size);
    // Content and view sizes anew, the view back at (0, 0), the offset at the minimum container offset.
    void Refresh(const plat::core::Size& contentSize, const plat::core::Size& viewSize);
    plat::core::Size GetViewSize() const;
    plat::core::Size GetLayerSize() const;

    plat::scene::LayerColor* GetLayer() const { return m_pLayer; }
    CScrollViewEx* GetScrollView() const { return m_pScrollView; }
    CScrollMenu* GetScrollMenu() const { return m_pScrollMenu; }
    CScrollPage* GetScrollPage() const { return m_pScrollPage; }
    ScrollBar* GetScrollBar() const { return m_pScrollBar; }
    plat::scene::Node* GetBackSprite() const { return m_pBackSprite; }
    plat::scene::Sprite* GetArrowUp() const { return m_pArrowUp; }
    plat::scene::Sprite* GetArrowDown() const { return m_pArrowDown; }

    // The content layer's child at that index in child order; null outside 0 .. count - 1.
    plat::scene::Node* GetItemAt(int index) const;
    plat::scene::Node* FindItemAt(int tag) const;
    plat::core::Vec2 GetContentOffset() const;
    // Without animation.
    void SetContentOffset(const plat::core::Vec2& offset);
    // Whether the content is larger than the view along the direction (either side for both or none).
    bool IsScroll() const;
    int GetDirection() const;

    // Turns the scroll view's touches on or off (the tutorial guide locks scrolling with it).
    void InitGuideControl(const CGuideContent* step, bool enable) override;
    // To the scroll menu when there is one (which ignores it), else to every control on the content layer.
    void setTouchPriority(int priority) override;
    // 0 with a scroll menu; else the first control's on the content layer, else the control's own.
    int getTouchPriority() const override;

    void OnUpdate(float dt) override;
    void scrollViewDidScroll(plat::scene::ScrollView* view) override;
    void scrollViewDidZoom(plat::scene::ScrollView* view) override;

    // Scrolling is the scroll view's: the control's own touch handlers take part in nothing.
    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override;

protected:
    ~CScrollControl() override = default;

    // The arrows follow the visible area (vertical views); other views lose them.
    void UpdateArrows();
    // After a drag of a horizontal paged view: a move of a unit or more goes one page on or back.
    bool CheckPage(const plat::core::Vec2& moved);

    CScrollViewEx* m_pScrollView = nullptr;
    plat::scene::LayerColor* m_pLayer = nullptr;
    CScrollMenu* m_pScrollMenu = nullptr;
    CScrollPage* m_pScrollPage = nullptr;
    ScrollBar* m_pScrollBar = nullptr;
    plat::scene::Node* m_pBackSprite = nullptr;
    plat::scene::Sprite* m_pArrowUp = nullptr;
    plat::scene::Sprite* m_pArrowDown = nullptr;
    bool m_bArrow = false;
    bool m_bTouchMoving = false;
    plat::core::Vec2 m_vStartOffset;
    plat::core::Vec2 m_vMoveOffset;
    bool m_bPageCheck = false;
};
