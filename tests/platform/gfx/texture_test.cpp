/*
 * Covers the way from pixels to cached textures: conversion between pixel formats, the choice of a
 * texture's format when it is made from an image, the cache that loads files by name, and blank
 * textures. Textures are made with new and given back with release(), while those from the cache
 * belong to it unless a test retains them. The content version has to grow whenever the pixels are
 * replaced, and the tests compare it before and after. The default alpha format and the cache's
 * PNG switch outlast a single call, so the tests put them back or destroy the cache that holds
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/image.h"
#include "platform/gfx/pixel_convert.h"
#include "platform/gfx/texture_cache.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"

using plat::files::FileUtils;
using plat::gfx::Image;
using plat::gfx::PixelFormat;
using plat::gfx::Texture2D;
using plat::gfx::TextureCache;
using Bytes = std::vector<uint8_t>;

// Narrowing to 4 bits keeps the high nibble and widening repeats it, so 0x5 becomes 0x55. A source
// without alpha counts as opaque: 0x12, 0x34, 0x56 turns into the word 0x135F, stored as 0x5F,
// 0x13.
TEST(PixelConversion, BetweenRgba8888Rgba4444AndRgb888) {
    struct Case {
        const char* name;
        PixelFormat from, to;
        Bytes in, out;
    };
    const Case cases[] = {
        // High nibbles, red on top of the little-endian word: 0x1357 written low byte first.
        {"8888 to 4444", PixelFormat::RGBA8888, PixelFormat::RGBA4444, {0x12, 0x34, 0x56, 0x78}, {0x57, 0x13}},
        {"8888 to 4444, two pixels",
         PixelFormat::RGBA8888,
         PixelFormat::RGBA4444,
         {0xFF, 0x00, 0x0F, 0xF0, 0x80, 0x80, 0x80, 0x80},
         {0x0F, 0xF0, 0x88, 0x88}},
        {"4444 to 8888 widens nibbles",
         PixelFormat::RGBA4444,
         PixelFormat::RGBA8888,
         {0x57, 0x13},
         {0x11, 0x33, 0x55, 0x77}},
        {"888 to 8888 is opaque",
         PixelFormat::RGB888,
         PixelFormat::RGBA8888,
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"888 to 4444", PixelFormat::RGB888, PixelFormat::RGBA4444, {0x12, 0x34, 0x56}, {0x5F, 0x13}},
        {"8888 to 888 drops alpha", PixelFormat::RGBA8888, PixelFormat::RGB888, {1, 2, 3, 4}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::gfx::PixelBuffer out;
        // Each input is treated as a single row, its width taken from its length: 8 bytes of
        // RGBA8888 are 2 pixels.
        int pixels = static_cast<int>(c.in.size() / static_cast<size_t>(plat::gfx::bytesPerPixel(c.from)));
        ASSERT_TRUE(plat::gfx::convertPixels(c.in.data(), c.in.size(), c.from, pixels, 1, c.to, out));
        EXPECT_EQ(out, c.out);
    }
    plat::gfx::PixelBuffer out;
    // Two RGBA8888 pixels need 8 bytes, so 7 must be refused before anything is read past the end.
    EXPECT_FALSE(plat::gfx::convertPixels(Bytes(7).data(), 7, PixelFormat::RGBA8888, 2, 1, PixelFormat::RGBA4444, out));
    // The 8 bytes are more than two RGB565 pixels take up, so it is the pair of formats that is
    // refused here, not the length.
    EXPECT_FALSE(plat::gfx::convertPixels(Bytes(8).data(), 8, PixelFormat::RGB565, 2, 1, PixelFormat::RGBA8888, out));
}

TEST(Texture2DFromImage, FormatChoiceAndPremultiplication) {
    Image rgba, rgb, half;
    // The one image marked as premultiplied, so the flag comparison in the loop sees both values.
    ASSERT_TRUE(rgba.initWithRawData(Bytes{0x12, 0x34, 0x56, 0x78}.data(), 4, 1, 1, PixelFormat::RGBA8888, true));
    ASSERT_TRUE(rgb.initWithRawData(Bytes{1, 2, 3}.data(), 3, 1, 1, PixelFormat::RGB888));
    ASSERT_TRUE(half.initWithRawData(Bytes{0x57, 0x13}.data(), 2, 1, 1, PixelFormat::RGBA4444));
    struct Case {
        const char* name;
        const Image* image;
        // The format passed to the texture, the default for images with alpha at that moment, and
        // the format the texture must end up with.
        PixelFormat asked, defaultAlpha, made;
        Bytes pixels;
    };
    // The default alpha format has a say in one situation: AUTO with an RGBA8888 image. An RGB888
    // image and an RGBA4444 image keep their format under AUTO even when the default differs, and
    // a format asked for by name wins over both.
    const Case cases[] = {
        {"auto keeps RGBA8888",
         &rgba,
         PixelFormat::AUTO,
         PixelFormat::RGBA8888,
         PixelFormat::RGBA8888,
         {0x12, 0x34, 0x56, 0x78}},
        {"auto follows the default alpha format",
         &rgba,
         PixelFormat::AUTO,
         PixelFormat::RGBA4444,
         PixelFormat::RGBA4444,
         {0x57, 0x13}},
        {"auto keeps an image without alpha in RGB888",
         &rgb,
         PixelFormat::AUTO,
         PixelFormat::RGBA4444,
         PixelFormat::RGB888,
         {1, 2, 3}},
        {"RGB888 asked as RGBA8888",
         &rgb,
         PixelFormat::RGBA8888,
         PixelFormat::RGBA8888,
         PixelFormat::RGBA8888,
         {1, 2, 3, 255}},
        {"RGBA4444 image stays RGBA4444",
         &half,
         PixelFormat::AUTO,
         PixelFormat::RGBA8888,
         PixelFormat::RGBA4444,
         {0x57, 0x13}},
        {"RGBA4444 image asked as RGBA8888",
         &half,
         PixelFormat::RGBA8888,
         PixelFormat::RGBA8888,
         PixelFormat::RGBA8888,
         {0x11, 0x33, 0x55, 0x77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This setting is shared by all textures, so every case sets its own, and it goes back to
        // RGBA8888 after the loop.
        Texture2D::setDefaultAlphaPixelFormat(c.defaultAlpha);
        auto* texture = new Texture2D;
        ASSERT_TRUE(texture->initWithImage(c.image, c.asked));
        EXPECT_GT(texture->getContentVersion(), 0u);
        EXPECT_EQ(texture->getPixelFormat(), c.made);
        EXPECT_EQ(texture->pixels(), c.pixels);
        EXPECT_EQ(texture->hasPremultipliedAlpha(), c.image->hasPremultipliedAlpha());
        texture->release();

        // An image handed over: the same texture, its pixels taken rather than copied when the format
        // stays, and the image left as it was when they had to be converted.
        Image consumed;
        // A separate image with the same pixels, because the hand-over may empty it while the
        // case's own image is const and used again by later cases.
        ASSERT_TRUE(consumed.initWithRawData(c.image->getData(), c.image->getDataLen(), c.image->getWidth(),
                                             c.image->getHeight(), c.image->getPixelFormat()));
        // Remembered for comparison with the texture's buffer address; it is not read through
        // after the hand-over.
        const uint8_t* before = consumed.getData();
        texture = new Texture2D;
        // Read before the pixels go in, as the version has to rise above what a new texture starts
        // with.
        const uint64_t version = texture->getContentVersion();
        ASSERT_TRUE(texture->initWithImage(std::move(consumed), c.asked));
        EXPECT_GT(texture->getContentVersion(), version) << "a back end's copy would not see the new pixels";
        EXPECT_EQ(texture->getPixelFormat(), c.made);
        EXPECT_EQ(texture->pixels(), c.pixels);
        // True when no conversion was needed. RGBA8888 under AUTO with an RGBA8888 default is kept
        // and empties the image; with an RGBA4444 default the pixels are converted and the image
        // stays filled.
        const bool kept = c.made == c.image->getPixelFormat();
        // NOLINTNEXTLINE(bugprone-use-after-move): what the move leaves of the image is what is checked
        EXPECT_EQ(consumed.isEmpty(), kept);
        // The same address proves that the buffer itself changed hands.
        if (kept) { EXPECT_EQ(texture->pixels().data(), before) << "the pixels were copied"; }
        texture->release();
    }
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);

    auto* texture = new Texture2D;
    Image empty;
    EXPECT_FALSE(texture->initWithImage(&empty));
    // Starts as true, so the false expected below can come only from the call on the other thread.
    // Joining at once makes the result readable here.
    bool offMain = true;
    std::thread([&] { offMain = texture->initWithImage(&rgba); }).join();
    EXPECT_FALSE(offMain);
    texture->release();
}

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(m_dir.path());
        m_baseTextures = Texture2D::liveTextures();
        // One half-transparent pixel, so premultiplied and straight loads give different bytes:
        // 100, 50, 25 against 200, 100, 50.
        m_dir.write("a.png", umbtest::encodePng(Bytes{200, 100, 50, 128}, 1, 1, true));
        m_dir.write("b.png", umbtest::encodePng(Bytes{1, 2, 3}, 1, 1, false));
        // The PNG signature is intact and what follows is not PNG data, so the file is found and
        // recognised and fails in decoding.
        m_dir.write("broken.png", "\x89PNG\r\n\x1a\n this is cut short");
    }
    void TearDown() override {
        TextureCache::destroyInstance();
        // Autoreleased textures go when the pool is drained, so this has to come before the count
        // is compared.
        plat::core::PoolManager::drain();
        EXPECT_EQ(Texture2D::liveTextures(), m_baseTextures);
        FileUtils::destroyInstance();
    }
    umbtest::TempDir m_dir;
    int64_t m_baseTextures = 0;
};

TEST_F(TextureCacheTest, ReusesTexturesAndReleasesOnlyUnusedOnes) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* a = cache->addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache->addImage("a.png"), a);
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    // The full path leads to the same entry as the name relative to the resource root.
    EXPECT_EQ(cache->getTextureForKey(m_dir.file("a.png")), a);
    size_t reads = 0;
    // The comparison adds 1 for every read of this file and 0 for other files.
    for (const std::string& path : FileUtils::getInstance()->readLog()) reads += path == m_dir.file("a.png");
    EXPECT_EQ(reads, 1u) << "a cached image is decoded once";
    EXPECT_EQ(a->pixels(), (Bytes{100, 50, 25, 128})) << "PNG alpha is premultiplied by default";

    Texture2D* b = cache->addImage("b.png", PixelFormat::RGBA4444);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPixelFormat(), PixelFormat::RGBA4444);

    // Takes the reference count above the cache's own, which is what saves this texture from the
    // clean-up below.
    a->retain(); // a sprite still shows it
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    // b had no holder besides the cache, so it is destroyed and its pointer is not used again.
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    EXPECT_EQ(Texture2D::liveTextures(), m_baseTextures + 1);

    // Removal by key works on a texture in use as well: the cache gives up its reference and the
    // entry, and the texture stays until its holder releases it.
    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_EQ(a->getReferenceCount(), 1u) << "the holder's reference survives the removal";
    a->release();
    EXPECT_EQ(Texture2D::liveTextures(), m_baseTextures);
}

TEST_F(TextureCacheTest, StraightSwitchImagesUnderKeysAndFailures) {
    TextureCache* cache = TextureCache::getInstance();
    // The switch takes effect when a file is decoded, so it has to be set before a.png is first
    // loaded. The fixture destroys the cache afterwards, and the setting goes with it.
    cache->setPngPremultiplied(false);
    Texture2D* a = cache->addImage("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pixels(), (Bytes{200, 100, 50, 128}));
    EXPECT_FALSE(a->hasPremultipliedAlpha());

    Image image;
    ASSERT_TRUE(image.initWithRawData(Bytes{9, 9, 9, 9}.data(), 4, 1, 1, PixelFormat::RGBA8888));
    Texture2D* keyed = cache->addImage(&image, "placeholder");
    ASSERT_NE(keyed, nullptr);
    // The key is already known, so the stored texture comes back and the null image does not
    // matter.
    EXPECT_EQ(cache->addImage(nullptr, "placeholder"), keyed);
    EXPECT_EQ(keyed->getDebugName(), "placeholder");

    plat::core::Log::clear();
    // The two failures differ in their log message but both return null and leave no entry behind,
    // which is why the count stays at 2: a.png and the placeholder.
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("plat.texture", "does not decode: broken.png"));
    EXPECT_TRUE(plat::core::Log::contains("plat.texture", "not found: missing.png"));
    EXPECT_EQ(cache->count(), 2u);

    cache->removeAllTextures();
    EXPECT_EQ(cache->count(), 0u);
    // Nobody else holds these textures, so they are gone at once, without draining the pool; a and
    // keyed are not valid any more.
    EXPECT_EQ(Texture2D::liveTextures(), m_baseTextures);
}

TEST_F(TextureCacheTest, TheScopedSwitchLoadsStraightAlphaAndIsPutBackOnEveryWayOut) {
    TextureCache* cache = TextureCache::getInstance();
    // A load inside the scope is straight; the switch is back as it was after a return, a throw and a
    // nested scope; one set to premultiplied inside a straight one comes back straight.
    const auto loadStraight = [&](bool bail) -> Texture2D* {
        // The guard's destructor puts the old value back on both returns below, after the load has
        // finished.
        plat::gfx::ScopedPngPremultiplied straight(false);
        if (bail) return nullptr;
        return cache->addImage("a.png");
    };
    // This must be the first load of a.png in the test. Had it been cached before, the stored
    // premultiplied texture would come back and the scope would have no effect on the pixels.
    Texture2D* a = loadStraight(false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->pixels(), (Bytes{200, 100, 50, 128}));
    EXPECT_TRUE(cache->isPngPremultiplied());
    EXPECT_EQ(loadStraight(true), nullptr);
    EXPECT_TRUE(cache->isPngPremultiplied());
    try {
        plat::gfx::ScopedPngPremultiplied straight(false);
        // Unwinding destroys the guard before the handler runs, so the switch is already back when
        // it is checked below.
        throw std::runtime_error("a load gave up");
    } catch (const std::runtime_error&) {}
    EXPECT_TRUE(cache->isPngPremultiplied());
    {
        plat::gfx::ScopedPngPremultiplied straight(false);
        {
            plat::gfx::ScopedPngPremultiplied premultiplied(true);
            EXPECT_TRUE(cache->isPngPremultiplied());
        }
        // The inner guard restores the value it found, false, and not the cache's default of true.
        // The outer one then brings back true.
        EXPECT_FALSE(cache->isPngPremultiplied());
    }
    EXPECT_TRUE(cache->isPngPremultiplied());
    // A cache destroyed inside the scope: the new one keeps its own default, whatever the old one had.
    {
        // Makes the value remembered by the guard, false, differ from a new cache's default, true.
        // If they were equal, the last check could not tell whether the guard had written to the
        // new cache.
        cache->setPngPremultiplied(false);
        plat::gfx::ScopedPngPremultiplied premultiplied(true);
        TextureCache::destroyInstance();
        // The new cache has to exist before the scope closes, so that the guard meets a different
        // instance from the one it changed.
        TextureCache::getInstance();
    }
    // Asks for the instance again, since cache still points to the destroyed one.
    EXPECT_TRUE(TextureCache::getInstance()->isPngPremultiplied());
}

// A blank texture holds zeroed pixels of its size, replacing what it held, as a render target starts;
// an empty size, an undecided format or a call off the main thread is refused and changes nothing.
TEST(Texture2DBlank, ZeroedPixelsOfItsSizeAndRefusals) {
    auto* texture = new Texture2D();
    // 4 x 2 pixels of 4 bytes. The value is not zero, so any byte left over would show in the
    // blank texture.
    const Bytes old(4 * 4 * 2, 0xAB);
    ASSERT_TRUE(texture->initWithData(old.data(), old.size(), PixelFormat::RGBA8888, 4, 2));
    const auto version = texture->getContentVersion();
    ASSERT_TRUE(texture->initBlank(PixelFormat::RGB888, 5, 3));
    EXPECT_EQ(texture->getPixelsWide(), 5);
    EXPECT_EQ(texture->getPixelsHigh(), 3);
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGB888);
    // 5 * 3 pixels of 3 bytes make 45 zeros, with no padding between rows.
    EXPECT_EQ(texture->pixels(), plat::gfx::PixelBuffer(5 * 3 * 3, 0));
    EXPECT_GT(texture->getContentVersion(), version);

    struct Refused {
        const char* name;
        PixelFormat format;
        int width, height;
    };
    for (const Refused& r :
         {Refused{"no width", PixelFormat::RGBA8888, 0, 4}, Refused{"negative height", PixelFormat::RGBA8888, 4, -1},
          Refused{"undecided format", PixelFormat::AUTO, 4, 4}}) {
        SCOPED_TRACE(r.name);
        // That nothing changed is checked at the end of the test, where the texture must still be
        // 5 pixels wide and hold 45 bytes.
        EXPECT_FALSE(texture->initBlank(r.format, r.width, r.height));
    }
    // Its zeroed bytes are made when first read: a blank texture filled again before that shows what
    // filled it, whichever way, and one made blank again shows zeros of its new size.
    const Bytes rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba.data(), rgba.size(), 2, 1, PixelFormat::RGBA8888));
    struct Refill {
        const char* name;
        // Replaces the content of the blank texture in the case's own way and returns whether that
        // worked.
        std::function<bool(Texture2D*)> fill;
        Bytes pixels;
    };
    const Refill refills[] = {
        {"data", [&](Texture2D* t) { return t->initWithData(rgba.data(), rgba.size(), PixelFormat::RGBA8888, 2, 1); },
         rgba},
        {"an image", [&](Texture2D* t) { return t->initWithImage(&image, PixelFormat::RGBA8888); }, rgba},
        {"an image handed over",
         [&](Texture2D* t) {
             // The hand-over may empty the image it is given, so it gets one made for the purpose
             // and the shared image stays filled.
             Image copy;
             return copy.initWithRawData(rgba.data(), rgba.size(), 2, 1, PixelFormat::RGBA8888) &&
                    t->initWithImage(std::move(copy), PixelFormat::RGBA8888);
         },
         rgba},
        {"blank again", [](Texture2D* t) { return t->initBlank(PixelFormat::A8, 3, 1); }, Bytes(3, 0)},
    };
    for (const Refill& r : refills) {
        SCOPED_TRACE(r.name);
        auto* refilled = new Texture2D();
        ASSERT_TRUE(refilled->initWithData(old.data(), old.size(), PixelFormat::RGBA8888, 4, 2));
        // Nothing may read pixels() between this line and the refill, because a read would create
        // the zeros and the case would no longer test the postponed ones. The size, 64 x 64, also
        // differs from all the refills, so leftover zeros would show as a wrong length.
        ASSERT_TRUE(refilled->initBlank(PixelFormat::RGB888, 64, 64));
        ASSERT_TRUE(r.fill(refilled));
        EXPECT_EQ(refilled->pixels(), r.pixels);
        // A second read must not bring the postponed zeros back over the new content.
        EXPECT_EQ(refilled->pixels(), r.pixels) << "read again";
        refilled->release();
    }

    bool offMain = true;
    std::thread([&] { offMain = texture->initBlank(PixelFormat::RGBA8888, 2, 2); }).join();
    EXPECT_FALSE(offMain);
    // The size and bytes are still those of the blank made at the start, after the refused sizes
    // and format as well as after the call from the other thread, which asked for 2 x 2.
    EXPECT_EQ(texture->getPixelsWide(), 5);
    EXPECT_EQ(texture->pixels().size(), 5u * 3 * 3);
    texture->release();
}
