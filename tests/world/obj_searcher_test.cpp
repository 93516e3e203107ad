// Searches over a zone's objects: the grid window of a rectangle, the list searches and picking at a
// touch point.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "render/ModelManager2D.h"
#include "shell/Resolution.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "support/ZoneFixture.h"
#include "world/Ctrl2D.h"
#include "world/Factory.h"
#include "world/Mover2D.h"
#include "world/ObjArray.h"
#include "world/ObjSearcher.h"
#include "world/Zone2D.h"

namespace {

// A control whose picking rectangle and world rectangle the test sets.
class PickCtrl : public CCtrl2D {
public:
    PickCtrl(const CVector3& p, const CRectF& pick) : m_pick(pick) { SetPosition(p); }
    CRectF GetPickingRect() const override { return m_pick; }
    CRectF m_pick;
};

// A zone of 960 x 960 world units (10 x 10 field cells of 96).
std::unique_ptr<CZone2D> Zone() {
    umbtest::ZoneFileSpec spec;
    spec.width = spec.height = 960;
    const std::string bytes = umbtest::BuildZoneFile(spec);
    auto zone = std::make_unique<CZone2D>();
    EXPECT_TRUE(zone->LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                                    static_cast<unsigned>(bytes.size()), "base"));
    zone->Build();
    return zone;
}

PickCtrl* Place(CZone2D& zone, float x, float z, float height = 0, const CRectF& pick = CRectF()) {
    auto* ctrl = new PickCtrl(CVector3(x, height, z), pick);
    EXPECT_TRUE(zone.AddObj(ctrl));
    return ctrl;
}

std::vector<CObj2D*> Items(const CObjArray& array) {
    return std::vector<CObj2D*>(array.begin(), array.end());
}

} // namespace

TEST(ObjSearcher, RectangleSearchesWalkTheGridWindow) {
    auto zone = Zone();
    PickCtrl* a = Place(*zone, 100, 100);
    PickCtrl* b = Place(*zone, 300, 300);
    PickCtrl* edge = Place(*zone, 200, 150);

    CObjArray out;
    CObjSearcher::GetObjects(zone.get(), out, CRectF(50, 50, 200, 400));
    EXPECT_EQ(Items(out), (std::vector<CObj2D*>{a})) << "an object on the right edge is outside";

    CObjArray kept;
    kept.Add(b);
    EXPECT_EQ(CObjSearcher::CollectObj(zone.get(), kept, CRectF(5000, 5000, 6000, 6000), nullptr), 0)
        << "a rectangle off the grid answers 0 even with objects in the array";
    EXPECT_EQ(kept.GetCount(), 1);

    int asked = 0;
    CObjArray all;
    CObjSearcher::CollectObj(zone.get(), all, [&](CObj2D*) { return ++asked, true; });
    EXPECT_EQ(all.GetCount(), 3);
    EXPECT_EQ(asked, 3);
    // Without data tables every control here has base type 0: the list searches skip that list, the
    // collection without a rectangle does not.
    ASSERT_EQ(edge->GetBaseType(), 0);
    EXPECT_EQ(CObjSearcher::FindObjByIFilter(zone.get(), [&](CObj2D* o) { return o == edge; }), nullptr);
    EXPECT_TRUE(CObjSearcher::FindVecObjByIFilter(zone.get(), [](CObj2D*) { return true; }).empty());
    EXPECT_EQ(CObjSearcher::FindObjByIndex(zone.get(), 0, 0), nullptr);
    asked = 0;
    CObjArray near;
    const int met =
        CObjSearcher::CollectObj(zone.get(), near, CRectF(90, 90, 110, 110), [&](CObj2D*) { return ++asked, true; });
    EXPECT_EQ(Items(near), (std::vector<CObj2D*>{a}));
    EXPECT_EQ(met, 1);
    EXPECT_EQ(asked, 1) << "the filter is asked only of objects whose rectangle meets";
    CObj2D* buffer[1] = {};
    EXPECT_LE(CObjSearcher::CollectObj(zone.get(), buffer, 1, CRectF(0, 0, 960, 960), nullptr), 1);
}

TEST(ObjSearcher, PickingTakesTheHighestVisibleObjectUnderThePoint) {
    auto zone = Zone();
    g_zoneResolution.SetResolution(RES_ZONE.width, RES_ZONE.height, true);
    const double rate = g_zoneResolution.GetScaleRate();
    ASSERT_GT(rate, 0);
    const CRectF box(10, 10, 60, 60);
    PickCtrl* low = Place(*zone, 100, 100, 0, box);
    PickCtrl* high = Place(*zone, 120, 100, 30, box);
    PickCtrl* hidden = Place(*zone, 140, 100, 90, box);
    hidden->setVisible(false);
    CObjArray& current = zone->GetCurObjs();
    EXPECT_EQ(CObjSearcher::GetObjInClient(zone.get(), CPoint2(20, 20), nullptr), nullptr) << "no list yet";
    for (CObj2D* obj : {static_cast<CObj2D*>(low), static_cast<CObj2D*>(high), static_cast<CObj2D*>(hidden)})
        current.Add(obj);
    const auto at = [&](int x, int y) { return CPoint2(static_cast<int>(x / rate), static_cast<int>(y / rate)); };
    EXPECT_EQ(CObjSearcher::GetObjInClient(zone.get(), at(20, 20), nullptr), high);
    EXPECT_EQ(CObjSearcher::GetObjInClient(zone.get(), at(20, 20), [&](CObj2D* o) { return o != high; }), low);
    EXPECT_EQ(CObjSearcher::GetObjInClient(zone.get(), at(70, 20), nullptr), nullptr);
    current.RemoveAll();
}

TEST(ObjSearcher, AnObjectIsFoundByABoxAroundItWhereverItStandsAndWhereverItMoves) {
    auto zone = Zone();
    // Cell interiors, both sides of cell edges and the last cell; objects here have no frame.
    const float spots[] = {10, 95, 95.5f, 96, 191.5f, 192, 300, 500, 864, 959};
    std::vector<PickCtrl*> placed;
    for (float x : spots) {
        SCOPED_TRACE(x);
        PickCtrl* ctrl = Place(*zone, x, 959 - x);
        placed.push_back(ctrl);
        const CRectF box(x - 20, 939 - x, x + 20, 979 - x);
        CObjArray met, standing;
        CObjSearcher::CollectObj(zone.get(), met, box, nullptr);
        CObjSearcher::GetObjects(zone.get(), standing, box);
        EXPECT_GE(met.GetObjIndex(ctrl), 0) << "by its rectangle";
        EXPECT_GE(standing.GetObjIndex(ctrl), 0) << "by its position";
        CObjArray far;
        CObjSearcher::CollectObj(zone.get(), far, CRectF(x + 200, 1159 - x, x + 240, 1199 - x), nullptr);
        EXPECT_LT(far.GetObjIndex(ctrl), 0) << "a box elsewhere misses it";
    }
    // Moved across cell edges, each is found at its new place only.
    for (PickCtrl* ctrl : placed) {
        const CVector3 from = ctrl->GetPosition();
        const float x = from.x < 480 ? from.x + 96 : from.x - 96;
        SCOPED_TRACE(x);
        ctrl->SetPosition(CVector3(x, 0, from.z));
        CObjArray there, before;
        CObjSearcher::CollectObj(zone.get(), there, CRectF(x - 20, from.z - 20, x + 20, from.z + 20), nullptr);
        CObjSearcher::CollectObj(zone.get(), before, CRectF(from.x - 8, from.z - 8, from.x + 8, from.z + 8), nullptr);
        EXPECT_GE(there.GetObjIndex(ctrl), 0);
        EXPECT_LT(before.GetObjIndex(ctrl), 0);
    }
    // Every one of them is still in the grid once, whatever the order of moves.
    CObjArray all;
    CObjSearcher::GetObjects(zone.get(), all, CRectF(0, 0, 960, 960));
    EXPECT_EQ(all.GetCount(), static_cast<int>(placed.size()));
}

// The zone keeps the drops among its field's objects, as they come, move and go.
TEST(ObjSearcher, TheZoneKeepsTheDropsOfItsField) {
    auto zone = Zone();
    auto drop = [&zone](float x, float z) {
        CObj2D* obj = CFactory::CreateObj(OBJTYPE_ITEMRES);
        obj->InitPosition(CVector3(x, 0, z));
        EXPECT_TRUE(zone->AddObj(obj));
        return obj;
    };
    auto drops = [&zone] {
        std::vector<CObj2D*> listed = zone->GetDrops();
        std::sort(listed.begin(), listed.end());
        return listed;
    };
    auto sorted = [](std::vector<CObj2D*> objects) {
        std::sort(objects.begin(), objects.end());
        return objects;
    };
    Place(*zone, 100, 100); // not a drop
    CObj2D* a = drop(200, 200);
    CObj2D* b = drop(400, 400);
    CObj2D* c = drop(600, 600);
    EXPECT_EQ(drops(), sorted({a, b, c}));
    zone->InsObjInFld(b); // linked again where it stands: still once
    EXPECT_EQ(drops(), sorted({a, b, c}));
    b->SetPosition(CVector3(500, 0, 400)); // a move in the field keeps it
    EXPECT_EQ(drops(), sorted({a, b, c}));
    zone->RemoveObj(a, true, false);
    EXPECT_EQ(drops(), sorted({b, c})) << "removed";
    a->release();
    c->SetPosition(CVector3(5000, 0, 5000)); // refused: outside the field
    EXPECT_EQ(drops(), sorted({b, c}));
    zone->Reset();
    EXPECT_TRUE(zone->GetDrops().empty()) << "every object released";
}

// A mover is found by its character key, lower-cased, among the zone's movers only; the first one of
// the key comes first.
TEST(ObjSearcher, AMoverIsFoundByItsCharacterKey) {
    // The catalogue makes category 5 the movers' base type: their list.
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    ASSERT_TRUE(umbtest::LoadMoverCatalogue(dir));
    auto zone = Zone();
    auto mover = [&zone](const char* key, float x) {
        auto* m = new CMover2D(CVector3(x, 0, 100), OBJTYPE_MOVER, 5, 1, 2, key);
        EXPECT_TRUE(zone->AddObj(m));
        return m;
    };
    CMover2D* elder = mover("NPC_Elder", 100);
    mover("npc_elder", 200);
    CMover2D* guard = mover("npc_guard", 300);
    Place(*zone, 400, 100); // a control, not a mover
    struct Case {
        const char* key;
        CMover2D* found;
    };
    for (const Case& c : {Case{"npc_elder", elder}, Case{"npc_guard", guard}, Case{"NPC_Elder", nullptr},
                          Case{"npc", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CObjSearcher::FindMoverByCharacterKey(zone.get(), c.key), c.found);
    }
    EXPECT_EQ(CObjSearcher::FindMoverByCharacterKey(nullptr, "npc_elder"), nullptr);
    zone->Reset();
    CModelManager2D::DestroyInstance();
}
