// The field's per-frame work beside plain code doing the same: the draw-order sort of 2,000 zone
// objects (CZoneLayer2D::SortOrder: the keys gathered, sorted, the object node's children put in that
// order) beside std::sort of their (z, x) keys; and the background's update over a 64 x 32-tile zone
// whose tiles are all idle (nothing to load, drop or place) beside a plain loop doing the same band
// tests. Goals: at most twice the bound each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "app/LoadManager.h"
#include "app/Resolution.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "resource/ResourcePath.h"
#include "resource/ZoneThreadWorker.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "world/Obj2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"

namespace {

constexpr int kObjects = 2000;

// A zone object standing at a spot, of a class and category.
class FieldObj : public CObj2D {
public:
    FieldObj(int classType, int category, const CVector3& p, unsigned id) : CObj2D(classType) {
        m_wCategory = static_cast<unsigned short>(category);
        m_vPos = p;
        SetId(id);
    }
};

// The sample world's meadow entered on a host, its layer holding 2,000 objects at random spots.
struct Field {
    umbtest::TempDir dir;
    plat::host::Host host;
    plat::scene::Scene* scene = nullptr;
    CZoneLayer2D* layer = nullptr;
    CZone2D* zone = nullptr;

    explicit Field(const umbtest::SampleWorldData& world = umbtest::SampleWorld(), float x = 600, float z = 600,
                   int objects = kObjects) {
        if (!host.launch(nullptr, {dir.path(), "", ""})) return;
        scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(scene);
        host.frame(1.0f / 30);
        SetResourcePath(dir.path().c_str());
        for (const auto& [name, bytes] : umbtest::WorldFiles(world)) dir.write(name, bytes);
        if (!CWorld::GetInstance()->LoadBinaryConfig(dir.file("configure/world.dat").c_str())) return;
        CLoadManager::GetInstance();
        zone = CWorld::GetInstance()->LoadZone(3, "day", x, z);
        layer = CZoneLayer2D::create();
        layer->retain();
        scene->addChild(layer);
        layer->CreateZoneObjects(true);
        std::mt19937 random(11);
        const int classes[] = {OBJTYPE_OBJ, OBJTYPE_MOVER, OBJTYPE_USER, OBJTYPE_CTRL};
        const int categories[] = {2, 3, 5, 7};
        for (int i = 0; i < objects; ++i) {
            const CVector3 p(static_cast<float>(random() % 4096), 0, static_cast<float>(random() % 2560));
            auto* obj = new FieldObj(classes[random() % 4], categories[random() % 4], p, 1 + random() % 500);
            layer->AddZoneObject(obj);
            obj->release();
        }
    }
    ~Field() {
        if (layer) {
            layer->removeFromParent();
            layer->release();
        }
        CWorld::DestroyInstance();
        CZoneThreadWorker::DestroyInstance();
        CLoadManager::DestroyInstance();
        CZone2D::BKGR_WIDTH = 64;
        CZone2D::BKGR_HEIGHT = 32;
        host.shutdown();
    }
    bool ready() const { return zone && layer && layer->GetObjNode() && layer->GetZone() == zone; }
    // Scatters the objects again, so that each sort has work to do.
    void Scatter(std::mt19937& random) const {
        for (plat::scene::Node* child : layer->GetObjNode()->getChildren())
            if (auto* obj = dynamic_cast<CObj2D*>(child))
                obj->SetPosition(CVector3(static_cast<float>(random() % 4096), 0, static_cast<float>(random() % 2560)));
    }
};

void BM_SortOrder2000(benchmark::State& state) {
    Field field;
    if (!field.ready()) {
        state.SkipWithError("the field did not load");
        return;
    }
    std::mt19937 random(5);
    for (auto _ : state) {
        state.PauseTiming();
        field.Scatter(random);
        state.ResumeTiming();
        field.layer->SortOrder();
    }
    if (field.zone->GetCurObjs().GetSize() != kObjects) state.SkipWithError("not every object was sorted");
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_StdSortZXKeys2000(benchmark::State& state) {
    Field field;
    if (!field.ready()) {
        state.SkipWithError("the field did not load");
        return;
    }
    std::mt19937 random(5);
    std::vector<std::pair<float, float>> keys;
    keys.reserve(kObjects);
    for (auto _ : state) {
        state.PauseTiming();
        field.Scatter(random);
        state.ResumeTiming();
        keys.clear();
        for (plat::scene::Node* child : field.layer->GetObjNode()->getChildren()) {
            const CVector3& p = static_cast<const CObj2D*>(child)->GetPosition();
            keys.emplace_back(p.z, p.x);
        }
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// The meadow with a background of 64 x 32 tiles (one layer), entered at its middle. Once the first
// update has asked for the tiles of the load band (the zone worker is not run: they stay asked for),
// every tile is idle: asked for already, or waiting outside the band.
struct IdleBackground {
    static umbtest::SampleWorldData World() {
        umbtest::SampleWorldData world = umbtest::SampleWorld();
        world.backgrounds[3].columns = 64;
        world.backgrounds[3].rows = 32;
        world.backgrounds[3].layers = 1;
        return world;
    }
    Field field{World(), 64 * 128, 32 * 128, 0};
    CZoneRenderer* renderer = nullptr;

    IdleBackground() {
        if (!field.ready()) return;
        renderer = field.zone->GetRenderer();
        if (renderer) renderer->UpdateBackground(1.0f / 30);
    }
    bool ready() const { return renderer && renderer->GetTileCount() == 64 * 32; }
};

void BM_UpdateBackgroundIdle64x32(benchmark::State& state) {
    IdleBackground background;
    if (!background.ready()) {
        state.SkipWithError("the background did not load");
        return;
    }
    CZoneRenderer* renderer = background.renderer;
    for (auto _ : state) renderer->UpdateBackground(1.0f / 30);
    for (int i = 0; i < renderer->GetTileCount(); ++i)
        if (renderer->GetTileSprite(i)) state.SkipWithError("a tile was loaded: the tiles were not idle");
    state.SetItemsProcessed(state.iterations() * renderer->GetTileCount());
}

// The same tiles' states and sprites in flat arrays, and per frame the update's tests: the keep band
// for a tile with a sprite, the load band for a waiting one.
void BM_PlainBandTests64x32(benchmark::State& state) {
    IdleBackground background;
    if (!background.ready()) {
        state.SkipWithError("the background did not load");
        return;
    }
    CZoneRenderer* renderer = background.renderer;
    const int tiles = renderer->GetTileCount();
    std::vector<uint8_t> states(static_cast<size_t>(tiles));
    std::vector<const void*> sprites(static_cast<size_t>(tiles));
    for (int i = 0; i < tiles; ++i) {
        states[static_cast<size_t>(i)] = renderer->GetTile(0, i)->GetState();
        sprites[static_cast<size_t>(i)] = renderer->GetTileSprite(i);
    }
    const int W = RES_ZONE.width, H = RES_ZONE.height, side = CZoneRenderer::kTileSize;
    for (auto _ : state) {
        const CVector2 origin = background.field.zone->FieldToClient(CVector3(0, 0, 0));
        const int left = static_cast<int>(origin.x), top = static_cast<int>(origin.y);
        int hits = 0;
        for (int row = 0, index = 0; row < 32; ++row) {
            const int y = top + row * side;
            for (int column = 0; column < 64; ++column, ++index) {
                const int x = left + column * side;
                if (sprites[static_cast<size_t>(index)]) {
                    hits += x >= 2 * W || y >= 2 * H || x + side < -W || y + side < -H;
                    continue;
                }
                if (states[static_cast<size_t>(index)] != ZoneTileEntry::STATE_WAITING) continue;
                hits += x < W + W / 2 && y < H + H / 2 && x + side >= -(W / 2) && y + side >= -(H / 2);
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * tiles);
}

} // namespace

BENCHMARK(BM_UpdateBackgroundIdle64x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBandTests64x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortOrder2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdSortZXKeys2000)->Unit(benchmark::kMicrosecond);
