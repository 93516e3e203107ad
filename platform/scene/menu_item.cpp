/*
 * Implements menu items, from the plain item that stores callbacks and flags to sprite, image,
 * label and toggle items that give those flags a look. A menu drives them through touchBegan(),
 * selected(), unselected() and activate(); subclasses override these, call the base version to
 * change the flag, and then refresh what is shown. Image items only build sprites and leave the
 * rest to the sprite item's init and setters. Children are owned through the node tree, while a
 * toggle also retains its sub-items, because at most one of them is its child at a time.
 */
#include "platform/scene/menu_item.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/scene/create.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"

namespace plat::scene {
namespace {

constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;
// Given to whichever sub-item a toggle currently shows; the others are not children of the toggle.
constexpr int kShownItemTag = 0x5001;

} // namespace

// --- item ---------------------------------------------------------------------------------------

MenuItem::MenuItem() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

MenuItem* MenuItem::create() {
    return core::createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    return createWith<MenuItem>([&](MenuItem* m) { return m->initWithCallback(callback); });
}

bool MenuItem::init() {
    // A null callback becomes an empty function, which activate() tests for, so such an item can
    // be touched and selected but runs nothing.
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_callback = callback;
    m_enabled = true;
    m_selected = false;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback) return;
    // The callback may remove the item, its menu or its window: keep them until the call returns.
    KeepAlive hold(this);
    // The call goes through a copy because the callback may itself call setCallback() on this
    // item, which would otherwise destroy the function while it is running.
    MenuCallback callback = m_callback;
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

// Unlike activate(), this does not test the enabled flag; it relies on the menu claiming touches
// only on enabled items. The item is kept alive and the callback copied for the same reasons as
// there.
void MenuItem::touchBegan() {
    if (!m_touchBegan) return;
    KeepAlive hold(this);
    MenuCallback callback = m_touchBegan;
    callback(this);
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

// Subtracts the anchor's share of the size from the position to get the lower-left corner. An item
// at (100, 50) sized 40 x 20 with anchor (0.5, 0.5) gives the box (80, 40, 40, 20). Scale does not
// enter, so a label item that has grown while selected keeps the same box.
Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    const Vec2& anchor = getAnchorPoint();
    return {getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y, size.width, size.height};
}

std::string MenuItem::stateText() const {
    std::string s = m_enabled ? "enabled" : "disabled";
    if (m_selected) s += " selected";
    return s;
}

std::string MenuItem::describe() const {
    return stateText();
}

// --- sprite item --------------------------------------------------------------------------------

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled) {
    return create(normal, selected, disabled, nullptr);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const MenuCallback& callback) {
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    return createWith<MenuItemSprite>(
        [&](MenuItemSprite* m) { return m->initWithNormalSprite(normal, selected, disabled, callback); });
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    // The three images go in first: which one shows is settled once, when all are there.
    replace(m_normal, normal, kNormalTag);
    // Only the normal image sets the item's size, and with it the box from rect(). Without a
    // normal image the size is left as it was.
    if (m_normal) setContentSize(m_normal->getContentSize());
    replace(m_selectedImage, selected, kSelectedTag);
    replace(m_disabled, disabled, kDisabledTag);
    updateImagesVisibility();
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Swaps the child kept in one slot. Null empties the slot. The caller must run
// updateImagesVisibility() afterwards, since a new image comes in with whatever visibility it had.
void MenuItemSprite::replace(Node*& slot, Node* image, int tag) {
    // Setting the same image again must stop here; otherwise the code below would remove the very
    // child it had just added.
    if (image == slot) return;
    if (image) {
        // The image has to leave its old parent before it can be added here. No cleanup is asked
        // for, because the node stays in use.
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        addChild(image, 0, tag);
        // The corner anchor makes the image fill the item's box from its lower-left corner, so an
        // item sized from it covers it exactly.
        image->setAnchorPoint(Vec2(0, 0));
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replace(m_normal, image, kNormalTag);
    if (m_normal) setContentSize(m_normal->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replace(m_selectedImage, image, kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replace(m_disabled, image, kDisabledTag);
    updateImagesVisibility();
}

// Disabled is tested before selected, so a disabled item never shows its selected image. For
// example, an item that is both selected and disabled but has no disabled image falls back to the
// normal one. With no normal image either, nothing is shown.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normal;
    if (!isEnabled()) {
        if (m_disabled) shown = m_disabled;
    } else if (isSelected() && m_selectedImage) {
        shown = m_selectedImage;
    }
    for (Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // Nothing changes when the flag already has this value, so the images need no refresh.
    if (enabled == isEnabled()) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

std::string MenuItemSprite::describe() const {
    std::string s = stateText();
    const Node* shown = nullptr;
    // updateImagesVisibility() leaves at most one image visible, so the loop finds that one, or
    // none.
    for (const Node* image : {m_normal, m_selectedImage, m_disabled})
        if (image && image->isVisible()) shown = image;
    s += " showing=";
    s += shown == nullptr ? "none" : shown == m_normal ? "normal" : shown == m_selectedImage ? "selected" : "disabled";
    return s;
}

// --- image item ---------------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create() {
    return core::createAutoreleased<MenuItemImage>();
}

MenuItemImage* MenuItemImage::createWithImages(Node* normal, Node* selected, Node* disabled) {
    return createWith<MenuItemImage>(
        [&](MenuItemImage* m) { return m->initWithNormalSprite(normal, selected, disabled, nullptr); });
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected) {
    return create(normal, selected, "", nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled) {
    return create(normal, selected, disabled, nullptr);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const MenuCallback& callback) {
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const MenuCallback& callback) {
    return createWith<MenuItemImage>(
        [&](MenuItemImage* m) { return m->initWithNormalImage(normal, selected, disabled, callback); });
}

bool MenuItemImage::init() {
    // No file names: an item without images.
    return initWithNormalSprite(nullptr, nullptr, nullptr, nullptr);
}

bool MenuItemImage::initWithNormalImage(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, const MenuCallback& callback) {
    // A file that cannot be read leaves its state without an image (the texture cache logs it).
    auto load = [](const std::string& file) -> Node* { return file.empty() ? nullptr : Sprite::create(file); };
    // An empty name gives null, which the sprite init takes as a state without an image; that
    // state then falls back to the normal image when there is one.
    return initWithNormalSprite(load(normal), load(selected), load(disabled), callback);
}

// A null frame clears the normal image. The item then keeps its last size, because the size is
// only taken from an image that exists.
void MenuItemImage::setNormalSpriteFrame(gfx::SpriteFrame* frame) {
    setNormalImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

void MenuItemImage::setSelectedSpriteFrame(gfx::SpriteFrame* frame) {
    setSelectedImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

void MenuItemImage::setDisabledSpriteFrame(gfx::SpriteFrame* frame) {
    setDisabledImage(frame ? Sprite::createWithSpriteFrame(frame) : nullptr);
}

// --- label item ---------------------------------------------------------------------------------

MenuItemLabel* MenuItemLabel::create(Node* label) {
    return create(label, nullptr);
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    return createWith<MenuItemLabel>([&](MenuItemLabel* m) { return m->initWithLabel(label, callback); });
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
    if (!MenuItem::initWithCallback(callback)) return false;
    m_originalScale = 1;
    m_colorBackup = Color3B(255, 255, 255);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

// Takes over the label as a child and copies its size to the item. Null removes the current label
// and leaves the size unchanged.
void MenuItemLabel::setLabel(Node* label) {
    if (label == m_label) return;
    if (label) {
        if (label->getParent()) label->removeFromParentAndCleanup(false);
        addChild(label);
        label->setAnchorPoint(Vec2(0, 0));
        setContentSize(label->getContentSize());
    }
    if (m_label) removeChild(m_label, true);
    m_label = label;
}

void MenuItemLabel::setString(const std::string& text) {
    // The cast gives null for a missing label or for another kind of node, and the call then does
    // nothing.
    if (auto* label = dynamic_cast<Label*>(m_label)) {
        label->setString(text);
        // New text changes the label's size, so the item's size is read again; otherwise rect()
        // would still describe the old text.
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    // The scale is saved only on the way into the selected state, so this test must come before
    // the base call sets the flag. An item at scale 0.5 grows to 0.6, and a second selected() call
    // gives 0.6 again, not 0.72.
    if (!isSelected()) m_originalScale = getScale();
    MenuItem::selected();
    setScale(m_originalScale * 1.2f);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    setScale(m_originalScale);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // This return also protects the saved colour: disabling twice would otherwise store the
    // disabled colour as the one to restore.
    if (enabled == isEnabled()) return;
    if (!enabled) {
        m_colorBackup = getColor();
        setColor(m_disabledColor);
    } else {
        setColor(m_colorBackup);
    }
    MenuItem::setEnabled(enabled);
}

std::string MenuItemLabel::describe() const {
    std::string s = stateText();
    if (auto* label = dynamic_cast<const Label*>(m_label)) s += " text=\"" + label->getString() + "\"";
    return s;
}

// --- toggle -------------------------------------------------------------------------------------

MenuItemToggle::~MenuItemToggle() {
    // Balances the one retain taken for each sub-item when it was added or made. Slots the maker
    // has not filled are null and are skipped.
    for (MenuItem* item : m_items)
        if (item) item->release();
}

MenuItemToggle* MenuItemToggle::createWithMaker(const MenuCallback& callback, unsigned count, ItemMaker make) {
    return createWith<MenuItemToggle>([&](MenuItemToggle* m) {
        // Init runs with no items, so it shows nothing yet. The empty slots and the maker are put
        // in place next, and setSelectedIndex(0) then makes the first sub-item. If that fails,
        // m_shown stays null and the creation fails.
        if (count == 0 || !make || !m->initWithCallback(callback, {})) return false;
        m->m_items.assign(count, nullptr);
        m->m_make = std::move(make);
        m->m_shown = nullptr;
        m->setSelectedIndex(0);
        return m->m_shown != nullptr;
    });
}

// Fills slot `index` on first use and returns the same item from then on. The index must be in
// range, as nothing is checked here. A failed attempt leaves the slot null, so the next request
// calls the maker again.
MenuItem* MenuItemToggle::madeItem(unsigned index) const {
    MenuItem*& item = m_items[index];
    if (!item && m_make) {
        item = m_make(index);
        if (item) {
            item->retain();
            // setEnabled() reaches only the sub-items that exist at the time, so one made later
            // has to pick up the disabled state here.
            if (!isEnabled()) item->setEnabled(false);
        }
    }
    return item;
}

const std::vector<MenuItem*>& MenuItemToggle::getSubItems() const {
    if (m_make) {
        for (unsigned n = 0; n < m_items.size(); ++n) madeItem(n);
        // A sub-item that could not be made is left out; the shown one keeps its place.
        if (std::find(m_items.begin(), m_items.end(), nullptr) != m_items.end()) {
            // Erasing shifts the later items down, so m_index must be found again from m_shown.
            // With three sub-items, the second failed and the third shown, the list shrinks to two
            // and the index goes from 2 to 1. No null slot remains, so the maker is not called
            // again with shifted numbers.
            m_items.erase(std::remove(m_items.begin(), m_items.end(), nullptr), m_items.end());
            auto* self = const_cast<MenuItemToggle*>(this);
            const auto shown = std::find(m_items.begin(), m_items.end(), m_shown);
            self->m_index = shown != m_items.end() ? static_cast<unsigned>(shown - m_items.begin()) : 0;
        }
    }
    return m_items;
}

void MenuItemToggle::forEachMadeItem(const std::function<void(MenuItem*)>& visit) const {
    for (MenuItem* item : m_items)
        if (item) visit(item);
}

MenuItemToggle* MenuItemToggle::create() {
    return createWith<MenuItemToggle>([](MenuItemToggle* m) { return m->initWithCallback(nullptr, {}); });
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item) {
    return createWith<MenuItemToggle>([&](MenuItemToggle* m) {
        return m->initWithCallback(nullptr, item ? std::vector<MenuItem*>{item} : std::vector<MenuItem*>{});
    });
}

MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    return createWith<MenuItemToggle>([&](MenuItemToggle* m) { return m->initWithCallback(callback, items); });
}

MenuItemToggle* MenuItemToggle::createWithCallback(const MenuCallback& callback, MenuItem* item, ...) {
    std::vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    // Reading stops at the first null, so the argument list must end with a null MenuItem pointer.
    // A null first item gives an empty toggle.
    for (MenuItem* i = item; i; i = va_arg(args, MenuItem*)) items.push_back(i);
    va_end(args);
    return createWithCallback(callback, items);
}

bool MenuItemToggle::initWithCallback(const MenuCallback& callback, const std::vector<MenuItem*>& items) {
    if (!MenuItem::initWithCallback(callback)) return false;
    m_items.reserve(m_items.size() + items.size());
    for (MenuItem* item : items)
        if (item) {
            item->retain();
            m_items.push_back(item);
        }
    m_index = 0;
    // Shows the first sub-item. With an empty list it does nothing, and the toggle stays blank
    // until addSubItem() brings one.
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    item->retain();
    m_items.push_back(item);
    if (!m_shown) setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    // Index 0 is let through while nothing is shown, even though m_index already is 0; this is how
    // the first sub-item gets on screen.
    if (index >= m_items.size() || (index == m_index && m_shown)) return;
    MenuItem* item = madeItem(index);
    // When the sub-item cannot be made, the toggle returns before changing anything, so the old
    // one stays shown and m_index still matches it.
    if (!item) return;
    m_index = index;
    // The old sub-item only leaves the tree: the toggle's own retain keeps it alive, and it is not
    // cleaned up because it may be shown again.
    if (m_shown) removeChild(m_shown, false);
    m_shown = item;
    addChild(m_shown, 0, kShownItemTag);
    const Size& size = m_shown->getContentSize();
    setContentSize(size);
    // The toggle takes the shown item's size and puts it at the middle, which centres an item
    // whose anchor is (0.5, 0.5), the default for menu items.
    m_shown->setPosition(Vec2(size.width / 2, size.height / 2));
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return m_index < m_items.size() ? m_items[m_index] : nullptr;
}

void MenuItemToggle::activate() {
    // Moves on before the callback runs, so the callback reads the new index. With three
    // sub-items, index 2 wraps to (2 + 1) % 3 = 0. With a single one the index stays 0 and the
    // callback still runs. The empty test also avoids a division by zero.
    if (isEnabled() && !m_items.empty()) setSelectedIndex((m_index + 1) % static_cast<unsigned>(m_items.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // The press is passed on to the shown sub-item so that it can change its own look; the toggle
    // draws nothing itself.
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : m_items)
        if (item) item->setEnabled(enabled);
}

std::string MenuItemToggle::describe() const {
    return stateText() + " index=" + std::to_string(m_index) + "/" + std::to_string(m_items.size());
}

} // namespace plat::scene
