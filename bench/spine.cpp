// One frame of a skeleton of 30 bones and 30 slots (a looping animation keying every bone's rotation,
// translation and scale with five keys each, and the colour and attachment of every third slot):
// the node's step (time, events, completions) and its pose (timelines applied, world transforms
// composed). Beside it the bound: a plain loop composing 30 bone transforms from their values, the
// trigonometry and products the pose cannot do without.
#include <benchmark/benchmark.h>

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
        bones += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string(i / 2) +
                 R"(","x":)" + number(8.0f + static_cast<float>(i % 5)) + R"(,"rotation":)" +
                 number(static_cast<float>(i * 12)) + "}";
    for (int i = 0; i < kBones; ++i) {
        const std::string n = std::to_string(i);
        slots +=
            std::string(i ? "," : "") + R"({"name":"s)" + n + R"(","bone":"b)" + n + R"(","attachment":"a"})";
        skin += std::string(i ? "," : "") + R"("s)" + n +
                R"(":{"a":{"width":8,"height":8},"b":{"width":6,"height":6}})";
        std::string rotate, translate, scale;
        for (int k = 0; k < 5; ++k) {
            const std::string t = number(static_cast<float>(k) * 0.25f);
            const std::string sep = k ? "," : "";
            rotate += sep + R"({"time":)" + t + R"(,"angle":)" +
                      number(static_cast<float>((k * 37 + i * 11) % 90)) +
                      (k == 1 ? R"(,"curve":0.25,"c2":0,"c3":0.75,"c4":1)" : "") + "}";
            translate += sep + R"({"time":)" + t + R"(,"x":)" + number(static_cast<float>(k % 3)) +
                         R"(,"y":)" + number(static_cast<float>((k + i) % 4)) + "}";
            scale += sep + R"({"time":)" + t + R"(,"x":)" + number(1 + 0.1f * static_cast<float>(k % 2)) +
                     R"(,"y":1})";
        }
        timelines += std::string(i ? "," : "") + R"("b)" + n + R"(":{"rotate":[)" + rotate +
                     R"(],"translate":[)" + translate + R"(],"scale":[)" + scale + "]}";
        if (i % 3 == 0)
            slotTimelines += std::string(slotTimelines.empty() ? "" : ",") + R"("s)" + n +
                             R"(":{"color":[{"time":0,"color":"ffffffff"},{"time":1,"color":"ff804080"}],)"
                             R"("attachment":[{"time":0,"name":"a"},{"time":0.5,"name":"b"}]})";
    }
    return R"({"skeleton":{"spine":"3.8.99"},"bones":[)" + bones + R"(],"slots":[)" + slots +
           R"(],"skins":[{"name":"default","attachments":{)" + skin +
           R"(}}],"animations":{"run":{"bones":{)" + timelines + R"(},"slots":{)" + slotTimelines + "}}}}";
}

static void BM_SkeletonStepAndPose30Bones(benchmark::State& state) {
    umbtest::TempDir dir;
    plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
    dir.write("run.png", umbtest::encodePng(std::vector<uint8_t>(16 * 16 * 4, 255), 16, 16, true));
    dir.write("run.atlas",
              "run.png\nsize: 16,16\na\n  xy: 0, 0\n  size: 8, 8\nb\n  xy: 8, 0\n  size: 6, 6\n");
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

static void BM_PlainBoneTransforms30(benchmark::State& state) {
    std::vector<float> rotation(kBones), x(kBones), y(kBones), scale(kBones);
    std::vector<plat::scene::AffineTransform> world(kBones);
    for (int i = 0; i < kBones; ++i)
        rotation[static_cast<size_t>(i)] = static_cast<float>(i * 12), x[static_cast<size_t>(i)] = 8,
        y[static_cast<size_t>(i)] = 1, scale[static_cast<size_t>(i)] = 1.05f;
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 30;
        for (size_t i = 0; i < kBones; ++i) {
            const float r = (rotation[i] + t) * 3.14159265f / 180.0f;
            const float c = std::cos(r), s = std::sin(r);
            const auto local =
                plat::scene::AffineTransform::make(c * scale[i], s * scale[i], -s, c, x[i], y[i]);
            world[i] = i ? world[i / 2] * local : local;
        }
        benchmark::DoNotOptimize(world.data());
    }
    state.SetItemsProcessed(state.iterations() * kBones);
}

} // namespace

BENCHMARK(BM_SkeletonStepAndPose30Bones)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBoneTransforms30)->Unit(benchmark::kMicrosecond);
