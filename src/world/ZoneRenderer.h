#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace plat::gfx {
class Image;
class Texture2D;
} // namespace plat::gfx
namespace plat::scene {
class Node;
class Sprite;
} // namespace plat::scene
class CZone2D;

// Where one layer's image of one background tile lies in that layer's data file.
struct ZoneTileEntry {
    static constexpr uint8_t STATE_NONE = 0;      // the file has nothing for it
    static constexpr uint8_t STATE_WAITING = 1;   // to be loaded
    static constexpr uint8_t STATE_REQUESTED = 2; // requested or loaded
    static constexpr uint8_t KEEP_BIT = 4;        // loaded whenever it can be, never unloaded

    uint8_t byFlag = 0; // two low bits: the state; bit 2: keep
    uint32_t dwOffset = 0;
    uint32_t dwSize = 0;

    int GetState() const { return byFlag & 3; }
    void SetState(int state) { byFlag = static_cast<uint8_t>((byFlag & ~3) | (state & 3)); }
    bool IsKeep() const { return (byFlag & KEEP_BIT) != 0; }
    void SetKeep(bool keep) { byFlag = static_cast<uint8_t>(keep ? byFlag | KEEP_BIT : byFlag & ~KEEP_BIT); }
};

// The tile records of one layer's image index file, as read (ZoneImageIndex.h reads them).
struct ZoneImageRecord {
    int column = 0;
    int row = 0;
    uint32_t offset = 0;
    uint32_t size = 0;
};

// Draws a zone's painted ground: a grid of BKGR_WIDTH x BKGR_HEIGHT tiles of 256 x 256 world units,
// each with up to four image layers (the base image and three shader maps). The tiles near the view
// are sprites on the background node; images are read and decoded on the zone worker and the sprites
// made here, on the main thread, when the replies are drained. Tiles that go far out of view are
// dropped again, so a large zone never holds all its images.
//
// Bands, in client coordinates of the tile's rectangle (x, y, x + 256, y + 256) against the zone's view
// W x H: tiles are requested inside the load band (the view and half a view on every side) and dropped
// outside the keep band (the view and a whole view on every side); the load band lies inside the keep
// band, so a tile at the edge of either does not come and go from frame to frame.
//
// Tables, all of BKGR_WIDTH x BKGR_HEIGHT entries by tile index (row x BKGR_WIDTH + column): the tile
// entries of layers 0 to 3 (a layer whose index file is missing has an empty table and counts as absent
// everywhere), the textures of the shader-map layers 1 to 3 (one reference held per texture) and the
// tile sprites (one reference held per sprite, each also a child of the background node). Main thread
// only: the worker touches none of them.
class CZoneRenderer {
public:
    static constexpr int kLayers = 4;
    static constexpr int kTileSize = 256;
    // File suffixes of the tile-image layers: base image, then the three shader maps.
    static const char m_shaderTags[kLayers][3];

    // Without a background node the renderer makes its own.
    explicit CZoneRenderer(CZone2D* zone = nullptr, plat::scene::Node* background = nullptr);
    // Frees the zone worker's pending work, then every texture and sprite of the tables.
    ~CZoneRenderer();
    CZoneRenderer(const CZoneRenderer&) = delete;
    CZoneRenderer& operator=(const CZoneRenderer&) = delete;

    // Empties the tables and sizes every layer's for the current grid.
    void SetZone(CZone2D* zone);
    CZone2D* GetZone() const { return m_pZone; }
    plat::scene::Node* GetBackgroundNode() const { return m_pBackground; }
    int GetTileCount() const { return static_cast<int>(m_vTileSprite.size()); }
    bool IsTileIndex(int index) const { return index >= 0 && index < GetTileCount(); }

    // The background load: frees every table and sprite and sizes the sprite table for the current
    // grid; the layer tables stay absent until SetLayerIndex.
    void BeginBackground(bool loadAll);
    // Sizes the layer's table and marks every record's tile waiting with its offset and size (layer 1
    // to 3 also get their texture table). Records outside the grid are skipped.
    void SetLayerIndex(int layer, const std::vector<ZoneImageRecord>& records, bool withPlaces);
    bool HasLayer(int layer) const;
    bool IsActive() const { return m_bActive; }
    void SetActive(bool active) { m_bActive = active; }
    bool IsLoadAll() const { return m_bLoadAll; }

    // Null outside the layers and tiles, or for an absent layer.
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
    // Number of tiles with a sprite.
    int GetShownTileCount() const;

    // Posts the request for the tile's waiting layers to the zone worker and marks them requested.
    // False (nothing sent) for a tile outside the grid, without a zone or whose base layer is not
    // waiting.
    bool ReadBackground(int column, int row);
    // One frame: the worker's decoded tiles are applied, the shown tiles placed (and dropped outside
    // the keep band), the tiles of the load band requested. Does nothing until the background is
    // loaded.
    void UpdateBackground(float dt = 0);
    // Appends the tiles worth loading now: waiting base layers whose tile has the keep bit or meets
    // the view (strict) or the keep band.
    void GetLoadableTilePos(std::vector<CPoint2>* out, bool strict) const;
    // Builds every shown tile's sprite again (after the environment-effect option changed).
    void ReFreshBackGround();

    // The tile's decoded layer images become its textures and, from layer 0, its sprite (the shader
    // maps first, so the sprite's shader finds them); each layer made is marked requested. Nothing is
    // made without a base image. The images' pixels move into the textures; the images stay the
    // caller's to free. True when the sprite was made.
    bool ApplyTileImages(int index, plat::gfx::Image* const images[kLayers]);
    // Reads and decodes the tile's waiting layers at once on this thread (the loading steps and the
    // re-read after a move), then applies them; true when the sprite was made.
    bool LoadTileNow(int index, const std::string& headerName);

    // The one reader of a tile's image: `size` bytes at `offset` of the layer's data file, decoded.
    // Null (logged) when the file does not open, the bytes lie past its end or do not decode, or the
    // size is 0. Safe on any thread.
    static plat::gfx::Image* ReadTileImage(const std::string& path, uint32_t offset, uint32_t size);

    // The tile's rectangle in client coordinates (y down), truncated to whole units.
    CRectI TileClientRect(int column, int row) const;
    float GetElapsedTime() const { return m_fElapsed; }

private:
    void ReleaseTables();
    void DropTile(int index);
    void PlaceTile(int index, int column, int row);

    CZone2D* m_pZone = nullptr;
    plat::scene::Node* m_pBackground = nullptr;
    bool m_bActive = false;
    bool m_bLoadAll = false;
    float m_fElapsed = 0;
    std::vector<ZoneTileEntry> m_vTile[kLayers];
    std::vector<plat::gfx::Texture2D*> m_vLayerTexture[kLayers]; // entry 0 stays empty
    std::vector<plat::scene::Sprite*> m_vTileSprite;
};
