/*
 * Points the resource path and the file utilities at one temporary folder, loads whichever UI
 * tables have been written there, and tears the shared singletons down again on destruction. Files
 * must therefore be written before Use() is called. The managers are process-wide, so two of these
 * folders cannot be in use side by side.
 */
#include "support/UiBenchFolder.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/Language.h"
#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/director.h"
#include "shell/FileHooks.h"
#include "support/ImageFixtures.h"
#include "support/UiTableWriter.h"
#include "ui/LangManager.h"
#include "ui/TextureManager.h"
#include "ui/UIXmlManager.h"

namespace umbtest {

UiBenchFolder::~UiBenchFolder() {
    CTextureManager::GetInstance()->ReleaseTexture();
    plat::gfx::TextureCache::destroyInstance();
    CUIXmlManager::DestroyInstance();
    CLangManager::DestroyInstance();
    plat::scene::Director::destroyInstance();
    // The pool is drained once the director is gone, so that references left by its teardown go
    // too; the file utilities are taken down last.
    plat::core::PoolManager::drain();
    plat::files::FileUtils::destroyInstance();
}

void UiBenchFolder::Use() const {
    SetResourcePath(m_dir.path().c_str());
    plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
    InstallResourceFileHooks();
    auto has = [this](const std::string& relative) { return std::filesystem::exists(m_dir.file(relative)); };
    CUIXmlManager* tables = CUIXmlManager::GetInstance();
    // Each table is optional: a benchmark that writes just a font table loads just that one.
    if (has(CUIXmlManager::kFormFile)) tables->LoadBinary(false);
    if (has(CUIXmlManager::kTextureInfoFile)) tables->LoadTextureInfo(false);
    if (has("config_ui/lang.dat")) CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
}

std::string UiBenchFolder::Png(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 200);
    return encodePng(pixels, width, height, true);
}

std::string UiBenchFolder::Fonts(int count) {
    LangEntry language;
    language.code = static_cast<int16_t>(GetLanguage());
    language.name = "bench";
    // Font numbers start at 1 and slot 0 stays empty, so a count of 3 needs 4 slots.
    language.slots = static_cast<int16_t>(count + 1);
    for (int n = 1; n <= count; ++n)
        language.fonts.push_back({static_cast<int16_t>(n), "font" + std::to_string(n) + ".ttf", 14});
    return BuildLangDat({language});
}

} // namespace umbtest
