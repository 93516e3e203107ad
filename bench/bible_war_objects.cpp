// One frame of the bible war's objects: 24 bible towers, 8 regen towers and 6 statues, each advancing
// its visible effects and running the control's update (BM_BibleWarObjectsFrame), beside a plain loop
// over plain objects holding engine sprites of the same effects that advances the visible ones by the
// same animation step, skips the hidden ones and makes the objects' own tests
// (BM_PlainVisibleEffectsLoop; goal: at most 2 times it). Half the regen towers are not
// being handled and one race holds none of them, so some effects stay hidden.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "features/PropBibleWar.h"
#include "platform/core/ref.h"
#include "platform/scene/sprite.h"
#include "pvp/BibleWarObjects.h"
#include "render/AniSpritePack.h"
#include "resource/SprPack.h"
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
        for (const char* name :
             {"s_bw_regen_tower_occupy.bin", "s_bw_s_regen_tower_occupy.bin", "s_bw_v_regen_tower_occupy.bin",
              "s_bw_nomal_lokel_activation.bin", "s_bw_nomal_lokel_activation01.bin", "s_bw_v_buff_statue.bin",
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

// The bound: the same frame written plainly with engine sprites. Per object (38, each a plain record
// allocated on its own) its effects, each an engine sprite of its pack's sheet with its frame position:
// a visible one advanced by its pack's frame rate, looped over its section, and its sprite set to the
// frame shown when that changes; then the object's own update: its target, animation and fade tests.
// (The effects' frame positions are kept apart from their nodes, as plain code keeps them: the game's
// animation keeps each in its node, which a frame then reads from memory well apart.)
struct PlainEffect {
    plat::scene::Sprite* sprite;
    const std::vector<plat::core::Rect>* frames;
    float rate, position;
    int shown;
};
struct PlainWarObject {
    std::vector<PlainEffect> effects;
    std::string nextTarget, previousTarget;
    int modelKind = 0;
    const void* sprite = nullptr;
    const void* pack = nullptr;
    unsigned target = 0;
    float fadeLeft = 0, fadeTime = 0;
};

void BM_PlainVisibleEffectsLoop(benchmark::State& state) {
    Fixture& f = Shared();
    plat::scene::Node* layer = plat::scene::Node::create();
    layer->retain();
    std::vector<std::vector<plat::core::Rect>> packs; // each effect's section, read once
    packs.reserve(f.effects.size());
    std::vector<std::unique_ptr<PlainWarObject>> objects;
    for (CBibleWarObject* obj : f.objects) {
        auto plain = std::make_unique<PlainWarObject>();
        for (int e = 0; e < CBibleWarObject::kMaxEffects; ++e) {
            CAniSpritePack* effect = obj->GetEffect(e);
            CSprPack* pack = effect ? effect->GetSpritePack() : nullptr;
            if (!pack || !pack->GetSection(0)) continue;
            std::vector<plat::core::Rect>& frames = packs.emplace_back();
            const SprSection* section = pack->GetSection(0);
            for (int i = section->wFirstFrame; i < section->wFirstFrame + section->wFrameCount; ++i)
                frames.push_back(pack->GetAt(i)->GetTextureRect());
            plat::scene::Sprite* sprite = plat::scene::Sprite::createWithTexture(pack->GetTexture(), frames[0]);
            sprite->setVisible(effect->isVisible());
            layer->addChild(sprite);
            plain->effects.push_back({sprite, &frames, pack->GetFramePer(1.0f), 0, 0});
        }
        objects.push_back(std::move(plain));
    }
    for (auto _ : state)
        for (const auto& obj : objects) {
            for (PlainEffect& e : obj->effects) {
                if (!e.sprite->isVisible()) continue;
                const float count = static_cast<float>(e.frames->size());
                e.position += e.rate * kDt;
                if (e.position >= count) e.position -= count;
                const int index = static_cast<int>(e.position);
                if (index == e.shown) continue;
                e.shown = index;
                // The frame's part, and its anchor and turn where they differ (the section's frames
                // share theirs).
                e.sprite->setTextureRect((*e.frames)[static_cast<size_t>(index)]);
                if (!(e.sprite->getAnchorPoint() == plat::core::Vec2(0.5f, 0.5f)))
                    e.sprite->setAnchorPoint(plat::core::Vec2(0.5f, 0.5f));
                if (e.sprite->isFlippedX() || e.sprite->isFlippedY())
                    e.sprite->setFlippedX(false), e.sprite->setFlippedY(false);
            }
            if (!obj->nextTarget.empty() || !obj->previousTarget.empty())
                obj->nextTarget.clear(), obj->previousTarget.clear();
            if (obj->modelKind == 0 && obj->sprite && obj->pack) obj->target = 0;
            if (obj->fadeTime > 0) obj->fadeLeft -= kDt;
        }
    layer->release();
    plat::core::PoolManager::drain();
    state.counters["effects"] = static_cast<double>(packs.size());
}
BENCHMARK(BM_PlainVisibleEffectsLoop);

} // namespace
