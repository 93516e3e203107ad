#pragma once
#include "resource/ThreadWorker.h"

// Reads and decodes the images of a zone's background tiles off the main thread, one tile per
// request; the zone renderer turns them into textures and the tile's sprite in its per-frame drain.
//
// Request (to the thread):
//   u16 packing value (> 0: four (offset, size) pairs follow) | string path stem of the tile images |
//   i16 zone id | i16 column | i16 row | packing > 0: layers 0 to 3, u32 offset then u32 size each
//   ((0, 0): the layer is not loaded)
// Result (to the main thread):
//   layers 0 to 3: u64 address of the decoded image (0: none; the message owns the images) |
//   i32 tile index (row x CZone2D::BKGR_WIDTH + column) | i16 zone id
//
// A layer's data file is the stem, the layer's suffix (CZoneRenderer::m_shaderTags) and ".dat", opened
// through the resource packs; it holds every tile's image of that layer at the offsets of the tile
// table. A layer whose bytes cannot all be read, or do not decode, is logged and carries no image.
class CZoneThreadWorker : public CThreadWorker {
public:
    static constexpr int kDefaultSleepTime = 80;
    static constexpr int kTilePause = 50; // ms after each tile: at most one tile per 50 ms

    static CZoneThreadWorker* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    void MsgHandlerThread(int id, CAr& ar) override;
    // The work of one request: reads and decodes the tile's layers and gives the result message (null
    // when out of memory). An empty stem loads nothing.
    static TMSG* LoadTile(CAr& request);
    // `context` is the CZoneRenderer that drains.
    void MsgHandlerProcess(int id, CAr& ar, void* context) override;
    ~CZoneThreadWorker() override;
    void ResetSleepTime() override;
    // Frees pending requests, and pending results with their images.
    void FreeQueue() override;

    static CZoneThreadWorker* m_pInstance;

protected:
    CZoneThreadWorker() : CThreadWorker(1) {}
};

extern CZoneThreadWorker* CZoneThreadWorkerInstance;
