/*
 * Builds the animated character for the item windows and picks its weapon glow. The texture pages
 * are put in the cache first, then the skeleton is created from files with the same stem. The glow
 * is applied separately, so it can be redone whenever the equipment changes.
 */
#include "itemwindows/CharacterFigure.h"

#include <string>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "data/Script.h"
#include "item/Bag.h"
#include "item/Item.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/spine/skeleton_animation.h"

plat::spine::SkeletonAnimation* MakeCharacterFigure(int cls, int promotion, const char* owner) {
    // All the figure's files share this stem: ".png", an optional "2.png", ".json" and ".atlas"
    // are appended to it.
    const std::string stem = "spine/character/" + CScript::GetCharEquipFileName(cls, promotion);
    {
        // The figure's pages load with straight alpha.
        plat::gfx::ScopedPngPremultiplied straight(false);
        // The pages are loaded while the alpha setting above is in force; the block ends before
        // the skeleton is created, which limits the setting to these images.
        plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
        cache->addImage(MakePathWithDir(PrefixPath::gui, stem + ".png"));
        const std::string second = MakePathWithDir(PrefixPath::gui, stem + "2.png");
        if (plat::files::FileUtils::getInstance()->isFileExist(second)) cache->addImage(second);
    }
    plat::spine::SkeletonAnimation* figure = plat::spine::SkeletonAnimation::createWithJsonFile(
        MakePathWithDir(PrefixPath::gui, stem + ".json"), MakePathWithDir(PrefixPath::gui, stem + ".atlas"), 1.0f);
    if (!figure) {
        CLogText::LogMobile(plat::core::kInfo, "%s: no figure for \"%s\"", owner, stem.c_str());
        return nullptr;
    }
    figure->setToSetupPose();
    figure->setAnimation(0, "idle", true);
    return figure;
}

void WearEnhanceSkin(plat::spine::SkeletonAnimation* figure, CBag* equipment) {
    if (!figure || !equipment) return;
    // Starting from level 0 drops the old glow when the weapon has been taken off since the last
    // call.
    figure->setSkin(CScript::GetCharEquipEnhanceSkinName(0));
    for (int slot = 0; slot < equipment->GetPackCount() && slot < equipment->GetPackSize(); ++slot)
        if (CItem* item = equipment->GetItemAt(slot); item && item->IsWeapon())
            figure->setSkin(CScript::GetCharEquipEnhanceSkinName(item->GetEnhanceLevel()));
}
