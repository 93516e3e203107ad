/*
 * Keeps the ground of a zone as a grid of tiles and streams their images in and out as the view
 * moves. A tile has one entry per layer (state, offset, size), a sprite built from layer 0 and
 * textures for the higher layers, with tables indexed by row * width + column. BeginBackground
 * sizes the sprite table and SetLayerIndex then marks the tiles that have images as waiting. Each
 * UpdateBackground drops far sprites, places the others and sends waiting tiles near the screen to
 * the worker through ReadBackground, while LoadTileNow reads one on the spot. ApplyTileImages
 * turns decoded images into textures and a sprite, and DropTile sets the tile back to waiting.
 */
#include "world/ZoneRenderer.h"

#include <new>
#include <utility>

#include "core/LogText.h"
#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/sprite.h"
#include "render/ShaderImg.h"
#include "resource/ResFile.h"
#include "shell/ClientOption.h"
#include "shell/Resolution.h"
#include "world/Zone2D.h"
#include "world/ZoneThreadWorker.h"

using plat::gfx::Image;
using plat::gfx::Texture2D;

// Indexed by layer and put between the header name and ".dat" when LoadTileNow builds a path. The
// inner size leaves room for two characters and the terminator.
const char CZoneRenderer::m_shaderTags[kLayers][3] = {"", "_n", "_s", "_w"};

namespace {

// The fixed screen point the tiles' light comes from, and its height over the ground.
constexpr float kLightX = 640, kLightY = 360, kLightZ = 100;

// Missing options count as the effect being off.
bool EnvEffectOn() {
    CClientOption* options = CClientOption::GetInstance();
    return options && options->m_nEnvEffect > 0;
}

} // namespace

// Either branch leaves this object with one reference to the node, by retain or by creation, which
// the destructor gives back.
CZoneRenderer::CZoneRenderer(CZone2D* zone, plat::scene::Node* background) {
    if (background) {
        m_pBackground = background;
        m_pBackground->retain();
    } else {
        m_pBackground = new plat::scene::Node;
        m_pBackground->init();
    }
    SetZone(zone);
}

// The worker's queue is freed first, while the tables still exist. The sprites leave the
// background node before its reference is dropped.
CZoneRenderer::~CZoneRenderer() {
    if (CZoneThreadWorker* worker = CZoneThreadWorker::m_pInstance) worker->FreeQueue();
    ReleaseTables();
    m_pBackground->release();
}

// Gives back the one reference each filled slot owns and leaves every table empty, so HasLayer
// answers false and UpdateBackground does no tile work until the tables are filled again. The zone
// pointer and the active flag stay as they are.
void CZoneRenderer::ReleaseTables() {
    for (auto& table : m_vLayerTexture) {
        for (Texture2D* texture : table)
            if (texture) texture->release();
        table.clear();
    }
    for (plat::scene::Sprite* sprite : m_vTileSprite) {
        if (!sprite) continue;
        sprite->removeFromParent();
        sprite->release();
    }
    m_vTileSprite.clear();
    for (auto& table : m_vTile) table.clear();
}

// Gives every layer a table of default entries, unlike BeginBackground, which leaves the layers
// absent until SetLayerIndex adds them.
void CZoneRenderer::SetZone(CZone2D* zone) {
    ReleaseTables();
    m_pZone = zone;
    const int width = CZone2D::BKGR_WIDTH.load(), height = CZone2D::BKGR_HEIGHT.load();
    // The signs are tested before the casts, as a negative dimension would become a huge size_t.
    // An unset grid gives zero tiles and empty tables.
    const size_t tiles = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    for (auto& table : m_vTile) table.assign(tiles, ZoneTileEntry{});
    for (int layer = 1; layer < kLayers; ++layer) m_vLayerTexture[layer].assign(tiles, nullptr);
    m_vTileSprite.assign(tiles, nullptr);
}

// Sizes only the sprite table. A layer that gets no SetLayerIndex afterwards stays empty and is
// treated as absent by HasLayer.
void CZoneRenderer::BeginBackground(bool loadAll) {
    ReleaseTables();
    m_bActive = true;
    m_bLoadAll = loadAll;
    const int width = CZone2D::BKGR_WIDTH.load(), height = CZone2D::BKGR_HEIGHT.load();
    const size_t tiles = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    m_vTileSprite.assign(tiles, nullptr);
}

// Must follow BeginBackground: that call releases the old textures, whose slots are simply
// overwritten here, and sizes the sprite table from which this layer's tables take their length.
// If two records name the same tile, the later one's place stands.
void CZoneRenderer::SetLayerIndex(int layer, const std::vector<ZoneImageRecord>& records, bool withPlaces) {
    if (layer < 0 || layer >= kLayers) return;
    const int width = CZone2D::BKGR_WIDTH.load(), height = CZone2D::BKGR_HEIGHT.load();
    m_vTile[layer].assign(m_vTileSprite.size(), ZoneTileEntry{});
    if (layer > 0) m_vLayerTexture[layer].assign(m_vTileSprite.size(), nullptr);
    for (const ZoneImageRecord& record : records) {
        // The column needs its own test, since a bad one would still give a valid index: in a grid
        // 10 wide, column 10 of row 0 would land on tile 10, the first of row 1.
        if (record.column >= width || record.row >= height) continue;
        ZoneTileEntry& entry = m_vTile[layer][static_cast<size_t>(record.row) * width + record.column];
        entry.SetState(ZoneTileEntry::STATE_WAITING);
        // Without places the tile is only marked as waiting; SetTileImage can fill in the offset
        // and size later.
        if (withPlaces) {
            entry.dwOffset = record.offset;
            entry.dwSize = record.size;
        }
    }
}

bool CZoneRenderer::HasLayer(int layer) const {
    return layer >= 0 && layer < kLayers && !m_vTile[layer].empty();
}

// The pointer leads into the layer's table and holds only until that table is assigned or cleared.
ZoneTileEntry* CZoneRenderer::GetTile(int layer, int index) {
    if (layer < 0 || layer >= kLayers || index < 0 || static_cast<size_t>(index) >= m_vTile[layer].size())
        return nullptr;
    return &m_vTile[layer][static_cast<size_t>(index)];
}

// Setting the state to waiting makes the tile loadable, but UpdateBackground does not request it
// while the old sprite is still in its slot.
void CZoneRenderer::SetTileImage(int layer, int index, uint32_t offset, uint32_t size) {
    if (ZoneTileEntry* entry = GetTile(layer, index)) {
        entry->dwOffset = offset;
        entry->dwSize = size;
        entry->SetState(ZoneTileEntry::STATE_WAITING);
    }
}

// Layer 0 has no slot here, as its texture is held by the tile's sprite.
Texture2D* CZoneRenderer::GetLayerTexture(int layer, int index) const {
    if (layer < 1 || layer >= kLayers || index < 0 || static_cast<size_t>(index) >= m_vLayerTexture[layer].size())
        return nullptr;
    return m_vLayerTexture[layer][static_cast<size_t>(index)];
}

// Null empties the slot. The new texture is retained before the old one is released, so setting
// the same texture again cannot destroy it: a count of 1 goes to 2 and back to 1.
void CZoneRenderer::SetLayerTexture(int layer, int index, Texture2D* texture) {
    if (layer < 1 || layer >= kLayers || index < 0 || static_cast<size_t>(index) >= m_vLayerTexture[layer].size())
        return;
    Texture2D*& slot = m_vLayerTexture[layer][static_cast<size_t>(index)];
    if (texture) texture->retain();
    if (slot) slot->release();
    slot = texture;
}

plat::scene::Sprite* CZoneRenderer::GetTileSprite(int index) const {
    return IsTileIndex(index) ? m_vTileSprite[static_cast<size_t>(index)] : nullptr;
}

// The table holds its own reference beside the scene's, and a sprite already in the slot leaves
// the scene first. A null sprite is ignored; emptying a slot is DropTile's work.
void CZoneRenderer::AddSprite(int index, plat::scene::Sprite* sprite) {
    if (!IsTileIndex(index) || !sprite) return;
    plat::scene::Sprite*& slot = m_vTileSprite[static_cast<size_t>(index)];
    sprite->retain();
    if (slot) {
        slot->removeFromParent();
        slot->release();
    }
    slot = sprite;
    m_pBackground->addChild(sprite);
}

int CZoneRenderer::GetShownTileCount() const {
    int count = 0;
    for (const plat::scene::Sprite* sprite : m_vTileSprite) count += sprite != nullptr;
    return count;
}

// Every early return comes before a state is changed, so a tile that could not be requested stays
// waiting and UpdateBackground tries it again on a later frame.
bool CZoneRenderer::ReadBackground(int column, int row) {
    const int width = CZone2D::BKGR_WIDTH.load(), height = CZone2D::BKGR_HEIGHT.load();
    if (!m_pZone || column < 0 || row < 0 || column >= width || row >= height) return false;
    const int index = row * width + column;
    ZoneTileEntry* base = GetTile(0, index);
    if (!base || base->GetState() != ZoneTileEntry::STATE_WAITING) return false;
    const std::string stem = m_pZone->GetImageHeaderName(0);
    if (stem.empty()) return false;
    CZoneThreadWorker* worker = CZoneThreadWorker::GetInstance();
    TMSG* msg = worker ? worker->AllocMsg() : nullptr;
    if (!msg) return false;
    const unsigned short version = m_pZone->GetPacking();
    msg->PutShort(static_cast<short>(version));
    msg->PutString(stem);
    msg->PutShort(static_cast<short>(m_pZone->GetZoneId()));
    msg->PutShort(static_cast<short>(column));
    msg->PutShort(static_cast<short>(row));
    for (int layer = 0; layer < kLayers; ++layer) {
        ZoneTileEntry* entry = GetTile(layer, index);
        const bool waiting = entry && entry->GetState() == ZoneTileEntry::STATE_WAITING;
        // When the version is above 0, each layer writes its pair, with zeros if it is not
        // waiting, so the fields keep their positions in the message.
        if (version > 0) {
            msg->PutDWord(waiting ? entry->dwOffset : 0);
            msg->PutDWord(waiting ? entry->dwSize : 0);
        }
        // The state changes before the message is posted, so the next frame does not request the
        // same tile again.
        if (waiting) entry->SetState(ZoneTileEntry::STATE_REQUESTED);
    }
    worker->PostToThread(msg);
    return true;
}

// Needs a zone, which the callers check. The client coordinates are cut to whole pixels.
CRectI CZoneRenderer::TileClientRect(int column, int row) const {
    const CVector2 client = m_pZone->FieldToClient(
        CVector3(static_cast<float>(column * kTileSize), 0, static_cast<float>(row * kTileSize)));
    const int x = static_cast<int>(client.x), y = static_cast<int>(client.y);
    return CRectI(x, y, x + kTileSize, y + kTileSize);
}

// Expects a sprite in the slot. Client y grows downwards and scene y upwards: with a zone height
// of 720, client y 100 becomes scene y 620. The sprites' anchor of (0, 1) makes this point their
// top left corner.
void CZoneRenderer::PlaceTile(int index, int column, int row) {
    plat::scene::Sprite* sprite = m_vTileSprite[static_cast<size_t>(index)];
    const CVector2 client = m_pZone->FieldToClient(
        CVector3(static_cast<float>(column * kTileSize), 0, static_cast<float>(row * kTileSize)));
    sprite->setVisible(true);
    sprite->plat::scene::Node::setPosition(plat::core::Vec2(client.x, static_cast<float>(RES_ZONE.height) - client.y));
}

// The caller makes sure that the slot holds a sprite. Offsets and sizes stay in the entries, so
// the tile can be read again when it comes back into the load band.
void CZoneRenderer::DropTile(int index) {
    plat::scene::Sprite*& sprite = m_vTileSprite[static_cast<size_t>(index)];
    sprite->setVisible(false);
    sprite->removeFromParent();
    sprite->release();
    sprite = nullptr;
    m_vTile[0][static_cast<size_t>(index)].SetState(ZoneTileEntry::STATE_WAITING);
    for (int layer = 1; layer < kLayers; ++layer) {
        if (!HasLayer(layer)) continue;
        SetLayerTexture(layer, index, nullptr);
        m_vTile[layer][static_cast<size_t>(index)].SetState(ZoneTileEntry::STATE_WAITING);
    }
}

void CZoneRenderer::UpdateBackground(float dt) {
    // Comes before the early returns, so the worker's messages are processed even while no
    // background is active.
    if (CZoneThreadWorker* worker = CZoneThreadWorker::m_pInstance) worker->UpdateMsgProcess(this);
    if (!m_bActive || !m_pZone || !HasLayer(0)) return;
    m_fElapsed += dt;
    const int width = CZone2D::BKGR_WIDTH.load(), height = CZone2D::BKGR_HEIGHT.load();
    // The dimensions are shared statics and may have changed since the tables were sized; indices
    // computed from a new width would then address the wrong tiles.
    if (static_cast<size_t>(width) * static_cast<size_t>(height) != m_vTileSprite.size()) return;
    const int W = RES_ZONE.width, H = RES_ZONE.height;
    const bool env = EnvEffectOn();
    // The view origin moves the whole grid alike: one conversion gives every tile's rectangle.
    const CRectI origin = TileClientRect(0, 0);
    // In this mode sprites are only placed: none is dropped, and no waiting tile is requested from
    // here.
    if (m_bLoadAll) {
        for (int row = 0, index = 0; row < height; ++row)
            for (int column = 0; column < width; ++column, ++index)
                if (m_vTileSprite[static_cast<size_t>(index)]) PlaceTile(index, column, row);
        return;
    }
    // Tiles with a sprite are dropped outside the keep band and placed inside it. The sprites are few
    // among the zone's tiles: the pass skips runs of empty tiles four at a time (the table's size
    // stays as it is meanwhile; dropping a tile only empties its own slot).
    plat::scene::Sprite* const* const sprites = m_vTileSprite.data();
    const size_t count = m_vTileSprite.size();
    for (size_t slot = 0; slot < count; ++slot) {
        // The OR is zero only if all four pointers are null. Adding 3 and the loop's own step
        // moves on by four, and the bound leaves a short tail to be checked singly: with 10 slots,
        // slots 8 and 9.
        if (slot + 4 <= count &&
            (reinterpret_cast<uintptr_t>(sprites[slot]) | reinterpret_cast<uintptr_t>(sprites[slot + 1]) |
             reinterpret_cast<uintptr_t>(sprites[slot + 2]) | reinterpret_cast<uintptr_t>(sprites[slot + 3])) == 0) {
            slot += 3;
            continue;
        }
        plat::scene::Sprite* sprite = sprites[slot];
        if (!sprite) continue;
        const int index = static_cast<int>(slot);
        const int row = index / width, column = index % width;
        const int y = origin.top + row * kTileSize;
        const int x = origin.left + column * kTileSize;
        // The keep band reaches a full screen beyond each edge, the load band below only half.
        // With W = 1280 a tile is requested once its left edge is under 1920 and dropped at 2560,
        // so small movements of the view do not load and drop it in turn.
        const bool outside = x >= 2 * W || y >= 2 * H || x + kTileSize < -W || y + kTileSize < -H;
        // A keep tile outside the band is still placed, so its position stays right, but it skips
        // the light update below.
        if (outside && !m_vTile[0][static_cast<size_t>(index)].IsKeep()) {
            DropTile(index);
            continue;
        }
        PlaceTile(index, column, row);
        if (outside || !env) continue;
        if (auto* shader = dynamic_cast<cShaderSprite*>(sprite)) {
            // The light is fixed on the screen while the tile moves, so its local position is
            // worked out anew each frame, after PlaceTile.
            const plat::core::Vec2 light = shader->convertToNodeSpace(plat::core::Vec2(kLightX, kLightY));
            shader->SetShaderLightPosInLocalSpace(plat::scene::Vec3(light.x, light.y, kLightZ));
            if (GetLayerTexture(3, index)) shader->SetShaderTime(m_fElapsed);
        }
    }
    // Waiting tiles are read inside the load band (a dropped tile lies outside it): only the rows the
    // band crosses are looked at.
    for (int row = 0; row < height; ++row) {
        const int y = origin.top + row * kTileSize;
        if (!(y < H + H / 2 && y + kTileSize >= -(H / 2))) continue;
        for (int column = 0, index = row * width; column < width; ++column, ++index) {
            const int x = origin.left + column * kTileSize;
            if (!(x < W + W / 2 && x + kTileSize >= -(W / 2))) continue;
            if (m_vTileSprite[static_cast<size_t>(index)]) continue;
            if (m_vTile[0][static_cast<size_t>(index)].GetState() != ZoneTileEntry::STATE_WAITING) continue;
            // The result can be ignored: a refused tile is still waiting and comes up again next
            // frame.
            ReadBackground(column, row);
        }
    }
}

// Appends to the list without clearing it. Strict takes waiting tiles that touch the screen,
// otherwise a full screen more on each side counts: with W = 1280 a tile whose left edge is at
// 1500 is listed only when not strict. Waiting keep tiles are listed wherever they lie.
void CZoneRenderer::GetLoadableTilePos(std::vector<CPoint2>* out, bool strict) const {
    if (!out || !m_pZone || !HasLayer(0)) return;
    const int width = CZone2D::BKGR_WIDTH.load(), height = CZone2D::BKGR_HEIGHT.load();
    if (static_cast<size_t>(width) * static_cast<size_t>(height) != m_vTile[0].size()) return;
    const int W = RES_ZONE.width, H = RES_ZONE.height;
    for (int row = 0, index = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column, ++index) {
            const ZoneTileEntry& entry = m_vTile[0][static_cast<size_t>(index)];
            if (entry.GetState() != ZoneTileEntry::STATE_WAITING) continue;
            const CRectI r = TileClientRect(column, row);
            const bool meets = strict ? r.left < W && r.top < H && r.right >= 0 && r.bottom >= 0
                                      : r.left < 2 * W && r.top < 2 * H && r.right >= -W && r.bottom >= -H;
            if (entry.IsKeep() || meets) out->emplace_back(column, row);
        }
    }
}

// Rebuilds each shown tile from the texture its sprite already has and the current layer textures,
// without reading a file.
void CZoneRenderer::ReFreshBackGround() {
    for (int index = 0; index < GetTileCount(); ++index) {
        plat::scene::Sprite* old = m_vTileSprite[static_cast<size_t>(index)];
        if (!old) continue;
        plat::scene::Sprite* sprite = CreateShaderImg(m_vLayerTexture, old->getTexture(), index);
        if (!sprite) {
            // No sprite can be made: the tile goes back to waiting, to be loaded anew.
            DropTile(index);
            continue;
        }
        // AddSprite gives up the table's reference and takes the sprite out of the scene, so this
        // one keeps it alive until its position has been copied.
        old->retain();
        AddSprite(index, sprite); // the old one leaves the scene here
        sprite->setAnchorPoint(plat::core::Vec2(0, 1));
        sprite->setPosition(old->getPosition());
        old->setVisible(false);
        old->release();
    }
}

// Answers true only if the tile got its sprite. The caller keeps its references to the images and
// must release them, though their contents may have been moved out. Without a layer 0 image
// nothing is applied.
bool CZoneRenderer::ApplyTileImages(int index, Image* const images[kLayers]) {
    if (!images[0] || !IsTileIndex(index)) return false;
    bool made = false;
    // Shader maps first, so they exist when the tile's sprite is built from layer 0.
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        if (!images[layer]) continue;
        if (layer > 0 && !HasLayer(layer)) continue;
        auto* texture = new (std::nothrow) Texture2D;
        if (!texture) continue;
        if (!texture->initWithImage(std::move(*images[layer]))) {
            CLogText::LogMobile(plat::core::kError, "zone renderer: no texture for layer %d of tile %d", layer, index);
            texture->release();
            continue;
        }
        if (layer > 0) {
            SetLayerTexture(layer, index, texture);
            texture->release(); // the table keeps its own
        } else {
            plat::scene::Sprite* sprite = CreateShaderImg(m_vLayerTexture, texture, index);
            texture->release(); // the sprite holds it
            if (!sprite) continue;
            AddSprite(index, sprite);
            sprite->setAnchorPoint(plat::core::Vec2(0, 1));
            made = true;
        }
        // A tile requested through ReadBackground has this state already. One from LoadTileNow is
        // still waiting, and GetLoadableTilePos would list it again.
        if (ZoneTileEntry* entry = GetTile(layer, index)) entry->SetState(ZoneTileEntry::STATE_REQUESTED);
    }
    return made;
}

// Reads and applies the tile within the call, without the worker. Only waiting layers are read; if
// layer 0 yields no image, the others are released unused.
bool CZoneRenderer::LoadTileNow(int index, const std::string& headerName) {
    ZoneTileEntry* base = GetTile(0, index);
    if (!base || base->GetState() != ZoneTileEntry::STATE_WAITING || headerName.empty()) return false;
    Image* images[kLayers] = {};
    for (int layer = kLayers - 1; layer >= 0; --layer) {
        ZoneTileEntry* entry = GetTile(layer, index);
        if (!entry || entry->GetState() != ZoneTileEntry::STATE_WAITING) continue;
        // For header name "a", layer 1 is read from "a_n.dat".
        images[layer] = ReadTileImage(headerName + m_shaderTags[layer] + ".dat", entry->dwOffset, entry->dwSize);
    }
    const bool made = ApplyTileImages(index, images);
    for (Image* image : images)
        if (image) image->release();
    return made;
}

// The caller owns the returned image and must release it. Size 0 means the layer has no image here
// and gives null without a log.
Image* CZoneRenderer::ReadTileImage(const std::string& path, uint32_t offset, uint32_t size) {
    if (size == 0) return nullptr;
    CResFile file;
    if (!file.Open(path.c_str(), "rb")) {
        CLogText::LogMobile(plat::core::kWarn, "zone tiles: %s does not open", path.c_str());
        return nullptr;
    }
    const long length = file.GetLength();
    // The size is compared with what remains after the offset, because a 32-bit sum could wrap:
    // 4294967290 + 10 gives 4. The first test keeps the subtraction from going below zero. The
    // buffer is allocated only after this, so a bad size cannot ask for more than the file holds.
    if (length < 0 || offset > static_cast<unsigned long>(length) ||
        size > static_cast<unsigned long>(length) - offset) {
        CLogText::LogMobile(plat::core::kError,
                            "zone tiles: %s: tile image at %u (%u bytes) lies past the file (%ld bytes)", path.c_str(),
                            offset, size, length);
        return nullptr;
    }
    std::vector<uint8_t> bytes(size);
    file.Seek(static_cast<long>(offset), 0);
    const int got = file.Read(bytes.data(), size);
    // A short read counts as a failure, so a partly filled buffer never reaches the decoder.
    if (got != static_cast<int>(size)) {
        CLogText::LogMobile(plat::core::kError, "zone tiles: %s: read %d of %u bytes at %u", path.c_str(), got, size,
                            offset);
        return nullptr;
    }
    auto* image = new (std::nothrow) Image;
    if (!image) return nullptr;
    if (!image->initWithImageData(bytes.data(), bytes.size())) {
        CLogText::LogMobile(plat::core::kError, "zone tiles: %s: the tile image at %u does not decode", path.c_str(),
                            offset);
        image->release();
        return nullptr;
    }
    return image;
}
