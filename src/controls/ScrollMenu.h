#pragma once
#include <cstdarg>
#include <vector>

#include "platform/core/geometry.h"
#include "ui/MenuEx.h"

class CScrollControl;

// One level of the node chain that maps a scroll control's visible area into world coordinates. The
// anchors are kept and not used: nodes that hold scroll menus place themselves by their lower-left
// corner.
struct ParentDevicePointScale {
    float x = 0, y = 0;
    float anchorX = 0, anchorY = 0;
    float scaleX = 1, scaleY = 1;
};

// The menu of touchable items on a scroll control's content layer. A touch that begins outside the
// control's visible area is not taken, so items scrolled out of view cannot be pressed; a press whose
// finger ends more than 20 units (either way, on either axis) from where it began is cancelled, so a
// drag never triggers an item; and, for menus made from items or an array and for list rows' menus,
// the touch is not swallowed, so the scroll view underneath still scrolls with it. A menu made by create() keeps the
// engine menu's swallowing listener (the visible-area and distance rules still hold).
class CScrollMenu : public CMenuEx {
public:
    static constexpr float kCancelDistance = 20;
    static constexpr int kMaxAncestors = 51;

    static CScrollMenu* create();
    // An empty menu that lets the touch on to the scroll view under it: a list row's, so that a drag
    // that starts on a row scrolls the list.
    static CScrollMenu* createPassing();
    // The items up to the first null.
    static CScrollMenu* create(plat::scene::MenuItem* item, ...);
    static CScrollMenu* createWithItems(plat::scene::MenuItem* first, va_list args);
    static CScrollMenu* createWithArray(const std::vector<plat::scene::MenuItem*>& items);
    // The engine menu's initialisation with the items, then a listener that does not swallow.
    bool initWithArray(const std::vector<plat::scene::MenuItem*>& items) override;

    // The touch menu of one control's item: a scroll menu bound to the scroll control when one is
    // given, else a plain touch menu. Null when it cannot be made.
    static CMenuEx* MakeItemMenu(plat::scene::MenuItem* item, CScrollControl* scroll);

    void SetScrollView(CScrollControl* control) { m_pScrollControl = control; }
    CScrollControl* GetScrollControl() const { return m_pScrollControl; }

    bool isTouchInside(plat::scene::Touch* touch) const;
    // The scroll view's place in the control and the view's size; the zero rectangle without a control.
    plat::core::Rect GetViewRect() const;
    // The visible area in world coordinates: the view rectangle carried through the positions and
    // scales of the control and at most 51 of its ancestors.
    plat::core::Rect GetDeviceRect() const;
    plat::core::Vec2 GetDevicePosition() const { return GetDeviceRect().origin; }
    plat::core::Size GetDeviceSize() const { return GetDeviceRect().size; }
    int getTouchPriority() const { return 0; }

    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) override;
    void onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) override;

private:
    CScrollControl* m_pScrollControl = nullptr;
    plat::core::Vec2 m_vTouchBegin;
    plat::core::Vec2 m_vTouchEnd;
};
