// One frame of the bible war's objects: 24 bible towers, 8 regen towers and 6 statues, each advancing
// its visible effects and running the control's update (BM_BibleWarObjectsFrame), beside a plain loop
// over the same effect nodes that advances the visible ones by the same animation step and skips the
// hidden ones (BM_PlainVisibleEffectsLoop; goal: at most 2 times it). Half the regen towers are not
// being handled and one race holds none of them, so some effects stay hidden.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/features/PropBibleWar.h"
#include "platform/core/ref.h"
#include "pvp/BibleWarObjects.h"
#include "render/AniSpritePack.h"
#include "support/FeatureTableWriter.h"
#include "support/RoadPackets.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "world/Factory.h"

namespace {

constexpr float kDt = 1.0f / 60;

struct Fixture {
    umbtest::TempDir dir;
    std::vector<CBibleWarObject*> objects;
    std::vector<CAniSpritePack*> effects;

    Fixture() {
        SetResourcePath(dir.path().c_str());
        umbtest::SprPackSpec layout = umbtest::GridSprPack(16, 1, 64);
        layout.sections[0].playMode = 1;
        layout.frameRate = 16;
        const std::string pack = umbtest::BuildSprPack(layout);
        for (const char* name : {"s_bw_regen_tower_occupy.bin", "s_bw_s_regen_tower_occupy.bin",
                                 "s_bw_v_regen_tower_occupy.bin", "s_bw_nomal_lokel_activation.bin",
                                 "s_bw_nomal_lokel_activation01.bin", "s_bw_v_buff_statue.bin",
                                 "s_bw_v_buff_statue01.bin", "s_bw_s_buff_statue.bin", "s_bw_s_buff_statue01.bin"})
            dir.write(std::string("sprite/") + name, pack);
        umbtest::BibleWarFile file;
        for (int n = 1; n <= 12; ++n) {
            char mark[48];
            std::snprintf(mark, sizeof mark, "sprite/s_bw_nomal_lokel_mark_%02d.bin", n);
            dir.write(mark, pack);
            PropBibleSetting setting;
            setting.id = n;
            setting.bibleId = 5000 + static_cast<unsigned>(n);
            file.settings.push_back(setting);
        }
        dir.write("configure/propbiblewar.dat", umbtest::BuildBibleWarFile(file));
        CPropBibleWar::GetInstance()->SetFileName("configure/propbiblewar.dat");
        CPropBibleWar::GetInstance()->Load();
        for (int n = 0; n < 24; ++n) Add(33, Around(umbtest::Body().u8(1 + n % 2).i32(5001 + n % 12).b(true)));
        for (int n = 0; n < 8; ++n) Add(32, Around(umbtest::Body().i32(n + 1).i32(n % 2 ? 1 : 0).b(n % 2 == 0)));
        for (int n = 0; n < 6; ++n) Add(n < 3 ? 34 : 35, Around(umbtest::Body().u8(1 + n % 2)));
        for (CBibleWarObject* obj : objects)
            for (int e = 0; e < CBibleWarObject::kMaxEffects; ++e)
                if (CAniSpritePack* effect = obj->GetEffect(e)) effects.push_back(effect);
        plat::core::PoolManager::drain(); // as the frame's end does: the objects hold their effects
    }
    ~Fixture() {
        for (CBibleWarObject* obj : objects) obj->release();
        CPropBibleWar::DestroyInstance();
    }
    // The trigger controller's part of a surrounding record, then the object's own fields.
    static umbtest::Bytes Around(const umbtest::Bytes& own) {
        umbtest::Body body;
        body.u16(7).u16(42).i16(10).i16(10).str("o").u8(0).b(true).u8(0).b(false).b(false).b(true).raw(own);
        return body;
    }
    void Add(int classType, const umbtest::Bytes& around) {
        auto* obj = static_cast<CBibleWarObject*>(CFactory::CreateObj(classType));
        umbtest::BodyReader in(around);
        obj->SerializeAround(in.ar);
        objects.push_back(obj);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_BibleWarObjectsFrame(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        for (CBibleWarObject* obj : f.objects) obj->OnUpdate(kDt);
    state.counters["objects"] = static_cast<double>(f.objects.size());
    state.counters["effects"] = static_cast<double>(f.effects.size());
}
BENCHMARK(BM_BibleWarObjectsFrame);

// The bound: the same effect nodes in one flat list, the visible ones advanced by the same step.
void BM_PlainVisibleEffectsLoop(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state)
        for (CAniSpritePack* effect : f.effects)
            if (effect->isVisible()) effect->OnUpdate(kDt);
    state.counters["effects"] = static_cast<double>(f.effects.size());
}
BENCHMARK(BM_PlainVisibleEffectsLoop);

} // namespace
