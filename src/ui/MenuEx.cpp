/*
 * Runs the interface's touch menus so that one menu at a time holds a touch, and builds the items
 * that sit in them. A claimed touch sets the shared block flag and, when a press feedback is
 * shown, tells the field hook to stop taking touches; the end, the cancelling or the destruction
 * of a menu undoes both. The hook and the scroll menu maker are function pointers installed from
 * outside, and the code works without either.
 */
#include "ui/MenuEx.h"

#include <algorithm>

#include "platform/scene/actions.h"
#include "platform/scene/camera.h"
#include "platform/scene/create.h"
#include "platform/scene/layer.h"
#include "platform/scene/sprite.h"
#include "shell/SleepMode.h"
#include "ui/ItemMenu.h"
#include "ui/Scale9SpriteEx.h"

using plat::scene::MenuItem;

bool g_MultiTouchBlock_MenuEx = false;

namespace {

// Returned by reference so that the setter can assign through it; null until a hook is installed,
// and SetZoneTouchable then does nothing.
FieldTouchableHook& FieldTouchable() {
    static FieldTouchableHook hook = nullptr;
    return hook;
}

void SetZoneTouchable(bool touchable) {
    if (FieldTouchableHook hook = FieldTouchable()) hook(touchable);
}

// The sprite whose copy shows the press: the pressed image of an image item, or, when that image is
// itself a sprite item, its own pressed image. Nine-slice images get none.
plat::scene::Sprite* FeedbackSprite(MenuItem* item) {
    // Each step that finds nothing ends in null, an empty inner image too, since dynamic_cast of
    // null gives null; the caller then shows no feedback.
    auto* image = dynamic_cast<plat::scene::MenuItemImage*>(item);
    if (!image || !image->getSelectedImage()) return nullptr;
    plat::scene::Node* pressed = image->getSelectedImage();
    if (auto* inner = dynamic_cast<plat::scene::MenuItemSprite*>(pressed))
        return dynamic_cast<plat::scene::Sprite*>(inner->getSelectedImage());
    if (dynamic_cast<CScale9SpriteEx*>(pressed)) return nullptr;
    return dynamic_cast<plat::scene::Sprite*>(pressed);
}

} // namespace

void SetFieldTouchableHook(FieldTouchableHook hook) {
    FieldTouchable() = hook;
}

namespace {
ScrollItemMenuMaker& ScrollItemMenu() {
    static ScrollItemMenuMaker maker = nullptr;
    return maker;
}
} // namespace

void SetScrollItemMenuMaker(ScrollItemMenuMaker maker) {
    ScrollItemMenu() = maker;
}

// The installed maker is used only when there is a scroll control as well; in the other cases the
// item gets a plain touch menu.
CMenuEx* MakeItemMenu(plat::scene::MenuItem* item, CScrollControl* scroll) {
    ScrollItemMenuMaker maker = ScrollItemMenu();
    return scroll && maker ? maker(item, scroll) : CMenuEx::createWithItem(item);
}

CMenuEx* CMenuEx::create() {
    return createWithArray({});
}

CMenuEx* CMenuEx::create(MenuItem* first, ...) {
    va_list args;
    va_start(args, first);
    CMenuEx* menu = createWithItems(first, args);
    va_end(args);
    return menu;
}

CMenuEx* CMenuEx::createWithItems(MenuItem* first, va_list args) {
    std::vector<MenuItem*> items;
    // Reads up to the first null, so a list without one would be read past its end. A null first
    // item gives an empty menu.
    for (MenuItem* item = first; item; item = va_arg(args, MenuItem*)) items.push_back(item);
    return createWithArray(items);
}

CMenuEx* CMenuEx::createWithArray(const std::vector<MenuItem*>& items) {
    return plat::scene::createWith<CMenuEx>([&](CMenuEx* menu) { return menu->initWithArray(items); });
}

CMenuEx* CMenuEx::createWithItem(MenuItem* item) {
    // A null item becomes an empty list, so that initWithArray is not handed a null entry.
    return createWithArray(item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
}

bool CMenuEx::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Menu::initWithArray(items)) return false;
    // Has to follow the base initialisation, which places the menu itself and would overwrite
    // these values.
    setPosition(plat::core::Vec2(0, 0));
    setAnchorPoint(plat::core::Vec2(0, 0));
    return true;
}

// A menu may go while it holds a touch and then gets no end or cancel call; without this reset the
// other menus would go on refusing touches.
CMenuEx::~CMenuEx() {
    g_MultiTouchBlock_MenuEx = false;
    SetZoneTouchable(true);
}

float CMenuEx::FeedbackScale(const plat::core::Size& image) const {
    // A scale that was set wins whatever the size. Otherwise a 300 by 200 image, exactly 500,
    // still grows to 1.2, and a 300 by 201 one to 1.05.
    if (m_fHapticEffectScale != 0) return m_fHapticEffectScale;
    return image.width + image.height > 500 ? 1.05f : 1.2f;
}

bool CMenuEx::onTouchBegan(plat::scene::Touch* touch, plat::scene::Event* event) {
    // Tested before the sleep timer, so a second finger refused here does not reset it.
    if (g_MultiTouchBlock_MenuEx) return false;
    // A sleeping client takes the touch only to wake (its overlay does that).
    if (CSleepMode::GetInstance()->ResetSleepTime()) return false;
    // The item's touch-began callback may take the menu off the scene: keep it for this handler.
    retain();
    // Kept in a local because the release below may destroy the menu.
    const bool claimed = Menu::onTouchBegan(touch, event);
    if (claimed) {
        g_MultiTouchBlock_MenuEx = true;
        // Without a press feedback the zone is left taking touches.
        if (ShowPressFeedback(getItemForTouch(touch, plat::scene::Camera::getVisitingCamera())))
            SetZoneTouchable(false);
    }
    // If the callback dropped the last other reference, the menu dies here and its destructor
    // lifts the block set above. No member may be used after this.
    release();
    return claimed;
}

bool CMenuEx::ShowPressFeedback(MenuItem* item) {
    plat::scene::Sprite* source = item ? FeedbackSprite(item) : nullptr;
    if (!source || !source->getTexture()) return false;
    plat::scene::Sprite* copy =
        plat::scene::Sprite::createWithTexture(source->getTexture(), source->getTextureRect(), false);
    if (!copy) return false;
    const plat::core::Size size = source->getContentSize();
    // A child's position counts from its parent's lower-left corner, so half the size centres the
    // copy: (50, 20) on a 100 by 40 image.
    copy->setPosition(size.width / 2, size.height / 2);
    copy->setContentSize(size);
    source->addChild(copy);
    namespace act = plat::scene;
    // Growth and fade run side by side for 0.1 s, and the copy then removes itself, so repeated
    // presses do not pile up children on the image.
    copy->runAction(act::Spawn::create(
        act::Sequence::create(act::EaseOut::create(act::ScaleTo::create(0.1f, FeedbackScale(size)), 3.0f),
                              act::RemoveSelf::create(true), nullptr),
        act::FadeOut::create(0.1f), nullptr));
    return true;
}

void CMenuEx::onTouchMoved(plat::scene::Touch* touch, plat::scene::Event* event) {
    Menu::onTouchMoved(touch, event);
}

void CMenuEx::onTouchEnded(plat::scene::Touch* touch, plat::scene::Event* event) {
    // The field and the block are freed before the base call, because that may run the item's
    // callback, which can open other menus or destroy this one.
    SetZoneTouchable(true);
    g_MultiTouchBlock_MenuEx = false;
    Menu::onTouchEnded(touch, event);
}

void CMenuEx::onTouchCancelled(plat::scene::Touch* touch, plat::scene::Event* event) {
    // A cancelled touch gets no end call, so the same release is needed here.
    SetZoneTouchable(true);
    g_MultiTouchBlock_MenuEx = false;
    Menu::onTouchCancelled(touch, event);
}

CMenuItemImageEx* CMenuItemImageEx::create() {
    return plat::scene::createWith<CMenuItemImageEx>([](CMenuItemImageEx* item) { return item->init(); });
}

void* CMenuItemImageEx::GetData(int key) const {
    auto found = m_mapData.find(key);
    return found == m_mapData.end() ? nullptr : found->second;
}

void CMenuItemImageEx::SetData(int key, void* data) {
    // emplace keeps an existing entry: after SetData(1, a) and SetData(1, b), GetData(1) still
    // gives a.
    m_mapData.emplace(key, data);
}

plat::scene::MenuItem* MakeFilledTouchItem(const plat::scene::MenuCallback& callback, const plat::core::Size& size,
                                           const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                           float opacity, int tag, const plat::core::Color3B& colour) {
    plat::scene::MenuItem* item = plat::scene::MenuItem::create(callback);
    if (!item) return nullptr;
    // The opacity is a float from the caller: cut to the byte's range before it becomes one.
    const auto alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
    item->setContentSize(size);
    item->setPosition(position);
    item->setAnchorPoint(anchor);
    // By now the value fits a byte: -5 has become 0, 300 has become 255 and 127.9 has become 127.
    item->setOpacity(alpha);
    item->setTag(tag);
    item->setColor(colour);
    // The item draws nothing itself. If the layer cannot be made, the item is still returned and
    // works as an unseen touch area.
    if (plat::scene::LayerColor* fill = plat::scene::LayerColor::create(
            plat::core::Color4B(colour.r, colour.g, colour.b, alpha), size.width, size.height)) {
        fill->setPosition(plat::core::Vec2(0, 0));
        fill->setAnchorPoint(plat::core::Vec2(0, 0));
        item->addChild(fill, 0, 100);
    }
    return item;
}

plat::scene::MenuItem* AddTouchItemBehind(CMenuEx* menu, int tag, const plat::core::Size& size,
                                          const plat::scene::MenuCallback& callback) {
    if (!menu) return nullptr;
    plat::scene::MenuItemImage* item = plat::scene::MenuItemImage::create();
    if (!item) return nullptr;
    item->setTag(tag);
    item->setCallback(callback);
    // With the anchor in the lower-left corner the item's position is that corner, so a later
    // enlargement only has to shift the position and add to the size.
    item->setAnchorPoint(plat::core::Vec2(0, 0));
    item->setContentSize(size);
    menu->addChild(item, -1);
    return item;
}
