// Arbitrary bytes through the stand-in's model reader (with its magic put in front, so that every input
// reaches the lists), then what it gave walked: counts within their bound, boxes in order, finite
// numbers, durations in range, names found again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/scene/model_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plat::scene::ModelData;
    const std::string raw(reinterpret_cast<const char*>(data), size);
    for (const std::string& bytes : {raw, std::string(ModelData::kMagic) + raw}) {
        std::string error;
        const auto model = ModelData::parse(bytes, &error);
        if (!model) {
            if (error.empty()) __builtin_trap();
            continue;
        }
        if (model->meshes.size() > ModelData::kMaxItems || model->attaches.size() > ModelData::kMaxItems ||
            model->animations.size() > ModelData::kMaxItems)
            __builtin_trap();
        for (const auto& mesh : model->meshes)
            if (mesh.box.isEmpty() || !std::isfinite(mesh.box.min.x) || !std::isfinite(mesh.box.max.z)) __builtin_trap();
        for (const auto& attach : model->attaches)
            if (model->findAttach(attach.name) != &attach || !std::isfinite(attach.position.y)) __builtin_trap();
        for (const auto& animation : model->animations)
            if (model->findAnimation(animation.name) != &animation || !(animation.duration > 0) ||
                animation.duration > 3600)
                __builtin_trap();
    }
    return 0;
}
