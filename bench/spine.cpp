// One frame of a skeleton of 30 bones and 30 slots (a looping animation keying every bone's rotation,
// translation and scale with five keys each, and the colour and attachment of every third slot):
// the node's step (time, events, completions) and its pose (timelines applied, world transforms
// composed). Beside it the bound: the same animation stepped and posed by plain code over plain keys
// (goal: at most 2 times it, under 5 us a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/affine.h"
#include "platform/scene/director.h"
#include "platform/spine/skeleton_animation.h"
#include "support/ImageFixtures.h"
#include "support/TempDir.h"

namespace {

constexpr int kBones = 30;

std::string number(float v) {
    return std::to_string(v);
}

// A tree of bones, each the child of the one half its index, every one keyed.
std::string skeletonJson() {
    std::string bones = R"({"name":"b0"})", slots, skin, timelines, slotTimelines;
    for (int i = 1; i < kBones; ++i)
        bones += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i / 2) + R"(","x":)" +
                 number(8.0f + static_cast<float>(i % 5)) + R"(,"rotation":)" + number(static_cast<float>(i * 12)) +
                 "}";
    for (int i = 0; i < kBones; ++i) {
        const std::string n = std::to_string(i);
        slots += std::string(i ? "," : "") + R"({"name":"s)" + n + R"(","bone":"b)" + n + R"(","attachment":"a"})";
        skin +=
            std::string(i ? "," : "") + R"("s)" + n + R"(":{"a":{"width":8,"height":8},"b":{"width":6,"height":6}})";
        std::string rotate, translate, scale;
        for (int k = 0; k < 5; ++k) {
            const std::string t = number(static_cast<float>(k) * 0.25f);
            const std::string sep = k ? "," : "";
            rotate += sep + R"({"time":)" + t + R"(,"angle":)" + number(static_cast<float>((k * 37 + i * 11) % 90)) +
                      (k == 1 ? R"(,"curve":0.25,"c2":0,"c3":0.75,"c4":1)" : "") + "}";
            translate += sep + R"({"time":)" + t + R"(,"x":)" + number(static_cast<float>(k % 3)) + R"(,"y":)" +
                         number(static_cast<float>((k + i) % 4)) + "}";
            scale += sep + R"({"time":)" + t + R"(,"x":)" + number(1 + 0.1f * static_cast<float>(k % 2)) + R"(,"y":1})";
        }
        timelines += std::string(i ? "," : "") + R"("b)" + n + R"(":{"rotate":[)" + rotate + R"(],"translate":[)" +
                     translate + R"(],"scale":[)" + scale + "]}";
        if (i % 3 == 0)
            slotTimelines += std::string(slotTimelines.empty() ? "" : ",") + R"("s)" + n +
                             R"(":{"color":[{"time":0,"color":"ffffffff"},{"time":1,"color":"ff804080"}],)"
                             R"("attachment":[{"time":0,"name":"a"},{"time":0.5,"name":"b"}]})";
    }
    return R"({"skeleton":{"spine":"3.8.99"},"bones":[)" + bones + R"(],"slots":[)" + slots +
           R"(],"skins":[{"name":"default","attachments":{)" + skin + R"(}}],"animations":{"run":{"bones":{)" +
           timelines + R"(},"slots":{)" + slotTimelines + "}}}}";
}

static void BM_SkeletonStepAndPose30Bones(benchmark::State& state) {
    umbtest::TempDir dir;
    plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
    dir.write("run.png", umbtest::encodePng(std::vector<uint8_t>(16 * 16 * 4, 255), 16, 16, true));
    dir.write("run.atlas", "run.png\nsize: 16,16\na\n  xy: 0, 0\n  size: 8, 8\nb\n  xy: 8, 0\n  size: 6, 6\n");
    dir.write("run.json", skeletonJson());
    auto* skeleton = plat::spine::SkeletonAnimation::createWithJsonFile("run.json", "run.atlas", 1.0f);
    if (!skeleton || !skeleton->setAnimation(0, "run", true)) {
        state.SkipWithError("the skeleton did not load");
        return;
    }
    skeleton->retain();
    int completions = 0;
    skeleton->setCompleteListener([&](plat::spine::TrackEntry*) { ++completions; });
    for (auto _ : state) {
        skeleton->update(1.0f / 30);
        benchmark::DoNotOptimize(skeleton->getBoneWorld(kBones - 1));
    }
    state.counters["loops"] = completions;
    state.SetItemsProcessed(state.iterations() * kBones);
    skeleton->release();
    plat::core::PoolManager::drain();
    plat::scene::Director::destroyInstance();
    plat::gfx::TextureCache::destroyInstance();
    plat::files::FileUtils::destroyInstance();
}

// The bound: the same animation stepped and posed by plain code over plain keys. Per frame the time
// moved on and wrapped at the loop's end (a completion counted); per bone its rotation, translation and
// scale keys found for the time and blended (the rotation's second key eased by its Bezier curve, read
// from ten samples of it), applied over the bone's setup values and composed with its
// parent's world transform; per keyed slot its colour blended and its attachment picked.
struct PlainKey {
    float time, x, y;
};
struct PlainBone {
    float setupX, setupRotation;
    PlainKey rotate[5], translate[5], scale[5];
    int parent;
};
struct PlainSlot {
    float r, g, b, a;
    int attachment;
};

float PlainBezier(const float (&curve)[18], float percent) {
    // Ten (x, y) samples of the curve, as the runtime keeps them; the percent found between two.
    float x = 0, y = 0, px = 0, py = 0;
    for (int i = 0; i < 18; i += 2) {
        x = curve[i], y = curve[i + 1];
        if (x >= percent) return py + (y - py) * (percent - px) / (x - px);
        px = x, py = y;
    }
    return y + (1 - y) * (percent - x) / (1 - x);
}

// The key pair around `time` and the blend between them; the last key's values past it.
template <size_t N> float PlainBlend(const PlainKey (&keys)[N], float time, float PlainKey::*field, int* at) {
    size_t k = 0;
    while (k + 1 < N && keys[k + 1].time <= time) ++k;
    *at = static_cast<int>(k);
    if (k + 1 == N) return keys[k].*field;
    const float percent = (time - keys[k].time) / (keys[k + 1].time - keys[k].time);
    return keys[k].*field + (keys[k + 1].*field - keys[k].*field) * percent;
}

static void BM_PlainBoneTransforms30(benchmark::State& state) {
    std::vector<PlainBone> bones(kBones);
    for (int i = 0; i < kBones; ++i) {
        PlainBone& bone = bones[static_cast<size_t>(i)];
        bone.setupX = i ? 8.0f + static_cast<float>(i % 5) : 0;
        bone.setupRotation = i ? static_cast<float>(i * 12) : 0;
        bone.parent = i ? i / 2 : -1;
        for (int k = 0; k < 5; ++k) {
            const float t = static_cast<float>(k) * 0.25f;
            bone.rotate[k] = {t, static_cast<float>((k * 37 + i * 11) % 90), 0};
            bone.translate[k] = {t, static_cast<float>(k % 3), static_cast<float>((k + i) % 4)};
            bone.scale[k] = {t, 1 + 0.1f * static_cast<float>(k % 2), 1};
        }
    }
    float curve[18];
    for (int i = 0; i < 9; ++i) {
        // The curve (0.25, 0), (0.75, 1) sampled at ten steps of its parameter.
        const float u = static_cast<float>(i + 1) / 10, v = 1 - u;
        curve[2 * i] = 3 * v * v * u * 0.25f + 3 * v * u * u * 0.75f + u * u * u;
        curve[2 * i + 1] = 3 * v * u * u + u * u * u;
    }
    std::vector<PlainSlot> slots(kBones / 3 + 1);
    std::vector<plat::scene::AffineTransform> world(kBones);
    float time = 0;
    int completions = 0;
    constexpr float kDuration = 1.0f, kPi = 3.14159265f;
    for (auto _ : state) {
        time += 1.0f / 30;
        if (time >= kDuration) time -= kDuration, ++completions;
        for (size_t i = 0; i < bones.size(); ++i) {
            const PlainBone& bone = bones[i];
            int at = 0;
            float angle = PlainBlend(bone.rotate, time, &PlainKey::x, &at);
            if (at == 1) {
                const float percent = (time - bone.rotate[1].time) / (bone.rotate[2].time - bone.rotate[1].time);
                angle = bone.rotate[1].x + (bone.rotate[2].x - bone.rotate[1].x) * PlainBezier(curve, percent);
            }
            const float x = bone.setupX + PlainBlend(bone.translate, time, &PlainKey::x, &at);
            const float y = PlainBlend(bone.translate, time, &PlainKey::y, &at);
            const float sx = PlainBlend(bone.scale, time, &PlainKey::x, &at);
            const float sy = PlainBlend(bone.scale, time, &PlainKey::y, &at);
            const float r = (bone.setupRotation + angle) * kPi / 180.0f;
            const float c = std::cos(r), s = std::sin(r);
            const auto local = plat::scene::AffineTransform::make(c * sx, s * sx, -s * sy, c * sy, x, y);
            world[i] = bone.parent >= 0 ? world[static_cast<size_t>(bone.parent)] * local : local;
        }
        const float percent = std::min(time, 1.0f);
        for (PlainSlot& slot : slots) {
            slot.r = 1, slot.g = 1 + (128.0f / 255 - 1) * percent, slot.b = 1 + (64.0f / 255 - 1) * percent;
            slot.a = 1 + (128.0f / 255 - 1) * percent;
            slot.attachment = time >= 0.5f ? 1 : 0;
        }
        benchmark::DoNotOptimize(world.data());
        benchmark::DoNotOptimize(slots.data());
    }
    state.counters["loops"] = completions;
    state.SetItemsProcessed(state.iterations() * kBones);
}

} // namespace

BENCHMARK(BM_SkeletonStepAndPose30Bones)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBoneTransforms30)->Unit(benchmark::kMicrosecond);
