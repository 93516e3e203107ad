#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

// What the skeletal runtime knows of a JSON skeleton: the bones and slots with their setup pose, the
// region attachments of the default skin (what the setup pose draws), the named events, and each
// animation's name, duration and event keys.
//
// The JSON (the animation tool's export, 3.x and 4.x layouts):
//   "bones":  [{"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "shearX", "shearY"}]
//   "slots":  [{"name", "bone", "color" ("rrggbbaa" hex), "attachment", "blend"}]
//   "skins":  [{"name", "attachments": {slot: {attachment: {"type", "path", "x", "y", "rotation",
//              "scaleX", "scaleY", "width", "height"}}}}]   (older files: {skin name: {slot: ...}})
//   "events": {name: {"int", "float", "string"}}
//   "animations": {name: {"bones": ..., "slots": ..., "deform": ..., "events": [{"time", "name",
//              "int", "float", "string"}], "drawOrder": [...], ...}}
// An animation lasts until its latest key: the greatest "time" of any key of any timeline (a key
// without one is at 0). Attachments other than regions are kept by name and not drawn. Missing numbers
// take the tool's defaults (0, scale 1, colour white); a value of the wrong kind, a bone whose parent
// is not listed before it, or a slot on an unknown bone makes the skeleton unreadable.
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

class Animation {
public:
    const std::string& getName() const { return m_name; }
    float getDuration() const { return m_duration; }
    // By time, earliest first.
    const std::vector<EventKey>& events() const { return m_events; }

private:
    friend class SkeletonData;
    std::string m_name;
    float m_duration = 0;
    std::vector<EventKey> m_events;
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
    const RegionAttachment* findAttachment(int slot, const std::string& name) const;
    const std::string& version() const { return m_version; }

private:
    std::vector<BoneData> m_bones;
    std::vector<SlotData> m_slots;
    std::vector<RegionAttachment> m_attachments;
    std::vector<EventData> m_events;
    std::vector<Animation> m_animations;
    std::string m_version;
};

} // namespace plat::spine
