#include "platform/spine/skeleton_data.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/spine/atlas.h"

namespace plat::spine {
namespace {

using nlohmann::json;

// Deeper than any skeleton the tool writes; keeps the key-time walk off the stack's edge.
constexpr int kMaxDepth = 64;

struct Reader {
    std::string error;

    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }
    // A number member (default when absent); false for a member of another kind or not finite.
    bool number(const json& object, const char* key, float& out, float fallback) {
        out = fallback;
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return true;
        if (!it->is_number()) return fail(std::string("\"") + key + "\" is not a number");
        const double v = it->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > 1e9)
            return fail(std::string("\"") + key + "\" is out of range");
        out = static_cast<float>(v);
        return true;
    }
    bool integer(const json& object, const char* key, int& out) {
        float f = 0;
        if (!number(object, key, f, 0)) return false;
        out = static_cast<int>(f);
        return true;
    }
    bool text(const json& object, const char* key, std::string& out, const std::string& fallback = {}) {
        out = fallback;
        auto it = object.find(key);
        if (it == object.end() || it->is_null()) return true;
        if (!it->is_string()) return fail(std::string("\"") + key + "\" is not a text");
        out = it->get<std::string>();
        return true;
    }
};

bool hexColor(const std::string& s, core::Color4B& out) {
    if (s.size() != 8 && s.size() != 6) return false;
    uint8_t bytes[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
        int v = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = s[i * 2 + static_cast<size_t>(k)];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        bytes[i] = static_cast<uint8_t>(v);
    }
    out = core::Color4B(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// The latest "time" of any key below `value`: every array element that is an object is a key.
void latestKey(const json& value, int depth, float& latest) {
    if (depth > kMaxDepth) return;
    if (value.is_array()) {
        for (const json& element : value) {
            if (element.is_object()) {
                auto t = element.find("time");
                if (t != element.end() && t->is_number()) {
                    const double v = t->get<double>();
                    if (std::isfinite(v) && v > latest && v < 1e9) latest = static_cast<float>(v);
                } else if (latest < 0) {
                    latest = 0;
                }
            }
            latestKey(element, depth + 1, latest);
        }
    } else if (value.is_object()) {
        for (const auto& item : value.items()) latestKey(item.value(), depth + 1, latest);
    }
}

} // namespace

std::unique_ptr<SkeletonData> SkeletonData::parse(const std::string& text, const Atlas& atlas, float scale,
                                                  std::string* error) {
    Reader r;
    auto failed = [&]() -> std::unique_ptr<SkeletonData> {
        if (error) *error = r.error.empty() ? "not a skeleton" : r.error;
        return nullptr;
    };
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        r.fail("not a JSON object");
        return failed();
    }
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    auto data = std::make_unique<SkeletonData>();

    if (auto it = root.find("skeleton"); it != root.end() && it->is_object())
        if (!r.text(*it, "spine", data->m_version)) return failed();

    auto bonesIt = root.find("bones");
    if (bonesIt != root.end()) {
        if (!bonesIt->is_array()) return r.fail("\"bones\" is not a list"), failed();
        for (const json& b : *bonesIt) {
            if (!b.is_object()) return r.fail("a bone is not an object"), failed();
            BoneData bone;
            std::string parent;
            if (!r.text(b, "name", bone.name) || !r.text(b, "parent", parent)) return failed();
            if (!parent.empty()) {
                auto found = std::find_if(data->m_bones.begin(), data->m_bones.end(),
                                          [&](const BoneData& d) { return d.name == parent; });
                if (found == data->m_bones.end())
                    return r.fail("bone " + bone.name + ": unknown parent " + parent), failed();
                bone.parent = static_cast<int>(found - data->m_bones.begin());
            }
            if (!r.number(b, "x", bone.x, 0) || !r.number(b, "y", bone.y, 0) ||
                !r.number(b, "rotation", bone.rotation, 0) || !r.number(b, "scaleX", bone.scaleX, 1) ||
                !r.number(b, "scaleY", bone.scaleY, 1) || !r.number(b, "shearX", bone.shearX, 0) ||
                !r.number(b, "shearY", bone.shearY, 0))
                return failed();
            bone.x *= scale, bone.y *= scale;
            data->m_bones.push_back(bone);
        }
    }

    auto slotsIt = root.find("slots");
    if (slotsIt != root.end()) {
        if (!slotsIt->is_array()) return r.fail("\"slots\" is not a list"), failed();
        for (const json& s : *slotsIt) {
            if (!s.is_object()) return r.fail("a slot is not an object"), failed();
            SlotData slot;
            std::string bone, color;
            if (!r.text(s, "name", slot.name) || !r.text(s, "bone", bone) || !r.text(s, "color", color) ||
                !r.text(s, "attachment", slot.attachment) || !r.text(s, "blend", slot.blend, "normal"))
                return failed();
            auto found = std::find_if(data->m_bones.begin(), data->m_bones.end(),
                                      [&](const BoneData& d) { return d.name == bone; });
            if (found == data->m_bones.end())
                return r.fail("slot " + slot.name + ": unknown bone " + bone), failed();
            slot.bone = static_cast<int>(found - data->m_bones.begin());
            if (!color.empty() && !hexColor(color, slot.color))
                return r.fail("slot " + slot.name + ": bad colour"), failed();
            data->m_slots.push_back(slot);
        }
    }

    // The default skin: a list of named skins (4.x, 3.8) or an object of skins by name (older).
    const json* skin = nullptr;
    if (auto it = root.find("skins"); it != root.end()) {
        if (it->is_array()) {
            for (const json& s : *it)
                if (s.is_object() && s.value("name", json()).is_string() && s["name"] == "default") {
                    auto a = s.find("attachments");
                    if (a != s.end()) skin = &*a;
                }
        } else if (it->is_object()) {
            auto d = it->find("default");
            if (d != it->end()) skin = &*d;
        } else {
            return r.fail("\"skins\" is neither a list nor an object"), failed();
        }
    }
    if (skin) {
        if (!skin->is_object()) return r.fail("the default skin is not an object"), failed();
        for (size_t si = 0; si < data->m_slots.size(); ++si) {
            auto slotIt = skin->find(data->m_slots[si].name);
            if (slotIt == skin->end()) continue;
            if (!slotIt->is_object())
                return r.fail("skin slot " + data->m_slots[si].name + " is not an object"), failed();
            for (const auto& item : slotIt->items()) {
                const json& a = item.value();
                if (!a.is_object()) return r.fail("attachment " + item.key() + " is not an object"), failed();
                RegionAttachment att;
                att.slot = static_cast<int>(si);
                att.name = item.key();
                std::string type;
                if (!r.text(a, "type", type, "region") || !r.text(a, "path", att.path, att.name) ||
                    !r.number(a, "x", att.x, 0) || !r.number(a, "y", att.y, 0) ||
                    !r.number(a, "rotation", att.rotation, 0) || !r.number(a, "scaleX", att.scaleX, 1) ||
                    !r.number(a, "scaleY", att.scaleY, 1) || !r.number(a, "width", att.width, 0) ||
                    !r.number(a, "height", att.height, 0))
                    return failed();
                att.region = type == "region";
                att.x *= scale, att.y *= scale, att.width *= scale, att.height *= scale;
                att.atlasRegion = att.region ? atlas.findRegion(att.path) : nullptr;
                data->m_attachments.push_back(std::move(att));
            }
        }
    }

    if (auto it = root.find("events"); it != root.end()) {
        if (!it->is_object()) return r.fail("\"events\" is not an object"), failed();
        for (const auto& item : it->items()) {
            if (!item.value().is_object())
                return r.fail("event " + item.key() + " is not an object"), failed();
            EventData e;
            e.name = item.key();
            if (!r.integer(item.value(), "int", e.intValue) ||
                !r.number(item.value(), "float", e.floatValue, 0) ||
                !r.text(item.value(), "string", e.stringValue))
                return failed();
            data->m_events.push_back(e);
        }
    }

    if (auto it = root.find("animations"); it != root.end()) {
        if (!it->is_object()) return r.fail("\"animations\" is not an object"), failed();
        for (const auto& item : it->items()) {
            if (!item.value().is_object())
                return r.fail("animation " + item.key() + " is not an object"), failed();
            Animation animation;
            animation.m_name = item.key();
            float latest = -1;
            latestKey(item.value(), 0, latest);
            animation.m_duration = latest < 0 ? 0 : latest;
            if (auto ev = item.value().find("events"); ev != item.value().end()) {
                if (!ev->is_array())
                    return r.fail("animation " + item.key() + ": \"events\" is not a list"), failed();
                for (const json& k : *ev) {
                    if (!k.is_object()) return r.fail("an event key is not an object"), failed();
                    std::string name;
                    EventKey key;
                    if (!r.text(k, "name", name) || !r.number(k, "time", key.time, 0)) return failed();
                    auto found = std::find_if(data->m_events.begin(), data->m_events.end(),
                                              [&](const EventData& d) { return d.name == name; });
                    if (found == data->m_events.end())
                        return r.fail("event key of unknown event " + name), failed();
                    key.event = static_cast<int>(found - data->m_events.begin());
                    float f = 0;
                    if (!r.number(k, "int", f, static_cast<float>(found->intValue)) ||
                        !r.number(k, "float", key.floatValue, found->floatValue) ||
                        !r.text(k, "string", key.stringValue, found->stringValue))
                        return failed();
                    key.intValue = static_cast<int>(f);
                    animation.m_events.push_back(std::move(key));
                }
                std::stable_sort(animation.m_events.begin(), animation.m_events.end(),
                                 [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
            }
            data->m_animations.push_back(std::move(animation));
        }
    }
    return data;
}

const Animation* SkeletonData::findAnimation(const std::string& name) const {
    for (const Animation& a : m_animations)
        if (a.getName() == name) return &a;
    return nullptr;
}

const RegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name) const {
    for (const RegionAttachment& a : m_attachments)
        if (a.slot == slot && a.name == name) return &a;
    return nullptr;
}

} // namespace plat::spine
