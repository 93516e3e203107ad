// The field's frame among many monsters drawn with everything they show: the sample world's meadow
// entered on a host, the sample's movers (their table, the model catalogue and the sprite packs each
// model's motions draw from, the shadow image and the HP bar), and N slimes brought by zone packets at
// random spots (at most 500 a packet), standing, each one's sprite sheet decoded by the sprite thread
// and in its texture before the frames are measured. A frame is the zone layer's update (every mover's
// update, the positions, the deletions and the draw order) and the scene's draw list recorded; counter
// `draws` is the list's commands a monster, `per_monster` the frame's seconds a monster.
// - BM_FieldFrameModels/N: the steady frame among N standing slimes. Goal: linear, the 5,000 slimes'
//   frame at most 1.3 times the 500's a monster.
// - BM_PlainMonsterNodes/N: its bound: the same N monsters' two pictures as plain engine nodes, each a
//   node at its place holding its shadow sprite and its body sprite with an animation clock of four
//   frames, the frames set where a clock moved on and the scene visited into a draw list the same way.
//   Goal: the 5,000 slimes' frame at most 3 times it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/Ar.h"
#include "data/PropMover.h"
#include "messages/NetGame.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "render/Model3D.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "support/Golden.h"
#include "support/SampleMovers.h"
#include "support/SpriteDatWriter.h"
#include "support/UiBenchFolder.h"
#include "support/WorldRecords.h"
#include "ui/LangManager.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

#include "monster_field.h"

namespace {

constexpr float kFrame = 1.0f / 30;

struct ModelField : benchfield::MonsterMeadow {
    ModelField() {
        if (!zone || !layer) return;
        for (const auto& [name, bytes] : umbtest::SampleMoverFiles(0)) dir.write(name, bytes);
        dir.write("configure/propmover.dat", umbtest::SampleMoverTable());
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        CPropMover::GetInstance()->Load();
        dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(umbtest::SampleSpriteDat(0)));
        CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
        CModelManager2D::GetInstance()->Load();
        dir.write("config_ui/lang.dat", umbtest::UiBenchFolder::Fonts(3));
        CLangManager::GetInstance()->LoadBinary("config_ui/lang.dat", false);
        CSprPack::StaticConstructor();
        CSprPack::CreateLoadThread();
        AddPlayer(umbtest::kSamplePlayerMale);
    }
    ~ModelField() { CSprPack::DeleteLoadThread(); }

    std::vector<umbtest::Bytes> Packets(int count, std::mt19937& random) {
        return MonsterPackets(umbtest::kSampleSlime, count, random);
    }
    // One frame: the sprite thread's results applied, the layer's update and the scene's draw list.
    size_t Frame(plat::scene::Renderer& recorder) {
        CSprPack::UpdateLoadThread();
        layer->OnUpdate(kFrame);
        recorder.clear();
        scene->visit(&recorder, plat::scene::AffineTransform::identity(), 0);
        recorder.finish();
        return recorder.drawList().size();
    }
    // Frames until every sheet asked for is in its texture (at most ten seconds).
    bool Settle(plat::scene::Renderer& recorder) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < 5 || CSprPack::m_threadWorker.GetUnappliedSheets() > 0; ++i) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame(recorder);
            std::this_thread::yield();
        }
        for (int i = 0; i < 3; ++i) Frame(recorder);
        return true;
    }
    void Clear() {
        DestroyMonsters();
        plat::scene::Renderer recorder;
        Frame(recorder);
        plat::core::PoolManager::drain();
    }
};

ModelField& Field() {
    static ModelField* field = new ModelField;
    return *field;
}

void BM_FieldFrameModels(benchmark::State& state) {
    ModelField& f = Field();
    if (!f.ready()) {
        state.SkipWithError("no field or no player");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    f.Clear();
    std::vector<umbtest::Bytes> packets = f.Packets(count, random);
    f.Read(packets);
    plat::scene::Renderer recorder;
    if (f.Monsters() != count || !f.Settle(recorder)) {
        state.SkipWithError("not every monster entered the field with its sheet");
        return;
    }
    size_t draws = 0;
    for (auto _ : state) draws = f.Frame(recorder);
    state.counters["draws"] = static_cast<double>(draws) / count;
    state.counters["per_monster"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    f.Clear();
}

// The bound: N monsters as plain engine nodes in a scene: each a node at its place holding a shadow
// sprite (squashed and skewed, half transparent) and a body sprite of a frame of one sheet, and an
// animation clock of four frames at ten a second; a frame advances every clock and sets the body's and
// the shadow's frame where it moved on, then visits the scene into a draw list.
void BM_PlainMonsterNodes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    plat::gfx::Texture2D* sheet = umbtest::paintedTexture(256, 64, [](int x, int y) {
        return plat::core::Color4B(static_cast<uint8_t>(x), static_cast<uint8_t>(y * 4), 90, 255);
    });
    plat::scene::Scene* scene = plat::scene::Scene::create();
    scene->retain();
    struct Monster {
        plat::scene::Sprite* body;
        plat::scene::Sprite* shadow;
        float clock;
        int frame;
    };
    std::vector<Monster> monsters;
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        plat::scene::Node* root = plat::scene::Node::create();
        root->setPosition(static_cast<float>(random() % 4000), static_cast<float>(random() % 4000));
        auto* shadow = plat::scene::Sprite::createWithTexture(sheet, plat::core::Rect(0, 0, 48, 64));
        shadow->setScaleY(0.4f);
        shadow->setSkewX(30);
        shadow->setOpacity(90);
        shadow->setColor(plat::core::Color3B(0, 0, 0));
        auto* body = plat::scene::Sprite::createWithTexture(sheet, plat::core::Rect(0, 0, 48, 64));
        body->setAnchorPoint(plat::core::Vec2(0.5f, 0));
        root->addChild(shadow);
        root->addChild(body);
        scene->addChild(root);
        monsters.push_back({body, shadow, static_cast<float>(random() % 100) / 1000.0f, 0});
    }
    plat::core::PoolManager::drain();
    plat::scene::Renderer recorder;
    auto frame = [&] {
        for (Monster& m : monsters) {
            m.clock += kFrame;
            const int shown = static_cast<int>(m.clock * 10) % 4;
            if (shown == m.frame) continue;
            m.frame = shown;
            const plat::core::Rect part(static_cast<float>(48 * shown), 0, 48, 64);
            m.body->setTextureRect(part);
            m.shadow->setTextureRect(part);
        }
        recorder.clear();
        scene->visit(&recorder, plat::scene::AffineTransform::identity(), 0);
        recorder.finish();
        return recorder.drawList().size();
    };
    for (int i = 0; i < 3; ++i) frame();
    size_t draws = 0;
    for (auto _ : state) draws = frame();
    state.counters["draws"] = static_cast<double>(draws) / count;
    state.counters["per_monster"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    scene->release();
    sheet->release();
    plat::core::PoolManager::drain();
}

} // namespace

BENCHMARK(BM_FieldFrameModels)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMonsterNodes)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);
