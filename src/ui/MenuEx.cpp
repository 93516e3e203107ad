#include "ui/MenuEx.h"

#include "platform/scene/create.h"

CMenuEx* CMenuEx::create() {
    return plat::scene::createWith<CMenuEx>([](CMenuEx* menu) { return menu->init(); });
}
