// Arbitrary tile requests of the zone worker over arbitrary layer data files: the tile table's offsets
// and sizes against files that may be shorter, and the image bytes they point at.
//
// Input: u16 packing | i16 zone id | i16 column | i16 row | 4 x (u32 offset, u32 size) | the bytes of
// the four layer files (each layer file holds all of them).
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "resource/ThreadWorker.h"
#include "world/ZoneRenderer.h"
#include "world/ZoneThreadWorker.h"

namespace {

constexpr size_t kHeader = 2 + 2 + 2 + 2 + 4 * 8;

const std::string& Stem() {
    static const std::string stem = [] {
        const std::string made = fuzzsupport::MakeScratchFolder("fuzz_zone_tiles");
        SetResourcePath(made.c_str());
        return made + "/field_a";
    }();
    return stem;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    const std::string& stem = Stem();
    for (int layer = 0; layer < CZoneRenderer::kLayers; ++layer)
        fuzzsupport::WriteFile(stem + CZoneRenderer::m_shaderTags[layer] + ".dat", data + kHeader, size - kHeader);
    uint16_t packing = 0;
    int16_t fields[3];
    std::memcpy(&packing, data, 2);
    std::memcpy(fields, data + 2, 6);
    TMSG request;
    request.PutShort(static_cast<short>(packing));
    request.PutString(stem.c_str());
    for (int16_t field : fields) request.PutShort(field);
    request.Write(data + 8, 32);
    request.SetLoad();
    if (TMSG* result = CZoneThreadWorker::LoadTile(request)) {
        // No renderer takes it: the drain frees its images.
        CZoneThreadWorker* worker = CZoneThreadWorker::GetInstance();
        worker->PostToProcess(result);
        worker->UpdateMsgProcess(nullptr);
    }
    return 0;
}
