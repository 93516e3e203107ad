#include "login/SkeletonPages.h"

#include "core/LogText.h"
#include "edition/PrefixPath.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/spine/skeleton_animation.h"
#include "resource/ResourcePath.h"

plat::spine::SkeletonAnimation* LoadSkeletonWithPages(const std::string& stem, std::vector<std::string>& keys,
                                                      const char* who) {
    const auto gui = [](const std::string& file) { return MakePathWithDir(PrefixPath::gui, file); };
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    const size_t first = keys.size();
    keys.push_back(gui(stem + ".png"));
    for (const char* page : {"2.png", "3.png", "4.png"})
        if (files->isFileExist(gui(stem + page))) keys.push_back(gui(stem + page));
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    cache->setPngPremultiplied(false);
    for (size_t i = first; i < keys.size(); ++i) cache->addImage(keys[i]);
    cache->setPngPremultiplied(true);

    plat::spine::SkeletonAnimation* skeleton =
        plat::spine::SkeletonAnimation::createWithJsonFile(gui(stem + ".json"), gui(stem + ".atlas"), 1.0f);
    if (!skeleton) {
        CLogText::LogMobile(4, "%s: no skeleton \"%s\"", who, stem.c_str());
        return nullptr;
    }
    skeleton->setToSetupPose();
    return skeleton;
}

void DropTextures(std::vector<std::string>& keys) {
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    for (const std::string& key : keys) cache->removeTextureForKey(key);
    keys.clear();
}
