#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

// What the skeletal runtime knows of a JSON skeleton: the bones and slots with their setup pose, the
// region attachments of the default skin and of every named skin, the named events, and each animation's name,
// duration, event keys and timelines: bone rotate, translate, scale and shear; slot attachment and colour; draw order.
//
// The JSON (the animation tool's export, 3.x and 4.x layouts):
//   "bones":  [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "shearX", "shearY"}]
//   "slots":  [{"name", "bone", "color" ("rrggbbaa" hex), "attachment", "blend"}]
//   "skins":  [{"name", "attachments": {slot: {attachment: {"type", "path", "x", "y", "rotation",
//              "scaleX", "scaleY", "width", "height"}}}}]   (older files: {skin name: {slot: ...}})
//   "events": {name: {"int", "float", "string"}}
//   "animations": {name: {"bones": ..., "slots": ..., "deform": ..., "events": [{"time", "name",
//              "int", "float", "string"}], "drawOrder": [...], ...}}
// Timeline keys (3.x names; 4.x's "value" for an angle and "rgba" for a colour are read too):
//   bones: {bone: {"rotate": [{"time", "angle", "curve"}], "translate" / "scale" / "shear":
//          [{"time", "x", "y", "curve"}]}}          values relative to the bone's setup pose (scale
//          multiplies it); a missing x or y is 0 (1 for scale)
//   slots: {slot: {"attachment": [{"time", "name"}], "color": [{"time", "color", "curve"}]}}
//          a null name hides the slot
//   "drawOrder": [{"time", "offsets": [{"slot", "offset"}]}]   each listed slot moves by its offset
//          from its setup place, the others keep their order; no offsets: the setup order
// A curve is "stepped" (the key's value holds until the next key), a Bezier from (0, 0) to (1, 1)
// given as "curve": cx1, "c2": cy1, "c3": cx2, "c4": cy2 or as a list of those four numbers, or
// linear when absent. 4.x writes its Bezier lists in absolute time and value: those are brought to
// the unit square from the key and the next one (the first value's curve serves both of x and y).
// Timelines of kinds not listed here (deform, IK, path, transform constraints, 4.x's split
// translate) are read past and not played. An animation lasts until its latest key: the greatest
// "time" of any key of any timeline (a key without one is at 0). Attachments other than regions are kept by
// name and not drawn. Missing numbers take the tool's defaults (0, scale 1, colour white); a value of the
// wrong kind, a bone whose parent is not listed before it, or a slot on an unknown bone makes the skeleton
// unreadable.
namespace plat::spine {

class Atlas;
struct AtlasRegion;

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct SlotData {
    std::string name;
    int bone = 0;
    core::Color4B color;
    std::string attachment; // shown in the setup pose; empty for none
    std::string blend = "normal";
};

struct RegionAttachment {
    int slot = 0;
    std::string name;
    std::string path;   // the atlas region it shows (the name when not given)
    bool region = true; // false: a mesh, path, clipping or other kind, not drawn
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    const AtlasRegion* atlasRegion = nullptr; // null when the atlas has no such region
};

// A named skin: attachments that stand over the default skin's of the same slot and name.
struct Skin {
    std::string name;
    std::vector<RegionAttachment> attachments;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct EventKey {
    float time = 0;
    int event = 0; // index into the skeleton's events
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct TimelineReader;

// How a value goes from a key to the next.
struct Curve {
    enum class Kind : uint8_t { Linear, Stepped, Bezier };
    Kind kind = Kind::Linear;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    // The share of the way to the next value at share `t` (0..1) of the time.
    float at(float t) const;
};

struct BoneKey {
    float time = 0;
    float a = 0, b = 0; // angle; or x and y
    Curve curve;
};

struct BoneTimeline {
    enum class Type : uint8_t { Rotate, Translate, Scale, Shear };
    Type type = Type::Rotate;
    int bone = 0;
    std::vector<BoneKey> keys; // by time
    int times = -1;            // its key times among the animation's shared ones; -1: its own
};

struct AttachmentKey {
    float time = 0;
    std::string name; // empty: the slot shows nothing
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
    int times = -1;
};

struct ColorKey {
    float time = 0;
    core::Color4F color; // 0..1
    Curve curve;
};

struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
    int times = -1;
};

struct DrawOrderKey {
    float time = 0;
    std::vector<int> order; // slot indexes back to front; empty: the setup order
};

// An angle's difference (degrees) taken the short way round, in -180..180: the nearest whole turn
// (halves away from zero) taken off, without a call into the maths library.
inline float shortTurn(float degrees) {
    const float turns = degrees * (1.0f / 360.0f);
    if (!(std::fabs(turns) < 8388608.0f)) return degrees - 360.0f * std::round(turns); // whole already, or not finite
    float whole = static_cast<float>(static_cast<int>(turns));
    const float rest = turns - whole;
    whole += rest >= 0.5f ? 1.0f : rest <= -0.5f ? -1.0f : 0.0f;
    return degrees - 360.0f * whole;
}

// A skeleton's pose: each bone's local values, each slot's attachment and colour, the draw order.
struct BonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct SkeletonPose {
    std::vector<BonePose> bones;
    std::vector<std::string> attachments;
    std::vector<core::Color4F> colors;
    std::vector<int> drawOrder;
};

class Animation {
public:
    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    // By time, earliest first.
    const std::vector<EventKey>& events() const { return m_events; }
    const std::vector<BoneTimeline>& boneTimelines() const { return m_bones; }
    const std::vector<SlotAttachmentTimeline>& attachmentTimelines() const { return m_attachments; }
    const std::vector<SlotColorTimeline>& colorTimelines() const { return m_colors; }
    const std::vector<DrawOrderKey>& drawOrder() const { return m_drawOrder; }
    // The distinct lists of key times its timelines key at (a timeline's `times` is its place here):
    // applying finds the key and the share of the way to the next once a list, not once a timeline.
    const std::vector<std::vector<float>>& keyTimes() const { return m_keyTimes; }

    // Poses the skeleton at the animation's time `time` (seconds, already wrapped for a loop): each
    // keyed bone value and colour moves `alpha` of the way from what `pose` holds to the animation's
    // value (the bones' setup pose is the base of their keys); attachments and draw order are set
    // outright. Before a timeline's first key it leaves the pose alone (the draw order: the setup
    // order). `parts` chooses which of them (kBones | kColors | kAttachments | kDrawOrder).
    static constexpr unsigned kBones = 1, kColors = 2, kAttachments = 4, kDrawOrder = 8, kAll = 15;
    void apply(const class SkeletonData& data, SkeletonPose& pose, float time, float alpha,
               unsigned parts = kAll) const;

private:
    friend class SkeletonData;
    friend struct TimelineReader;
    // Gives each timeline its place among the shared key times (once its keys are read and sorted).
    void shareKeyTimes();
    std::string m_name;
    float m_duration = 0;
    std::vector<EventKey> m_events;
    std::vector<BoneTimeline> m_bones;
    std::vector<SlotAttachmentTimeline> m_attachments;
    std::vector<SlotColorTimeline> m_colors;
    std::vector<DrawOrderKey> m_drawOrder;
    std::vector<std::vector<float>> m_keyTimes;
};

class SkeletonData {
public:
    // Null, with the reason in `error`, when the text is not a skeleton. `scale` multiplies every
    // length (bone positions, attachment positions and sizes).
    static std::unique_ptr<SkeletonData> parse(const std::string& json, const Atlas& atlas, float scale,
                                               std::string* error = nullptr);

    const std::vector<BoneData>& bones() const { return m_bones; }
    const std::vector<SlotData>& slots() const { return m_slots; }
    // The default skin's attachments, in slot order.
    const std::vector<RegionAttachment>& attachments() const { return m_attachments; }
    const std::vector<EventData>& events() const { return m_events; }
    const std::vector<Animation>& animations() const { return m_animations; }
    const Animation* findAnimation(const std::string& name) const;
    // Indexes by name, -1 when there is none.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    // The setup pose.
    SkeletonPose setupPose() const;
    // The slot's attachment of that name: the skin's own when it has one, else the default skin's.
    const RegionAttachment* findAttachment(int slot, const std::string& name, const Skin* skin = nullptr) const;
    // The skins besides the default one; a skin by name (null for none or "default").
    const std::vector<Skin>& skins() const { return m_skins; }
    const Skin* findSkin(const std::string& name) const;
    const std::string& version() const { return m_version; }

private:
    friend struct TimelineReader;

    float m_scale = 1;
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<RegionAttachment> m_attachments;
    std::vector<Skin> m_skins;
    std::vector<EventData> m_events;
    std::vector<Animation> m_animations;
    std::string m_version;
};

} // namespace plat::spine
