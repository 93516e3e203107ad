/*
 * Filters touches for a menu that lies on scrolled content. A touch is taken only when it begins
 * inside the scroll control's visible area, which is worked out from the node tree at each check,
 * so moving or scaling a parent needs no update here. The start point kept at the begin is
 * compared with the end point to tell a press from a drag. Bind the control with SetScrollView
 * first: an unbound menu has a visible area of zero size.
 */
#include "controls/ScrollMenu.h"

#include <cmath>

#include "controls/ScrollControl.h"
#include "platform/scene/create.h"
#include "platform/scene/touch.h"
#include "ui/ItemMenu.h"
#include "ui/ScrollViewEx.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;

CScrollMenu* CScrollMenu::create() {
    // The engine menu's own initialisation, not the array form below: its listener swallows.
    return plat::scene::createWith<CScrollMenu>([](CScrollMenu* m) { return m->plat::scene::Menu::initWithArray({}); });
}

// The empty list still goes through this class's initWithArray, which is what turns swallowing
// off.
CScrollMenu* CScrollMenu::createPassing() {
    return createWithArray({});
}

CScrollMenu* CScrollMenu::create(plat::scene::MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    CScrollMenu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

// The walk stops only at a null pointer, so the caller must end the arguments with one; otherwise
// va_arg reads past the last argument. A null `first` gives an empty menu.
CScrollMenu* CScrollMenu::createWithItems(plat::scene::MenuItem* first, va_list args) {
    std::vector<plat::scene::MenuItem*> items;
    for (plat::scene::MenuItem* i = first; i; i = va_arg(args, plat::scene::MenuItem*)) items.push_back(i);
    return createWithArray(items);
}

CScrollMenu* CScrollMenu::createWithArray(const std::vector<plat::scene::MenuItem*>& items) {
    return plat::scene::createWith<CScrollMenu>([&](CScrollMenu* m) { return m->initWithArray(items); });
}

// InstallScrollMenu hands this function to the UI bases as their menu maker. With a scroll
// control, a null item still gives a bound menu, just an empty one.
CMenuEx* CScrollMenu::MakeItemMenu(plat::scene::MenuItem* item, CScrollControl* scroll) {
    if (!scroll) return CMenuEx::createWithItem(item);
    CScrollMenu* menu =
        createWithArray(item ? std::vector<plat::scene::MenuItem*>{item} : std::vector<plat::scene::MenuItem*>{});
    if (menu) menu->SetScrollView(scroll);
    return menu;
}

bool CScrollMenu::initWithArray(const std::vector<plat::scene::MenuItem*>& items) {
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the engine menu's own, not CMenuEx's placing
    if (!plat::scene::Menu::initWithArray(items)) return false;
    // The scroll view under the items must still hear the touch.
    setSwallowsTouches(false);
    return true;
}

Rect CScrollMenu::GetViewRect() const {
    if (!m_pScrollControl || !m_pScrollControl->GetScrollView()) return Rect();
    const Vec2 origin = m_pScrollControl->GetScrollView()->getPosition();
    const Size size = m_pScrollControl->GetViewSize();
    return Rect(origin.x, origin.y, size.width, size.height);
}

Rect CScrollMenu::GetDeviceRect() const {
    Rect rect = GetViewRect();
    if (!m_pScrollControl || !m_pScrollControl->GetScrollView()) return rect;

    std::vector<ParentDevicePointScale> chain;
    auto entry = [](const plat::scene::Node* node, const Vec2& position) {
        ParentDevicePointScale level;
        level.x = position.x;
        level.y = position.y;
        level.anchorX = node->getAnchorPoint().x;
        level.anchorY = node->getAnchorPoint().y;
        level.scaleX = node->getScaleX();
        level.scaleY = node->getScaleY();
        return level;
    };
    // The chain is filled from the control outwards, with the view's place added to the control's
    // own position as one level.
    chain.push_back(
        entry(m_pScrollControl, m_pScrollControl->getPosition() + m_pScrollControl->GetScrollView()->getPosition()));
    int ancestors = 0;
    for (const plat::scene::Node* node = m_pScrollControl->getParent(); node && ancestors < kMaxAncestors;
         node = node->getParent(), ++ancestors)
        chain.push_back(entry(node, node->getPosition()));

    Vec2 origin(0, 0);
    Vec2 scale(1, 1);
    // Walked backwards, from the outermost node in, because each position is measured in its
    // parent's scaled units. With a parent at (100, 50) of scale 2, an unscaled control at (10,
    // 20) and the view at (5, 5), the origin goes from (100, 50) to (100 + 15 * 2, 50 + 25 * 2) =
    // (130, 100), and a 200 x 100 view becomes 400 x 200.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        origin.x += it->x * scale.x;
        origin.y += it->y * scale.y;
        scale.x *= it->scaleX;
        scale.y *= it->scaleY;
    }
    rect.origin = origin;
    rect.size = Size(rect.size.width * scale.x, rect.size.height * scale.y);
    return rect;
}

bool CScrollMenu::isTouchInside(plat::scene::Touch* touch) const {
    return touch && GetDeviceRect().containsPoint(touch->getLocation());
}

bool CScrollMenu::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) {
    // isTouchInside comes first because it also turns away a null touch, which the next line
    // reads.
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    m_vTouchBegin = touch->getStartLocation();
    return CMenuEx::onTouchBegan(touch, event);
}

void CScrollMenu::onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) {
    CMenuEx::onTouchMoved(touch, event);
}

void CScrollMenu::onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) {
    m_vTouchEnd = touch ? touch->getLocation() : m_vTouchBegin;
    const Vec2 moved = m_vTouchEnd - m_vTouchBegin;
    // Each axis is tested alone and exactly 20 still counts as a press: a move of (15, 15) ends
    // normally, (21, 0) cancels. A null touch counts as no movement.
    if (std::fabs(moved.x) > kCancelDistance || std::fabs(moved.y) > kCancelDistance)
        CMenuEx::onTouchCancelled(touch, event);
    else
        CMenuEx::onTouchEnded(touch, event);
}

void CScrollMenu::onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) {
    // The cancel may remove the menu: keep it until it returns. The engine menu's cancel unselects the
    // selected item and goes back to waiting.
    retain();
    CMenuEx::onTouchCancelled(touch, event);
    release();
}

// ---- Installed by the floor list.
void InstallScrollMenu() {
    // The controls of the UI bases put their items in a scroll menu inside a scroll control.
    SetScrollItemMenuMaker(&CScrollMenu::MakeItemMenu);
}
