#pragma once
#include <cstddef>
#include <string>

#include "platform/core/geometry.h"
#include "platform/text/bitmap_font.h"

namespace plat::text {

// The engine's cache of bitmap-font atlases: a ".fnt" file is read and its description parsed once,
// then kept under its file name and image offset until the cache is purged (the engine's shutdown
// purges it). Safe to call from the main thread only.
class FontAtlasCache {
public:
    // The atlas of the file, read now when it is not cached; null (nothing kept) when the file cannot
    // be read or is no bitmap font.
    static const BitmapFontHeader* getFontAtlasFNT(const std::string& fntFile,
                                                   const core::Vec2& imageOffset = core::Vec2());
    static bool isCached(const std::string& fntFile, const core::Vec2& imageOffset = core::Vec2());
    static size_t size();
    static void purgeCachedData();
};

} // namespace plat::text
