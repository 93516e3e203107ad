/*
 * Makes a gauge sprite from a gui image, hangs it on a panel and reports its uncut size.
 */
#include "controls/GaugeSprite.h"

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/sprite.h"
#include "ui/FactoryControl.h"

plat::scene::Sprite* AddGaugeSprite(plat::scene::Node* panel, const char* image, const plat::core::Vec2& at,
                                    plat::core::Size& fullSize) {
    plat::scene::Sprite* gauge =
        CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, image), at, plat::core::Vec2(0, 0));
    if (gauge) {
        // Taken before any fill is cut, while the rectangle still spans the whole image.
        fullSize = gauge->getTextureRect().size;
        panel->addChild(gauge);
    }
    return gauge;
}
