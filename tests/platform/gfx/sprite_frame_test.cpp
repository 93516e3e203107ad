/*
 * Loads sprite atlases from property lists of formats 2 and 3 and checks the frames that come out,
 * how long they and their textures live, and what is logged when a list is refused. The fixture
 * writes two atlases into a temporary resource root and records how many textures and
 * reference-counted objects exist. After a test it destroys the caches, drains the pool and
 * expects both numbers back, so a test that keeps a reference has to release it.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture_cache.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"

using plat::core::Log;
using plat::files::FileUtils;
using plat::gfx::SpriteFrame;
using plat::gfx::SpriteFrameCache;
using plat::gfx::Texture2D;
using plat::gfx::TextureCache;

namespace {

// The frame's size is given as the sprite stands upright, 30 x 20, even though btn_ok.png is
// stored rotated. The texture name in the metadata is relative to the list's own folder, so
// hud.png is found as ui/hud.png. The second frame has no sourceColorRect, which must not stop it
// from loading.
const char* const kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>btn_ok.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,20}}</string>
      <key>offset</key><string>{1,-2}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{0,0},{30,20}}</string>
      <key>sourceSize</key><string>{32,24}</string>
    </dict>
    <key>icon.png</key>
    <dict>
      <key>frame</key><string>{{40,0},{16,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,16}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>hud.png</string>
  </dict>
</dict>
</plist>)";

// Here the rectangle's position comes from textureRect and its size from spriteSize: {5,6} and
// {10,12} make (5, 6, 10, 12), not the 12 x 10 in textureRect. There is no XML declaration or
// document type either, and the list must load without them.
const char* const kFormat3 = R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>coin.png</key><dict>
      <key>aliases</key><array><string>gold.png</string></array>
      <key>spriteOffset</key><string>{0.5,0}</string>
      <key>spriteSize</key><string>{10,12}</string>
      <key>spriteSourceSize</key><string>{12,12}</string>
      <key>textureRect</key><string>{{5,6},{12,10}}</string>
      <key>textureRotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict></plist>)";

} // namespace

class SpriteFrameCacheTest : public testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setResourceRoot(m_dir.path());
        // Both counts are starting points for a comparison, so objects that exist before the test
        // do not matter.
        m_baseTextures = Texture2D::liveTextures();
        m_baseRefs = plat::core::Ref::liveCount();
        // 64 x 32 pixels, large enough for both atlases: the frame furthest to the right,
        // icon.png, ends at x = 56.
        std::string png = umbtest::encodePng(std::vector<uint8_t>(64 * 32 * 4, 0x80), 64, 32, true);
        m_dir.write("ui/hud.png", png);
        m_dir.write("ui/hud.plist", kFormat2);
        m_dir.write("ui/coins.png", png); // format 3 file without metadata name: the plist's own name
        m_dir.write("ui/coins.plist", kFormat3);
    }
    void TearDown() override {
        // Frames hold their texture, the texture cache holds it too, and the pool may still hold
        // autoreleased objects. The counts below mean something once all three have let go.
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        plat::core::PoolManager::drain();
        EXPECT_EQ(Texture2D::liveTextures(), m_baseTextures);
        EXPECT_EQ(plat::core::Ref::liveCount(), m_baseRefs);
        FileUtils::destroyInstance();
    }
    umbtest::TempDir m_dir;
    int64_t m_baseTextures = 0;
    int64_t m_baseRefs = 0;
};

TEST_F(SpriteFrameCacheTest, ReadsAtlasFormatsTwoAndThree) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("ui/hud.plist");
    cache->addSpriteFramesWithFile("ui/coins.plist");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("ui/hud.plist"));

    struct Case {
        const char* name{};
        // The size is the upright one for rotated frames as well.
        plat::core::Rect rect;
        bool rotated{};
        plat::core::Vec2 offset;
        plat::core::Size original;
        const char* texture{};
    };
    const Case cases[] = {
        {"btn_ok.png", {2, 4, 30, 20}, true, {1, -2}, {32, 24}, "ui/hud.png"},
        {"icon.png", {40, 0, 16, 16}, false, {0, 0}, {16, 16}, "ui/hud.png"},
        {"coin.png", {5, 6, 10, 12}, true, {0.5f, 0}, {12, 12}, "ui/coins.png"},
        {"gold.png", {5, 6, 10, 12}, true, {0.5f, 0}, {12, 12}, "ui/coins.png"}, // alias
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteFrame* frame = cache->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        // Compares pointers, so the frame must use the very texture the texture cache keeps under
        // that path and not a second copy of it.
        EXPECT_EQ(frame->getTexture(), TextureCache::getInstance()->getTextureForKey(c.texture));
    }
    EXPECT_EQ(cache->getSpriteFrameByName("missing.png"), nullptr);
    // btn_ok.png, icon.png and coin.png. The alias gold.png finds a frame but is not counted as
    // one.
    EXPECT_EQ(cache->count(), 3u);
}

TEST_F(SpriteFrameCacheTest, FramesKeepTheirTextureAndLeaveWhenUnused) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("ui/hud.plist");
    SpriteFrame* kept = cache->getSpriteFrameByName("icon.png");
    ASSERT_NE(kept, nullptr);
    kept->retain(); // a sprite shows it

    // The texture cache lets go of the atlas, the frames still hold it.
    TextureCache::getInstance()->removeUnusedTextures();
    // Still there, because the frames' references make the atlas count as used.
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey("ui/hud.png"), nullptr);
    // This removal does not ask about use. The texture now lives on through the frames alone, and
    // its width can still be read.
    TextureCache::getInstance()->removeAllTextures();
    EXPECT_EQ(kept->getTexture()->getPixelsWide(), 64);

    // Frames held by nobody but the cache go, which is btn_ok.png here; the reference taken above
    // saves icon.png.
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameByName("btn_ok.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("icon.png"), kept);
    // One missing frame is enough for the list to stop counting as loaded, although icon.png is
    // still in the cache.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("ui/hud.plist"));

    // A frame added by hand replaces the one of the same name.
    SpriteFrame* own = SpriteFrame::createWithTexture(kept->getTexture(), plat::core::Rect(0, 0, 8, 8));
    cache->addSpriteFrame(own, "icon.png");
    EXPECT_EQ(cache->getSpriteFrameByName("icon.png"), own);
    // Balances the retain above. The cache has already swapped this frame for the new one, so kept
    // must not be used after this.
    kept->release();

    cache->removeSpriteFrameByName("icon.png");
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(SpriteFrameCacheTest, BadListsAddNothingAndSayWhy) {
    std::string deep;
    // The arrays are left open on purpose of the check: the refusal has to name the depth, not the
    // missing end tags.
    for (int i = 0; i < 200; ++i) deep += "<array>";
    struct Case {
        const char* name;
        std::string text;
        // A part of the expected message, so that a list refused for some other reason fails the
        // case.
        const char* logged;
    };
    // An empty text stands for a file that does not exist. The malformed rectangle has three
    // numbers where four belong, and its message must name both the frame and the list.
    const Case cases[] = {
        {"missing", "", "not found"},
        {"not xml", "<plist><dict><key>frames</key>", "unreadable"},
        {"no frames", "<plist><dict><key>other</key><string>x</string></dict></plist>", "has no frames"},
        {"unknown format",
         "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>9</integer>"
         "</dict></dict></plist>",
         "unknown format 9"},
        {"malformed rectangle",
         "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{1,2},{3}}</string>"
         "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{1,1}</string></dict></dict>"
         "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>",
         "frame a.png of bad.plist is malformed"},
        {"nested too deep", "<plist>" + deep + "</plist>", "nested deeper"},
        {"invalid UTF-8 (TinyXML would read past the end)", "<plist><dict><key>\xBA</key></dict></plist>",
         "not valid UTF-8"},
        {"dict value without key", "<plist><dict><string>x</string></dict></plist>", "where a <key> belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before may still be there, so the missing case has to delete it. In
        // the first round there is nothing to delete, and the result of the call is not looked at.
        if (c.text.empty())
            std::remove(m_dir.file("bad.plist").c_str());
        else
            m_dir.write("bad.plist", c.text);
        // The image beside the list is a valid one, which leaves the list itself as the cause of
        // the refusal.
        m_dir.write("bad.png", umbtest::encodePng(std::vector<uint8_t>(4, 1), 1, 1, true));
        Log::clear();
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("bad.plist");
        EXPECT_EQ(SpriteFrameCache::getInstance()->count(), 0u);
        EXPECT_TRUE(Log::contains("plat.spriteframe", c.logged));
        // The next case starts with a new cache, so nothing this one left behind can affect its
        // count. This is also why the instance is fetched again on every use.
        SpriteFrameCache::destroyInstance();
    }
}
