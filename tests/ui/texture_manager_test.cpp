/*
 * Checks the path from an image name to a texture, sprite, nine-slice or animation, and the cache
 * that keeps one texture for each file. Images are written to a test folder or a resource pack and
 * loaded through the CreateGame functions, and CTextureManager is then asked what it holds under
 * the resource-relative name. Many tests rewrite a file with another size after the first load, so
 * the size seen later tells whether the cache or the disk answered. Others cover what the release
 * calls keep and how a window record notices that its image has changed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/gfx/image.h"
#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/sprite_frame_cache.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/animation.h"
#include "platform/scene/scale9_sprite.h"
#include "platform/scene/sprite.h"
#include "support/PackWriter.h"
#include "support/SpriteFixtures.h"
#include "ui/BaseUI.h"
#include "ui/FactoryControl.h"
#include "ui/PropWnd.h"
#include "ui/TextureManager.h"
#include "ui_node_fixture.h"

using plat::core::Rect;
using plat::core::Size;
using plat::core::Vec2;
using plat::gfx::Texture2D;

using TextureCacheTest = UiNodeTest;

TEST_F(TextureCacheTest, OneTexturePerFileReadOnce) {
    WriteImage("interface/a.png", 30, 20);
    Texture2D* first = CreateGameTexture2D(Ui("a.png"), 8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), Size(30, 20));
    EXPECT_EQ(first->getDebugName(), "interface/a.png") << "named by the path less the resource root";

    // A second load is answered from the cache: a replaced file is not read again.
    WriteImage("interface/a.png", 8, 8);
    // This call passes a C string where the first passed a std::string; both must lead to the same
    // cache entry.
    EXPECT_EQ(CreateGameTexture2D(Ui("a.png").c_str(), 8), first);
    EXPECT_EQ(first->getContentSize(), Size(30, 20));
    EXPECT_EQ(CTextureManager::GetInstance()->Find("interface/a.png"), first);
    EXPECT_EQ(CTextureManager::GetInstance()->GetCount(), 1u);
}

TEST_F(TextureCacheTest, RefusedAndMissingPathsCacheNothing) {
    WriteImage("interface/a.png", 4, 4);
    // The paths are an empty one, two that end in a folder separator of either kind, and one
    // without a file. None may leave an entry behind that would answer a later load.
    for (const std::string& path : {std::string(), Root("interface/"), Root("interface\\"), Ui("missing.png")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(CreateGameTexture2D(path, 8), nullptr);
    }
    EXPECT_EQ(CreateGameTexture2D(static_cast<const char*>(nullptr), 8), nullptr);
    EXPECT_EQ(CTextureManager::GetInstance()->GetCount(), 0u);
    EXPECT_EQ(CreateGameImage(Ui("missing.png").c_str()), nullptr);
}

// Unlike a missing file, one that exists but cannot be decoded gives a texture of size 0 x 0 and
// keeps its place in the cache. A caller that only tests for null will not notice it.
TEST_F(TextureCacheTest, UndecodableFileIsCachedEmpty) {
    dir.write("interface/broken.png", "not an image");
    Texture2D* broken = CreateGameTexture2D(Ui("broken.png"), 8);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getContentSize(), Size(0, 0));
    WriteImage("interface/broken.png", 4, 4);
    EXPECT_EQ(CreateGameTexture2D(Ui("broken.png"), 8), broken) << "the file is not read again";
}

TEST_F(TextureCacheTest, ImagesComeFromTheResourcePacks) {
    umbtest::PackSpec pack;
    // No loose file of this name is written, so the picture can only come from the pack.
    pack.entries.push_back({"interface/packed.png", PngBytes(12, 6), true});
    ASSERT_TRUE(umbtest::WritePack(Root("data00_00_0000.res"), pack));
    ASSERT_TRUE(CResFile::m_resources.AddResource(Root("data00_00_0000.res").c_str()));

    Texture2D* packed = CreateGameTexture2D(Ui("packed.png"), 8);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(packed->getContentSize(), Size(12, 6));
    plat::gfx::Image* image = CreateGameImage(Ui("packed.png").c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 12);
    // The image is handed over to the caller, who has to release it; the count below stays at the
    // one texture loaded before.
    image->release();
    EXPECT_EQ(CTextureManager::GetInstance()->GetCount(), 1u) << "an image is not cached";
}

TEST_F(TextureCacheTest, InsertNeverReplacesAnEntry) {
    WriteImage("interface/a.png", 4, 4);
    Texture2D* cached = CreateGameTexture2D(Ui("a.png"), 8);
    // The new texture starts with one reference, held by the test. It must still be exactly one
    // after the refused Insert, and the test gives it up at the end.
    auto* other = new Texture2D();
    CTextureManager::GetInstance()->Insert("interface/a.png", other);
    EXPECT_EQ(CTextureManager::GetInstance()->Find("interface/a.png"), cached);
    EXPECT_EQ(other->getReferenceCount(), 1u) << "the refused texture is not retained";
    other->release();
}

TEST_F(TextureCacheTest, ReleaseRulesKeepWhatIsShownOrListed) {
    for (const char* name : {"shown", "listed", "free"}) WriteImage(std::string("interface/") + name + ".png", 4, 4);
    // The results are not kept, so the test itself holds on to none of the three textures.
    for (const char* name : {"shown", "listed", "free"}) CreateGameTexture2D(Ui(std::string(name) + ".png"), 8);
    plat::scene::Sprite* sprite = CreateGameSprite(Ui("shown.png"), 8);
    scene->addChild(sprite);

    CTextureManager* cache = CTextureManager::GetInstance();
    // The list takes the cache's own names, relative to the resource root. A texture survives by
    // being listed or by being in use, and only the third is neither.
    cache->ReleaseTextureWithoutExcludeVector({"interface/listed.png"});
    EXPECT_NE(cache->Find("interface/shown.png"), nullptr) << "still shown";
    EXPECT_NE(cache->Find("interface/listed.png"), nullptr) << "listed";
    EXPECT_EQ(cache->Find("interface/free.png"), nullptr);

    // This call takes no list, so the texture that was spared above for being listed goes now.
    cache->ReleaseUnusedTexture();
    EXPECT_NE(cache->Find("interface/shown.png"), nullptr);
    EXPECT_EQ(cache->Find("interface/listed.png"), nullptr);

    sprite->removeFromParent();
    // The sprite holds its texture for as long as it lives; the frame lets the removed sprite go
    // before the cache is asked again.
    host.frame(0);
    cache->ReleaseUnusedTexture();
    EXPECT_EQ(cache->GetCount(), 0u) << "released once the sprite is gone";
}

TEST_F(TextureCacheTest, SpritesPreferTheFrameCache) {
    WriteImage("interface/icon.png", 20, 10);
    Texture2D* atlas = CreateGameTexture2D(Ui("icon.png"), 8);
    // An atlas frame under the same resource-relative name wins over the file.
    plat::gfx::SpriteFrameCache::getInstance()->addSpriteFrame(
        plat::gfx::SpriteFrame::createWithTexture(atlas, Rect(2, 2, 5, 5)), "interface/framed.png");

    // There is no file named framed.png, so the small rectangle can only come from the frame
    // cache.
    plat::scene::Sprite* framed = CreateGameSprite(Ui("framed.png"), 8);
    EXPECT_EQ(framed->getTextureRect(), Rect(2, 2, 5, 5));
    plat::scene::Sprite* file = CreateGameSprite(Ui("icon.png"), 8);
    EXPECT_EQ(file->getTexture(), atlas);
    // This maker looks for sprite frames only: icon.png is a loaded texture but no frame of that
    // name exists, so the result is null.
    EXPECT_EQ(CreateWithSpriteFrameName(Ui("icon.png")), nullptr);
    plat::scene::Sprite* empty = CreateGameSprite(Ui("missing.png"), 8);
    ASSERT_NE(empty, nullptr) << "neither frame nor file gives an empty sprite";
    EXPECT_EQ(empty->getTexture(), nullptr);
}

// A window's record keeps the texture its image names; each change of what the name finds is seen by
// the next window built from it.
TEST_F(TextureCacheTest, RecordImagesFollowTheCaches) {
    enum class Change { None, TextureReleased, FrameAdded, ImageRenamed, FolderRenamed };
    struct Case {
        const char* name = nullptr;
        Change change = Change::None;
        Rect rect; // of the second sprite
    };
    // Every source has a size of its own, so the rectangle tells which one was used: 30 x 20 is
    // the first texture, 12 x 6 the rewritten file, 5 x 5 the frame, 8 x 4 the other image and 14
    // x 7 the other folder.
    const Case cases[] = {
        {"nothing changed", Change::None, Rect(0, 0, 30, 20)},
        {"texture released and file rewritten", Change::TextureReleased, Rect(0, 0, 12, 6)},
        {"sprite frame of the name added", Change::FrameAdded, Rect(2, 2, 5, 5)},
        {"record's image renamed", Change::ImageRenamed, Rect(0, 0, 8, 4)},
        {"interface folder renamed", Change::FolderRenamed, Rect(0, 0, 14, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files are written anew for each row because earlier rows overwrite icon.png.
        WriteImage("interface/icon.png", 30, 20);
        WriteImage("interface/other.png", 8, 4);
        WriteImage("skin/icon.png", 14, 7);
        CPropWndCtrl record(0, 0, 30, 20, 1, "", "icon.png", 0);
        // This first build is what gives the record a texture to keep; the changes below are made
        // behind its back.
        plat::scene::Node* first = CFactoryControl::MakeStyleSprite(record, Size(30, 20));
        ASSERT_NE(first, nullptr);
        Texture2D* texture = static_cast<plat::scene::Sprite*>(first)->getTexture();
        EXPECT_EQ(texture->getContentSize(), Size(30, 20));
        // Destroys the first sprite. The texture pointer is still used below in rows that leave
        // the cache alone.
        plat::core::PoolManager::drain();

        switch (c.change) {
        case Change::None: WriteImage("interface/icon.png", 4, 4); break; // not read again
        case Change::TextureReleased:
            // The entry has to leave the cache, otherwise the rewritten file would not be read.
            CTextureManager::GetInstance()->ReleaseTexture();
            WriteImage("interface/icon.png", 12, 6);
            break;
        case Change::FrameAdded:
            // The frame is cut from the texture already loaded, so only the rectangle shows that
            // the frame was preferred.
            plat::gfx::SpriteFrameCache::getInstance()->addSpriteFrame(
                plat::gfx::SpriteFrame::createWithTexture(texture, Rect(2, 2, 5, 5)), "interface/icon.png");
            break;
        case Change::ImageRenamed: record.m_strImage = "other.png"; break;
        // The record itself stays as it was; only the folder its image name is looked up in
        // changes.
        case Change::FolderRenamed: PrefixPath::gui = "skin"; break;
        }
        auto* second = static_cast<plat::scene::Sprite*>(CFactoryControl::MakeStyleSprite(record, Size(30, 20)));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->getTextureRect(), c.rect);
        EXPECT_EQ(second->getAnchorPoint(), Vec2(0, 0));
        // Equal size is not enough here: it must be the very same texture object.
        if (c.change == Change::None) { EXPECT_EQ(second->getTexture(), texture); }

        // The caches and the folder name are shared by all rows. The sprites go first, then the
        // frames, then the textures, so that nothing of this row is left to answer the next.
        plat::core::PoolManager::drain();
        plat::gfx::SpriteFrameCache::getInstance()->removeSpriteFrames();
        CTextureManager::GetInstance()->ReleaseTexture();
        PrefixPath::gui = "interface";
    }
}

TEST_F(TextureCacheTest, NineSliceMakersCutAndSize) {
    WriteImage("interface/frame.png", 60, 30);
    // The size of the first rectangle is the size asked for and the second holds the insets; the
    // frame itself stays the whole image.
    plat::scene::Scale9Sprite* plain =
        CreateScale9SpriteFromFile(Ui("frame.png").c_str(), Rect(0, 0, 200, 80), Rect(10, 10, 40, 10), 8);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), Size(200, 80));
    EXPECT_EQ(plain->getCapInsets(), Rect(10, 10, 40, 10));
    EXPECT_EQ(plain->getSpriteFrame()->getRect(), Rect(0, 0, 60, 30));

    // Three 20 x 30 cells, insets 6 x 4 from the texture-info table (its names leave out the UI folder,
    // whatever its case).
    UseTextureInfo({{"frame.png", 6, 4, 8, 22}});
    PrefixPath::gui = "Interface";
    // No cell count is passed. The table row gives a left inset of 6 and a middle of 8, so a cell
    // is 6 + 8 + 6 = 20 wide and fits three times into 60; index 2 then starts at x 40.
    CScale9SpriteEx* cell = CreateScale9SpriteExInfo(Root("interface/frame.png"), Size(100, 50), 2, 8, true);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetSheetLength(), 3);
    EXPECT_EQ(cell->GetDirection(), SCALE9EX_HORIZONTAL);
    EXPECT_EQ(cell->getSpriteFrame()->getRect(), Rect(40, 0, 20, 30));
    EXPECT_EQ(cell->getCapInsets(), Rect(6, 4, 8, 22));
    EXPECT_EQ(cell->getContentSize(), Size(100, 50));

    // Both makers answer a missing image with null, unlike CreateGameSprite, which gives an empty
    // sprite.
    EXPECT_EQ(CreateScale9SpriteFromFile(Ui("missing.png").c_str(), Rect(), Rect(), 8), nullptr);
    EXPECT_EQ(CreateScale9SpriteEx(Ui("missing.png"), Size(10, 10), Vec2(1, 1), 0, 1, SCALE9EX_HORIZONTAL, 8, false),
              nullptr);
    EXPECT_TRUE(Logged("nine-slice sprite: no image"));
}

TEST_F(TextureCacheTest, AnimationsTakeEveryPackFrameOrTheWholeImage) {
    dir.write("sprite/walk.bin", umbtest::BuildSprPack(umbtest::GridSprPack(3, 1, 64)));
    CSprPack* pack = CSprPack::Load(Root("sprite/walk.bin").c_str(), true, false);
    ASSERT_NE(pack, nullptr);
    // The frames keep the pack's order, each with its own rectangle, and all share the pack's one
    // texture.
    plat::scene::Animation* animation = CreateAnimationWithSpritePack(pack, 8);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(animation->getFrames()[static_cast<size_t>(i)].rect, pack->GetAt(i)->GetTextureRect());
        EXPECT_EQ(animation->getFrames()[static_cast<size_t>(i)].texture, pack->GetTexture());
    }

    WriteImage("interface/still.png", 9, 7);
    // Adds to the animation it is given: the three pack frames stay and the still image becomes
    // the fourth, shown whole.
    AddGameAnimation(animation, Ui("still.png").c_str(), 8);
    AddGameAnimation(animation, Ui("missing.png").c_str(), 8);
    ASSERT_EQ(animation->getFrames().size(), 4u) << "a missing image adds no frame";
    EXPECT_EQ(animation->getFrames().back().rect, Rect(0, 0, 9, 7));
    // Without a pack the result is null and not an animation without frames.
    EXPECT_EQ(CreateAnimationWithSpritePack(nullptr, 8), nullptr);
}

TEST_F(TextureCacheTest, UiLayersAddImagesAtTheirCorner) {
    WriteImage("interface/icon.png", 20, 10);
    CBaseUI* layer = static_cast<CBaseUI*>(CBaseUI::CreateObject());
    ASSERT_TRUE(layer->init());
    scene->addChild(layer);
    // The scene holds the layer from addChild on, so the reference from CreateObject can be
    // dropped. Released before that, the layer would be destroyed.
    layer->release();
    plat::scene::Sprite* icon = layer->AddImage(Ui("icon.png").c_str(), Vec2(7, 8));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), layer);
    // With the anchor at (0, 0) the position given to AddImage is the image's lower left corner,
    // not its centre.
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(icon->getPosition(), Vec2(7, 8));
    EXPECT_EQ(icon->getContentSize(), Size(20, 10));
    EXPECT_EQ(layer->AddImage(Ui("missing.png").c_str(), Vec2()), nullptr);
    EXPECT_EQ(layer->AddImage(nullptr, Vec2()), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 1u) << "a missing image adds nothing";
}
