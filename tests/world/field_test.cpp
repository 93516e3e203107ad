// The field: tile indexes, the background's bands, the draw order, the delayed updates, phasing fades,
// static nodes and the camera, on the sample world's meadow (16 x 10 tiles of 256 units).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "core/AppTimer.h"
#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "data/PropMover.h"
#include "menus/WndAlramField.h"
#include "net/NetGameBase.h"
#include "platform/core/log.h"
#include "platform/host/host.h"
#include "platform/scene/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "shell/Resolution.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "world/Ctrl2D.h"
#include "world/LoadManager.h"
#include "world/Mover2D.h"
#include "world/NetMsgPhasing.h"
#include "world/Obj2D.h"
#include "world/OverlapPhasingZone.h"
#include "world/StaticNode.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"
#include "world/ZoneCamera.h"
#include "world/ZoneImageIndex.h"
#include "world/ZoneLayer2D.h"
#include "world/ZoneRenderer.h"
#include "world/ZoneThreadWorker.h"

namespace {

using umbtest::BackgroundSpec;

std::string Index(bool header, uint16_t version, uint16_t columns, uint16_t rows,
                  const std::vector<ZoneImageRecord>& records, uint16_t count = 0xFFFF) {
    std::string out;
    auto put = [&out](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
    };
    if (header) {
        out = "ZIMG";
        out.append(3, '\0');
        put(version, 2);
        put(3, 2);
        out.append(4, '\0');
        put(columns, 2);
        put(rows, 2);
    }
    put(count == 0xFFFF ? static_cast<uint32_t>(records.size()) : count, 2);
    for (const ZoneImageRecord& r : records) {
        out.push_back(static_cast<char>(r.column));
        out.push_back(static_cast<char>(r.row));
        if (header && version > 0) put(r.offset, 4), put(r.size, 4);
    }
    return out;
}

TEST(ZoneImageIndex, BothFormsAndTheirBounds) {
    struct Case {
        const char* name;
        std::string bytes;
        uint64_t fileLength; // 0: the bytes' own
        bool reads;
        size_t records;
        int columns, rows;
    };
    const std::vector<ZoneImageRecord> two = {{0, 0, 40, 10}, {63, 31, 50, 10}};
    const Case cases[] = {
        {"header", Index(true, 1, 64, 32, two), 100, true, 2, 64, 32},
        {"old form: no offsets, the starting grid", Index(false, 0, 0, 0, {{1, 2, 0, 0}}), 0, true, 1, 64, 32},
        {"an image past the file's end is dropped", Index(true, 1, 64, 32, two), 59, true, 1, 64, 32},
        {"records cut off by the end", Index(true, 1, 64, 32, two).substr(0, 21 + 10 + 4), 100, true, 1, 64, 32},
        {"a header cut short", Index(true, 1, 64, 32, two).substr(0, 12), 0, false, 0, 0, 0},
        {"no columns", Index(true, 1, 0, 32, two), 100, false, 0, 0, 0},
        {"more rows than a byte names", Index(true, 1, 64, 300, two), 100, false, 0, 0, 0},
        {"one byte", std::string(1, '\x05'), 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneImageIndex index;
        std::string why;
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        const bool reads =
            ParseZoneImageIndex(data, c.bytes.size(), c.fileLength ? c.fileLength : c.bytes.size(), index, why);
        EXPECT_EQ(reads, c.reads) << why;
        if (!reads) {
            EXPECT_FALSE(why.empty());
            continue;
        }
        EXPECT_EQ(index.records.size(), c.records);
        EXPECT_EQ(index.nColumns, c.columns);
        EXPECT_EQ(index.nRows, c.rows);
    }
}

// The meadow loaded from the sample world's files, on a host (the layers need the scheduler). The
// zone view is made 512 x 256 so that the bands hold few tiles.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_scene = plat::scene::Scene::create();
        plat::scene::Director::getInstance()->runWithScene(m_scene);
        m_host.frame(1.0f / 30);
        SetResourcePath(m_dir.path().c_str());
        m_view = RES_ZONE;
        RES_ZONE = {512, 256};
        for (const auto& [name, bytes] : umbtest::WorldFiles(m_world)) m_dir.write(name, bytes);
        ASSERT_TRUE(CWorld::GetInstance()->LoadBinaryConfig(m_dir.file("configure/world.dat").c_str()));
        CLoadManager::GetInstance();
        plat::core::Log::clear();
    }
    void TearDown() override {
        if (m_layer) {
            m_layer->removeFromParent();
            m_layer->release();
        }
        CWorld::DestroyInstance();
        CZoneThreadWorker::DestroyInstance();
        CLoadManager::DestroyInstance();
        RES_ZONE = m_view;
        CZone2D::BKGR_WIDTH = 64;
        CZone2D::BKGR_HEIGHT = 32;
    }
    CZone2D* Meadow(float x, float z) {
        CZone2D* zone = CWorld::GetInstance()->LoadZone(3, "day", x, z);
        return zone;
    }
    // The requests of one frame answered by the worker on this thread, and drained the next frame.
    static void Frame(CZoneRenderer* renderer) {
        renderer->UpdateBackground(1.0f / 30);
        CZoneThreadWorker::GetInstance()->UpdateMsgThread();
        renderer->UpdateBackground(1.0f / 30);
    }
    // Tiles whose rectangle in the view's client coordinates meets the band of `margin` views round it.
    static std::set<int> Band(const CZone2D& zone, double margin, bool closedLow) {
        std::set<int> tiles;
        const int W = RES_ZONE.width, H = RES_ZONE.height;
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 16; ++column) {
                const CVector2 c = zone.FieldToClient(CVector3(column * 256.0f, 0, row * 256.0f));
                const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
                const int mx = static_cast<int>(W * margin), my = static_cast<int>(H * margin);
                const bool in = x < W + mx && y < H + my &&
                                (closedLow ? x + 256 >= -mx && y + 256 >= -my : x + 256 > -mx - 1 && y + 256 > -my - 1);
                if (in) tiles.insert(row * 16 + column);
            }
        return tiles;
    }
    static std::set<int> Shown(const CZoneRenderer& renderer) {
        std::set<int> tiles;
        for (int i = 0; i < renderer.GetTileCount(); ++i)
            if (renderer.GetTileSprite(i)) tiles.insert(i);
        return tiles;
    }
    CZoneLayer2D* MakeLayer() {
        m_layer = CZoneLayer2D::create();
        m_layer->retain();
        m_scene->addChild(m_layer);
        return m_layer;
    }
    // The meadow entered and a zone layer made: the layer's object node (null without the zone).
    plat::scene::Node* DrawOrderNode(CZone2D*& zone, CZoneLayer2D*& layer) {
        zone = Meadow(400, 400);
        layer = MakeLayer();
        return zone ? layer->GetObjNode() : nullptr;
    }

    umbtest::TempDir m_dir;
    plat::host::Host m_host;
    plat::scene::Scene* m_scene = nullptr;
    ResolutionSize m_view{};
    umbtest::SampleWorldData m_world = umbtest::SampleWorld();
    CZoneLayer2D* m_layer = nullptr;
};

TEST_F(FieldTest, TheBackgroundLoadReadsFourLayersAndQueuesTheKeepBand) {
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->IsBkgrLoaded());
    EXPECT_EQ(CZone2D::BKGR_WIDTH.load(), 16);
    EXPECT_EQ(CZone2D::BKGR_HEIGHT.load(), 10);
    EXPECT_EQ(zone->GetBkgrVersion(), 1);
    EXPECT_EQ(zone->GetImageExt(), "pkm");
    EXPECT_EQ(zone->GetImageHeaderName(0), m_dir.path() + "/zone/meadow01/meadow01_pkm");
    EXPECT_EQ(zone->GetMiniMapImageName(), "/zone/map/meadow01.jpg");
    CZoneRenderer* renderer = zone->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    for (int layer = 0; layer < 4; ++layer) EXPECT_TRUE(renderer->HasLayer(layer)) << layer;
    // The view is centred on the entry point: (600, 600) less half a view.
    EXPECT_EQ(zone->GetFieldPos().x, 600 - 256);
    EXPECT_EQ(zone->GetFieldPos().z, 600 - 128);
    const std::set<int> keep = Band(*zone, 1.0, true);
    EXPECT_EQ(CLoadManager::GetInstance()->GetTileCount(), static_cast<int>(keep.size()));
    std::vector<CPoint2> view;
    renderer->GetLoadableTilePos(&view, true);
    std::set<int> strict;
    for (const CPoint2& p : view) strict.insert(p.y * 16 + p.x);
    EXPECT_EQ(strict, Band(*zone, 0.0, true));
}

// A zone whose record asks for its whole background is still started with the tiles around the
// entry point: the rest streams in as the view moves.
TEST_F(FieldTest, AZoneThatAsksForItsWholeBackgroundStillQueuesTheKeepBand) {
    CZoneInstance* record = CWorld::GetInstance()->GetZoneInstance(3);
    ASSERT_NE(record, nullptr);
    record->m_bLoadAllBkgr = true;
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(CLoadManager::GetInstance()->GetTileCount(), static_cast<int>(Band(*zone, 1.0, true).size()));
    EXPECT_LT(CLoadManager::GetInstance()->GetTileCount(), 16 * 10);
}

TEST_F(FieldTest, TilesStreamInInsideTheLoadBandAndGoOutsideTheKeepBand) {
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    CZoneRenderer* renderer = zone->GetRenderer();
    renderer->GetTile(0, 17)->SetKeep(true); // tile (1, 1): kept wherever the view goes
    Frame(renderer);
    std::set<int> load = Band(*zone, 0.5, true);
    EXPECT_EQ(Shown(*renderer), load);
    // Each tile where the view shows it: its top-left at (client x, view height - client y).
    const int tile = 1 * 16 + 2;
    plat::scene::Sprite* sprite = renderer->GetTileSprite(tile);
    ASSERT_NE(sprite, nullptr);
    const CVector2 client = zone->FieldToClient(CVector3(512, 0, 256));
    EXPECT_EQ(sprite->plat::scene::Node::getPosition().x, client.x);
    EXPECT_EQ(sprite->plat::scene::Node::getPosition().y, 256 - client.y);
    EXPECT_EQ(sprite->getParent(), renderer->GetBackgroundNode());

    // The view goes to the far corner: the tiles outside the keep band go, (1, 1) stays.
    zone->UpdateCenter(CVector3(3800, 0, 2400), RES_ZONE.width, RES_ZONE.height);
    Frame(renderer);
    std::set<int> expected = Band(*zone, 0.5, true);
    const std::set<int> keep = Band(*zone, 1.0, true);
    for (int i : load)
        if (keep.count(i)) expected.insert(i);
    expected.insert(17);
    EXPECT_EQ(Shown(*renderer), expected);
    for (int i = 0; i < renderer->GetTileCount(); ++i) {
        if (expected.count(i)) continue;
        EXPECT_EQ(renderer->GetTile(0, i)->GetState(), ZoneTileEntry::STATE_WAITING) << i;
        EXPECT_EQ(renderer->GetLayerTexture(1, i), nullptr) << i;
    }
}

TEST_F(FieldTest, TheSameZoneReadsTheViewAtOnceAndAnOldFormIndexLoadsNothing) {
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->ReadBackgroundImage(2000, 1500));
    EXPECT_EQ(Shown(*zone->GetRenderer()), Band(*zone, 0.0, true));

    // The base layer in the older form: no offsets, so every tile's size is 0.
    BackgroundSpec old = m_world.backgrounds.at(3);
    old.header = false;
    for (const auto& [name, bytes] : umbtest::BackgroundFiles(old)) m_dir.write(name, bytes);
    zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->GetBkgrVersion(), 1) << "the last layer read gives the version";
    ASSERT_TRUE(zone->ReadBackgroundImage(600, 600));
    EXPECT_TRUE(Shown(*zone->GetRenderer()).empty());
}

// The pairwise draw-order rule as stated: whether a is drawn before b.
bool DrawnBefore(const CObj2D& a, const CObj2D& b) {
    if (a.IsAlwaysOnTopZOrder()) return false;
    if (b.IsAlwaysOnTopZOrder()) return true;
    const CVector3 &p = a.GetPosition(), &q = b.GetPosition();
    if (p.x != q.x || p.y != q.y || p.z != q.z) return p.z == q.z ? p.x < q.x : p.z < q.z;
    auto mover = [](const CObj2D& o) {
        return o.GetCategory() == 5 && (o.GetClassType() == OBJTYPE_MOVER || o.GetClassType() == OBJTYPE_USER);
    };
    if (mover(a) && mover(b)) {
        const bool pa = a.GetClassType() == OBJTYPE_USER, pb = b.GetClassType() == OBJTYPE_USER;
        if (pa != pb) return !pa;
        return a.GetId() < b.GetId();
    }
    if (a.GetCategory() == 3) return false;
    if (b.GetCategory() == 3) return true;
    return a.GetCategory() < b.GetCategory();
}

class SortObj : public CObj2D {
public:
    SortObj(int classType, int category, const CVector3& p, unsigned id, bool top) : CObj2D(classType) {
        m_wCategory = static_cast<unsigned short>(category);
        m_vPos = p;
        SetId(id);
        SetAlwaysOnTopZOrder(top);
    }
    void MoveTo(const CVector3& p) { InitPosition(p); }
};

// A node of a class of its own that is no object.
class SortObjLabel : public plat::scene::Sprite {};

// An object of a class of its own, as the zone's objects are of several.
class OtherSortObj : public SortObj {
public:
    using SortObj::SortObj;
};

TEST(DrawOrder, TheKeyOrdersEveryPairTheRuleOrders) {
    std::mt19937 random(7);
    std::vector<std::unique_ptr<SortObj>> objects;
    const int classes[] = {OBJTYPE_OBJ, OBJTYPE_MOVER, OBJTYPE_USER, OBJTYPE_CTRL};
    const int categories[] = {2, 3, 5, 7};
    for (int i = 0; i < 300; ++i) {
        const CVector3 p(static_cast<float>(random() % 3), static_cast<float>(random() % 2),
                         static_cast<float>(random() % 3));
        objects.push_back(std::make_unique<SortObj>(classes[random() % 4], categories[random() % 4], p,
                                                    1 + random() % 3, random() % 10 == 0));
    }
    std::vector<CZoneLayer2D::SortKey> keys;
    for (size_t i = 0; i < objects.size(); ++i)
        keys.push_back(CZoneLayer2D::MakeSortKey(objects[i].get(), static_cast<int>(i)));
    std::vector<CZoneLayer2D::SortKey> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> place(objects.size());
    for (size_t i = 0; i < sorted.size(); ++i) place[static_cast<size_t>(sorted[i].nIndex)] = static_cast<int>(i);
    int ordered = 0;
    for (size_t a = 0; a < objects.size(); ++a)
        for (size_t b = 0; b < objects.size(); ++b) {
            if (a == b || !DrawnBefore(*objects[a], *objects[b])) continue;
            ++ordered;
            ASSERT_LT(place[a], place[b]) << a << " before " << b;
        }
    EXPECT_GT(ordered, 1000);
}

TEST_F(FieldTest, DelayedUpdatesTakeTurnsAndGetTheTimeTheyMissed) {
    CZoneLayer2D* layer = MakeLayer();
    int bot = 0, alarm = 0;
    float given = 0;
    bool alarmExists = false;
    int instance = 0;
    CZoneLayer2D::SetDelayTarget(0, {"bot", [&] { return static_cast<void*>(&instance); }, [&](float) { ++bot; }});
    CZoneLayer2D::SetDelayTarget(4, {"alarm", [&] { return alarmExists ? static_cast<void*>(&instance) : nullptr; },
                                     [&](float t) { ++alarm, given = t; }});
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    CUser2D player;
    player.ApplyActiveObj();
    player.InitPosition(CVector3(600, 0, 600));
    for (int frame = 0; frame < 30; ++frame) layer->OnUpdate(0.05f);
    // Slot 0 (the auto-play driver's) runs on every third frame, frames 0, 3, ..., 27, whatever time
    // they took.
    EXPECT_EQ(bot, 10);
    EXPECT_EQ(alarm, 0) << "no alarm window yet";
    EXPECT_NEAR(layer->GetDelayTime(4).fAccumulated, 1.5f, 1e-4);
    alarmExists = true;
    for (int frame = 0; frame < 3; ++frame) layer->OnUpdate(0.05f);
    EXPECT_EQ(alarm, 1);
    EXPECT_NEAR(given, 1.65f, 1e-4) << "all the time it missed";
    CZoneLayer2D::ClearDelayTargets();
    CObj2D::ClearActiveObj();
}

// The field alarm list, once made, takes its turn in the third group of delayed updates, at most
// every half second.
TEST_F(FieldTest, TheFieldAlarmListTakesItsTurnOfTheDelayedUpdates) {
    CZoneLayer2D* layer = MakeLayer();
    CWndAlramField* alarms = CWndAlramField::create();
    ASSERT_NE(alarms, nullptr);
    alarms->retain();
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    CUser2D player;
    player.ApplyActiveObj();
    player.InitPosition(CVector3(600, 0, 600));
    float most = 0;
    for (int frame = 0; frame < 30; ++frame) {
        layer->OnUpdate(0.05f);
        most = std::max(most, layer->GetDelayTime(4).fAccumulated);
    }
    EXPECT_LT(most, 0.5f + 3 * 0.05f + 1e-4f) << "run within a turn of its half second";
    EXPECT_LT(layer->GetDelayTime(4).fAccumulated, 0.5f + 3 * 0.05f);
    alarms->release();
    CZoneLayer2D::ClearDelayTargets();
    CObj2D::ClearActiveObj();
}

// Each delayed step runs inside the profile of its name, which the profiling commands list; every
// update starts the profiles afresh, so their counts cover one update. Before its period a step's
// profile is begun and ended all the same; past it, a step whose object is gone is not profiled.
TEST_F(FieldTest, DelayedStepsAreProfiledUnderTheirNamesForOneUpdate) {
    CZoneLayer2D* layer = MakeLayer();
    int runs = 0;
    int instance = 0;
    // Slots 1 and 3 (0.09 s each) take their turns on the second and third of every three updates.
    CZoneLayer2D::SetDelayTarget(1, {"probe gone", [] { return nullptr; }, [](float) {}});
    CZoneLayer2D::SetDelayTarget(3,
                                 {"probe step", [&] { return static_cast<void*>(&instance); }, [&](float) { ++runs; }});
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    CUser2D player;
    player.ApplyActiveObj();
    player.InitPosition(CVector3(600, 0, 600));
    auto count = [](const char* name) {
        const auto found = CProfile::m_mapProfile.find(name);
        return found == CProfile::m_mapProfile.end() ? -1 : found->second->GetCount();
    };
    struct Frame {
        int gone, step; // the profiles' counts after the update; -1 not made
        int runs;
    };
    const Frame frames[] = {
        {-1, -1, 0}, // slot 0's turn
        {1, -1, 0},  // slot 1 before its period: only begun and ended
        {0, 1, 0},   // the update started every profile afresh; slot 3 before its period
        {0, 0, 0},   // slot 0's turn
        {0, 0, 0},   // slot 1 past its period, its object gone: not profiled
        {0, 1, 1},   // slot 3 past its period: run inside its profile
    };
    for (size_t n = 0; n < std::size(frames); ++n) {
        SCOPED_TRACE(n);
        layer->OnUpdate(0.02f);
        EXPECT_EQ(count("probe gone"), frames[n].gone);
        EXPECT_EQ(count("probe step"), frames[n].step);
        EXPECT_EQ(runs, frames[n].runs);
    }
    EXPECT_TRUE(CProfile::m_stackProfile.empty()) << "every begun profile ended";
    for (const char* name : {"probe gone", "probe step"})
        if (auto found = CProfile::m_mapProfile.find(name); found != CProfile::m_mapProfile.end()) {
            delete found->second;
            CProfile::m_mapProfile.erase(found);
        }
    CZoneLayer2D::ClearDelayTargets();
    CObj2D::ClearActiveObj();
}

// A selected boss 1,000 units or more from the player is let go by the field's frame, whether or not
// the target bar is there; a nearer one, and any other mover, stays selected.
TEST_F(FieldTest, AFarSelectedBossIsLetGo) {
    umbtest::MoverRecord boss, wolf;
    boss.prop.index = 10, boss.prop.monsterRank = 5, boss.ids.name = 10;
    wolf.prop.index = 11, wolf.ids.name = 11;
    m_dir.write("configure/propmover.dat",
                umbtest::BuildMoverFile({{0xFF, 10, "Boss"}, {0xFF, 11, "Wolf"}}, {boss, wolf}, 16));
    CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
    ASSERT_TRUE(CPropMover::GetInstance()->Load());
    CZoneLayer2D* layer = MakeLayer();
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    CUser2D player;
    player.ApplyActiveObj();
    player.InitPosition(CVector3(600, 0, 600));
    struct Case {
        int index;
        float distance;
        bool kept;
    };
    for (const Case& c : {Case{10, 999.9f, true}, Case{10, 1000, false}, Case{10, 1500, false}, Case{11, 5000, true}}) {
        SCOPED_TRACE(testing::Message() << c.index << " at " << c.distance);
        CMover2D mover(CVector3(600 + c.distance, 0, 600), OBJTYPE_MOVER, 5, c.index, CONTENT_MONSTER, nullptr);
        CZone2D::SetSelectObj(&mover);
        layer->OnUpdate(0.05f);
        EXPECT_EQ(CZone2D::GetSelectObj() == &mover, c.kept);
        CZone2D::SetSelectObj(nullptr);
    }
    CObj2D::ClearActiveObj();
    CPropMover::DestroyInstance();
}

TEST_F(FieldTest, APhasingChangeFadesItsLayersAndAZoneChangeShowsThemAtOnce) {
    CZoneLayer2D* layer = MakeLayer();
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    zone->GetPhasingManager()->SetVisibleByPhasingZone("day");
    layer->CreateZoneObjects(true);
    plat::scene::Node* root = layer->GetPhasingNode();
    ASSERT_EQ(root->getChildrenCount(), 3u);
    layer->BuildZone(zone, true, "", false, 0);
    EXPECT_TRUE(root->getChildByName("day")->isVisible());
    EXPECT_FALSE(root->getChildByName("night")->isVisible());
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u) << "no fade on a zone change";

    ASSERT_TRUE(layer->ChangePhasingZone("night", 0));
    EXPECT_FLOAT_EQ(layer->GetLastFadeTime(), 0.5f);
    EXPECT_TRUE(root->getChildByName("night")->isVisible());
    EXPECT_EQ(root->getChildByName("night")->getOpacity(), 0);
    auto fade = COverlapPhasingZone::create(0.5f, layer, "day");
    ASSERT_NE(fade, nullptr);
    fade->update(0.5f);
    EXPECT_EQ(root->getChildByName("day")->getOpacity(), 127);
    EXPECT_EQ(root->getChildByName("night")->getOpacity(), 127);
    EXPECT_EQ(root->getChildByName("base")->getOpacity(), 255) << "listed by both: left alone";
    m_host.frames(20, 1.0f / 30);
    EXPECT_FALSE(root->getChildByName("day")->isVisible());
    EXPECT_EQ(root->getChildByName("night")->getOpacity(), 255);
    EXPECT_TRUE(layer->ChangePhasingZone("nowhere", 0)) << "an unknown name changes nothing";
    EXPECT_EQ(zone->GetCurrentPhasingZoneName(), "night");
    EXPECT_FALSE(layer->ChangePhasingZone("", 0));
}

TEST_F(FieldTest, StaticNodesOfThreeKindsStandAtTheirWorldPlaces) {
    struct Case {
        const char* file;
        int kind;
        const char* model;
    };
    const Case kinds[] = {{"a.bin", 0, "a"},
                          {"a.csb", 1, "a.csb"},
                          {"a.json", 2, "a.json"},
                          {"a.csb.bin", 1, "a.csb"},
                          {"plain", 0, "plain"}};
    for (const Case& c : kinds) {
        std::string model;
        EXPECT_EQ(CStaticNode::ModelKindOf(c.file, &model), c.kind) << c.file;
        EXPECT_EQ(model, c.model) << c.file;
    }
    CZoneLayer2D* layer = MakeLayer();
    CZone2D* zone = Meadow(2400, 1400);
    ASSERT_NE(zone, nullptr);
    layer->CreateZoneObjects(true);
    for (StaticNode record : zone->GetStaticNodes()) {
        SCOPED_TRACE(record.m_strFileName);
        CStaticNode* node = CStaticNode::Create(record);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetModelKind(), CStaticNode::ModelKindOf(record.m_strFileName));
        layer->AddToPhasingLayerWithStaticNode(node, "", record.m_strLayerName);
        EXPECT_EQ(node->getParent(), layer->GetPhasingNode()->getChildByName(record.m_strLayerName));
        EXPECT_EQ(node->getLocalZOrder(), 1000);
    }
    StaticNode missing;
    missing.m_strFileName = "nothing.json";
    EXPECT_EQ(CStaticNode::Create(missing), nullptr);
    CStaticNode* stone = dynamic_cast<CStaticNode*>(layer->GetChildFromPhasingLayer("stone"));
    ASSERT_NE(stone, nullptr);
    stone->setPositionY(1500); // the world z; the height goes to 0
    EXPECT_EQ(stone->GetPosition().x, 2200);
    EXPECT_EQ(stone->GetPosition().z, 1500);
    stone->update(0);
    const CVector2 client = zone->FieldToClient(CVector3(2200, 0, 1500));
    EXPECT_EQ(stone->plat::scene::Node::getPosition().x, client.x);
    EXPECT_EQ(stone->plat::scene::Node::getPosition().y, RES_ZONE.height - client.y);
}

TEST_F(FieldTest, TheCameraCentresMovesAndZoomsBackHome) {
    CZoneLayer2D* layer = MakeLayer();
    CZoneCamera* camera = CZoneCamera::create();
    ASSERT_NE(camera, nullptr);
    camera->retain();
    CZone2D* zone = Meadow(2000, 1200);
    ASSERT_NE(zone, nullptr);
    const CVector3 before = zone->GetFieldPos();
    camera->MoveTo(100, 100, 2);
    EXPECT_EQ(zone->GetFieldPos().x, before.x) << "mode 2 does nothing";
    camera->MoveTo(2000, 1200, 0);
    const CVector3 centred = zone->GetFieldPos();
    // The per-frame follow raises the view's centre by 40.
    CUser2D player;
    player.InitPosition(CVector3(2000, 0, 1200));
    player.ApplyActiveObj();
    layer->UpdatePosition(0);
    EXPECT_EQ(centred.z - zone->GetFieldPos().z, 40);
    EXPECT_EQ(centred.x, zone->GetFieldPos().x);

    g_hudResolution.SetResolution(1280, 720, true);
    camera->ZoomIn(2, 100, 100, false, plat::core::Size(0, 0));
    EXPECT_TRUE(camera->IsCameraWorking());
    m_host.frames(60, 1.0f / 30);
    EXPECT_FALSE(camera->IsCameraWorking());
    EXPECT_EQ(layer->getPosition().x, camera->GetHomePosition().x);
    EXPECT_EQ(layer->getScale(), camera->GetHomeScale());
    CObj2D::ClearActiveObj();
    camera->release();
    g_hudResolution = CResolution();
}

} // namespace

// The server's phasing order (380) reaching the zone layer through the game connection's dispatch.
TEST_F(FieldTest, ThePhasingOrderSwitchesThePhasingZoneAndBadOrdersChangeNothing) {
    CNetMsgPhasing::GetInstance()->SetNetManager(CNetGameBase::GetInstance(), true);
    // The user part of a 380 frame: u16 code | u8 | str name | u8 mode, cut to `keep` bytes.
    auto deliver = [](const std::string& name, size_t keep = 1000) {
        CAr ar;
        ar.PutWord(380);
        ar.PutByte(0);
        ar.PutString(name);
        ar.PutByte(0);
        std::vector<unsigned char> bytes(ar.GetBuffer(), ar.GetBuffer() + std::min<size_t>(ar.GetOffset(), keep));
        CNetGameBase::GetInstance()->UserMessageHandler(bytes.data(), static_cast<unsigned long>(bytes.size()), 0);
    };
    deliver("night"); // no zone layer yet: logged, nothing happens
    CZoneLayer2D* layer = MakeLayer();
    CZone2D* zone = Meadow(600, 600);
    ASSERT_NE(zone, nullptr);
    layer->CreateZoneObjects(true);
    ASSERT_EQ(zone->GetCurrentPhasingZoneName(), "day");
    deliver("night");
    EXPECT_EQ(zone->GetCurrentPhasingZoneName(), "night");
    deliver("nowhere");
    deliver("");
    deliver("day", 6); // cut inside the name
    EXPECT_EQ(zone->GetCurrentPhasingZoneName(), "night");
    deliver("day");
    EXPECT_EQ(zone->GetCurrentPhasingZoneName(), "day");
}

// The draw order keeps each object's key where the pass reads it: every way an object's position,
// top flag, global z, class, id or category changes, and every way children come and go, leaves the
// order the pass makes the one a fresh sort of the objects themselves gives, the objects of global z
// -1 where they stood, and the zone's current objects the object children in order.
TEST_F(FieldTest, TheDrawOrderFollowsEveryChangeOfItsObjectsAndChildren) {
    CZone2D* zone = nullptr;
    CZoneLayer2D* layer = nullptr;
    plat::scene::Node* node = DrawOrderNode(zone, layer);
    ASSERT_NE(node, nullptr);
    node->removeAllChildren();
    std::vector<SortObj*> objects;
    for (int i = 0; i < 6; ++i) {
        auto* obj = new SortObj(OBJTYPE_MOVER, 5, CVector3(100.0f + 50 * i, 0, 100.0f + 50 * i), 10u + i, false);
        objects.push_back(obj); // held by the test too: removed ones come back
        node->addChild(obj);
    }
    plat::scene::Node* other = plat::scene::Node::create();
    node->addChild(other, 2);
    // A moved object is put first (depth 0) or last (depth 9000), so that a key left behind shows.
    auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        // The current objects are the object children as the pass finds them.
        std::vector<std::pair<plat::scene::Node*, int>> flat;
        std::vector<const CObj2D*> all;
        for (plat::scene::Node* child : node->getChildren()) {
            if (child->getGlobalZOrder() == -1.0f) flat.emplace_back(child, child->getLocalZOrder());
            if (auto* obj = dynamic_cast<const CObj2D*>(child)) all.push_back(obj);
        }
        layer->SortOrder();
        std::vector<const CObj2D*> drawn;
        for (plat::scene::Node* child : node->getChildren())
            if (auto* obj = dynamic_cast<const CObj2D*>(child); obj && obj->getGlobalZOrder() != -1.0f)
                drawn.push_back(obj);
        for (size_t i = 1; i < drawn.size(); ++i)
            EXPECT_FALSE(CZoneLayer2D::MakeSortKey(drawn[i], 0) < CZoneLayer2D::MakeSortKey(drawn[i - 1], 0)) << i;
        for (const auto& [child, z] : flat) EXPECT_EQ(child->getLocalZOrder(), z);
        const CObjArray& current = zone->GetCurObjs();
        ASSERT_EQ(current.GetCount(), static_cast<int>(all.size()));
        for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(current.GetAt(static_cast<int>(i)), all[i]) << i;
        // The next pass finds nothing to change.
        std::vector<plat::scene::Node*> before = node->getChildren();
        layer->SortOrder();
        EXPECT_EQ(node->getChildren(), before);
    };
    check("first pass");
    const struct {
        const char* name;
        std::function<void(SortObj&, float)> move;
    } setters[] = {
        {"SetPosition", [](SortObj& o, float z) { o.SetPosition(CVector3(o.GetPosition().x, 0, z)); }},
        {"SetPositionXYZ", [](SortObj& o, float z) { o.SetPositionXYZ(o.GetPosition().x, 3, z); }},
        {"SetZ", [](SortObj& o, float z) { o.SetZ(z); }},
        {"InitPosition", [](SortObj& o, float z) { o.InitPosition(CVector3(o.GetPosition().x, 0, z)); }},
        {"setPosition", [](SortObj& o, float z) { o.setPosition(plat::core::Vec2(o.GetPosition().x, z)); }},
        {"setPositionY", [](SortObj& o, float z) { o.setPositionY(z); }},
        {"setPosition3D", [](SortObj& o, float z) { o.setPosition3D(plat::scene::Vec3(o.GetPosition().x, 0, z)); }},
    };
    int turn = 0;
    for (const auto& setter : setters) {
        SortObj& obj = *objects[static_cast<size_t>(turn++ % 6)];
        setter.move(obj, 0);
        check(std::string(setter.name) + " to the front");
        setter.move(obj, 9000);
        check(std::string(setter.name) + " to the back");
    }
    // At one depth, by x.
    objects[0]->InitPosition(CVector3(100, 0, 5000));
    objects[1]->InitPosition(CVector3(200, 0, 5000));
    check("one depth");
    objects[0]->setPositionX(300);
    check("setPositionX");
    // Two movers on one spot go by player last, then by id.
    objects[0]->SetPosition(CVector3(700, 0, 700));
    objects[1]->SetPosition(CVector3(700, 0, 700));
    check("on one spot");
    objects[0]->SetId(99);
    check("an id changed");
    objects[0]->SetId(1);
    check("an id changed back");
    objects[0]->SetClassType(OBJTYPE_USER);
    check("a player");
    objects[1]->SetCategory(3, 0, 0, 0);
    EXPECT_EQ(objects[1]->GetCategory(), 3);
    check("a category changed");
    // A control's category goes through its own setter.
    auto* ctrl = new CCtrl2D;
    ctrl->InitPosition(objects[2]->GetPosition());
    ctrl->SetCategory(1, -1, -1, -1.0f);
    node->addChild(ctrl);
    ctrl->release();
    check("a control on a mover's spot");
    ctrl->SetCategory(7, -1, -1, -1.0f);
    EXPECT_EQ(ctrl->GetCategory(), 7);
    check("the control's category changed");
    objects[2]->SetAlwaysOnTopZOrder(true);
    check("always on top");
    objects[2]->SetAlwaysOnTopZOrder(false);
    check("on top no more");
    objects[3]->setGlobalZOrder(-1.0f);
    objects[3]->SetZ(0);
    check("global z -1 keeps its place");
    objects[3]->setGlobalZOrder(0);
    check("global z 0 again");
    // Children coming and going every way, an object moved while it is out.
    SortObj* out = objects[4];
    out->retain();
    out->removeFromParent();
    check("removeFromParent");
    out->SetZ(5);
    node->addChild(out, 3);
    check("addChild with a z");
    node->removeChild(out, true);
    out->SetZ(8000);
    node->addChild(out, 0, 7);
    check("addChild with a tag");
    node->removeChildren(std::vector<plat::scene::Node*>{out, objects[5]}, true);
    check("removeChildren");
    out->SetZ(1);
    node->addChild(out, 0, std::string("back"));
    objects[5]->SetZ(2);
    node->addChild(objects[5]);
    check("addChild with a name");
    objects[5]->setLocalZOrder(-5);
    check("setLocalZOrder");
    node->reorderChild(out, 40);
    check("reorderChild");
    layer->RemoveZoneObject(out);
    check("RemoveZoneObject");
    layer->AddZoneObject(out);
    out->SetZ(9);
    check("AddZoneObject");
    node->removeChildByTag(7);
    check("removeChildByTag");
    objects[5]->setName("five");
    node->removeChildByName("five");
    check("removeChildByName");
    auto* added = new OtherSortObj(OBJTYPE_MOVER, 5, CVector3(100, 0, 1), 77, false);
    node->addChild(added);
    added->release();
    check("an object of another class");
    node->removeAllChildrenWithCleanup(true);
    check("removeAllChildrenWithCleanup");
    EXPECT_EQ(zone->GetCurObjs().GetCount(), 0);
    out->SetZ(3);
    node->addChild(out);
    objects[0]->SetZ(4);
    node->addChild(objects[0]);
    check("objects again");
    out->release();
    for (SortObj* obj : objects) obj->release();
}

// The draw-order pass orders the objects among the object node's children and passes over the other
// nodes hanging there, frame after frame, a class of object or node it meets for the first time later
// too; the zone's current objects are those objects.
TEST_F(FieldTest, TheDrawOrderPassOrdersTheObjectsAmongOtherNodes) {
    CZone2D* zone = nullptr;
    CZoneLayer2D* layer = nullptr;
    plat::scene::Node* node = DrawOrderNode(zone, layer);
    ASSERT_NE(node, nullptr);
    auto add = [node](plat::scene::Node* child) {
        node->addChild(child);
        child->release();
    };
    // Whatever the zone's own objects hang there already.
    size_t kept = 0;
    for (plat::scene::Node* child : node->getChildren()) kept += dynamic_cast<CObj2D*>(child) ? 1 : 0;
    std::vector<SortObj*> objects;
    auto addObject = [&](SortObj* obj) {
        objects.push_back(obj);
        add(obj);
    };
    addObject(new SortObj(OBJTYPE_MOVER, 2, CVector3(300, 0, 500), 41, false));
    add(new plat::scene::Node);
    addObject(new SortObj(OBJTYPE_MOVER, 2, CVector3(100, 0, 100), 42, false));
    add(new plat::scene::Sprite);
    addObject(new SortObj(OBJTYPE_USER, 2, CVector3(200, 0, 300), 43, false));
    size_t others = node->getChildren().size() - kept - objects.size();
    auto check = [&] {
        layer->SortOrder();
        std::vector<const CObj2D*> drawn;
        for (plat::scene::Node* child : node->getChildren())
            if (auto* obj = dynamic_cast<const CObj2D*>(child)) drawn.push_back(obj);
        EXPECT_EQ(drawn.size(), kept + objects.size());
        EXPECT_EQ(node->getChildren().size(), kept + objects.size() + others);
        EXPECT_EQ(zone->GetCurObjs().GetCount(), static_cast<int>(kept + objects.size()));
        for (size_t i = 1; i < drawn.size(); ++i)
            EXPECT_FALSE(CZoneLayer2D::MakeSortKey(drawn[i], 0) < CZoneLayer2D::MakeSortKey(drawn[i - 1], 0)) << i;
    };
    {
        SCOPED_TRACE("first pass");
        check();
    }
    {
        SCOPED_TRACE("the same children again");
        check();
    }
    objects[1]->MoveTo(CVector3(100, 0, 900));
    objects[0]->MoveTo(CVector3(50, 0, 20));
    {
        SCOPED_TRACE("two objects moved");
        check();
    }
    addObject(new OtherSortObj(OBJTYPE_MOVER, 2, CVector3(250, 0, 400), 44, false));
    add(new SortObjLabel);
    ++others;
    {
        SCOPED_TRACE("an object and a node of new classes");
        check();
    }
}
