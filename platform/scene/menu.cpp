/*
 * Runs a menu as a small touch state machine over its item children. A touch that begins on an
 * item moves the menu from waiting to tracking; moves shift the selection to whatever item lies
 * under the finger, and the end or cancel returns it to waiting, with only the end activating. The
 * selected item is retained through select, the one place that changes the pointer during use.
 * Item calls may run code that removes items or the menu itself, which shapes the order of steps
 * and the temporary holds.
 */
#include "platform/scene/menu.h"

#include "platform/scene/camera.h"
#include "platform/scene/create.h"
#include "platform/scene/director.h"
#include "platform/scene/touch.h"

namespace plat::scene {

Menu::~Menu() {
    if (m_selected) m_selected->release();
}

Menu* Menu::create() {
    return createWithArray({});
}

// The list must end in a null MenuItem pointer, because reading stops only there. A null first
// argument gives an empty menu.
Menu* Menu::create(MenuItem* item, ...) {
    va_list args;
    va_start(args, item);
    Menu* menu = createWithItems(item, args);
    va_end(args);
    return menu;
}

Menu* Menu::createWithItems(MenuItem* first, va_list args) {
    std::vector<MenuItem*> items;
    for (MenuItem* i = first; i; i = va_arg(args, MenuItem*)) items.push_back(i);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createWith<Menu>([&](Menu* m) { return m->initWithArray(items); });
}

Menu* Menu::createWithItem(MenuItem* item) {
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    m_enabled = true;
    m_state = State::WAITING;
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    int z = 0;
    // Items stack in array order, later ones above earlier ones; nulls are skipped and use up no z
    // value.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Goes from the last child to the first, so of two overlapping items the later one wins. Children
// that are not menu items are passed over.
MenuItem* Menu::getItemForTouch(Touch* touch, const Camera*) {
    if (!touch) return nullptr;
    const Vec2 location = touch->getLocation();
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Testing in the item's own space lets a rotated or scaled item be hit by its real shape.
        const Vec2 local = item->convertToNodeSpace(location);
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

// Callers pass null to clear the selection. The reference keeps the item alive between touch
// events.
void Menu::select(MenuItem* item) {
    if (item == m_selected) return;
    if (item) item->retain();
    if (m_selected) m_selected->release();
    m_selected = item;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one touch is tracked a second is refused, so a menu follows a single finger.
    if (m_state != State::WAITING || !isVisible() || !m_enabled) return false;
    // A node's own flag says nothing of its ancestors, hence the walk up to the root.
    for (Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = getItemForTouch(touch, Camera::getVisitingCamera());
    if (!item) return false;
    select(item);
    m_state = State::TRACKING_TOUCH;
    // Either call may remove the menu, or the window it lies in: keep them until both have run.
    KeepAlive hold(item);
    item->selected();
    // Read again because selected() may have removed the item, which clears m_selected.
    if (m_selected) m_selected->touchBegan();
    return true;
}

// Off every item the selection becomes null but tracking goes on, so sliding back selects again,
// and lifting the finger outside activates nothing.
void Menu::onTouchMoved(Touch* touch, Event*) {
    if (m_state != State::TRACKING_TOUCH) return;
    MenuItem* current = getItemForTouch(touch, Camera::getVisitingCamera());
    if (current == m_selected) return;
    if (m_selected) m_selected->unselected();
    select(current);
    if (m_selected) m_selected->selected();
}

void Menu::finishTracking(bool activate) {
    if (m_state != State::TRACKING_TOUCH) return;
    // The item's callback may remove the item, the whole menu or the window around it: keep them
    // all until it returns.
    KeepAlive holdMenu(this);
    // Set before the callbacks, so code run by them finds the menu ready for a new touch.
    m_state = State::WAITING;
    if (MenuItem* item = m_selected) {
        // Needed before select(nullptr), which gives up the menu's own reference to the item.
        KeepAlive holdItem(item);
        select(nullptr);
        item->unselected();
        if (activate) item->activate();
    }
}

// Acts on the item chosen by the last began or moved event; the end position is not tested.
void Menu::onTouchEnded(Touch*, Event*) {
    finishTracking(true);
}

void Menu::onTouchCancelled(Touch*, Event*) {
    finishTracking(false);
}

// Drops the selection without calling unselected(). The touch stays tracked and may still select
// another item.
void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == m_selected) select(nullptr);
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    select(nullptr);
    Layer::removeAllChildrenWithCleanup(cleanup);
}

std::string Menu::describe() const {
    std::string s = m_enabled ? "enabled" : "disabled";
    s += m_state == State::WAITING ? " waiting" : " tracking";
    if (isTouchEnabled()) s += isSwallowsTouches() ? " swallows" : " passes touches on";
    return s;
}

} // namespace plat::scene
