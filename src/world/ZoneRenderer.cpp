#include "world/ZoneRenderer.h"

#include "platform/gfx/texture2d.h"
#include "platform/scene/sprite.h"
#include "resource/ZoneThreadWorker.h"
#include "world/Zone2D.h"

const char CZoneRenderer::m_shaderTags[kLayers][3] = {"", "_n", "_s", "_w"};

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

CZoneRenderer::~CZoneRenderer() {
    if (CZoneThreadWorker* worker = CZoneThreadWorker::m_pInstance) worker->FreeQueue();
    ReleaseTables();
    m_pBackground->release();
}

void CZoneRenderer::ReleaseTables() {
    for (auto& table : m_vLayerTexture) {
        for (plat::gfx::Texture2D* texture : table)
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

void CZoneRenderer::SetZone(CZone2D* zone) {
    ReleaseTables();
    m_pZone = zone;
    const int width = CZone2D::BKGR_WIDTH.load(), height = CZone2D::BKGR_HEIGHT.load();
    const size_t tiles =
        width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0;
    for (auto& table : m_vTile) table.assign(tiles, ZoneTileEntry{});
    for (int layer = 1; layer < kLayers; ++layer) m_vLayerTexture[layer].assign(tiles, nullptr);
    m_vTileSprite.assign(tiles, nullptr);
}

ZoneTileEntry* CZoneRenderer::GetTile(int layer, int index) {
    if (layer < 0 || layer >= kLayers || !IsTileIndex(index)) return nullptr;
    return &m_vTile[layer][static_cast<size_t>(index)];
}

void CZoneRenderer::SetTileImage(int layer, int index, uint32_t offset, uint32_t size) {
    if (ZoneTileEntry* entry = GetTile(layer, index)) {
        entry->dwOffset = offset;
        entry->dwSize = size;
        entry->SetState(ZoneTileEntry::STATE_WAITING);
    }
}

plat::gfx::Texture2D* CZoneRenderer::GetLayerTexture(int layer, int index) const {
    if (layer < 1 || layer >= kLayers || !IsTileIndex(index)) return nullptr;
    return m_vLayerTexture[layer][static_cast<size_t>(index)];
}

void CZoneRenderer::SetLayerTexture(int layer, int index, plat::gfx::Texture2D* texture) {
    if (layer < 1 || layer >= kLayers || !IsTileIndex(index)) return;
    plat::gfx::Texture2D*& slot = m_vLayerTexture[layer][static_cast<size_t>(index)];
    if (texture) texture->retain();
    if (slot) slot->release();
    slot = texture;
}

plat::scene::Sprite* CZoneRenderer::GetTileSprite(int index) const {
    return IsTileIndex(index) ? m_vTileSprite[static_cast<size_t>(index)] : nullptr;
}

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

bool CZoneRenderer::ReadBackground(int column, int row) {
    const int width = CZone2D::BKGR_WIDTH.load(), height = CZone2D::BKGR_HEIGHT.load();
    if (!m_pZone || column < 0 || row < 0 || column >= width || row >= height) return false;
    const int index = row * width + column;
    if (!IsTileIndex(index)) return false;
    const std::string stem = m_pZone->GetImageHeaderName(0);
    if (stem.empty()) return false;
    CZoneThreadWorker* worker = CZoneThreadWorker::GetInstance();
    TMSG* msg = worker ? worker->AllocMsg() : nullptr;
    if (!msg) return false;
    const unsigned short packing = m_pZone->GetPacking();
    msg->PutShort(static_cast<short>(packing));
    msg->PutString(stem);
    msg->PutShort(static_cast<short>(m_pZone->GetZoneId()));
    msg->PutShort(static_cast<short>(column));
    msg->PutShort(static_cast<short>(row));
    if (packing > 0) {
        for (auto& table : m_vTile) {
            ZoneTileEntry& entry = table[static_cast<size_t>(index)];
            const bool waiting = entry.GetState() == ZoneTileEntry::STATE_WAITING;
            msg->PutDWord(waiting ? entry.dwOffset : 0);
            msg->PutDWord(waiting ? entry.dwSize : 0);
            if (waiting) entry.SetState(ZoneTileEntry::STATE_REQUESTED);
        }
    }
    worker->PostToThread(msg);
    return true;
}

void CZoneRenderer::UpdateBackground() {
    if (CZoneThreadWorker* worker = CZoneThreadWorker::m_pInstance) worker->UpdateMsgProcess(this);
}
