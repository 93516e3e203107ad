/*
 * Loads zone background tiles in two halves. On the worker's thread LoadTile reads a request,
 * decodes one image per layer from the layer data files and packs the image addresses into a
 * result message. On the main thread MsgHandlerProcess turns those images into textures and a
 * sprite for the renderer passed as context, or drops them when the zone has changed. Images are
 * owned by whichever message or TileResult holds their addresses, so each path that discards a
 * result must free them.
 */
#include "resource/ZoneThreadWorker.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/DestroyInstance.h"
#include "core/LogText.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/sprite.h"
#include "render/ShaderImg.h"
#include "resource/ResFile.h"
#include "world/Zone2D.h"
#include "world/ZoneRenderer.h"

using plat::gfx::Image;
using plat::gfx::Texture2D;

CZoneThreadWorker* CZoneThreadWorker::m_pInstance = nullptr;
CZoneThreadWorker* CZoneThreadWorkerInstance = nullptr;

namespace {

constexpr int kLayers = CZoneRenderer::kLayers;

// Images cross between threads as 64-bit integers inside the message; the cast through uintptr_t
// gives the pointer back on 32-bit and 64-bit builds alike.
Image* FromAddress(unsigned long long address) {
    return reinterpret_cast<Image*>(static_cast<uintptr_t>(address));
}

// Reads `size` bytes at `offset` of the layer's data file and decodes them; null when the file does
// not open, the bytes are not all there or they do not decode.
Image* LoadLayerImage(const std::string& path, uint32_t offset, uint32_t size) {
    CResFile file;
    if (!file.Open(path.c_str(), "rb")) {
        CLogText::LogMobile(5, "CZoneThreadWorker: %s does not open", path.c_str());
        return nullptr;
    }
    const long length = file.GetLength();
    // The offset is tested first so that the subtraction cannot wrap. With a length of 1000 and an
    // offset of 900, 100 bytes remain and a size of 200 is refused. The buffer below is therefore
    // never larger than the file.
    if (length < 0 || offset > static_cast<unsigned long>(length) ||
        size > static_cast<unsigned long>(length) - offset) {
        CLogText::LogMobile(
            6, "CZoneThreadWorker: %s: tile image at %u (%u bytes) lies past the file (%ld bytes)",
            path.c_str(), offset, size, length);
        return nullptr;
    }
    std::vector<uint8_t> bytes(size);
    file.Seek(static_cast<long>(offset), 0);
    const int got = file.Read(bytes.data(), size);
    if (got != static_cast<int>(size)) {
        CLogText::LogMobile(6, "CZoneThreadWorker: %s: read %d of %u bytes at %u", path.c_str(), got, size,
                            offset);
        return nullptr;
    }
    auto* image = new (std::nothrow) Image;
    if (!image) return nullptr;
    if (!image->initWithImageData(bytes.data(), bytes.size())) {
        CLogText::LogMobile(6, "CZoneThreadWorker: %s: the tile image at %u does not decode", path.c_str(),
                            offset);
        delete image;
        return nullptr;
    }
    return image;
}

// Unpacks a result in the order LoadTile wrote it: the layer images, the tile index, the zone id.
// It has no destructor that deletes the images, so whoever builds one calls Free before letting it
// go.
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
            // Nulled so that a second Free deletes nothing twice.
            image = nullptr;
        }
    }
};

} // namespace

CZoneThreadWorker* CZoneThreadWorker::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CZoneThreadWorker;
        CZoneThreadWorkerInstance = m_pInstance;
        if (m_pInstance) AddDestroyInstance(&CZoneThreadWorker::DestroyInstance);
    }
    return m_pInstance;
}

void CZoneThreadWorker::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
    CZoneThreadWorkerInstance = nullptr;
}

void CZoneThreadWorker::ClearInstance() {
    m_pInstance = nullptr;
    CZoneThreadWorkerInstance = nullptr;
}

CZoneThreadWorker::~CZoneThreadWorker() {
    // The thread first: a tile it is decoding would otherwise be posted after the queue was emptied.
    Close();
    // Called here because the base destructor can only reach the base version, which frees the
    // messages but not the images their addresses point to.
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
    // The offset table is read only for a request with a packing and a stem. Any other request
    // still yields a result, with null images, which the main thread drops.
    if (packing > 0 && !stem.empty()) {
        uint32_t offsets[kLayers], sizes[kLayers];
        for (int layer = 0; layer < kLayers; ++layer) {
            offsets[layer] = static_cast<uint32_t>(ar.GetDWord());
            sizes[layer] = static_cast<uint32_t>(ar.GetDWord());
        }
        for (int layer = 0; layer < kLayers; ++layer) {
            // A zero offset or size means the tile has no image for this layer; its slot stays
            // null.
            if (offsets[layer] == 0 || sizes[layer] == 0) continue;
            images[layer] = LoadLayerImage(stem + CZoneRenderer::m_shaderTags[layer] + ".dat", offsets[layer],
                                           sizes[layer]);
        }
    }

    TMSG* result = AllocMsg();
    if (!result) {
        // No message took the images over, so they are still owned here.
        for (Image* image : images) delete image;
        return nullptr;
    }
    for (Image* image : images)
        result->PutUInt64(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(image)));
    // Tiles are numbered row by row: with a width of 40, row 3 and column 5 give 3 * 40 + 5 = 125.
    result->PutInt(row * CZone2D::BKGR_WIDTH.load() + column);
    result->PutShort(zoneId);
    return result;
}

void CZoneThreadWorker::MsgHandlerThread(int, CAr& ar) {
    if (TMSG* result = LoadTile(ar)) PostToProcess(result);
    // At most one tile per pause; closing the worker ends the pause at once.
    Pause(kTilePause, false);
}

void CZoneThreadWorker::MsgHandlerProcess(int, CAr& ar, void* context) {
    TileResult tile(ar);
    auto* renderer = static_cast<CZoneRenderer*>(context);
    // Without a layer 0 image there is no sprite to build, so the other layers are dropped as
    // well. The zone id catches tiles requested for a zone that the renderer has since left.
    if (!tile.images[0] || !renderer || !renderer->GetZone() ||
        renderer->GetZone()->GetZoneId() != tile.zoneId) {
        tile.Free();
        return;
    }
    if (!renderer->IsTileIndex(tile.index)) {
        CLogText::LogMobile(6, "CZoneThreadWorker: tile index %d outside the %d tiles of zone %u", tile.index,
                            renderer->GetTileCount(), tile.zoneId);
        tile.Free();
        return;
    }
    // Shader maps first, so they exist when the tile's sprite is built from layer 0.
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        if (!tile.images[layer]) continue;
        auto* texture = new Texture2D;
        // The move hands over the image's contents; the Image object itself stays in the tile and
        // is deleted by the final Free. A layer that fails here is skipped and the others go on.
        if (!texture->initWithImage(std::move(*tile.images[layer]))) { // the images go after this pass
            CLogText::LogMobile(6, "CZoneThreadWorker: no texture for layer %d of tile %d", layer,
                                tile.index);
            texture->release();
            continue;
        }
        if (layer > 0) {
            renderer->SetLayerTexture(layer, tile.index, texture);
            texture->release(); // the table keeps its own
        } else {
            plat::scene::Sprite* sprite =
                CreateShaderImg(renderer->GetLayerTextureTables(), texture, tile.index);
            texture->release(); // the sprite holds it
            if (!sprite) continue;
            renderer->AddSprite(tile.index, sprite);
            sprite->setAnchorPoint(plat::core::Vec2(0, 1));
        }
        // Reached only by layers whose texture, and for layer 0 whose sprite, was made; a skipped
        // layer keeps its former state.
        if (ZoneTileEntry* entry = renderer->GetTile(layer, tile.index))
            entry->SetState(ZoneTileEntry::STATE_REQUESTED);
    }
    tile.Free();
}

void CZoneThreadWorker::FreeQueue() {
    {
        std::lock_guard<std::mutex> lock(m_toThreadMutex);
        // Requests carry only plain values and a string, so freeing the message is enough. The two
        // locks are taken one after the other, never together.
        for (TMSG* msg : m_toThreadQueue) FreeMsg(msg);
        m_toThreadQueue.clear();
    }
    std::lock_guard<std::mutex> lock(m_resultMutex);
    for (TMSG* msg : m_resultQueue) {
        // A queued result is still in storing mode; it must be switched and rewound before the
        // image addresses can be read back and freed.
        msg->SetLoad();
        TileResult(*msg).Free();
        FreeMsg(msg);
    }
    m_resultQueue.clear();
}
