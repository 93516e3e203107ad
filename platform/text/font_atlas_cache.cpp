/*
 * Looks a font up by name and offset in one shared map, and on a miss reads, parses and stores it.
 * Returned pointers lead into that map, so they survive later insertions but not purgeCachedData.
 */
#include "platform/text/font_atlas_cache.h"

#include <map>
#include <utility>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"

namespace plat::text {

namespace {

using Key = std::pair<std::string, std::pair<float, float>>;

std::map<Key, BitmapFontHeader>& Atlases() {
    static std::map<Key, BitmapFontHeader> atlases;
    return atlases;
}

// Offsets compare exactly: one file asked for with two different offsets is read twice and held as
// two entries.
Key KeyOf(const std::string& file, const core::Vec2& offset) {
    return {file, {offset.x, offset.y}};
}

} // namespace

const BitmapFontHeader* FontAtlasCache::getFontAtlasFNT(const std::string& fntFile, const core::Vec2& imageOffset) {
    auto& atlases = Atlases();
    const Key key = KeyOf(fntFile, imageOffset);
    if (auto found = atlases.find(key); found != atlases.end()) return &found->second;
    const files::Data data = files::FileUtils::getInstance()->getDataFromFile(fntFile);
    BitmapFontHeader header;
    // Empty data fails here too. Nothing is stored, so the next call for the same key reads the
    // file again.
    if (!parseBitmapFontHeader(data.data(), data.size(), header)) {
        core::Log::write(core::kError, "plat", "FontAtlasCache: no bitmap font in " + fntFile);
        return nullptr;
    }
    return &atlases.emplace(key, header).first->second;
}

bool FontAtlasCache::isCached(const std::string& fntFile, const core::Vec2& imageOffset) {
    return Atlases().count(KeyOf(fntFile, imageOffset)) != 0;
}

size_t FontAtlasCache::size() {
    return Atlases().size();
}

void FontAtlasCache::purgeCachedData() {
    Atlases().clear();
}

} // namespace plat::text
