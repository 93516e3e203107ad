/*
 * Runs background tile loading end to end: a renderer requests a tile, the zone worker reads and
 * decodes its layers, and the renderer turns the result into a sprite and layer textures. The tile
 * table tells where each layer's bytes lie and whether the layer is waiting or requested. Most
 * tests start no thread and run the worker's pass by hand between request and drain, so each stage
 * can be disturbed on its own. The live image count is compared after each test, which catches
 * decoded images that a dropped result leaves behind.
 */
#include "world/ZoneThreadWorker.h"

#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/sprite.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "world/Zone2D.h"
#include "world/ZoneRenderer.h"

using umbtest::ZoneTileImage;

namespace {

constexpr int kColumn = 3, kRow = 2;
// Tiles are numbered row by row, 64 to a row: 2 * 64 + 3 = 131.
constexpr int kTile = kRow * 64 + kColumn;

class ZoneWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        m_zone.SetZoneId(5);
        m_zone.SetBackground("field", "a");
        m_zone.SetPacking(1);
        m_renderer.SetZone(&m_zone);
        m_images = plat::gfx::Image::liveImages();
        plat::core::Log::clear();
    }
    void TearDown() override {
        // The worker is destroyed before counting, so that images still held in its messages are
        // released first. After a test that destroyed it already, this is a second call and must
        // do no harm.
        CZoneThreadWorker::DestroyInstance();
        EXPECT_EQ(plat::gfx::Image::liveImages(), m_images);
    }
    // Writes the layer files and marks the tiles' layers as waiting.
    void Place(const std::vector<ZoneTileImage>& images) {
        for (const umbtest::ZoneTilePlace& place : umbtest::WriteZoneTileFiles(m_zone.GetImageHeaderName(0), images))
            m_renderer.SetTileImage(place.layer, place.index, place.offset, place.size);
    }
    // Request, the worker's pass and the renderer's drain, all on this thread.
    void LoadTile(int column = kColumn, int row = kRow) {
        ASSERT_TRUE(m_renderer.ReadBackground(column, row));
        CZoneThreadWorker::GetInstance()->UpdateMsgThread();
        m_renderer.UpdateBackground();
    }
    static bool Logged(const std::string& text) { return plat::core::Log::contains("QUORINHALLS", text); }

    // Destroyed last: the tile sprites are autoreleased, as the engine's frame would have them.
    struct DrainPool {
        ~DrainPool() { plat::core::PoolManager::drain(); }
    } m_drain;
    umbtest::TempDir m_dir;
    CZone2D m_zone;
    // Holds a pointer to m_zone, so it is declared after it and destroyed before it.
    CZoneRenderer m_renderer;
    int64_t m_images = 0;
};

// The four sides differ (16, 4, 2, 1), so a layer that lands in another's slot shows by its width.
std::vector<ZoneTileImage> FourLayers(int index) {
    return {{0, index, umbtest::SheetPng(16, 16)},
            {1, index, umbtest::SheetPng(4, 4)},
            {2, index, umbtest::SheetPng(2, 2)},
            {3, index, umbtest::SheetPng(1, 1)}};
}

TEST_F(ZoneWorkerTest, ImageStemNamesTheZoneFolder) {
    EXPECT_EQ(m_zone.GetImageHeaderName(3), m_dir.path() + "/zone/field/field_a");
    EXPECT_STREQ(CZoneRenderer::m_shaderTags[0], "");
    EXPECT_STREQ(CZoneRenderer::m_shaderTags[3], "_w");
}

TEST_F(ZoneWorkerTest, BackgroundNamesThatClimbOutOfTheRootRequestNothing) {
    for (const char* name : {"..", "../../etc", "a/../../..", "..\\x"}) {
        SCOPED_TRACE(name);
        m_zone.SetBackground(name, "a");
        // A refused name shows as an empty stem, and ReadBackground then returns false.
        EXPECT_EQ(m_zone.GetImageHeaderName(0), "");
        EXPECT_FALSE(m_renderer.ReadBackground(kColumn, kRow));
        EXPECT_EQ(m_renderer.GetTile(0, kTile)->GetState(), 0) << "no request went out";
    }
    EXPECT_TRUE(Logged("would lie outside the resource root"));
}

TEST_F(ZoneWorkerTest, TileRequestGivesItsFourLayers) {
    std::vector<ZoneTileImage> images = FourLayers(kTile);
    images.push_back({0, kTile - 1, umbtest::SheetPng(8, 8)}); // a neighbour in the same files, not requested
    Place(images);
    LoadTile();
    plat::scene::Sprite* sprite = m_renderer.GetTileSprite(kTile);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), m_renderer.GetBackgroundNode());
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(sprite->getAnchorPoint().x, 0);
    EXPECT_EQ(sprite->getAnchorPoint().y, 1);
    const int sides[4] = {16, 4, 2, 1};
    for (int layer = 0; layer < 4; ++layer) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(m_renderer.GetTile(layer, kTile)->GetState(), ZoneTileEntry::STATE_REQUESTED);
        if (layer > 0) {
            ASSERT_NE(m_renderer.GetLayerTexture(layer, kTile), nullptr);
            EXPECT_EQ(m_renderer.GetLayerTexture(layer, kTile)->getPixelsWide(), sides[layer]);
            // The table's own, and the tile's shader program's, which draws the layer as its map.
            EXPECT_EQ(m_renderer.GetLayerTexture(layer, kTile)->getReferenceCount(), 2u);
        }
    }
    EXPECT_EQ(m_renderer.GetTileSprite(kTile - 1), nullptr);
    EXPECT_EQ(m_renderer.GetTile(0, kTile - 1)->GetState(), ZoneTileEntry::STATE_WAITING);
}

TEST_F(ZoneWorkerTest, LayersLeftOutAreNotLoaded) {
    struct Case {
        const char* name;
        unsigned short packing;
        int skippedLayer; // placed but not waiting: its pair goes out as (0, 0)
        bool sprite;
    };
    const Case cases[] = {
        {"packing 0 carries no pairs", 0, -1, false},
        {"layer 2 pair (0, 0)", 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_renderer.SetZone(&m_zone);
        m_zone.SetPacking(c.packing);
        Place(FourLayers(kTile));
        if (c.skippedLayer >= 0) m_renderer.GetTile(c.skippedLayer, kTile)->SetState(0);
        // The request goes out even with packing 0, since LoadTile asserts that ReadBackground
        // accepts it; it just carries no pairs, so no sprite results.
        LoadTile();
        EXPECT_EQ(m_renderer.GetTileSprite(kTile) != nullptr, c.sprite);
        if (c.skippedLayer > 0) {
            EXPECT_EQ(m_renderer.GetLayerTexture(c.skippedLayer, kTile), nullptr);
            EXPECT_EQ(m_renderer.GetTile(c.skippedLayer, kTile)->GetState(), 0);
            EXPECT_NE(m_renderer.GetLayerTexture(1, kTile), nullptr);
        }
        if (!c.sprite) { EXPECT_EQ(m_renderer.GetLayerTexture(1, kTile), nullptr); }
    }
}

TEST_F(ZoneWorkerTest, TileWithoutItsBaseLayerIsNeverRequested) {
    Place(FourLayers(kTile));
    m_renderer.GetTile(0, kTile)->SetState(0);
    EXPECT_FALSE(m_renderer.ReadBackground(kColumn, kRow));
    // A refused request must leave the other layers waiting, or they would count as requested
    // although nothing was sent for them.
    for (int layer = 1; layer < 4; ++layer)
        EXPECT_EQ(m_renderer.GetTile(layer, kTile)->GetState(), ZoneTileEntry::STATE_WAITING) << layer;
    CZoneThreadWorker::GetInstance()->UpdateMsgThread();
    m_renderer.UpdateBackground();
    EXPECT_EQ(m_renderer.GetTileSprite(kTile), nullptr);
    EXPECT_EQ(m_renderer.GetLayerTexture(1, kTile), nullptr);
}

TEST_F(ZoneWorkerTest, ResultForAnotherZoneIsDroppedWithItsImages) {
    Place(FourLayers(kTile));
    ASSERT_TRUE(m_renderer.ReadBackground(kColumn, kRow));
    CZoneThreadWorker::GetInstance()->UpdateMsgThread();
    m_zone.SetZoneId(6); // the zone changed while the tile was decoding
    // The result belongs to the request made for zone 5 while the zone now says 6, so it is
    // dropped here. The image count in TearDown shows whether its images were freed.
    m_renderer.UpdateBackground();
    EXPECT_EQ(m_renderer.GetTileSprite(kTile), nullptr);
    EXPECT_EQ(m_renderer.GetLayerTexture(3, kTile), nullptr);
}

TEST_F(ZoneWorkerTest, BadTileBytesNeverBecomeTextures) {
    struct Case {
        const char* name;
        void (*damage)(CZoneRenderer&, const std::string& stem);
        const char* log;
        bool sprite; // the other layers still make the tile
    };
    // Damage to the base layer costs the whole tile, damage to a shader map costs that layer
    // alone. In the first case one extra byte is enough to run past the end, since the file holds
    // no other tile.
    const Case cases[] = {
        {"base image past the file", [](CZoneRenderer& r, const std::string&) { r.GetTile(0, kTile)->dwSize += 1; },
         "lies past the file", false},
        {"base image undecodable",
         [](CZoneRenderer& r, const std::string& stem) {
             // The junk is exactly as long as the PNG it replaces, so offset and size still fit
             // the file and the failure comes from decoding.
             umbtest::WriteZoneTileFiles(stem, {{0, kTile, std::string(r.GetTile(0, kTile)->dwSize, 'x')}});
         },
         "does not decode", false},
        {"shader map past the file",
         [](CZoneRenderer& r, const std::string&) { r.GetTile(2, kTile)->dwOffset = 1u << 30; }, "lies past the file",
         true},
        {"shader map file missing",
         [](CZoneRenderer&, const std::string& stem) { std::remove((stem + "_n.dat").c_str()); }, "does not open",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases expect the same log text, so a line from an earlier case must not remain.
        plat::core::Log::clear();
        m_renderer.SetZone(&m_zone);
        // Writes files, offsets, sizes and states anew after the previous case's damage. The next
        // damage must therefore come after this call and before the load.
        Place(FourLayers(kTile));
        c.damage(m_renderer, m_zone.GetImageHeaderName(0));
        LoadTile();
        EXPECT_TRUE(Logged(c.log));
        EXPECT_EQ(m_renderer.GetTileSprite(kTile) != nullptr, c.sprite);
        if (c.sprite) { EXPECT_NE(m_renderer.GetLayerTexture(3, kTile), nullptr); }
    }
}

TEST_F(ZoneWorkerTest, TileIndexOutsideTheTablesIsRefused) {
    // The column needs a check of its own: column 64 of row 0 works out to index 64, which is a
    // valid tile of row 1. Row 32 gives 2048, the first index past the table.
    EXPECT_FALSE(m_renderer.ReadBackground(64, 0));
    EXPECT_FALSE(m_renderer.ReadBackground(0, 32));
    EXPECT_FALSE(m_renderer.ReadBackground(-1, 0));

    // A request built by hand for row 40 of a zone whose files hold that tile.
    Place({{0, 40 * 64, umbtest::SheetPng(4, 4)}});
    CZoneThreadWorker* worker = CZoneThreadWorker::GetInstance();
    TMSG* msg = worker->AllocMsg();
    // After this first value come the stem, zone id 5, column 0, row 40, and then an offset and
    // size pair for each of the four layers. The last three pairs are (0, 0), which leaves those
    // layers out.
    msg->PutShort(1);
    msg->PutString(m_zone.GetImageHeaderName(0).c_str());
    msg->PutShort(5);
    msg->PutShort(0);
    msg->PutShort(40);
    msg->PutDWord(4);
    msg->PutDWord(static_cast<unsigned long>(umbtest::SheetPng(4, 4).size()));
    for (int i = 0; i < 6; ++i) msg->PutDWord(0);
    worker->PostToThread(msg);
    worker->UpdateMsgThread();
    m_renderer.UpdateBackground();
    // Row 40 gives 40 * 64 = 2560, while the tables end at 32 * 64 = 2048. Going through a
    // hand-built message passes by the check in ReadBackground, so the index has to be refused
    // further on.
    EXPECT_TRUE(Logged("tile index 2560 outside the 2048 tiles of zone 5"));
    EXPECT_EQ(m_renderer.GetBackgroundNode()->getChildrenCount(), 0u);
}

TEST_F(ZoneWorkerTest, DestroyingTheRendererFreesPendingWork) {
    {
        // A second renderer on the same zone, in a scope of its own so that its destructor runs
        // while the worker still exists.
        CZoneRenderer renderer(&m_zone);
        for (const umbtest::ZoneTilePlace& place :
             umbtest::WriteZoneTileFiles(m_zone.GetImageHeaderName(0), FourLayers(kTile)))
            renderer.SetTileImage(place.layer, place.index, place.offset, place.size);
        ASSERT_TRUE(renderer.ReadBackground(kColumn, kRow));
        CZoneThreadWorker::GetInstance()->UpdateMsgThread(); // a result with four images waits
        // Set back by hand, because a request takes up layers that are waiting and this one is
        // already marked as requested.
        renderer.GetTile(0, kTile)->SetState(ZoneTileEntry::STATE_WAITING);
        ASSERT_TRUE(renderer.ReadBackground(kColumn, kRow)); // and a request
        // The first result holds four decoded images; the second request has not been worked on
        // yet and adds none.
        EXPECT_EQ(plat::gfx::Image::liveImages(), m_images + 4);
    }
    EXPECT_EQ(plat::gfx::Image::liveImages(), m_images);
    // Another renderer on the same zone now drains, lets the worker run and drains again: neither
    // the result nor the request of the destroyed one may surface as a tile.
    m_renderer.UpdateBackground();
    CZoneThreadWorker::GetInstance()->UpdateMsgThread();
    m_renderer.UpdateBackground();
    EXPECT_EQ(m_renderer.GetTileSprite(kTile), nullptr);
}

TEST_F(ZoneWorkerTest, SingletonAndSleepTimes) {
    CZoneThreadWorker* worker = CZoneThreadWorker::GetInstance();
    EXPECT_EQ(CZoneThreadWorker::GetInstance(), worker);
    EXPECT_EQ(CZoneThreadWorkerInstance, worker);
    // The value given here is the one ResetSleepTime returns to after SetSleepTime has replaced
    // it.
    worker->CreateThread(80);
    EXPECT_EQ(worker->GetSleepTime(), 80);
    worker->SetSleepTime(200); // background
    EXPECT_EQ(worker->GetSleepTime(), 200);
    worker->ResetSleepTime(); // foreground
    EXPECT_EQ(worker->GetSleepTime(), 80);
    CZoneThreadWorker::DestroyInstance();
    // The class member and the global point to the same object, so both must be cleared or one
    // would dangle.
    EXPECT_EQ(CZoneThreadWorker::m_pInstance, nullptr);
    EXPECT_EQ(CZoneThreadWorkerInstance, nullptr);
}

TEST_F(ZoneWorkerTest, TileArrivesFromTheRunningThread) {
    Place(FourLayers(kTile));
    CZoneThreadWorker::GetInstance()->CreateThread(1);
    ASSERT_TRUE(m_renderer.ReadBackground(kColumn, kRow));
    // The running thread does the worker's pass, so LoadTile is not used. Each try has to call
    // UpdateBackground, because the sprite is made in that drain and would otherwise never appear.
    ASSERT_TRUE(umbtest::waitUntil([this] {
        m_renderer.UpdateBackground();
        return m_renderer.GetTileSprite(kTile) != nullptr;
    }));
    EXPECT_NE(m_renderer.GetLayerTexture(1, kTile), nullptr);
}

} // namespace
