// The rendering layer's data paths, each beside its bound:
//   CAnimation::Play on a looping section, beside the bare position step (add, wrap, clamp) it is made
//   of (goal: at most 1.5 times the step, under 30 ns a call);
//   the model catalogue configure/sprite.dat of 20,000 models with 3 motions each, read from its file
//   (goal: under 30 ms), beside reading the same file whole and walking its records with a plain
//   cursor, for scale;
//   a ".c3b" model file with its game block (goal: under 0.2 ms), beside reading the file whole with
//   stdio, for scale;
//   a keyframe catch-up of 300 frames (goal: under 6 us) and 300 single-frame updates, beside sampling
//   the same track 300 times with plain linear blends of its keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "render/Animation.h"
#include "render/EventKeyList.h"
#include "render/Model3D.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "support/ModelFileWriter.h"
#include "support/SpriteDatWriter.h"
#include "support/TempDir.h"

#include "plain_reader.h"

namespace {

constexpr int kModels = 20000;
constexpr int kMotions = 3;
constexpr int kFrames = 300;

struct Fixture {
    umbtest::TempDir dir;
    std::string spriteDat;
    std::string modelPath;
    size_t modelBytes = 0;
    Fixture() {
        SetResourcePath(dir.path().c_str());
        spriteDat = umbtest::BuildSpriteDat(umbtest::ManyModelsSpriteDat(kModels, kMotions));
        dir.write("configure/sprite.dat", spriteDat);

        // Two animations of 30 frames with events, at the newest version.
        umbtest::ModelFileSpec form;
        form.version = 111;
        form.animations.assign(2, {});
        for (auto& animation : form.animations) {
            for (uint16_t frame = 0; frame < 30; ++frame) {
                umbtest::ModelEntrySpec entry;
                entry.frame = frame;
                umbtest::ModelEventSpec sound;
                sound.kind = FrameEvent3D::TYPE_SOUND;
                sound.text = "swing_" + std::to_string(frame) + ".mp3";
                umbtest::ModelEventSpec sfx;
                sfx.kind = FrameEvent3D::TYPE_SFX;
                sfx.sfx.assign(2, {"fx_grade_1.psb", "bip01_r_hand", "", "", 1, 2, 3, 1, 0, 0});
                entry.events = {umbtest::ModelEventSpec(), sound, sfx};
                animation.push_back(entry);
            }
        }
        const std::string c3b = umbtest::BuildC3bFile(std::string(256 * 1024, '\x11'), umbtest::BuildModelData(form));
        modelBytes = c3b.size();
        dir.write("model/hero.c3b", c3b);
        modelPath = MakePathWithDir("model", "hero.c3b");
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// ---- animation -----------------------------------------------------------------------------------

CSprPack* LoopPack() {
    auto* pack = new CSprPack;
    pack->m_vFrames.resize(64);
    pack->SetSectionNum(4, 1);
    pack->m_nFrameRate = 16;
    return pack;
}

void BM_AnimationPlay(benchmark::State& state) {
    CSprPack* pack = LoopPack();
    CAnimation animation(0.0f, true, 1, false);
    for (auto _ : state) benchmark::DoNotOptimize(animation.Play(pack, 1.0f / 60));
    state.SetItemsProcessed(state.iterations());
    pack->release();
}

void BM_PositionStepAlone(benchmark::State& state) {
    float position = 16.0f;
    const float begin = 16, end = 32, count = 16;
    float step = 16.0f / 60;
    benchmark::DoNotOptimize(step);
    for (auto _ : state) {
        position += step;
        if (position >= end) position -= count;
        if (position < begin) position = begin;
        benchmark::DoNotOptimize(position);
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- the model catalogue --------------------------------------------------------------------------

void BM_SpriteDatLoad(benchmark::State& state) {
    Fixture& fixture = Shared();
    CModelManager2D models;
    models.SetFileName("configure/sprite.dat");
    for (auto _ : state) {
        if (!models.Load() || models.GetObjectSize(5) != kModels) {
            state.SkipWithError("the catalogue did not load");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.spriteDat.size()));
}

// The file's bytes read whole with stdio, kept in a buffer of their own.
bool PlainReadFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(file)));
    std::fseek(file, 0, SEEK_SET);
    const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    return read;
}

// For scale: the file read whole with stdio and every record walked with a plain cursor, building
// nothing.
void BM_SpriteDatReadAndWalk(benchmark::State& state) {
    Fixture& fixture = Shared();
    const std::string path = fixture.dir.file("configure/sprite.dat");
    for (auto _ : state) {
        std::vector<unsigned char> bytes;
        if (!PlainReadFile(path, bytes)) {
            state.SkipWithError("no file");
            break;
        }
        benchplain::Reader in(bytes.data(), bytes.size());
        unsigned long sum = 0;
        for (uint32_t i = 0, n = in.Take<uint32_t>(); i < n && in.Left() > 0; ++i) {
            sum += in.Take<uint16_t>();
            sum += in.Text().size();
        }
        in.Take<uint16_t>();
        for (unsigned t = 0, types = in.Take<uint16_t>(); t < types && in.Left() > 0; ++t) {
            in.Skip(2 + 2 + 1 + 4);
            for (uint32_t m = 0, models = in.Take<uint32_t>(); m < models && in.Left() > 0; ++m) {
                unsigned char record[26];
                std::memcpy(record, bytes.data() + in.Offset(), std::min<size_t>(22, in.Left()));
                in.Skip(22);
                in.Take<uint16_t>();
                const unsigned motions = in.Take<uint16_t>();
                for (unsigned k = 0; k < motions && in.Left() > 0; ++k) {
                    sum += in.Take<uint8_t>();
                    in.Skip(18);
                }
                sum += record[0];
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.spriteDat.size()));
}

// ---- model files ------------------------------------------------------------------------------------

void BM_ModelFileLoad(benchmark::State& state) {
    Fixture& fixture = Shared();
    CModel3D::StaticConstructor();
    for (auto _ : state) {
        CModel3D* model = CModel3D::LoadByThread(fixture.modelPath.c_str(), false, true, true);
        if (!model || model->GetFrameEvents(1, 29) == nullptr) {
            state.SkipWithError("the model did not load");
            break;
        }
        model->release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.modelBytes));
}

// The floor: the file's bytes read whole with stdio.
void BM_ModelFileReadAlone(benchmark::State& state) {
    Fixture& fixture = Shared();
    const std::string path = fixture.dir.file("model/hero.c3b");
    for (auto _ : state) {
        std::vector<unsigned char> bytes;
        if (!PlainReadFile(path, bytes)) {
            state.SkipWithError("no file");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.modelBytes));
}

// ---- keyframe tracks ---------------------------------------------------------------------------------

// 31 keys every 10 frames over 300 frames: Bezier runs, eased and linear stretches, a sound every
// third key.
void FillTrack(CEventKeyList& track) {
    for (int i = 0; i <= kFrames / 10; ++i) {
        auto key = std::make_unique<CEventKey>();
        key->nFrame = i * 10;
        key->vPos = {static_cast<float>(i * 7 % 13), static_cast<float>(i * 3), static_cast<float>(-i)};
        key->vRot = {0, static_cast<float>(i * 12), 0};
        key->vScale = {1, 1, 1};
        key->anBlendType[EVENTSCENEKEY::VEC3DATA_POS] = i % 6 < 3 ? EVENTSCENEKEY::BLEND_BEZIER : i % 6 - 2;
        key->anBlendType[EVENTSCENEKEY::VEC3DATA_ROT] = EVENTSCENEKEY::BLEND_EASE_POWER;
        if (i % 3 == 0) key->strCallbackName = "cue";
        const int frame = key->nFrame;
        track.AddEventKey(frame, std::move(key));
    }
    track.GetTotalEventFrame();
}

struct Track {
    CEventKeyList list{"camera"};
    plat::scene::Node* node = plat::scene::Node::create();
    Track() {
        node->retain();
        FillTrack(list);
        list.SetTargetNode(node);
    }
    ~Track() {
        node->release();
        plat::core::PoolManager::drain();
    }
};

void BM_KeyframeCatchUp300(benchmark::State& state) {
    Track track;
    for (auto _ : state) track.list.UpdateObjByXformData(nullptr, static_cast<float>(kFrames), -1);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_KeyframePlay300(benchmark::State& state) {
    Track track;
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f) track.list.UpdateObjByXformData(nullptr, static_cast<float>(f), f - 1);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// For scale: the same track's positions sampled 300 times with plain linear blends of its keys.
void BM_LinearBlend300(benchmark::State& state) {
    Track track;
    struct Point {
        float x, y, z;
    };
    std::vector<Point> positions;
    for (int i = 0; i < track.list.GetKeyCount(); ++i) {
        const auto& at = track.list.GetKey(i)->vPos;
        positions.push_back({at.x, at.y, at.z});
    }
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            const size_t k = static_cast<size_t>(f / 10);
            const float s = static_cast<float>(f % 10) / 10;
            const Point& a = positions[k];
            const Point& b = positions[k + 1];
            Point v{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s};
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

} // namespace

BENCHMARK(BM_AnimationPlay);
BENCHMARK(BM_PositionStepAlone);
BENCHMARK(BM_SpriteDatLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpriteDatReadAndWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelFileLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelFileReadAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyframeCatchUp300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyframePlay300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearBlend300)->Unit(benchmark::kMicrosecond);
