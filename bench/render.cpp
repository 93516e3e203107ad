// The rendering layer's data paths, each beside its bound:
//   CAnimation::Play on a looping section (goal: under 50 ns a call), beside the bare position step
//   (add, wrap, clamp) it is made of;
//   the model catalogue configure/sprite.dat of 20,000 models with 3 motions each, read from its file
//   (goal: under 150 ms), beside reading the same file whole and walking its records with plain
//   archive reads;
//   a ".c3b" model file with its game block (goal: under 2 ms), beside reading the file whole;
//   a keyframe catch-up of 300 frames (goal: under 2 ms) and 300 single-frame updates, beside sampling
//   the same track 300 times with plain linear blends of its keys.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "data/PropBase.h"
#include "platform/core/ref.h"
#include "platform/scene/node.h"
#include "render/Animation.h"
#include "render/EventKeyList.h"
#include "render/Model3D.h"
#include "render/ModelManager2D.h"
#include "core/ResourcePath.h"
#include "resource/SprPack.h"
#include "support/ModelFileWriter.h"
#include "support/SpriteDatWriter.h"
#include "support/TempDir.h"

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
        const std::string c3b =
            umbtest::BuildC3bFile(std::string(256 * 1024, '\x11'), umbtest::BuildModelData(form));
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

// Reads the file whole and walks every record with plain archive reads, building nothing.
void BM_SpriteDatReadAndWalk(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        TableBytes bytes;
        if (!ReadTableFile("configure/sprite.dat", bytes)) {
            state.SkipWithError("no file");
            break;
        }
        CAr ar(bytes.begin(), bytes.size, 1);
        unsigned long sum = 0;
        for (unsigned long i = 0, n = ar.GetUnsigned(); i < n; ++i) {
            sum += ar.GetWord();
            sum += CPropLanguage::ReadString(ar).size();
        }
        ar.GetWord();
        for (unsigned t = 0, types = ar.GetWord(); t < types; ++t) {
            ar.GetWord(), ar.GetWord(), ar.GetByte(), ar.GetUnsigned();
            for (unsigned long m = 0, models = ar.GetUnsigned(); m < models; ++m) {
                unsigned char record[26];
                ar.Read(record, sizeof record - 4);
                ar.GetWord();
                const unsigned motions = ar.GetWord();
                for (unsigned k = 0; k < motions; ++k) {
                    unsigned char motion[19];
                    ar.Read(motion, sizeof motion);
                    sum += motion[0];
                }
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

void BM_ModelFileReadAlone(benchmark::State& state) {
    Fixture& fixture = Shared();
    for (auto _ : state) {
        TableBytes bytes;
        if (!ReadTableFile("model/hero.c3b", bytes)) {
            state.SkipWithError("no file");
            break;
        }
        benchmark::DoNotOptimize(bytes.begin());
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
        for (int f = 0; f < kFrames; ++f)
            track.list.UpdateObjByXformData(nullptr, static_cast<float>(f), f - 1);
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void BM_LinearBlend300(benchmark::State& state) {
    Track track;
    std::vector<CVector3> positions;
    for (int i = 0; i < track.list.GetKeyCount(); ++i) positions.push_back(track.list.GetKey(i)->vPos);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            const size_t k = static_cast<size_t>(f / 10);
            const float s = static_cast<float>(f % 10) / 10;
            const CVector3& a = positions[k];
            const CVector3& b = positions[k + 1];
            CVector3 v{a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s, a.z + (b.z - a.z) * s};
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
