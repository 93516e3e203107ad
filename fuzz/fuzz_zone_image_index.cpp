// Arbitrary bytes as a background tile index file: read as the file it is, and as the start of a
// longer file (so that offsets past the bytes given can still be inside it), then set into a
// renderer's tables the way a zone load does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/LogText.h"
#include "world/Zone2D.h"
#include "world/ZoneImageIndex.h"
#include "world/ZoneRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CLogText::m_bLogEnable = false;
    for (uint64_t fileLength : {static_cast<uint64_t>(size), static_cast<uint64_t>(size) * 4 + 4096}) {
        ZoneImageIndex index;
        std::string why;
        if (!ParseZoneImageIndex(data, size, fileLength, index, why)) continue;
        for (const ZoneImageRecord& r : index.records)
            if (static_cast<uint64_t>(r.offset) + r.size > fileLength) __builtin_trap();
        CZone2D::BKGR_WIDTH = index.nColumns;
        CZone2D::BKGR_HEIGHT = index.nRows;
        CZoneRenderer renderer;
        renderer.BeginBackground(false);
        renderer.SetLayerIndex(0, index.records, index.wVersion > 0);
        std::vector<CPoint2> tiles;
        renderer.GetLoadableTilePos(&tiles, false);
    }
    CZone2D::BKGR_WIDTH = 64;
    CZone2D::BKGR_HEIGHT = 32;
    return 0;
}
