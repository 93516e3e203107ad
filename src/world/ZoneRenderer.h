#pragma once
#include <cstdint>
#include <vector>

namespace plat::gfx {
class Texture2D;
}
namespace plat::scene {
class Node;
class Sprite;
} // namespace plat::scene
class CZone2D;

// Where one layer's image of one background tile lies in that layer's data file.
struct ZoneTileEntry {
    static constexpr uint8_t STATE_WAITING = 1;   // to be loaded
    static constexpr uint8_t STATE_REQUESTED = 2; // requested or loaded

    uint8_t byFlag = 0; // two low bits: the state
    uint32_t dwOffset = 0;
    uint32_t dwSize = 0;

    int GetState() const { return byFlag & 3; }
    void SetState(int state) { byFlag = static_cast<uint8_t>((byFlag & ~3) | (state & 3)); }
};

// Draws a zone's background. So far the tile tables the zone worker fills, and the request and
// per-frame drain of tile images. Main thread only.
//
// Tables, all of BKGR_WIDTH x BKGR_HEIGHT entries by tile index (row x BKGR_WIDTH + column), sized when
// the zone is set: the tile entries of layers 0 to 3, the textures of the shader-map layers 1 to 3 (one
// reference held per texture) and the tile sprites (one reference held per sprite, each also a child of
// the background node).
class CZoneRenderer {
public:
    static constexpr int kLayers = 4;
    // File suffixes of the tile-image layers: base image, then the three shader maps.
    static const char m_shaderTags[kLayers][3];

    // Without a background node the renderer makes its own.
    explicit CZoneRenderer(CZone2D* zone = nullptr, plat::scene::Node* background = nullptr);
    // Frees the zone worker's pending work, then every texture and sprite of the tables.
    ~CZoneRenderer();
    CZoneRenderer(const CZoneRenderer&) = delete;
    CZoneRenderer& operator=(const CZoneRenderer&) = delete;

    // Empties the tables and sizes them for the current grid.
    void SetZone(CZone2D* zone);
    CZone2D* GetZone() const { return m_pZone; }
    plat::scene::Node* GetBackgroundNode() const { return m_pBackground; }
    int GetTileCount() const { return static_cast<int>(m_vTileSprite.size()); }
    bool IsTileIndex(int index) const { return index >= 0 && index < GetTileCount(); }

    // Null outside the layers and tiles.
    ZoneTileEntry* GetTile(int layer, int index);
    // Marks a layer image of a tile as waiting to be loaded from (offset, size).
    void SetTileImage(int layer, int index, uint32_t offset, uint32_t size);

    // Layers 1 to 3; null when none.
    plat::gfx::Texture2D* GetLayerTexture(int layer, int index) const;
    // Stores the texture (retained; one there before is released).
    void SetLayerTexture(int layer, int index, plat::gfx::Texture2D* texture);
    const std::vector<plat::gfx::Texture2D*>* GetLayerTextureTables() const { return m_vLayerTexture; }

    plat::scene::Sprite* GetTileSprite(int index) const;
    // Stores the sprite at the index and adds it to the background node (a sprite there before goes).
    void AddSprite(int index, plat::scene::Sprite* sprite);

    // Posts the request for the tile's waiting layers to the zone worker and marks them requested.
    // False for a tile outside the grid or without a zone.
    bool ReadBackground(int column, int row);
    // Applies the tiles the zone worker has decoded (once per frame).
    void UpdateBackground();

private:
    void ReleaseTables();

    CZone2D* m_pZone = nullptr;
    plat::scene::Node* m_pBackground = nullptr;
    std::vector<ZoneTileEntry> m_vTile[kLayers];
    std::vector<plat::gfx::Texture2D*> m_vLayerTexture[kLayers]; // entry 0 stays empty
    std::vector<plat::scene::Sprite*> m_vTileSprite;
};
