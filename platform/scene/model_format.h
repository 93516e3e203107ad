#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ray.h"

// The stand-in's own model format: what a 3D sprite knows of a model's meshes, attach points and
// animations, at the start of a model file (the game's block follows it and is not read here). Little
// endian, texts as a u8 length and bytes:
//
//   "UMBMESH1"                         magic
//   u16 meshes (at most 256)           each: text name | text texture | u8 visible (0 or 1) |
//                                      6 x f32 the mesh's box in model space (min x y z, max x y z)
//   u16 attach points (at most 256)    each: text name | 3 x f32 position in model space
//   u16 animations (at most 256)       each: text name | f32 duration in seconds (above 0, at most 3600)
//
// A file without the magic is a model of another exporter (drawn as a cube by the stand-in); a file
// with it that does not read (cut short, a count past its bound, a number that is not finite, a box
// whose min is above its max, a name given twice) is no model.
namespace plat::scene {

struct ModelMesh {
    std::string name;
    std::string texture;
    bool visible = true;
    AABB box;
};

struct ModelAttach {
    std::string name;
    Vec3 position;
};

struct ModelAnimation {
    std::string name;
    float duration = 0;
};

struct ModelData {
    static constexpr char kMagic[] = "UMBMESH1";
    static constexpr size_t kMaxItems = 256;

    std::vector<ModelMesh> meshes;
    std::vector<ModelAttach> attaches;
    std::vector<ModelAnimation> animations;

    static bool hasMagic(const std::string& bytes);
    // Null, with the reason in `error`, when the bytes are not a model of this format.
    static std::shared_ptr<const ModelData> parse(const std::string& bytes, std::string* error = nullptr);
    const ModelAttach* findAttach(const std::string& name) const;
    const ModelAnimation* findAnimation(const std::string& name) const;
};

} // namespace plat::scene
