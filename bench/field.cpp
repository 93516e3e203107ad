// The field's per-frame work beside plain code doing the same: the draw-order sort of 2,000 zone
// objects (CZoneLayer2D::SortOrder: the keys gathered, sorted, the object node's children put in that
// order) beside the same keys gathered from 2,000 engine nodes, sorted and the nodes put in that order;
// the background's update over a 64 x 32-tile zone whose tiles are all idle (nothing to load, drop or
// place) beside a plain loop doing the same band tests; and a frame of the field with 2,000 static
// objects (sprite-pack decorations of the phasing layer, each put where the view shows it, then the
// whole scene recorded and replayed through the GL back end) beside the same pictures as plain sprites,
// the decorations' placed every frame, recorded and replayed alike. Goals: at most twice the bound each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "shell/Resolution.h"
#include "world/LoadManager.h"
#include <GLES2/gl2.h>

#include "core/ResourcePath.h"
#include "platform/core/ref.h"
#include "platform/gl/gl_renderer.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "resource/SprPack.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "world/Obj2D.h"
#include "world/StaticNode.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"
#include "world/ZoneThreadWorker.h"

#include "meadow.h"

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
struct Field : benchfield::Meadow {
    explicit Field(const umbtest::SampleWorldData& world = umbtest::SampleWorld(), float x = 600, float z = 600,
                   int objects = kObjects)
        : Meadow(world, x, z) {
        if (!layer) return;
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

// The bound of the sort: the same 2,000 objects as engine nodes under one node, each holding the fields
// its key is made of (on top, z, x, category, class, id), scattered the same way; per pass the key of
// every child gathered in the children's order, the keys sorted by the same comparison, and the children
// put in that order on the node. The same work the draw-order pass must do, written plainly.
class KeyedNode : public plat::scene::Node {
public:
    bool top = false;
    float z = 0, x = 0;
    unsigned category = 0, id = 0;
    int classType = 0;
};

struct PlainKey {
    int top;
    float z, x;
    unsigned categoryRank, player, id;
    int index;
    bool operator<(const PlainKey& o) const {
        if (top != o.top) return top < o.top;
        if (z != o.z) return z < o.z;
        if (x != o.x) return x < o.x;
        if (categoryRank != o.categoryRank) return categoryRank < o.categoryRank;
        if (player != o.player) return player < o.player;
        if (id != o.id) return id < o.id;
        return index < o.index;
    }
};

void BM_StdSortZXKeys2000(benchmark::State& state) {
    Field field;
    if (!field.ready()) {
        state.SkipWithError("the field did not load");
        return;
    }
    plat::scene::Node* parent = plat::scene::Node::create();
    parent->retain();
    for (plat::scene::Node* child : field.layer->GetObjNode()->getChildren()) {
        const auto* obj = static_cast<const CObj2D*>(child);
        auto* node = new KeyedNode;
        node->autorelease();
        node->top = obj->IsAlwaysOnTopZOrder();
        node->category = static_cast<unsigned>(obj->GetCategory());
        node->classType = obj->GetClassType();
        node->id = obj->GetId();
        parent->addChild(node);
    }
    std::mt19937 random(5);
    std::vector<PlainKey> keys;
    std::vector<std::pair<plat::scene::Node*, int>> order;
    keys.reserve(kObjects);
    order.reserve(kObjects);
    for (auto _ : state) {
        state.PauseTiming();
        for (plat::scene::Node* child : parent->getChildren()) {
            auto* node = static_cast<KeyedNode*>(child);
            node->x = static_cast<float>(random() % 4096), node->z = static_cast<float>(random() % 2560);
        }
        state.ResumeTiming();
        keys.clear();
        const std::vector<plat::scene::Node*>& children = parent->getChildren();
        for (size_t i = 0; i < children.size(); ++i) {
            const auto* node = static_cast<const KeyedNode*>(children[i]);
            const bool mover =
                node->category == 5 && (node->classType == OBJTYPE_MOVER || node->classType == OBJTYPE_USER);
            keys.push_back({node->top ? 1 : 0, node->z, node->x, node->category == 3 ? 0xFFFFFFFFu : node->category,
                            mover && node->classType == OBJTYPE_USER ? 1u : 0u, mover ? node->id : 0u,
                            static_cast<int>(i)});
        }
        std::sort(keys.begin(), keys.end());
        order.clear();
        for (size_t i = 0; i < keys.size(); ++i)
            order.emplace_back(children[static_cast<size_t>(keys[i].index)], static_cast<int>(i));
        parent->reorderChildren(order);
        benchmark::DoNotOptimize(parent->getChildren().data());
    }
    if (parent->getChildrenCount() != static_cast<size_t>(kObjects)) state.SkipWithError("not every node was sorted");
    parent->release();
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

// The bound of the idle update: the same tiles' states and sprites in flat arrays and the view's
// position as the zone keeps it; per frame the tiles' origin from the view, every tile's sprite slot
// tested, eight at a time as most are empty (a tile with a sprite against the keep band), and in the
// rows the load band crosses every
// tile inside it tested for a sprite and for waiting. The update's own tests, written plainly.
void BM_PlainBandTests64x32(benchmark::State& state) {
    IdleBackground background;
    if (!background.ready()) {
        state.SkipWithError("the background did not load");
        return;
    }
    CZoneRenderer* renderer = background.renderer;
    const int tiles = renderer->GetTileCount();
    constexpr int kColumns = 64, kRows = 32;
    std::vector<uint8_t> states(static_cast<size_t>(tiles));
    std::vector<const void*> sprites(static_cast<size_t>(tiles));
    for (int i = 0; i < tiles; ++i) {
        states[static_cast<size_t>(i)] = renderer->GetTile(0, i)->GetState();
        sprites[static_cast<size_t>(i)] = renderer->GetTileSprite(i);
    }
    const CVector2 view = background.field.zone->FieldToClient(CVector3(0, 0, 0));
    const float viewX = -view.x, viewY = -view.y; // the view's corner in the field
    const int W = RES_ZONE.width, H = RES_ZONE.height, side = CZoneRenderer::kTileSize;
    const uint8_t waiting = ZoneTileEntry::STATE_WAITING;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sprites.data());
        const int left = static_cast<int>(0 - viewX), top = static_cast<int>(0 - viewY);
        int hits = 0;
        for (int from = 0; from < tiles; from += 8) {
            // Eight slots at a time: the empty ones are most.
            const void* const* run = sprites.data() + from;
            uintptr_t any = 0;
            for (int k = 0; k < 8 && from + k < tiles; ++k) any |= reinterpret_cast<uintptr_t>(run[k]);
            if (!any) continue;
            for (int index = from; index < from + 8 && index < tiles; ++index) {
                if (!sprites[static_cast<size_t>(index)]) continue;
                const int x = left + index % kColumns * side, y = top + index / kColumns * side;
                hits += x >= 2 * W || y >= 2 * H || x + side < -W || y + side < -H;
            }
        }
        for (int row = 0; row < kRows; ++row) {
            const int y = top + row * side;
            if (!(y < H + H / 2 && y + side >= -(H / 2))) continue;
            for (int column = 0, index = row * kColumns; column < kColumns; ++column, ++index) {
                const int x = left + column * side;
                if (!(x < W + W / 2 && x + side >= -(W / 2))) continue;
                if (sprites[static_cast<size_t>(index)]) continue;
                hits += states[static_cast<size_t>(index)] == waiting;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * tiles);
}

constexpr int kStatics = 2000;
constexpr int kFrameWidth = 1280, kFrameHeight = 720;

// Records the scene's draw commands as a frame does.
std::vector<plat::scene::DrawCommand> Record(plat::scene::Node* root) {
    plat::scene::Renderer recorder;
    root->visit(&recorder, plat::scene::AffineTransform::identity(), 0);
    recorder.finish();
    return recorder.drawList();
}

// The decorations' sprite pack loads on the sprite worker: the frames run (and its results are taken)
// until the node draws a picture, for at most ten seconds.
bool WaitForPicture(Field& field, plat::scene::Node* node) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < giveUp) {
        CSprPack::UpdateLoadThread();
        field.host.frame(1.0f / 30);
        for (const plat::scene::DrawCommand& c : Record(node))
            if (c.texture) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The meadow entered with no objects, a GL back end for its frames and the record of its sprite-pack
// decoration.
struct FieldFrame {
    Field field{umbtest::SampleWorld(), 600, 600, 0};
    std::unique_ptr<plat::gl::GlRenderer> renderer = plat::gl::GlRenderer::create(kFrameWidth, kFrameHeight);
    StaticNode record;

    FieldFrame() {
        if (!field.ready()) return;
        for (const StaticNode& node : field.zone->GetStaticNodes())
            if (CStaticNode::ModelKindOf(node.m_strFileName) == CStaticNode::MODEL_SPRPACK) record = node;
    }
    bool ready() const { return field.ready() && renderer && !record.m_strFileName.empty(); }
    // One frame of the tree through the GL back end; the quads it drew.
    size_t Replay(plat::scene::Node* root) {
        renderer->render(Record(root), plat::core::Color4B(0, 0, 0, 255));
        glFinish();
        return renderer->lastFrame().quads;
    }
    static void Report(benchmark::State& state, size_t drawn) {
        if (drawn < static_cast<size_t>(kStatics)) state.SkipWithError("not every picture was drawn");
        state.counters["quads"] = static_cast<double>(drawn);
        state.SetItemsProcessed(state.iterations() * kStatics);
    }
};

void BM_FieldFrame2000Statics(benchmark::State& state) {
    FieldFrame frame;
    if (!frame.ready()) {
        state.SkipWithError("no field or no GL back end");
        return;
    }
    std::mt19937 random(3);
    std::vector<CStaticNode*> statics;
    for (int i = 0; i < kStatics; ++i) {
        StaticNode copy = frame.record;
        CStaticNode* node = CStaticNode::Create(copy);
        if (!node) break;
        node->SetPositionXYZ(static_cast<float>(300 + random() % 1000), 0, static_cast<float>(400 + random() % 500));
        frame.field.layer->AddToPhasingLayerWithStaticNode(node, "", copy.m_strLayerName);
        statics.push_back(node);
    }
    if (static_cast<int>(statics.size()) != kStatics || !WaitForPicture(frame.field, statics.front())) {
        state.SkipWithError("the static nodes were not made");
        return;
    }
    size_t drawn = 0;
    for (auto _ : state) {
        for (CStaticNode* node : statics) node->update(1.0f / 30);
        drawn = frame.Replay(frame.field.scene);
    }
    FieldFrame::Report(state, drawn);
}

// The bound of the field's frame: the pictures the frame draws, as plain sprites under one node. The
// field's own (its background and whatever else it draws with no decoration in it), each a sprite of
// the same texture and part where the frame put it; and the 2,000 decorations, each a sprite of the
// decoration's frame image at the same field spot, placed every frame where the view shows that spot
// (as each decoration places itself). Then the same recording and GL replay.
void BM_PlainSprites2000(benchmark::State& state) {
    FieldFrame frame;
    if (!frame.ready()) {
        state.SkipWithError("no field or no GL back end");
        return;
    }
    // The frame image a decoration shows.
    CStaticNode* model = CStaticNode::Create(frame.record);
    if (!model) {
        state.SkipWithError("no decoration");
        return;
    }
    frame.field.scene->addChild(model);
    WaitForPicture(frame.field, model);
    const std::vector<plat::scene::DrawCommand> modelList = Record(model);
    model->removeFromParent();
    const std::vector<plat::scene::DrawCommand> fieldList = Record(frame.field.scene);
    const plat::scene::DrawCommand* picture = modelList.empty() ? nullptr : &modelList.front();
    if (!picture || !picture->texture) {
        state.SkipWithError("the decoration draws no picture");
        return;
    }
    plat::scene::Node* root = plat::scene::Node::create();
    root->retain();
    for (const plat::scene::DrawCommand& c : fieldList) {
        if (c.kind != plat::scene::DrawCommand::Kind::Quad || !c.texture) continue;
        auto* sprite =
            plat::scene::Sprite::createWithTexture(const_cast<plat::gfx::Texture2D*>(c.texture), c.textureRect);
        sprite->setAnchorPoint(plat::core::Vec2(0, 0));
        sprite->setPosition(c.corners[plat::scene::DrawCommand::BL]);
        root->addChild(sprite);
    }
    struct Decoration {
        plat::scene::Sprite* sprite;
        float x, z;
    };
    std::vector<Decoration> decorations;
    std::mt19937 random(3);
    for (int i = 0; i < kStatics; ++i) {
        auto* sprite = plat::scene::Sprite::createWithTexture(const_cast<plat::gfx::Texture2D*>(picture->texture),
                                                              picture->textureRect);
        const float x = static_cast<float>(300 + random() % 1000), z = static_cast<float>(400 + random() % 500);
        root->addChild(sprite);
        decorations.push_back({sprite, x, z});
    }
    // The view's corner in the field, as the zone keeps it, and the height of the zone's view.
    const CVector2 corner = frame.field.zone->FieldToClient(CVector3(0, 0, 0));
    const float viewX = -corner.x, viewY = -corner.y, height = static_cast<float>(RES_ZONE.height);
    size_t drawn = 0;
    for (auto _ : state) {
        for (const Decoration& d : decorations) d.sprite->setPosition(d.x - viewX, height - (d.z - viewY));
        drawn = frame.Replay(root);
    }
    root->release();
    plat::core::PoolManager::drain();
    FieldFrame::Report(state, drawn);
}

} // namespace

BENCHMARK(BM_FieldFrame2000Statics)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlainSprites2000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_UpdateBackgroundIdle64x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBandTests64x32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortOrder2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdSortZXKeys2000)->Unit(benchmark::kMicrosecond);
