// The widget factory's menu-item buttons.
#include "core/LogText.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "ui/BaseControl.h"
#include "ui/FactoryControl.h"

using plat::core::Size;
using plat::core::Vec2;
using plat::scene::MenuItemSprite;
using plat::scene::Node;
using plat::scene::Sprite;

namespace {

// Last step of the strip and the scale-9 buttons: puts the state images into one menu item and
// wires it to the parent. Both callbacks capture the parent as a bare pointer, which keeps no
// reference, so the parent must outlive the item.
MenuItemSprite* MakeItem(CBaseControl* parent, Node* normal, Node* pressed, Node* disabled, const Vec2& position,
                         int tag, const Vec2& anchor) {
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled);
    if (!item) return nullptr;
    // Without a parent the item is still built and placed, but a click or touch calls nothing.
    if (parent) {
        item->setCallback([parent](plat::core::Ref* sender) { parent->OnCommand(sender); });
        item->setTouchBeganCallback([parent](plat::core::Ref* sender) { parent->OnCommandBegin(sender); });
    }
    item->setTag(tag);
    item->setPosition(position);
    item->setAnchorPoint(anchor);
    return item;
}

// The three state images of a strip, each resized to `size` when one is given.
MenuItemSprite* MakeStrip(CBaseControl* parent, const std::string& image, const Vec2& position, const Size* size,
                          int tag, int cells, const Vec2& anchor) {
    // Indexed by state: 0 normal, 1 pressed, 2 disabled. For a strip of three the cell number is
    // the state number, so cell 1 of the image becomes the pressed look.
    Sprite* states[3] = {nullptr, nullptr, nullptr};
    if (cells == 3) {
        for (int cell = 0; cell < 3; ++cell) states[cell] = CFactoryControl::MakeSpriteCut(image, cell, 3);
    } else if (cells == 1) {
        // The whole image serves every state, yet three sprites are made, because a node can have
        // just one parent and the item takes each state as a node of its own.
        for (Sprite*& state : states) state = CFactoryControl::MakeSprite(image, Vec2(0, 0), Vec2(0, 0));
    } else {
        CLogText::LogMobile(5, "button: a strip of %d cells has no state images (%s)", cells, image.c_str());
    }
    if (cells == 1 || cells == 3) {
        // The normal image is the one that must exist. A missing pressed or disabled image is
        // passed on as null, hence the check inside the resize loop.
        if (!states[0]) return nullptr; // the image cannot be had
        if (size)
            for (Sprite* state : states)
                if (state) state->setContentSize(*size);
    }
    return MakeItem(parent, states[0], states[1], states[2], position, tag, anchor);
}

} // namespace

// Passes no size, so the images keep the dimensions they were made with.
MenuItemSprite* CFactoryControl::MakeButton3Image(CBaseControl* parent, const std::string& image, const Vec2& position,
                                                  int tag, int cells, const Vec2& anchor) {
    return MakeStrip(parent, image, position, nullptr, tag, cells, anchor);
}

MenuItemSprite* CFactoryControl::MakeButtonStretching3Image(CBaseControl* parent, const std::string& image,
                                                            const Vec2& position, const Size& size, int tag,
                                                            int cells, const Vec2& anchor) {
    return MakeStrip(parent, image, position, &size, tag, cells, anchor);
}

// Stricter than the strip buttons: one missing cell out of the three gives up the whole button.
// The size goes into the making of each sprite instead of being set on it afterwards.
MenuItemSprite* CFactoryControl::MakeScale9SpriteButtonEx(CBaseControl* parent, const std::string& image,
                                                          const Vec2& position, const Size& size, int tag,
                                                          const Vec2& anchor, bool sheet) {
    Node* states[3] = {nullptr, nullptr, nullptr};
    for (int cell = 0; cell < 3; ++cell) {
        // Insets (0, 0): the texture-info table's insets of the image.
        states[cell] = MakeScale9SpriteEx(image, Vec2(0, 0), size, Vec2(0, 0), Vec2(0, 0), cell, 3, sheet,
                                          SCALE9EX_HORIZONTAL);
        if (!states[cell]) return nullptr;
    }
    return MakeItem(parent, states[0], states[1], states[2], position, tag, anchor);
}

// Picks the maker by style number. Here cells comes before tag, while the strip makers take tag
// first; both are ints, so a swapped pair compiles without complaint. Style 0 ignores size, and
// styles 2 to 5 ignore cells.
MenuItemSprite* CFactoryControl::MakeStyleButton(CBaseControl* parent, const std::string& image, const Vec2& position,
                                                 const Size& size, int style, int cells, int tag, const Vec2& anchor) {
    switch (style) {
    case 0: return MakeButton3Image(parent, image, position, tag, cells, anchor);
    case 1: return MakeButtonStretching3Image(parent, image, position, size, tag, cells, anchor);
    case 2:
    case 3:
    case 4:
    // These four styles differ here in the sheet flag alone: 3 passes false, while 2, 4 and 5 pass
    // true.
    case 5: return MakeScale9SpriteButtonEx(parent, image, position, size, tag, anchor, style != 3);
    default:
        CLogText::LogMobile(5, "button: no style %d (image %s)", style, image.c_str());
        return nullptr;
    }
}

// An item without images, so the given size is what gives it an area to touch. Clicks go to
// OnListClick here, not to OnCommand as with the image buttons; the start of a touch still goes to
// OnCommandBegin. The control must outlive the item.
plat::scene::MenuItem* CFactoryControl::MakeTouchButton(CBaseControl* control, int tag, const Size& size,
                                                       const Vec2& position, const Vec2& anchor) {
    plat::scene::MenuItem* item = plat::scene::MenuItem::create();
    if (!item) return nullptr;
    item->setContentSize(size);
    item->setTag(tag);
    item->setPosition(position);
    item->setAnchorPoint(anchor);
    if (control) {
        item->setCallback([control](plat::core::Ref* sender) { control->OnListClick(sender); });
        item->setTouchBeganCallback([control](plat::core::Ref* sender) { control->OnCommandBegin(sender); });
    }
    return item;
}
