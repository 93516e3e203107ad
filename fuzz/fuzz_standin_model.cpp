// Arbitrary bytes through the stand-in's model reader (with its magic put in front, so that every input
// reaches the lists), then what it gave walked: counts within their bound, boxes in order, finite
// numbers, durations and key times in range, offsets between keys finite, names found again.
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
            if (mesh.box.isEmpty() || !std::isfinite(mesh.box.min.x) || !std::isfinite(mesh.box.max.z))
                __builtin_trap();
        for (const auto& attach : model->attaches)
            if (model->findAttach(attach.name) != &attach || !std::isfinite(attach.position.y)) __builtin_trap();
        for (const auto& animation : model->animations) {
            if (model->findAnimation(animation.name) != &animation || !(animation.duration > 0) ||
                animation.duration > 3600 || animation.keys.size() > ModelData::kMaxItems)
                __builtin_trap();
            for (const auto& key : animation.keys) {
                if (!(key.time >= 0) || key.time > animation.duration || !std::isfinite(key.offset.z)) __builtin_trap();
                // Between the keys and past them the offset stays finite.
                plat::scene::Vec3 offset;
                for (float at : {key.time, key.time + 0.25f, -1.0f}) {
                    if (!animation.offsetAt(key.mesh, at, offset)) __builtin_trap();
                    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) __builtin_trap();
                }
            }
        }
    }
    return 0;
}
