// Arbitrary bytes as a 3D model file: as a ".c3b" with the game block at its end, as plain model data
// from the first byte, and as an asset file with an image behind the data; then every event the
// reader made.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "render/Model3D.h"

namespace {

const std::string& Root() {
    static const std::string root = [] {
        std::string path = fuzzsupport::MakeScratchFolder("fuzz_model3d");
        std::error_code ec;
        std::filesystem::create_directories(path + "/model", ec);
        SetResourcePath(path.c_str());
        return path;
    }();
    return root;
}

void Walk(CModel3D* model) {
    if (!model) return;
    for (int a = -1; a <= model->GetAnimationCount(); ++a) {
        const CModel3D::FrameEventsMap* events = model->GetFrameEventsMap(a);
        if (!events) continue;
        for (const auto& [frame, set] : *events) {
            for (int kind = 0; kind < set->GetFrameEvent3DCount(); ++kind) set->IsFrameEvent3D(kind);
            if (const auto* sfx = set->Get<FrameEvent3D_SFX>())
                for (const AttachedSfx& each : sfx->m_vecSfx) (void)each.strEffect.size();
            model->GetFrameEvents(a, frame);
        }
    }
    model->GetHitEventsCount();
    model->IsLoadedTexture();
    model->release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Root() + "/model/input.c3b";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    Walk(CModel3D::Load_(path.c_str(), false, false, false, true));
    Walk(CModel3D::Load(path.c_str(), false, false));
    Walk(CModel3D::LoadAsset(path.c_str(), true));
    fuzzsupport::EndTheInput();
    return 0;
}
