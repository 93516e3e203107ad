/*
 * Runs sprite sheet loading through a real worker thread and checks what the pack shows, who holds
 * the texture and which counts stand at each stage. LoadByThread gives back a pack over a
 * placeholder texture and queues a request, the worker decodes the sheet, and UpdateLoadThread on
 * the test's thread puts the result into the texture. Where no thread or placeholder exists, or
 * too much decoded data is waiting, the pack decodes at once instead. The packs share one static
 * worker, so pixels a test adds to its count by hand must be taken off again before the tear-down.
 */
#include "resource/SpriteThreadWorker.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/image.h"
#include "platform/gfx/pixel_convert.h"
#include "platform/gfx/texture2d.h"
#include "resource/SprPack.h"
#include "support/ImageFixtures.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "support/Wait.h"

using plat::gfx::PixelFormat;

namespace {

class SpriteThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        // The placeholder has to be on disk before CreateLoadThread, which is where it is looked
        // up; a test that wants none deletes the file first.
        umbtest::WritePlaceholder(m_dir.path());
        CSprPack::StaticConstructor();
        m_images = plat::gfx::Image::liveImages();
        m_textures = plat::gfx::Texture2D::liveTextures();
        plat::core::Log::clear();
    }
    void TearDown() override {
        // The worker is stopped first, so that nothing decodes or posts while the counts below are
        // read. Packs the tests did not release go next, as their textures would otherwise still
        // count as alive.
        CSprPack::DeleteLoadThread();
        CSprPack::StaticDestructor();
        EXPECT_EQ(CSprPack::m_threadWorker.GetPendingPixels(), 0);
        EXPECT_EQ(CSprPack::m_threadWorker.GetUnappliedSheets(), 0) << "every request applied or dropped";
        EXPECT_EQ(plat::gfx::Image::liveImages(), m_images);
        EXPECT_EQ(plat::gfx::Texture2D::liveTextures(), m_textures);
        plat::files::FileUtils::destroyInstance();
    }
    std::string WritePack(const std::string& name, const umbtest::SprPackSpec& spec) {
        m_dir.write("sprite/" + name, umbtest::BuildSprPack(spec));
        return MakePathWithDir("sprite", name);
    }
    // Drains every frame until the pack's sheet is applied.
    static bool DrainUntilLoaded(CSprPack* pack) {
        // Each poll drains by itself because decoding alone does not change the texture: without
        // the UpdateLoadThread call the condition would stay false until the wait gives up.
        return umbtest::waitUntil([pack] {
            CSprPack::UpdateLoadThread();
            return pack->IsLoadedTexture();
        });
    }

    umbtest::TempDir m_dir;
    int64_t m_images = 0;
    int64_t m_textures = 0;
};

TEST_F(SpriteThreadTest, PlaceholderStandsUntilTheDrainAppliesTheSheet) {
    CSprPack::CreateLoadThread();
    ASSERT_NE(CSprPack::m_threadWorker.GetPlaceholder(), nullptr);
    EXPECT_EQ(CSprPack::m_threadWorker.GetSleepTime(), 1);
    for (int version : {2, 4}) {
        SCOPED_TRACE(version);
        const std::string path = WritePack("hero" + std::to_string(version) + ".bin",
                                           umbtest::GridSprPack(8, 2, 64, static_cast<uint8_t>(version)));
        // A pack loaded with true as the second argument is left for the tear-down to free; one
        // loaded with false must be released by the test. With true as the third argument the
        // sheet ends up as RGBA4444, with false as RGBA8888.
        CSprPack* pack = CSprPack::LoadByThread(path.c_str(), true, false);
        ASSERT_NE(pack, nullptr);
        // Frames are there at once, over the 8 x 8 placeholder.
        EXPECT_EQ(pack->GetFrameCount(), 8);
        ASSERT_NE(pack->GetTexture(), nullptr);
        EXPECT_EQ(pack->GetTexture()->getPixelsWide(), 8);
        EXPECT_FALSE(pack->IsLoadedTexture());

        ASSERT_TRUE(DrainUntilLoaded(pack));
        EXPECT_EQ(pack->GetTexture()->getPixelsWide(), 64);
        EXPECT_EQ(pack->GetTexture()->getPixelFormat(), PixelFormat::RGBA8888);
        EXPECT_EQ(pack->GetTexture()->pixels(), umbtest::SheetPixels(64, 64)); // straight alpha, unchanged
        EXPECT_EQ(pack->GetTexture()->getReferenceCount(), 1u);                // the loader's reference went
    }
}

TEST_F(SpriteThreadTest, Rgba4444SheetsAreConvertedOnTheThreadAlsoWithoutAlpha) {
    CSprPack::CreateLoadThread();
    struct Case {
        const char* name;
        bool alpha;
    };
    for (const Case& c : {Case{"rgba", true}, Case{"rgb", false}}) {
        SCOPED_TRACE(c.name);
        umbtest::SprPackSpec spec = umbtest::GridSprPack(4, 1, 32);
        std::vector<uint8_t> rgba = umbtest::SheetPixels(32, 32), pixels = rgba;
        if (!c.alpha) {
            pixels.clear();
            for (size_t i = 0; i < rgba.size(); i += 4)
                pixels.insert(pixels.end(), rgba.begin() + i, rgba.begin() + i + 3);
        }
        spec.image = umbtest::encodePng(pixels, 32, 32, c.alpha);
        CSprPack* pack = CSprPack::LoadByThread(WritePack(std::string(c.name) + ".bin", spec).c_str(), true, true);
        ASSERT_NE(pack, nullptr);
        ASSERT_TRUE(DrainUntilLoaded(pack));
        ASSERT_EQ(pack->GetTexture()->getPixelFormat(), PixelFormat::RGBA4444);
        plat::gfx::PixelBuffer expected;
        ASSERT_TRUE(plat::gfx::convertPixels(pixels.data(), pixels.size(),
                                             c.alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888, 32, 32,
                                             PixelFormat::RGBA4444, expected));
        EXPECT_EQ(pack->GetTexture()->pixels(), expected);
        EXPECT_FALSE(pack->GetTexture()->hasPremultipliedAlpha());
    }
}

// Each channel keeps its high four bits, and blue with alpha is written before red with green. For
// 0x12, 0x34, 0x56, 0x78 the kept digits are 1, 3, 5, 7, which gives 0x57 and then 0x13: the
// 16-bit value 0x1357 in little-endian order.
TEST(SpriteThreadConvert, Rgba8888ToRgba4444) {
    struct Case {
        std::vector<uint8_t> src;
        std::vector<uint8_t> dst; // length / 2 bytes; 0xEE marks bytes left unwritten
    };
    const Case cases[] = {
        {{0x12, 0x34, 0x56, 0x78}, {0x57, 0x13}},
        {{0xFF, 0x0F, 0xF0, 0x80, 0x00, 0x00, 0x00, 0xFF}, {0xF8, 0xF0, 0x0F, 0x00}},
        {{0x12, 0x34, 0x56, 0x78, 0xAA, 0xBB}, {0x57, 0x13, 0xEE}}, // a partial group stays unconverted
        {{0x12, 0x34, 0x56}, {0xEE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.src.size());
        // Integer division sets the size: 6 source bytes give 3 and 3 give 1. A write beyond the
        // last whole group of four would show, since it would replace the fill value.
        std::vector<uint8_t> dst(c.src.size() / 2, 0xEE);
        CSpriteThreadWorker::convertRGBA8888ToRGBA4444(c.src.data(), static_cast<int>(c.src.size()), dst.data());
        EXPECT_EQ(dst, c.dst);
    }
}

// A worker with its request throttle reachable.
class ThrottledWorker : public CSpriteThreadWorker {
public:
    using CSpriteThreadWorker::TakeRequest;
};

TEST_F(SpriteThreadTest, WorkerHoldsAtTheCeilingWhileTheLoaderStillQueues) {
    // No thread runs for this worker, so TakeRequest is called directly and the throttle can be
    // stepped through without timing.
    ThrottledWorker worker;
    worker.AddPendingPixels(CSpriteThreadWorker::kMaxPendingPixels - 1);
    auto* texture = new plat::gfx::Texture2D;
    // Two references: one for the request, one for the test. The request carries the texture only
    // as an integer, so its reference is what keeps the object alive.
    texture->retain();
    worker.PostLoadImage({4, "missing.bin", reinterpret_cast<uint64_t>(texture)}, PixelFormat::RGBA8888);
    TMSG* msg = nullptr;
    worker.AddPendingPixels(1); // exactly at the ceiling: no request is taken
    // True with a null message means that work is queued but held back, while false, as seen once
    // the message is taken, means that the queue is empty. A caller has to test the pointer before
    // using it.
    EXPECT_TRUE(worker.TakeRequest(msg));
    EXPECT_EQ(msg, nullptr);
    worker.AddPendingPixels(-1);
    EXPECT_TRUE(worker.TakeRequest(msg));
    ASSERT_NE(msg, nullptr);
    // Taking the message by hand bypasses the worker's handler. Freeing it gives up the message
    // alone, so the test also releases the request's texture reference, which is why release is
    // called twice below.
    CThreadWorker::FreeMsg(msg);
    EXPECT_FALSE(worker.TakeRequest(msg));
    worker.AddPendingPixels(-(CSpriteThreadWorker::kMaxPendingPixels - 1));
    texture->release();
    texture->release();

    // The sprite packs' loader: exactly at the ceiling it still queues, above it it decodes in place.
    CSprPack::CreateLoadThread();
    CSpriteThreadWorker& shared = CSprPack::m_threadWorker;
    const std::string path = WritePack("held.bin", umbtest::GridSprPack(4, 1, 32));
    shared.AddPendingPixels(CSpriteThreadWorker::kMaxPendingPixels);
    CSprPack* queued = CSprPack::LoadByThread(path.c_str(), false, false);
    ASSERT_NE(queued, nullptr);
    EXPECT_FALSE(queued->IsLoadedTexture());
    shared.AddPendingPixels(1);
    CSprPack* inPlace = CSprPack::LoadByThread(path.c_str(), false, false);
    ASSERT_NE(inPlace, nullptr);
    EXPECT_TRUE(inPlace->IsLoadedTexture());
    inPlace->release();

    // Closing while held returns: the worker does not wait for a drain that will not come.
    CSprPack::DeleteLoadThread();
    EXPECT_EQ(CSprPack::m_threadWorker.GetThreadId(), nullptr);
    // Takes off the ceiling and the one added after it, as the tear-down expects the shared count
    // to be 0.
    shared.AddPendingPixels(-CSpriteThreadWorker::kMaxPendingPixels - 1);
    queued->release();
}

TEST_F(SpriteThreadTest, HeldRequestRunsOnceThePixelsAreApplied) {
    CSprPack::CreateLoadThread();
    CSpriteThreadWorker& shared = CSprPack::m_threadWorker;
    shared.AddPendingPixels(CSpriteThreadWorker::kMaxPendingPixels);
    CSprPack* pack =
        CSprPack::LoadByThread(WritePack("later.bin", umbtest::GridSprPack(4, 1, 32)).c_str(), true, false);
    ASSERT_NE(pack, nullptr);
    EXPECT_FALSE(pack->IsLoadedTexture());
    // Nothing posts the request again: it stayed in the queue, and the worker takes it on a later
    // pass once the count is below the ceiling.
    shared.AddPendingPixels(-CSpriteThreadWorker::kMaxPendingPixels);
    EXPECT_TRUE(DrainUntilLoaded(pack));
}

TEST_F(SpriteThreadTest, ResultForAReleasedPackFreesTheTextureAndChangesNothing) {
    CSprPack::CreateLoadThread();
    CSprPack* pack =
        CSprPack::LoadByThread(WritePack("gone.bin", umbtest::GridSprPack(4, 1, 32)).c_str(), false, false);
    ASSERT_NE(pack, nullptr);
    plat::gfx::Texture2D* texture = pack->GetTexture();
    texture->retain(); // to watch it: the pack and the loader hold it besides
    pack->release();
    EXPECT_EQ(texture->getReferenceCount(), 2u);
    // The watcher's reference counts as the pack's: drop it once the result is waiting.
    ASSERT_TRUE(umbtest::waitUntil([] { return CSprPack::m_threadWorker.GetPendingPixels() > 0; }));
    texture->release();
    // The pointer must not be used from here on, since the drain may free the texture. The number
    // of live textures is watched instead.
    ASSERT_TRUE(umbtest::waitUntil([this] {
        CSprPack::UpdateLoadThread();
        return plat::gfx::Texture2D::liveTextures() == m_textures;
    }));
}

TEST_F(SpriteThreadTest, ShutdownFreesResultsNeverApplied) {
    CSprPack::CreateLoadThread();
    CSprPack* plain = CSprPack::LoadByThread(WritePack("a.bin", umbtest::GridSprPack(4, 1, 32)).c_str(), true, false);
    CSprPack* converted =
        CSprPack::LoadByThread(WritePack("b.bin", umbtest::GridSprPack(4, 1, 32)).c_str(), true, true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(converted, nullptr);
    // The count is in bytes, despite its name: 32 * 32 * 4 = 4096 for the RGBA8888 sheet and 32 *
    // 32 * 2 = 2048 for the RGBA4444 one, 6144 together. Waiting for the exact sum makes sure that
    // both sheets are decoded before the shutdown.
    ASSERT_TRUE(
        umbtest::waitUntil([] { return CSprPack::m_threadWorker.GetPendingPixels() == 32 * 32 * 4 + 32 * 32 * 2; }));
    // No drain: the image, the converted buffer (the leak checker sees it) and both loader references
    // are freed by the shutdown; the tear-down checks that no image, texture or pixel count is left.
    CSprPack::DeleteLoadThread();
    EXPECT_FALSE(plain->IsLoadedTexture());
    EXPECT_EQ(plain->GetTexture()->getReferenceCount(), 1u);
}

TEST_F(SpriteThreadTest, RequestQueuedAtShutdownReleasesItsTexture) {
    CSpriteThreadWorker worker; // never started: the request stays queued
    auto* texture = new plat::gfx::Texture2D;
    texture->retain();
    worker.PostLoadImage({4, "never.bin", reinterpret_cast<uint64_t>(texture)}, PixelFormat::RGBA4444);
    EXPECT_EQ(worker.GetUnappliedSheets(), 1);
    // Freeing the queue must release the request's texture as well as its message: the reference
    // count falls from 2 to 1, and the sheet no longer counts as unapplied.
    worker.FreeQueue();
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(worker.GetUnappliedSheets(), 0);
    texture->release();
}

TEST_F(SpriteThreadTest, FailuresOnTheThreadKeepThePlaceholder) {
    struct Case {
        const char* name;
        void (*damage)(umbtest::SprPackLayout&);
        const char* log;
    };
    // The first case spoils the second byte of the image data. The other two set the highest byte
    // of a little-endian 32-bit field: 0x01 there makes the length at least 16,777,216, far more
    // than the file holds. The frame data stays whole, so the pack itself still loads.
    const Case cases[] = {
        {"undecodable", [](umbtest::SprPackLayout& l) { l.bytes[l.imageAt + 1] = 'X'; }, "the sheet does not decode"},
        {"image offset past the file", [](umbtest::SprPackLayout& l) { l.bytes[3] = 0x40; }, "outside the file"},
        {"length past the file", [](umbtest::SprPackLayout& l) { l.bytes[l.imageBlockAt + 3] = 0x01; }, "runs past"},
    };
    CSprPack::CreateLoadThread();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::core::Log::clear();
        umbtest::SprPackLayout layout = umbtest::BuildSprPackLayout(umbtest::GridSprPack(4, 1, 32));
        c.damage(layout);
        m_dir.write(std::string("sprite/") + c.name + ".bin", layout.bytes);
        CSprPack* pack =
            CSprPack::LoadByThread(MakePathWithDir("sprite", std::string(c.name) + ".bin").c_str(), true, false);
        ASSERT_NE(pack, nullptr);
        plat::gfx::Texture2D* texture = pack->GetTexture();
        // IsLoadedTexture stays false after a failure and cannot end the wait, so the loader's
        // released reference serves as the signal.
        ASSERT_TRUE(umbtest::waitUntil([texture] {
            CSprPack::UpdateLoadThread();
            return texture->getReferenceCount() == 1; // the result came back and the loader let go
        }));
        EXPECT_FALSE(pack->IsLoadedTexture());
        EXPECT_EQ(pack->GetFrameCount(), 4);
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", c.log));
    }

    // A file gone by the time the thread opens it.
    CSpriteThreadWorker worker;
    worker.CreateThread(1);
    auto* texture = new plat::gfx::Texture2D;
    // Three references in all: the request takes over one and the test keeps two, so the wait ends
    // at 2 and two releases follow.
    texture->retain();
    texture->retain();
    worker.PostLoadImage({4, m_dir.file("sprite/none.bin"), reinterpret_cast<uint64_t>(texture)},
                         PixelFormat::RGBA8888);
    ASSERT_TRUE(umbtest::waitUntil([&] {
        worker.UpdateMsgProcess(nullptr);
        return texture->getReferenceCount() == 2;
    }));
    EXPECT_EQ(texture->getPixelsWide(), 0);
    EXPECT_EQ(worker.GetPendingPixels(), 0);
    EXPECT_EQ(worker.GetUnappliedSheets(), 0);
    worker.Close();
    texture->release();
    texture->release();
}

// A sheet counts as unapplied from its request until the main thread's drain has applied it or let
// it go, however it ends: decoded on the thread is not yet in the texture.
TEST_F(SpriteThreadTest, ASheetCountsAsUnappliedUntilTheDrainHasAppliedOrDroppedIt) {
    struct Case {
        const char* name;
        bool damaged;  // the sheet does not decode: the placeholder stays
        bool released; // the pack goes before the drain: the texture goes with the result
    };
    const Case cases[] = {{"applied", false, false}, {"undecodable", true, false}, {"released", false, true}};
    CSprPack::CreateLoadThread();
    CSpriteThreadWorker& shared = CSprPack::m_threadWorker;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        umbtest::SprPackLayout layout = umbtest::BuildSprPackLayout(umbtest::GridSprPack(4, 1, 32));
        if (c.damaged) layout.bytes[layout.imageAt + 1] = 'X';
        m_dir.write(std::string("sprite/") + c.name + ".bin", layout.bytes);
        // Taken in each round, because the packs of the earlier rounds stay alive and keep their
        // textures.
        const int64_t textures = plat::gfx::Texture2D::liveTextures();
        CSprPack* pack =
            CSprPack::LoadByThread(MakePathWithDir("sprite", std::string(c.name) + ".bin").c_str(), !c.released, false);
        ASSERT_NE(pack, nullptr);
        // No race with the worker: decoding does not lower this count, only a drain does, and none
        // has run yet in this round.
        EXPECT_EQ(shared.GetUnappliedSheets(), 1);
        if (c.released) pack->release();
        // A damaged sheet adds no pixels to the count, so waiting for them would time out.
        if (!c.damaged) {
            ASSERT_TRUE(umbtest::waitUntil([&] { return shared.GetPendingPixels() > 0; }));
            EXPECT_EQ(shared.GetUnappliedSheets(), 1) << "decoded, not drained";
        }
        ASSERT_TRUE(umbtest::waitUntil([&] {
            CSprPack::UpdateLoadThread();
            return shared.GetUnappliedSheets() == 0;
        }));
        if (c.released) {
            EXPECT_EQ(plat::gfx::Texture2D::liveTextures(), textures);
        } else {
            EXPECT_EQ(pack->IsLoadedTexture(), !c.damaged);
            EXPECT_EQ(pack->GetTexture()->getReferenceCount(), 1u); // the loader's reference went
        }
    }
}

TEST_F(SpriteThreadTest, WithoutPlaceholderOrThreadTheSheetDecodesInPlace) {
    const std::string path = WritePack("here.bin", umbtest::GridSprPack(4, 1, 32));
    CSprPack* noThread = CSprPack::LoadByThread(path.c_str(), false, false);
    ASSERT_NE(noThread, nullptr);
    EXPECT_TRUE(noThread->IsLoadedTexture());
    noThread->release();

    // Has to go before CreateLoadThread, which looks for the placeholder. Without it a pack
    // decodes in place even though the thread was asked for.
    std::remove(m_dir.file("updater/empty.png").c_str());
    CSprPack::CreateLoadThread();
    EXPECT_EQ(CSprPack::m_threadWorker.GetPlaceholder(), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "placeholder updater/empty.png is missing"));
    CSprPack* pack = CSprPack::LoadByThread(path.c_str(), false, false);
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->IsLoadedTexture());
    pack->release();
}

} // namespace
