/*
 * Loads background tiles in two halves. On the worker thread a request is read, its layers are
 * decoded and the images travel back as raw addresses in a result message; on the main thread that
 * message is checked against the zone now shown and passed to the renderer. The images have one
 * owner at a time, first LoadTile, then the message, then TileResult, and the last holder must
 * free them.
 */
#include "world/ZoneThreadWorker.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/LogText.h"
#include "core/Singleton.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/sprite.h"
#include "render/ShaderImg.h"
#include "resource/ResFile.h"
#include "world/Zone2D.h"
#include "world/ZoneRenderer.h"

using plat::gfx::Image;
using plat::gfx::Texture2D;

namespace {

constexpr int kLayers = CZoneRenderer::kLayers;

Image* FromAddress(unsigned long long address) {
    return reinterpret_cast<Image*>(static_cast<uintptr_t>(address));
}

// Reads the fields in the order LoadTile writes them: four addresses, the index, the zone id.
// There is no destructor, so each path that builds one must call Free or the images leak.
struct TileResult {
    Image* images[kLayers] = {};
    int index = 0;
    unsigned short zoneId = 0;

    explicit TileResult(CAr& ar) {
        for (Image*& image : images) image = FromAddress(ar.GetUInt64());
        index = ar.GetInt();
        zoneId = ar.GetWord();
    }
    void Free() {
        for (Image*& image : images) {
            delete image;
            image = nullptr;
        }
    }
};

} // namespace

IMPLEMENT_SINGLETON_WITH_GLOBAL(CZoneThreadWorker)

CZoneThreadWorker::~CZoneThreadWorker() {
    // The thread first: a tile it is decoding would otherwise be posted after the queue was emptied.
    Close();
    FreeQueue();
}

void CZoneThreadWorker::ResetSleepTime() {
    SetSleepTime(kDefaultSleepTime);
}

TMSG* CZoneThreadWorker::LoadTile(CAr& ar) {
    const unsigned short packing = ar.GetWord();
    const std::string stem = ar.GetString();
    const short zoneId = ar.GetShort();
    const short column = ar.GetShort();
    const short row = ar.GetShort();

    Image* images[kLayers] = {};
    if (packing > 0 && !stem.empty()) {
        uint32_t offsets[kLayers], sizes[kLayers];
        for (int layer = 0; layer < kLayers; ++layer) {
            offsets[layer] = static_cast<uint32_t>(ar.GetDWord());
            sizes[layer] = static_cast<uint32_t>(ar.GetDWord());
        }
        for (int layer = 0; layer < kLayers; ++layer) {
            // Either zero skips the layer, so (0, 500) reads nothing and the address sent for it
            // is 0.
            if (offsets[layer] == 0 || sizes[layer] == 0) continue;
            images[layer] = CZoneRenderer::ReadTileImage(stem + CZoneRenderer::m_shaderTags[layer] + ".dat",
                                                         offsets[layer], sizes[layer]);
        }
    }

    TMSG* result = AllocMsg();
    // Without a message nothing can carry the images, so they are freed here.
    if (!result) {
        for (Image* image : images) delete image;
        return nullptr;
    }
    for (Image* image : images) result->PutUInt64(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(image)));
    // With a grid 10 tiles wide, row 2 and column 3 give index 23.
    result->PutInt(row * CZone2D::BKGR_WIDTH.load() + column);
    result->PutShort(zoneId);
    return result;
}

void CZoneThreadWorker::MsgHandlerThread(int, CAr& ar) {
    if (TMSG* result = LoadTile(ar)) PostToProcess(result);
    // At most one tile per pause; closing the worker ends the pause at once.
    Pause(kTilePause);
}

// Checks the zone before the index, because an index only has meaning in the grid of the zone that
// asked for it.
void CZoneThreadWorker::MsgHandlerProcess(int, CAr& ar, void* context) {
    TileResult tile(ar);
    auto* renderer = static_cast<CZoneRenderer*>(context);
    if (!renderer || !renderer->GetZone() || renderer->GetZone()->GetZoneId() != tile.zoneId) {
        // A tile asked for by a zone since left.
        CLogText::LogMobile(plat::core::kError,
                            "CZoneThreadWorker: a tile of zone %u is dropped: the zone is no longer shown",
                            tile.zoneId);
        tile.Free();
        return;
    }
    if (!tile.images[0]) {
        tile.Free();
        return;
    }
    if (!renderer->IsTileIndex(tile.index)) {
        CLogText::LogMobile(plat::core::kError, "CZoneThreadWorker: tile index %d outside the %d tiles of zone %u",
                            tile.index, renderer->GetTileCount(), tile.zoneId);
        tile.Free();
        return;
    }
    renderer->ApplyTileImages(tile.index, tile.images);
    tile.Free();
}

// Requests own no images and are freed as they are; a result is switched to reading and parsed
// first, since its images are known only by the addresses inside. The two locks are held one after
// the other, never together.
void CZoneThreadWorker::FreeQueue() {
    {
        std::lock_guard<std::mutex> lock(m_toThreadMutex);
        for (TMSG* msg : m_toThreadQueue) FreeMsg(msg);
        m_toThreadQueue.clear();
    }
    std::lock_guard<std::mutex> lock(m_resultMutex);
    for (TMSG* msg : m_resultQueue) {
        msg->SetLoad();
        TileResult(*msg).Free();
        FreeMsg(msg);
    }
    m_resultQueue.clear();
}
