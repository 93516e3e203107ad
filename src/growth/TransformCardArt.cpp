/*
 * Builds the paths, textures and sprites for a transform card's pictures. For a skeleton, the path
 * stem is derived from the card, the page textures are put into the cache, and only then is the
 * skeleton made from its json and atlas and given its skin. Class icons are separate: they reuse
 * one sprite for the first class and hang the others on it as children.
 */
#include "growth/TransformCardArt.h"

#include <cstdio>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Script.h"
#include "features/PropTransform.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/sprite.h"
#include "platform/spine/skeleton_animation.h"

std::string TransformSkeletonBase(const PropTransform& card) {
    // A card with skeletonId 12 and modelIndex 40 uses "12_tran"; with skeletonId 0 it uses
    // "40_tran".
    const unsigned file = card.skeletonId > 0 ? card.skeletonId : card.modelIndex;
    // The longest stem is 11 characters, 10 digits and 5 characters, 26 in all, so 48 bytes leave
    // room to spare.
    char stem[48];
    std::snprintf(stem, sizeof stem, "spine/tran/%u_tran", file);
    return MakePathWithDir(PrefixPath::gui, stem);
}

void PreloadSkeletonPages(const std::string& base, std::vector<std::string>* names) {
    // The first page is requested without a check, while the second is optional and looked up on
    // disk first.
    std::vector<std::string> pages{base + ".png"};
    if (plat::files::FileUtils::getInstance()->isFileExist(base + "2.png")) pages.push_back(base + "2.png");
    {
        // Straight alpha for the skeleton's pages; the switch comes back however the scope is left.
        plat::gfx::ScopedPngPremultiplied straight(false);
        plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
        for (const std::string& name : pages) cache->addImage(name);
    }
    if (names) names->insert(names->end(), pages.begin(), pages.end());
}

plat::spine::SkeletonAnimation* LoadTransformSkeleton(const PropTransform& card,
                                                      std::vector<std::string>* textureNames) {
    const std::string base = TransformSkeletonBase(card);
    std::vector<std::string> pages;
    // The pages go into the cache before the skeleton is made, because making it first would load
    // them without the straight-alpha switch.
    PreloadSkeletonPages(base, &pages);
    // Handed over before the skeleton is tried, so the caller can release the pages even when null
    // is returned.
    if (textureNames) textureNames->insert(textureNames->end(), pages.begin(), pages.end());
    plat::spine::SkeletonAnimation* skeleton =
        plat::spine::SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.0f);
    if (!skeleton) {
        CLogText::LogMobile(plat::core::kInfo, "transform view: card %d has no skeleton \"%s\"", card.transformId,
                            base.c_str());
        return nullptr;
    }
    // Skins apply only to cards with a skin model. Number 3 selects "03"; a missing skin is logged
    // and the skeleton is still returned.
    if (card.skeletonId > 0) {
        char skin[16];
        std::snprintf(skin, sizeof skin, "%02u", card.skinNumber);
        if (!skeleton->setSkin(skin))
            CLogText::LogMobile(plat::core::kInfo, "transform view: skeleton \"%s\" has no skin %s", base.c_str(),
                                skin);
    }
    return skeleton;
}

void SetTransformClassIcons(plat::scene::Sprite* icon, const PropTransform& card, ClassIconLayout layout) {
    if (!icon) return;
    // Without this, each call on the same sprite would stack another set of icons on the last.
    icon->removeAllChildrenWithCleanup(true);
    for (int i = 0; i < 3; ++i) {
        if (card.classes[i] == 0) continue;
        const std::string path = MakePath("interface/" + CScript::GetTransformCardClassFileName(card.classes[i]));
        if (!plat::files::FileUtils::getInstance()->isFileExist(path)) continue;
        plat::gfx::Texture2D* texture = plat::gfx::TextureCache::getInstance()->addImage(path);
        plat::scene::Sprite* picture = texture ? plat::scene::Sprite::createWithTexture(texture) : nullptr;
        if (!picture) continue;
        picture->setAnchorPoint(plat::core::Vec2(0, 0));
        picture->setPosition(plat::core::Vec2(0, 0));
        // The first class is drawn by the icon sprite itself, with the rect of a fresh sprite so
        // that the whole picture shows.
        if (i == 0) {
            icon->setTexture(texture);
            icon->setTextureRect(picture->getTextureRect());
            continue;
        }
        const plat::core::Rect rect = picture->getTextureRect();
        // The offset follows the slot, not the number of icons drawn. With pictures 30 by 30,
        // slots 1 and 2 sit at x 30 and 60 in a row, or y -30 and -60 in a column, and a skipped
        // slot leaves its gap.
        const float step = static_cast<float>(i);
        if (layout == ClassIconLayout::Row)
            picture->setPosition(plat::core::Vec2(rect.getMaxX() * step, 0));
        else
            picture->setPosition(plat::core::Vec2(0, -rect.getMaxY() * step));
        icon->addChild(picture);
    }
}
