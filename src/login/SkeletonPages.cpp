/*
 * Loads the texture pages of a skeleton, then the skeleton, and notes the page keys in a list that
 * the caller owns, from which Drop later removes them.
 */
#include "login/SkeletonPages.h"

#include "core/LogText.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/spine/skeleton_animation.h"

namespace SkeletonPages {

plat::spine::SkeletonAnimation* Load(const std::string& stem, std::vector<std::string>& keys, int lastPage) {
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    keys.push_back(stem + ".png");
    // With lastPage 3 this tries pages 2 and 3; a value above 4 stops at 4, and one below 2 leaves
    // the first page alone.
    for (int page = 2; page <= lastPage && page <= 4; ++page) {
        const std::string key = stem + std::to_string(page) + ".png";
        if (files->isFileExist(key)) keys.push_back(key);
    }
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    // The setting belongs to the shared cache, so it is switched back on right after these pages;
    // otherwise later images would load with it off.
    cache->setPngPremultiplied(false);
    for (const std::string& key : keys) cache->addImage(key);
    cache->setPngPremultiplied(true);

    plat::spine::SkeletonAnimation* skeleton =
        plat::spine::SkeletonAnimation::createWithJsonFile(stem + ".json", stem + ".atlas", 1.0f);
    // The pages stay cached and listed on failure, so the caller still has to call Drop.
    if (!skeleton) {
        CLogText::LogMobile(plat::core::kInfo, "no skeleton \"%s\"", stem.c_str());
        return nullptr;
    }
    skeleton->setToSetupPose();
    return skeleton;
}

void Drop(std::vector<std::string>& keys) {
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    for (const std::string& key : keys) cache->removeTextureForKey(key);
    keys.clear();
}

void PlayCharacter(plat::spine::SkeletonAnimation* skeleton) {
    skeleton->setAnimation(0, "action", false);
    skeleton->setAnimation(1, "bg_effect_start", false);
    // Queued behind the animation set above; setting it instead would cut the first one off.
    skeleton->addAnimation(0, "idle", true, 0);
    skeleton->addAnimation(1, "bg_effect_looping", true, 0);
}

} // namespace SkeletonPages
