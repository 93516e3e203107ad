#include "ui/FactoryControl.h"

#include "platform/scene/layer.h"
#include "platform/scene/menu_item.h"
#include "render/AniSpritePack.h"
#include "render/DrawShape.h"
#include "resource/SprPack.h"
#include "ui/BaseControl.h"

namespace {

class CBlockTouchLayer : public plat::scene::Layer {
public:
    CBlockTouchLayer(CBaseControl* owner, int tag) : m_pOwner(owner), m_nTag(tag) {}

    bool onTouchBegan(plat::scene::Touch* touch, plat::scene::Event*) override { return Inside(touch); }
    void onTouchEnded(plat::scene::Touch* touch, plat::scene::Event*) override {
        if (m_pOwner && Inside(touch)) m_pOwner->OnCommand(m_nTag);
    }

private:
    bool Inside(plat::scene::Touch* touch) const {
        const plat::core::Vec2 at = convertTouchToNodeSpace(touch);
        const plat::core::Size& size = getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x < size.width && at.y < size.height;
    }

    CBaseControl* m_pOwner;
    int m_nTag;
};

} // namespace

plat::scene::Layer* CFactoryControl::MakeBlockTouchLayer(const plat::core::Size& size, CBaseControl* owner,
                                                         int tag) {
    auto* layer = new CBlockTouchLayer(owner, tag);
    layer->init();
    layer->autorelease();
    layer->setIgnoreAnchorPointForPosition(true);
    layer->setPosition(0, 0);
    layer->setContentSize(size);
    plat::scene::Node* item = plat::scene::Node::create();
    item->setContentSize(size);
    layer->addChild(item, 0, tag);
    layer->setTouchEnabled(true);
    layer->setSwallowsTouches(true);
    return layer;
}

plat::scene::MenuItem* CFactoryControl::MakeTouchButton(CBaseControl* control, int tag, const plat::core::Size& size,
                                                       const plat::core::Vec2& position,
                                                       const plat::core::Vec2& anchor) {
    plat::scene::MenuItem* item = plat::scene::MenuItem::create();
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
