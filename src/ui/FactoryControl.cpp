#include "ui/FactoryControl.h"

#include "platform/scene/menu_item.h"
#include "render/AniSpritePack.h"
#include "render/DrawShape.h"
#include "resource/SprPack.h"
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

CAniSpritePack* CFactoryControl::MakeAniSpritePack(const std::string& path, float delay, bool repeat,
                                                   bool scheduled, bool rgba4444) {
    CSprPack* pack = CSprPack::Load(path.c_str(), true, rgba4444);
    if (!pack) return nullptr;
    return CAniSpritePack::CreateWithSprPack(pack, delay, repeat, scheduled, rgba4444);
}

CDrawLine* CFactoryControl::MakeLine(const plat::core::Vec2& from, const plat::core::Vec2& to,
                                     const plat::core::Color4F& color, float width) {
    CDrawLine* line = CDrawLine::create();
    if (line) line->SetLine(from, to, color, width);
    return line;
}

CDrawBox* CFactoryControl::MakeBoxLine(const plat::core::Vec2& origin, const plat::core::Vec2& size,
                                       const plat::core::Color4F& color, float width) {
    CDrawBox* box = CDrawBox::create();
    if (box) box->SetBoxLine(origin, size, color, width);
    return box;
}
