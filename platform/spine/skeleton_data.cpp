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
        if (!std::isfinite(v) || std::fabs(v) > 1e9) return fail(std::string("\"") + key + "\" is out of range");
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

// One key's curve. 3.x: "stepped", a number (cx1, with "c2".."c4") or a list of four numbers in the
// unit square. 4.x: a list in absolute time and value (the first value's four numbers), brought to
// the unit square from this key (t0, v0) and the next (t1, v1).
bool readCurve(Reader& r, const json& key, bool absolute, Curve& curve) {
    curve = Curve();
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return true;
    if (it->is_string()) {
        if (*it == "stepped") curve.kind = Curve::Kind::Stepped;
        return true; // "linear" and unknown words: linear
    }
    float c[4] = {0, 0, 1, 1};
    if (it->is_number()) {
        c[0] = static_cast<float>(it->get<double>());
        if (!r.number(key, "c2", c[1], 0) || !r.number(key, "c3", c[2], 1) || !r.number(key, "c4", c[3], 1))
            return false;
    } else if (it->is_array() && it->size() >= 4) {
        for (int i = 0; i < 4; ++i) {
            const json& v = (*it)[static_cast<size_t>(i)];
            if (!v.is_number()) return r.fail("a curve holds something other than numbers");
            c[i] = static_cast<float>(v.get<double>());
        }
    } else {
        return r.fail("a curve is neither a word, a number nor a list of four");
    }
    for (float v : c)
        if (!std::isfinite(v) || std::fabs(v) > 1e9) return r.fail("a curve number is out of range");
    curve.kind = Curve::Kind::Bezier;
    curve.cx1 = c[0], curve.cy1 = c[1], curve.cx2 = c[2], curve.cy2 = c[3];
    (void)absolute;
    return true;
}

// 4.x curves in absolute terms to the unit square, once the next key is known.
void normaliseCurve(Curve& curve, float t0, float v0, float t1, float v1) {
    if (curve.kind != Curve::Kind::Bezier) return;
    const float dt = t1 - t0, dv = v1 - v0;
    curve.cx1 = dt != 0 ? (curve.cx1 - t0) / dt : 0;
    curve.cx2 = dt != 0 ? (curve.cx2 - t0) / dt : 1;
    curve.cy1 = dv != 0 ? (curve.cy1 - v0) / dv : 0;
    curve.cy2 = dv != 0 ? (curve.cy2 - v0) / dv : 1;
}

bool keyList(Reader& r, const json& value, const std::string& what) {
    if (!value.is_array()) return r.fail(what + " is not a list");
    for (const json& k : value)
        if (!k.is_object()) return r.fail("a key of " + what + " is not an object");
    return true;
}

} // namespace

// Reads an animation's timelines once the bones, slots and skins are known.
struct TimelineReader {
    static bool read(Reader& r, const SkeletonData& data, const nlohmann::json& value, Animation& animation);
};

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
    data->m_scale = scale;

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
            if (found == data->m_bones.end()) return r.fail("slot " + slot.name + ": unknown bone " + bone), failed();
            slot.bone = static_cast<int>(found - data->m_bones.begin());
            if (!color.empty() && !hexColor(color, slot.color))
                return r.fail("slot " + slot.name + ": bad colour"), failed();
            data->m_slots.push_back(slot);
        }
    }

    // The skins: a list of named skins (4.x, 3.8) or an object of skins by name (older). The default
    // skin's attachments stand in the skeleton's own list; every other skin is kept by name.
    std::vector<std::pair<std::string, const json*>> skins;
    if (auto it = root.find("skins"); it != root.end()) {
        if (it->is_array()) {
            for (const json& s : *it) {
                if (!s.is_object() || !s.value("name", json()).is_string()) continue; // no skin to pick
                auto a = s.find("attachments");
                if (a != s.end())
                    skins.emplace_back(s["name"].get<std::string>(), &*a);
                else
                    skins.emplace_back(s["name"].get<std::string>(), nullptr);
            }
        } else if (it->is_object()) {
            for (const auto& item : it->items()) skins.emplace_back(item.key(), &item.value());
        } else {
            return r.fail("\"skins\" is neither a list nor an object"), failed();
        }
    }
    for (const auto& [name, skin] : skins) {
        std::vector<RegionAttachment>* into = &data->m_attachments;
        if (name != "default") {
            if (data->findSkin(name)) return r.fail("skin " + name + " is listed twice"), failed();
            data->m_skins.push_back(Skin{name, {}});
            into = &data->m_skins.back().attachments;
        }
        if (!skin) continue;
        if (!skin->is_object()) return r.fail("skin " + name + " is not an object"), failed();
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
                into->push_back(std::move(att));
            }
        }
    }

    if (auto it = root.find("events"); it != root.end()) {
        if (!it->is_object()) return r.fail("\"events\" is not an object"), failed();
        for (const auto& item : it->items()) {
            if (!item.value().is_object()) return r.fail("event " + item.key() + " is not an object"), failed();
            EventData e;
            e.name = item.key();
            if (!r.integer(item.value(), "int", e.intValue) || !r.number(item.value(), "float", e.floatValue, 0) ||
                !r.text(item.value(), "string", e.stringValue))
                return failed();
            data->m_events.push_back(e);
        }
    }

    if (auto it = root.find("animations"); it != root.end()) {
        if (!it->is_object()) return r.fail("\"animations\" is not an object"), failed();
        for (const auto& item : it->items()) {
            if (!item.value().is_object()) return r.fail("animation " + item.key() + " is not an object"), failed();
            Animation animation;
            animation.m_name = item.key();
            float latest = -1;
            latestKey(item.value(), 0, latest);
            animation.m_duration = latest < 0 ? 0 : latest;
            if (auto ev = item.value().find("events"); ev != item.value().end()) {
                if (!ev->is_array()) return r.fail("animation " + item.key() + ": \"events\" is not a list"), failed();
                for (const json& k : *ev) {
                    if (!k.is_object()) return r.fail("an event key is not an object"), failed();
                    std::string name;
                    EventKey key;
                    if (!r.text(k, "name", name) || !r.number(k, "time", key.time, 0)) return failed();
                    auto found = std::find_if(data->m_events.begin(), data->m_events.end(),
                                              [&](const EventData& d) { return d.name == name; });
                    if (found == data->m_events.end()) return r.fail("event key of unknown event " + name), failed();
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
            if (!TimelineReader::read(r, *data, item.value(), animation)) return failed();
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

bool TimelineReader::read(Reader& r, const SkeletonData& data, const json& value, Animation& animation) {
    const bool absolute = !data.m_version.empty() && data.m_version[0] >= '4';
    const std::string where = "animation " + animation.m_name + ": ";
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };

    if (auto bones = value.find("bones"); bones != value.end()) {
        if (!bones->is_object()) return r.fail(where + "\"bones\" is not an object");
        for (const auto& item : bones->items()) {
            const int bone = data.findBone(item.key());
            if (bone < 0) return r.fail(where + "unknown bone " + item.key());
            if (!item.value().is_object()) return r.fail(where + "bone " + item.key() + " is not an object");
            for (const auto& tl : item.value().items()) {
                BoneTimeline timeline;
                timeline.bone = bone;
                const std::string& kind = tl.key();
                if (kind == "rotate")
                    timeline.type = BoneTimeline::Type::Rotate;
                else if (kind == "translate")
                    timeline.type = BoneTimeline::Type::Translate;
                else if (kind == "scale")
                    timeline.type = BoneTimeline::Type::Scale;
                else if (kind == "shear")
                    timeline.type = BoneTimeline::Type::Shear;
                else
                    continue; // not played
                if (!keyList(r, tl.value(), where + item.key() + " " + kind)) return false;
                const float fallback = timeline.type == BoneTimeline::Type::Scale ? 1.0f : 0.0f;
                for (const json& k : tl.value()) {
                    BoneKey key;
                    if (!r.number(k, "time", key.time, 0)) return false;
                    if (timeline.type == BoneTimeline::Type::Rotate) {
                        if (!r.number(k, k.contains("value") ? "value" : "angle", key.a, 0)) return false;
                    } else if (!r.number(k, "x", key.a, fallback) || !r.number(k, "y", key.b, fallback)) {
                        return false;
                    }
                    if (timeline.type == BoneTimeline::Type::Translate) key.a *= data.m_scale, key.b *= data.m_scale;
                    if (!readCurve(r, k, absolute, key.curve)) return false;
                    timeline.keys.push_back(key);
                }
                if (absolute)
                    for (size_t i = 0; i + 1 < timeline.keys.size(); ++i) {
                        BoneKey& a = timeline.keys[i];
                        const BoneKey& b = timeline.keys[i + 1];
                        const float scale = timeline.type == BoneTimeline::Type::Translate ? data.m_scale : 1.0f;
                        a.curve.cy1 *= scale, a.curve.cy2 *= scale;
                        normaliseCurve(a.curve, a.time, a.a, b.time, b.a);
                    }
                std::stable_sort(timeline.keys.begin(), timeline.keys.end(), byTime);
                if (!timeline.keys.empty()) animation.m_bones.push_back(std::move(timeline));
            }
        }
    }

    if (auto slots = value.find("slots"); slots != value.end()) {
        if (!slots->is_object()) return r.fail(where + "\"slots\" is not an object");
        for (const auto& item : slots->items()) {
            const int slot = data.findSlot(item.key());
            if (slot < 0) return r.fail(where + "unknown slot " + item.key());
            if (!item.value().is_object()) return r.fail(where + "slot " + item.key() + " is not an object");
            for (const auto& tl : item.value().items()) {
                const std::string& kind = tl.key();
                if (kind == "attachment") {
                    if (!keyList(r, tl.value(), where + item.key() + " attachment")) return false;
                    SlotAttachmentTimeline timeline;
                    timeline.slot = slot;
                    for (const json& k : tl.value()) {
                        AttachmentKey key;
                        if (!r.number(k, "time", key.time, 0) || !r.text(k, "name", key.name)) return false;
                        timeline.keys.push_back(std::move(key));
                    }
                    std::stable_sort(timeline.keys.begin(), timeline.keys.end(), byTime);
                    if (!timeline.keys.empty()) animation.m_attachments.push_back(std::move(timeline));
                } else if (kind == "color" || kind == "rgba") {
                    if (!keyList(r, tl.value(), where + item.key() + " colour")) return false;
                    SlotColorTimeline timeline;
                    timeline.slot = slot;
                    for (const json& k : tl.value()) {
                        ColorKey key;
                        std::string hex;
                        if (!r.number(k, "time", key.time, 0) || !r.text(k, kind.c_str(), hex, "ffffffff"))
                            return false;
                        core::Color4B c;
                        if (!hexColor(hex, c)) return r.fail(where + "slot " + item.key() + ": bad colour key");
                        key.color = core::Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
                        if (!readCurve(r, k, absolute, key.curve)) return false;
                        timeline.keys.push_back(key);
                    }
                    if (absolute)
                        for (size_t i = 0; i + 1 < timeline.keys.size(); ++i) {
                            ColorKey& a = timeline.keys[i];
                            normaliseCurve(a.curve, a.time, a.color.r, timeline.keys[i + 1].time,
                                           timeline.keys[i + 1].color.r);
                        }
                    std::stable_sort(timeline.keys.begin(), timeline.keys.end(), byTime);
                    if (!timeline.keys.empty()) animation.m_colors.push_back(std::move(timeline));
                }
            }
        }
    }

    auto order = value.find("drawOrder");
    if (order == value.end()) order = value.find("draworder");
    if (order != value.end()) {
        if (!keyList(r, *order, where + "draw order")) return false;
        const int count = static_cast<int>(data.m_slots.size());
        for (const json& k : *order) {
            DrawOrderKey key;
            if (!r.number(k, "time", key.time, 0)) return false;
            auto offsets = k.find("offsets");
            if (offsets != k.end() && !offsets->is_null()) {
                if (!keyList(r, *offsets, where + "draw order offsets")) return false;
                // The listed slots go to their place (setup index + offset); the rest fill the gaps in
                // their setup order.
                std::vector<int> placed(static_cast<size_t>(count), -1);
                std::vector<bool> moved(static_cast<size_t>(count), false);
                for (const json& o : *offsets) {
                    std::string name;
                    int offset = 0;
                    if (!r.text(o, "slot", name) || !r.integer(o, "offset", offset)) return false;
                    const int slot = data.findSlot(name);
                    if (slot < 0) return r.fail(where + "draw order of unknown slot " + name);
                    const int at = slot + offset;
                    if (at < 0 || at >= count || placed[static_cast<size_t>(at)] >= 0 ||
                        moved[static_cast<size_t>(slot)])
                        return r.fail(where + "draw order offsets do not fit the slots");
                    placed[static_cast<size_t>(at)] = slot;
                    moved[static_cast<size_t>(slot)] = true;
                }
                int next = 0;
                for (int& p : placed) {
                    if (p >= 0) continue;
                    while (next < count && moved[static_cast<size_t>(next)]) ++next;
                    p = next++;
                }
                key.order = std::move(placed);
            }
            animation.m_drawOrder.push_back(std::move(key));
        }
        std::stable_sort(animation.m_drawOrder.begin(), animation.m_drawOrder.end(), byTime);
    }
    animation.shareKeyTimes();
    return true;
}

int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].name == name) return static_cast<int>(i);
    return -1;
}

SkeletonPose SkeletonData::setupPose() const {
    SkeletonPose pose;
    for (const BoneData& b : m_bones)
        pose.bones.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY, b.shearX, b.shearY});
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const SlotData& s = m_slots[i];
        pose.attachments.push_back(s.attachment);
        pose.colors.emplace_back(s.color.r / 255.0f, s.color.g / 255.0f, s.color.b / 255.0f, s.color.a / 255.0f);
        pose.drawOrder.push_back(static_cast<int>(i));
    }
    return pose;
}

const RegionAttachment* SkeletonData::findAttachment(int slot, const std::string& name, const Skin* skin) const {
    if (skin)
        for (const RegionAttachment& a : skin->attachments)
            if (a.slot == slot && a.name == name) return &a;
    for (const RegionAttachment& a : m_attachments)
        if (a.slot == slot && a.name == name) return &a;
    return nullptr;
}

const Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const Skin& skin : m_skins)
        if (skin.name == name) return &skin;
    return nullptr;
}

} // namespace plat::spine
