#include "ui/MenuEx.h"

#include "platform/scene/create.h"

CMenuEx* CMenuEx::create() {
    return plat::scene::createWith<CMenuEx>([](CMenuEx* menu) { return menu->init(); });
}

bool CMenuEx::init() {
    if (!Menu::init()) return false;
    setPosition(plat::core::Vec2(0, 0));
    setAnchorPoint(plat::core::Vec2(0, 0));
    return true;
}
