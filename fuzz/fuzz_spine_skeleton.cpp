// Arbitrary text through the JSON skeleton reader (against a small atlas), then what it gave walked:
// every slot's bone, attachment, animation event and timeline must be in range, and each animation
// poses the setup pose at a few times without leaving it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/spine/atlas.h"
#include "platform/spine/skeleton_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto atlas = plat::spine::Atlas::parse("p.png\nsize: 64,64\nbody\n  xy: 0, 0\n  size: 8, 8\n");
    std::string error;
    auto skeleton =
        plat::spine::SkeletonData::parse(std::string(reinterpret_cast<const char*>(data), size), *atlas, 1.0f, &error);
    if (!skeleton) return 0;
    const size_t bones = skeleton->bones().size(), slots = skeleton->slots().size();
    for (const auto& b : skeleton->bones())
        if (b.parent >= static_cast<int>(bones)) __builtin_trap();
    for (const auto& s : skeleton->slots())
        if (s.bone < 0 || static_cast<size_t>(s.bone) >= bones) __builtin_trap();
    for (const auto& a : skeleton->attachments())
        if (a.slot < 0 || static_cast<size_t>(a.slot) >= slots) __builtin_trap();
    // Every named skin's attachments on slots that exist, and each one found by its name.
    for (const auto& skin : skeleton->skins()) {
        if (skeleton->findSkin(skin.name) == nullptr || skin.name == "default") __builtin_trap();
        for (const auto& a : skin.attachments)
            if (a.slot < 0 || static_cast<size_t>(a.slot) >= slots ||
                skeleton->findAttachment(a.slot, a.name, &skin) == nullptr)
                __builtin_trap();
    }
    for (const auto& animation : skeleton->animations()) {
        if (!(animation.getDuration() >= 0)) __builtin_trap();
        for (const auto& key : animation.events())
            if (key.event < 0 || static_cast<size_t>(key.event) >= skeleton->events().size()) __builtin_trap();
        for (const auto& t : animation.boneTimelines())
            if (t.bone < 0 || static_cast<size_t>(t.bone) >= bones) __builtin_trap();
        for (const auto& t : animation.colorTimelines())
            if (t.slot < 0 || static_cast<size_t>(t.slot) >= slots) __builtin_trap();
        for (const auto& t : animation.attachmentTimelines())
            if (t.slot < 0 || static_cast<size_t>(t.slot) >= slots) __builtin_trap();
        for (const auto& k : animation.drawOrder()) {
            if (!k.order.empty() && k.order.size() != slots) __builtin_trap();
            for (int s : k.order)
                if (s < 0 || static_cast<size_t>(s) >= slots) __builtin_trap();
        }
        plat::spine::SkeletonPose pose = skeleton->setupPose();
        for (float t : {0.0f, 0.3f, animation.getDuration()}) animation.apply(*skeleton, pose, t, 0.5f);
        if (pose.bones.size() != bones || pose.drawOrder.size() != slots) __builtin_trap();
        (void)skeleton->findAnimation(animation.getName());
    }
    return 0;
}
