#include "ui/FactoryControl.h"

#include "platform/scene/menu_item.h"
#include "resource/ResFile.h"
#include "ui/BaseControl.h"
#include "ui/MenuEx.h"

CMenuEx* CFactoryControl::MakeBlockTouchLayer(const plat::core::Size& size, CBaseControl* owner, int tag) {
    CMenuEx* menu = CMenuEx::create();
    plat::scene::MenuItem* item = plat::scene::MenuItem::create();
    if (!menu || !item) return nullptr;
    menu->setContentSize(size);
    item->setPosition(plat::core::Vec2(0, 0));
    item->setAnchorPoint(plat::core::Vec2(0, 0));
    item->setContentSize(size);
    if (owner) {
        item->setCallback([owner](plat::core::Ref* sender) { owner->OnCommand(sender); });
        item->setTouchBeganCallback([owner](plat::core::Ref* sender) { owner->OnCommandBegin(sender); });
    }
    item->setTag(tag);
    menu->addChild(item);
    return menu;
}

plat::scene::Node* CFactoryControl::MakeAniSpritePack(const std::string& path, float, bool, bool, bool) {
    CResFile file;
    if (!file.Open(path.c_str(), "rb")) return nullptr;
    file.Close();
    plat::scene::Node* node = plat::scene::Node::create();
    node->setName(path);
    return node;
}
