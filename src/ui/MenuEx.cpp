#include "ui/MenuEx.h"

#include <algorithm>

#include "platform/scene/create.h"
#include "platform/scene/layer.h"

CMenuEx* CMenuEx::create() {
    return plat::scene::createWith<CMenuEx>([](CMenuEx* menu) { return menu->init(); });
}

bool CMenuEx::init() {
    if (!Menu::init()) return false;
    setPosition(plat::core::Vec2(0, 0));
    setAnchorPoint(plat::core::Vec2(0, 0));
    return true;
}

plat::scene::MenuItem* MakeFilledTouchItem(const plat::scene::MenuCallback& callback, const plat::core::Size& size,
                                           const plat::core::Vec2& position, const plat::core::Vec2& anchor,
                                           float opacity, int tag, const plat::core::Color3B& colour) {
    plat::scene::MenuItem* item = plat::scene::MenuItem::create(callback);
    if (!item) return nullptr;
    const auto alpha = static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f));
    item->setContentSize(size);
    item->setPosition(position);
    item->setAnchorPoint(anchor);
    item->setOpacity(alpha);
    item->setTag(tag);
    item->setColor(colour);
    if (plat::scene::LayerColor* fill = plat::scene::LayerColor::create(
            plat::core::Color4B(colour.r, colour.g, colour.b, alpha), size.width, size.height)) {
        fill->setPosition(plat::core::Vec2(0, 0));
        fill->setAnchorPoint(plat::core::Vec2(0, 0));
        item->addChild(fill, 0, 100);
    }
    return item;
}
