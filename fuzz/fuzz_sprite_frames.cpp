// Arbitrary atlas plists through the sprite-frame cache: the frame lists of every format, their
// rectangles, offsets, rotation and aliases, over a small texture of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture2d.h"

namespace {

// The folder is made on the first call; later inputs overwrite the same file.
const std::string& PlistPath() {
    static const std::string path = fuzzsupport::MakeScratchFolder("fuzz_sprite_frames") + "/atlas.plist";
    return path;
}

// One texture serves all inputs and is never released here, so the frame cache can be destroyed
// after each run without rebuilding it.
plat::gfx::Texture2D* Sheet() {
    static plat::gfx::Texture2D* sheet = [] {
        auto* texture = new plat::gfx::Texture2D;
        // 64 x 32 pixels at 4 bytes each give the 8192 bytes that RGBA8888 needs.
        const std::vector<uint8_t> pixels(64 * 32 * 4, 0x7F);
        texture->initWithData(pixels.data(), pixels.size(), plat::gfx::PixelFormat::RGBA8888, 64, 32);
        return texture;
    }();
    return sheet;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = PlistPath();
    fuzzsupport::WriteFile(path, data, size);
    plat::gfx::SpriteFrameCache* cache = plat::gfx::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(path, Sheet());
    for (const std::string& name : cache->frameNames()) {
        if (plat::gfx::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
            // The volatile write keeps the compiler from dropping the read of the frame's
            // rectangle.
            volatile float width = frame->getRect().size.width;
            (void)width;
        }
    }
    // Removal by file has to come before the cache is destroyed: afterwards the pointer would
    // dangle and no frames would be left to remove.
    cache->removeSpriteFramesFromFile(path);
    plat::gfx::SpriteFrameCache::destroyInstance();
    fuzzsupport::EndTheInput();
    return 0;
}
