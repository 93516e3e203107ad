/*
 * Turns the front of a model file, held in memory, into meshes, attach points and animations, and
 * answers lookups on the result. Parsing is one forward pass: the magic is checked, then three
 * counted lists are read in a fixed order through one shared cursor, so each field has to be
 * consumed exactly where it stands. The first bad value ends the pass with a null result and a
 * reason. The checks made here, such as key times in order for each mesh, are what the offset
 * lookup later leans on.
 */
#include "platform/scene/model_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>

namespace plat::scene {
namespace {

// Reads forward through the bytes; every read fails once one has run past the end.
class Reader {
public:
    // Keeps a reference, not a copy, so the string has to outlive the reader.
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    bool u8(uint8_t& v) {
        if (m_at + 1 > m_bytes.size()) return false;
        v = static_cast<uint8_t>(m_bytes[m_at++]);
        return true;
    }
    bool u16(uint16_t& v) {
        uint8_t lo = 0, hi = 0;
        if (!u8(lo) || !u8(hi)) return false;
        // Low byte first: bytes 2C 01 give 0x2C | 0x01 << 8 = 300.
        v = static_cast<uint16_t>(lo | (hi << 8));
        return true;
    }
    bool f32(float& v) {
        if (m_at + 4 > m_bytes.size()) return false;
        uint32_t bits = 0;
        // The inner cast to uint8_t matters where char is signed: a byte of 0x80 or above would
        // otherwise widen with its high bits set and spoil the bytes above it. Building the value
        // by shifts also makes the result independent of the host's byte order.
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(m_bytes[m_at + i])) << (8 * i);
        m_at += 4;
        std::memcpy(&v, &bits, 4);
        // Infinity and NaN count as failed reads, so the range checks in parse only compare finite
        // numbers.
        return std::isfinite(v);
    }
    bool text(std::string& v) {
        uint8_t length = 0;
        if (!u8(length) || m_at + length > m_bytes.size()) return false;
        v = m_bytes.substr(m_at, length);
        m_at += length;
        return true;
    }
    // Has no bounds check of its own; parse calls it only after hasMagic has shown that those
    // bytes are there.
    void skip(size_t n) { m_at += n; }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

} // namespace

bool ModelData::hasMagic(const std::string& bytes) {
    // The array's size includes its terminating zero, hence the - 1. Input shorter than the magic
    // compares unequal, so it gives false.
    return bytes.compare(0, sizeof kMagic - 1, kMagic) == 0;
}

std::shared_ptr<const ModelData> ModelData::parse(const std::string& bytes, std::string* error) {
    // Returns nullptr so that a caller can report and leave in one statement; `error` may be null
    // and is not touched on success.
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!hasMagic(bytes)) return fail("not a model of the stand-in's format");
    Reader r(bytes);
    r.skip(sizeof kMagic - 1);
    auto model = std::make_shared<ModelData>();
    // A list's count: empty when it reads, else what is wrong.
    const auto count = [&](uint16_t& n, const std::string& what) -> std::string {
        if (!r.u16(n)) return "cut short before the " + what;
        if (n > kMaxItems) return "more " + what + " than " + std::to_string(kMaxItems);
        return "";
    };
    uint16_t n = 0;
    // Shared by the three lists and cleared between them: a name has to be unique within its list,
    // but a mesh and an attach point may have the same one.
    std::set<std::string> names;
    if (std::string wrong = count(n, "meshes"); !wrong.empty()) return fail(wrong);
    for (uint16_t i = 0; i < n; ++i) {
        ModelMesh mesh;
        uint8_t visible = 0;
        float v[6];
        if (!r.text(mesh.name) || !r.text(mesh.texture) || !r.u8(visible) || !r.f32(v[0]) || !r.f32(v[1]) ||
            !r.f32(v[2]) || !r.f32(v[3]) || !r.f32(v[4]) || !r.f32(v[5]))
            return fail("mesh " + std::to_string(i) + " is cut short or not finite");
        if (visible > 1) return fail("mesh " + std::to_string(i) + ": visible is neither 0 nor 1");
        mesh.visible = visible == 1;
        mesh.box = AABB(Vec3(v[0], v[1], v[2]), Vec3(v[3], v[4], v[5]));
        if (mesh.box.isEmpty()) return fail("mesh " + std::to_string(i) + ": its box's min is above its max");
        // The set takes a copy of the name, so the mesh can still be moved into the model
        // afterwards.
        if (!names.insert(mesh.name).second) return fail("mesh " + mesh.name + " is named twice");
        model->meshes.push_back(std::move(mesh));
    }
    names.clear();
    if (std::string wrong = count(n, "attach points"); !wrong.empty()) return fail(wrong);
    for (uint16_t i = 0; i < n; ++i) {
        ModelAttach attach;
        if (!r.text(attach.name) || !r.f32(attach.position.x) || !r.f32(attach.position.y) || !r.f32(attach.position.z))
            return fail("attach point " + std::to_string(i) + " is cut short or not finite");
        if (!names.insert(attach.name).second) return fail("attach point " + attach.name + " is named twice");
        model->attaches.push_back(std::move(attach));
    }
    names.clear();
    if (std::string wrong = count(n, "animations"); !wrong.empty()) return fail(wrong);
    for (uint16_t i = 0; i < n; ++i) {
        ModelAnimation animation;
        if (!r.text(animation.name) || !r.f32(animation.duration))
            return fail("animation " + std::to_string(i) + " is cut short or not finite");
        // The negated test refuses 0 as well as negative durations.
        if (!(animation.duration > 0) || animation.duration > 3600)
            return fail("animation " + animation.name + ": its duration is not above 0 and at most 3600 s");
        if (!names.insert(animation.name).second) return fail("animation " + animation.name + " is named twice");
        uint16_t keys = 0;
        if (std::string wrong = count(keys, "keys of animation " + animation.name); !wrong.empty()) return fail(wrong);
        std::map<uint16_t, float> lastTime; // of each mesh's keys so far
        for (uint16_t k = 0; k < keys; ++k) {
            ModelKey key;
            if (!r.u16(key.mesh) || !r.f32(key.time) || !r.f32(key.offset.x) || !r.f32(key.offset.y) ||
                !r.f32(key.offset.z))
                return fail("animation " + animation.name + ": key " + std::to_string(k) +
                            " is cut short or not finite");
            if (key.time < 0 || key.time > animation.duration)
                return fail("animation " + animation.name + ": key " + std::to_string(k) + " is outside it");
            if (std::fabs(key.offset.x) > kMaxOffset || std::fabs(key.offset.y) > kMaxOffset ||
                std::fabs(key.offset.z) > kMaxOffset)
                return fail("animation " + animation.name + ": key " + std::to_string(k) + " moves its mesh too far");
            // For a mesh's first key this stores its time; for a later one it leaves the stored
            // time alone, so `at->second` is still the previous key's. Keys of different meshes
            // may interleave: mesh 2 at 0.5, mesh 5 at 0.2, mesh 2 at 0.5 passes, but a further
            // mesh 2 key at 0.4 fails.
            auto [at, first] = lastTime.try_emplace(key.mesh, key.time);
            if (!first && key.time < at->second)
                return fail("animation " + animation.name + ": key " + std::to_string(k) +
                            " comes before the mesh's previous one");
            at->second = key.time;
            animation.keys.push_back(key);
        }
        model->animations.push_back(std::move(animation));
    }
    // Bytes left after the last animation are not looked at, as other data may follow.
    return model;
}

// The pointer leads into the model's own vector, so it is good only while the model lives and that
// list is unchanged.
const ModelAttach* ModelData::findAttach(const std::string& name) const {
    for (const ModelAttach& a : attaches)
        if (a.name == name) return &a;
    return nullptr;
}

// `offset` is written only when the result is true.
bool ModelAnimation::offsetAt(size_t mesh, float time, Vec3& offset) const {
    const ModelKey* before = nullptr; // the last key at or before the time
    const ModelKey* after = nullptr;  // the first key after it
    for (const ModelKey& key : keys) {
        if (key.mesh != mesh) continue;
        if (key.time <= time) {
            before = &key;
        } else {
            after = &key;
            // Stopping at the first later key is right only because a mesh's keys are in order of
            // time. Among keys of equal time the last one becomes `before`, which makes the offset
            // jump there.
            break;
        }
    }
    if (!before && !after) return false;
    // With keys on one side only, the nearest key's offset is held.
    if (!after || !before) {
        offset = (before ? before : after)->offset;
        return true;
    }
    // The divisor is above zero, since `before` is at or before the time and `after` is past it.
    // With keys at 1 s (x = 0) and 3 s (x = 10), time 1.5 gives f = 0.25 and x = 2.5.
    const float f = (time - before->time) / (after->time - before->time);
    offset = before->offset * (1 - f) + after->offset * f;
    return true;
}

const ModelAnimation* ModelData::findAnimation(const std::string& name) const {
    for (const ModelAnimation& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

} // namespace plat::scene
