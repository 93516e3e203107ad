#pragma once
#include <cstdint>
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
//   u16 animations (at most 256)       each: text name | f32 duration in seconds (above 0, at most 3600) |
//                                      u16 keys (at most 256), each: u16 mesh index | f32 time (0 to the
//                                      duration; a mesh's keys in order of time) | 3 x f32 the mesh's
//                                      offset from its place in model space (at most 1e6 on each axis)
//
// Between two keys of a mesh its offset moves in a straight line; before the first and after the last
// it stays. A key's mesh index is that of the sprite the animation plays on (an animation may come from
// a file of its own), and one past that sprite's meshes moves nothing.
//
// A file without the magic is a model of another exporter (drawn as a cube by the stand-in); a file
// with it that does not read (cut short, a count past its bound, a number that is not finite, a box
// whose min is above its max, a name given twice, a key outside its animation, before the mesh's
// previous one or too far) is no model.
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

struct ModelKey {
    uint16_t mesh = 0;
    float time = 0;
    Vec3 offset;
};

struct ModelAnimation {
    std::string name;
    float duration = 0;
    std::vector<ModelKey> keys;
    // The mesh's offset at `time` seconds in; false when the animation has no key for the mesh.
    bool offsetAt(size_t mesh, float time, Vec3& offset) const;
};

struct ModelData {
    static constexpr char kMagic[] = "UMBMESH1";
    static constexpr size_t kMaxItems = 256;
    static constexpr float kMaxOffset = 1e6f; // how far a key may move a mesh, on each axis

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
