// The detail map over zone-information answers written here byte by byte: the portal markers' labels,
// the monster and NPC lists, the monster marker pictures, an image without a size, and the moves and the
// party's position stream as the game server receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ProjectHooks.h"
#include "data/PropMover.h"
#include "data/PropWorldMap.h"
#include "hud/map_fixture.h"
#include "maps/WndMapnav.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "social/Party.h"
#include "support/GameConnection.h"
#include "support/QuestTableWriter.h"
#include "support/RoadPackets.h"
#include "support/TableWriter.h"
#include "support/WorldFileWriter.h"
#include "support/ZoneFixture.h"
#include "ui/BaseControl.h"
#include "ui/window_fixture.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"

using namespace umbtest;

namespace {

// Mover indexes for the table SetUp writes. Their number order differs from their level order, and
// two share level 20, so a test can tell sorting by level from sorting by index and see how ties
// are kept.
constexpr int kLevel30 = 41, kLevel12 = 42, kLevel20a = 43, kLevel20b = 44;

// A zone-information answer: records, no quest marker, the monster markers.
struct ZoneInfo {
    // Records appended so far. Build writes it into the header, and the builders add it to a base
    // to give the records of one answer different ids: NPCs count from 100, portals from 200.
    int count = 0;
    Body records;
    // Appends an NPC record, kind byte 5. The fields must go out in exactly this order, as the
    // handler reads them back by position. A first NPC gets id 100; a portal added after it gets
    // 201, since both builders share the count.
    ZoneInfo& Npc(const std::string& name, int listed, int mark, int function, int x, int z) {
        records.u8(5).u8(static_cast<uint8_t>(listed)).str(name).u32(100u + static_cast<unsigned>(count));
        records.u16(static_cast<uint16_t>(x)).u16(static_cast<uint16_t>(z)).u8(0);
        records.u8(static_cast<uint8_t>(mark)).u8(static_cast<uint8_t>(function));
        ++count;
        return *this;
    }
    // Appends a portal record, kind byte 21. Its tail differs from an NPC's: the variant, a 16-bit
    // zero and the shown flag. Returning the builder lets calls be chained, and the chain order is
    // the record order in the answer.
    ZoneInfo& Portal(const std::string& name, int variant, bool shown, int x, int z) {
        records.u8(21).u8(1).str(name).u32(200u + static_cast<unsigned>(count));
        records.u16(static_cast<uint16_t>(x)).u16(static_cast<uint16_t>(z));
        records.u8(static_cast<uint8_t>(variant)).u16(0).b(shown);
        ++count;
        return *this;
    }
    // Puts the answer together as header, records, tail. It is const and works on copies, so one
    // ZoneInfo can be built again for another zone or a second delivery, as several tests do.
    Bytes Build(int zone, const std::vector<std::pair<int, std::pair<int, int>>>& monsters) const {
        Body out;
        out.u16(static_cast<uint16_t>(zone)).u16(static_cast<uint16_t>(count));
        // A named copy, because the insert below needs begin and end iterators from one and the
        // same buffer.
        Bytes r = records;
        Bytes b = out;
        b.insert(b.end(), r.begin(), r.end());
        Body tail;
        // The zero fields stand between the records and the monster markers and have to be there
        // even when empty, or the monster count would be read from the wrong place. With no
        // monsters the count is 0 and the answer ends there.
        tail.i16(0).u8(0).i32(0).i16(0).i16(0).u16(static_cast<uint16_t>(monsters.size()));
        for (const auto& [index, at] : monsters)
            tail.u16(static_cast<uint16_t>(index))
                .u16(static_cast<uint16_t>(at.first))
                .u16(static_cast<uint16_t>(at.second));
        Bytes t = tail;
        b.insert(b.end(), t.begin(), t.end());
        return b;
    }
};

// Fixture for the tests over a whole answer. It writes small world-map, mover and layout files,
// stands the player in zone 51 and lets a test hand an answer straight to the message handler.
class DetailMap : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        AddNetMsgHandler(CNetGameBase::GetInstance());
        // The mini-map names are kept outside the window, so they are dropped here and again in
        // TearDown; otherwise names from another test's world could be used.
        CWndMapnav::ForgetMiniMapNames();
        ASSERT_TRUE(LoadMapWorld({{50, "e_base50"}, {51, "e_field51"}, {52, "e_field52"}}));
        std::vector<WorldMapZoneSpec> zones(4);
        // The leader values give zone order 51, 50, 52, unlike the id order, which the arrow test
        // relies on. Zone 1355 sits in another map group.
        zones[0].id = 50, zones[0].mapGroup = 1, zones[0].leader = 2, zones[0].replaceGold = 100;
        // The price of 500 is the threshold the instant-move test checks from both sides, with 499
        // and 500 gold. The list mark is what lets a row of this zone offer navigation.
        zones[1].id = 51, zones[1].mapGroup = 1, zones[1].leader = 1, zones[1].replaceGold = 500,
        zones[1].listMark = true;
        zones[2].id = 52, zones[2].mapGroup = 1, zones[2].leader = 3;
        zones[3].id = 1355, zones[3].mapGroup = 9;
        dir.write("configure/propworldmap.dat", BuildWorldMapFile(zones, 0, {}));
        CPropWorldMap::GetInstance()->SetFileName("configure/propworldmap.dat");
        ASSERT_TRUE(CPropWorldMap::GetInstance()->Load());
        std::vector<MoverRecord> movers(4);
        const int levels[] = {30, 12, 20, 20};
        const int ids[] = {kLevel30, kLevel12, kLevel20a, kLevel20b};
        // Pairs the two arrays by position: 41 gets level 30, 42 level 12, 43 and 44 level 20.
        for (size_t i = 0; i < 4; ++i) movers[i].prop.index = ids[i], movers[i].prop.level = levels[i];
        dir.write("configure/propmover.dat", BuildMoverFile({}, movers, 64));
        CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
        ASSERT_TRUE(CPropMover::GetInstance()->Load());
        // The zones' images: zone 51's is 400 x 300, zone 52 has none.
        WriteImage("interface/minimap/e_field51_base.png", 400, 300);
        // Zone and player are fixture members that the world and the active object point to from
        // here on, so TearDown has to clear both pointers.
        ASSERT_TRUE(StandInZone(m_zone, 51, m_player, CVector3(600, 0, 1200)));
        umbtest::UiControl view;
        view.id = CTabMapnavDetailmap::kView, view.kind = 5, view.image = "frame_basic3.png", view.imageStyle = 2;
        // A view of 300 x 200 for a 400 x 300 image: the width would allow a scale of 0.75, the
        // height 0.667, and the smaller one is what the portal test expects.
        view.left = 0, view.top = 0, view.right = 300, view.bottom = 200;
        umbtest::UiWindow page = Window(CTabMapnavDetailmap::kFrameId, 600, 400, 0);
        page.controls = {view, Button(CTabMapnavDetailmap::kInstantMove, 400, 10),
                         Button(CTabMapnavDetailmap::kPrevZone, 400, 60),
                         Button(CTabMapnavDetailmap::kNextZone, 400, 110)};
        WriteLayouts({Window(CWndMapnav::kFrameId, 800, 600, 0), page});
    }
    void TearDown() override {
        // The connection goes first, while the objects its handlers work on still exist. A test
        // that never connected skips this.
        if (CNetGameBase::GetInstance()->IsConnected()) CNetGameBase::GetInstance()->Disconnect(false);
        CParty::DestroyInstance();
        CWallet::DestroyInstance();
        CObj2D::ClearActiveObj();
        // The active zone is this fixture's own member and dies with it, so the world must let go
        // of it before it is destroyed itself.
        CWorld::GetInstance()->SetActZone(nullptr);
        CWndMapnav::ForgetMiniMapNames();
        CPropMover::DestroyInstance();
        CPropWorldMap::DestroyInstance();
        CWorld::DestroyInstance();
        WindowTest::TearDown();
    }
    // Calls the handler of message 949 directly, so a test needs no server connection to show an
    // answer. Tests that check sent messages connect one as well.
    static void Deliver(const Bytes& body) {
        BodyReader in(body);
        CNetGameBase::GetHandler(949).Call(in.ar, nullptr);
    }
    // The answer for a zone, delivered as the game connection would: the map window opens on it.
    CTabMapnavDetailmap* Answer(const Bytes& body) {
        Deliver(body);
        // Runs one frame before the tab is looked up. The result is null when no map window is
        // open, so callers check it before use.
        host.frame(1.0f / 30);
        return CTabMapnavDetailmap::GetInstance();
    }
    static std::vector<std::string> Levels(const CTabMapnavDetailmap* detail) {
        std::vector<std::string> levels;
        for (const MapListRow& row : detail->GetRows()) levels.push_back(row.strLevel);
        return levels;
    }

    // Declared before the player, so it is destroyed after it.
    CZone2D m_zone;
    CUser2D m_player;
};

} // namespace

TEST_F(DetailMap, PortalsAtOnePointStackTheirLabelsBelowInTheirColour) {
    ZoneInfo info;
    // Three portals on the player's own point, so their labels would cover one another if they
    // were not stacked.
    info.Portal("North", 12, true, 600, 1200).Portal("East", 12, true, 600, 1200).Portal("West", 12, true, 600, 1200);
    // Gate has a variant with another label colour and stands apart from the stack; Hidden has its
    // shown flag off and must yield neither a label nor a row.
    info.Portal("Gate", 82, true, 0, 0).Portal("Hidden", 40, false, 0, 0);
    CTabMapnavDetailmap* detail = Answer(info.Build(51, {}));
    ASSERT_NE(detail, nullptr);
    CWndMapnav* map = CWndMapnav::GetInstance();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetSelectedTab(), CWndMapnav::kTabDetail);
    // 200 / 300, the view's height over the image's height.
    EXPECT_NEAR(map->m_fMapScale, 0.6667f, 1e-4);
    const plat::core::Vec2 p = map->ZoneCoordiToMapCoordi(CVector3(600, 0, 1200));
    const auto& labels = detail->GetPortalLabels();
    ASSERT_EQ(labels.size(), 4u) << "a hidden portal has no marker, kind 21 none of a label";
    // The first label sits 15 below the marker and each further one 16 lower: 15, 31, 47. Map y
    // grows upwards, so the offsets are subtracted.
    const float below[] = {15, 31, 47};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(labels[i].pos.x, p.x);
        EXPECT_FLOAT_EQ(labels[i].pos.y, p.y - below[i]);
        EXPECT_EQ(labels[i].colour, plat::core::Color3B(128, 128, 255));
    }
    EXPECT_EQ(labels[0].strText, "North");
    EXPECT_EQ(labels[3].colour, plat::core::Color3B(230, 0, 18));
    EXPECT_TRUE(detail->IsNpcList()) << "no monsters: the NPC list comes first";
    ASSERT_EQ(detail->GetRows().size(), 4u);
    // Row tags tell the kinds apart by their base: portals start at 40000, NPCs at 20000 and
    // monsters at 30000. The portals fill the NPC list here, as the answer holds no NPC.
    EXPECT_EQ(detail->GetRows()[0].nTag, 40000);
}

TEST_F(DetailMap, MonstersAreListedByLevelWithEqualLevelsInTheAnswersOrder) {
    ZoneInfo info;
    info.Npc("Smith", 1, 0, 4, 100, 100);
    CTabMapnavDetailmap* detail = Answer(
        info.Build(51, {{kLevel30, {10, 10}}, {kLevel20a, {20, 20}}, {kLevel12, {30, 30}}, {kLevel20b, {40, 40}}}));
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(detail->IsNpcList()) << "monsters come first when there are some";
    EXPECT_EQ(Levels(detail), (std::vector<std::string>{"LV.12", "LV.20", "LV.20", "LV.30"}));
    ASSERT_EQ(detail->m_vecMonster.size(), 4u);
    // The answer has levels 30, 20, 12, 20. Sorted they become 12, 20, 20, 30, and index 43 must
    // stay ahead of 44 because it came first; an unstable sort could swap them.
    EXPECT_EQ(detail->m_vecMonster[1].nMoverIndex, kLevel20a);
    EXPECT_EQ(detail->m_vecMonster[2].nMoverIndex, kLevel20b);
    EXPECT_EQ(detail->GetRows()[0].nTag, 30000);
    // Tags follow the sorted row, not the place in the answer: the level 30 monster came first but
    // is row 3, hence 30003.
    EXPECT_EQ(detail->GetRows()[3].nTag, 30003);
    EXPECT_EQ(detail->GetSelectedRow(), 0);
    EXPECT_TRUE(detail->IsInstantMoveEnabled());
    EXPECT_TRUE(detail->GetRows()[0].bNavigate) << "zone 51 allows navigation";
    // Navigation is offered on the selected row, which is row 0 after an answer, and not on the
    // row below it.
    EXPECT_FALSE(detail->GetRows()[1].bNavigate);
}

TEST_F(DetailMap, NpcMarkersTakeTheQuestMarkOrTheFunction) {
    ZoneInfo info;
    // Quest giver has both a mark and a function, and the mark decides its picture. Smith has the
    // function alone. Nobody has neither, and gets no row.
    info.Npc("Quest giver", 1, 3, 4, 100, 100).Npc("Smith", 1, 0, 4, 200, 200).Npc("Nobody", 1, 0, 0, 0, 0);
    // Carries a mark, but its listed byte is 0, so it stays out of the list too.
    info.Npc("Unlisted", 0, 3, 0, 0, 0);
    CTabMapnavDetailmap* detail = Answer(info.Build(51, {}));
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->GetRows().size(), 2u);
    EXPECT_EQ(detail->GetRows()[0].strName, "Quest giver");
    EXPECT_NE(detail->GetRows()[0].strIcon.find("ui_mini_map_icon_2.png"), std::string::npos);
    EXPECT_NE(detail->GetRows()[1].strIcon.find("ui_mini_map_icon_9.png"), std::string::npos);
    EXPECT_EQ(detail->GetRows()[1].nTag, 20001);
}

TEST_F(DetailMap, TheInstantMoveButtonWaitsForARowAndAListWithoutRowsLeavesItDisabled) {
    ZoneInfo info;
    info.Npc("Smith", 1, 0, 4, 100, 100);
    CTabMapnavDetailmap* detail = Answer(info.Build(51, {}));
    ASSERT_NE(detail, nullptr);
    auto* button = dynamic_cast<CBaseControl*>(detail->GetControlAt(CTabMapnavDetailmap::kInstantMove));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsEnabled()) << "the first row is selected";
    // The second answer refills the window that is already open. The button pointer taken before
    // it is used again below, so this test counts on the controls surviving a new answer.
    detail = Answer(ZoneInfo().Build(51, {}));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->GetRows().empty());
    EXPECT_FALSE(button->IsEnabled()) << "nothing to select";
    EXPECT_FALSE(detail->IsInstantMoveEnabled());
}

// The detail map beside a wolf of the followed kind (its record's kind 4) in the zone. The object types
// are the categories: the wolf is a mover (5).
class FollowedMonster : public DetailMap {
protected:
    void SetUp() override {
        // Saved before anything else runs, so that TearDown puts back the hook that stood before
        // this test.
        m_savedTypes = CProjectHooks::GetObjTypeHook();
        DetailMap::SetUp();
        ASSERT_TRUE(LoadMoverCatalogue(dir));
        CProjectHooks::SetObjTypeHook([](int category, int) { return category; });
    }
    void TearDown() override {
        // The window goes first, while the wolf its tab follows, the zone and the type hook are
        // all still in place. The base TearDown comes last because it destroys the tables and the
        // world.
        CRootLayer::GetInstance()->DeleteFrame("CWndMapnav");
        CObj2D::ClearActiveObj();
        m_zone.Reset();
        CProjectHooks::SetObjTypeHook(m_savedTypes);
        CModelManager2D::DestroyInstance();
        DetailMap::TearDown();
    }
    // The mover records, the wolf's the first, and the wolf at (100, 100); null when either is refused.
    CMover2D* AddWolf(std::vector<MoverRecord> movers) {
        // Overwrites the first record, so the list must not be empty. Kind 4 is what makes the tab
        // follow this monster; the other records keep what the caller set.
        movers[0].prop.index = kLevel30, movers[0].prop.level = 30, movers[0].prop.moverKind = 4;
        dir.write("configure/propmover.dat", BuildMoverFile({}, movers, 64));
        // Loads the table again over the one from SetUp, so the test sees the records passed in
        // here.
        if (!CPropMover::GetInstance()->Load()) return nullptr;
        auto* wolf = new CMover2D(CVector3(100, 0, 100), OBJTYPE_MOVER, 5, kLevel30, 2, "wolf");
        wolf->SetId(0x900);
        return m_zone.AddObj(wolf) ? wolf : nullptr;
    }

    CProjectHooks::ObjTypeHook m_savedTypes{};
};

// A monster of the followed kind moves: its marker and the touch item over it move with it, so that the
// marker is tapped where it shows.
TEST_F(FollowedMonster, AFollowedMonstersMarkerAndItsTouchItemMoveWithIt) {
    CMover2D* wolf = AddWolf(std::vector<MoverRecord>(1));
    ASSERT_NE(wolf, nullptr);
    CTabMapnavDetailmap* detail = Answer(ZoneInfo().Build(51, {{kLevel30, {100, 100}}}));
    ASSERT_NE(detail, nullptr);
    // The tab has found the wolf in the zone by its mover kind; the answer itself carries an index
    // and a point, not an object id.
    ASSERT_EQ(detail->m_vecTraceMonsterId, std::vector<unsigned long>{0x900});
    ASSERT_EQ(detail->GetMonsterSprites().size(), 1u);
    ASSERT_EQ(detail->GetMonsterItems().size(), 1u);
    wolf->SetPosition(CVector3(400, 0, 200));
    // Three frames, 0.1 s, give the tab time to notice the new position.
    host.frames(3, 1.0f / 30);
    const plat::core::Vec2 at = CWndMapnav::GetInstance()->ZoneCoordiToMapCoordi(CVector3(400, 0, 200));
    EXPECT_EQ(detail->GetMonsterSprites()[0]->getPosition(), at);
    EXPECT_EQ(detail->GetMonsterItems()[0]->getPosition(), at);
}

// Every row listing the followed monster's kind moves with it, wherever the level order put the row, and
// a row of another kind stays where the answer placed it.
TEST_F(FollowedMonster, EveryRowOfAFollowedKindMovesWithItsMonsterAndNoOtherRow) {
    std::vector<MoverRecord> movers(2);
    // The kind is left at its default, so this monster is listed but not followed.
    movers[1].prop.index = kLevel12, movers[1].prop.level = 12;
    CMover2D* wolf = AddWolf(movers);
    ASSERT_NE(wolf, nullptr);
    CTabMapnavDetailmap* detail =
        Answer(ZoneInfo().Build(51, {{kLevel30, {100, 100}}, {kLevel12, {30, 30}}, {kLevel30, {300, 300}}}));
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(detail->GetMonsterSprites().size(), 3u);
    ASSERT_EQ(detail->GetMonsterItems().size(), 3u);
    ASSERT_EQ(detail->GetMonsterSprites()[0]->getTag(), kLevel12) << "the lower level is listed first";
    // Noted before the wolf moves, to compare with afterwards.
    const plat::core::Vec2 other = detail->GetMonsterSprites()[0]->getPosition();
    wolf->SetPosition(CVector3(400, 0, 200));
    host.frames(3, 1.0f / 30);
    const plat::core::Vec2 at = CWndMapnav::GetInstance()->ZoneCoordiToMapCoordi(CVector3(400, 0, 200));
    // Both level 30 rows end on the one wolf, even the row the answer had placed at (300, 300).
    for (size_t row : {1u, 2u}) {
        EXPECT_EQ(detail->GetMonsterSprites()[row]->getPosition(), at) << "row " << row;
        EXPECT_EQ(detail->GetMonsterItems()[row]->getPosition(), at) << "row " << row;
    }
    EXPECT_EQ(detail->GetMonsterSprites()[0]->getPosition(), other);
    EXPECT_NE(detail->GetMonsterItems()[0]->getPosition(), at);
}

TEST(MonsterMarkers, ThePictureFollowsRaceAndGrade) {
    struct Case {
        int race, grade;
        const char* file;
    };
    // Race picks the family of pictures and grade the rank within it. Grade 4 gives a mid-boss
    // picture for race 2 but the plain boss picture for race 0.
    const Case cases[] = {
        {2, 4, "main_ui/target_status/vampire_target_mid_boss.png"},
        {1, 5, "main_ui/target_status/slayer_target_boss.png"},
        {1, 1, "main_ui/target_status/slayer_target_monster.png"},
        {0, 4, "main_ui/target_status/target_boss.png"},
        {0, 1, "main_ui/target_status/target_monster.png"},
    };
    for (const Case& c : cases) {
        PropMover record;
        record.race = static_cast<unsigned char>(c.race);
        record.monsterRank = static_cast<unsigned char>(c.grade);
        const std::string path = CTabMapnavDetailmap::GetMoverIconPath(&record);
        // Compares the end of the path, so a resource directory in front of it does not matter.
        EXPECT_EQ(path.substr(path.size() - std::string(c.file).size()), c.file);
    }
}

TEST_F(DetailMap, AnImageWithoutASizeKeepsTheTransformAndDrawsNoMarkers) {
    ZoneInfo info;
    info.Portal("North", 12, true, 600, 1200);
    ASSERT_NE(Answer(info.Build(51, {})), nullptr);
    CWndMapnav* map = CWndMapnav::GetInstance();
    const float scale = map->m_fMapScale;
    // Same portal, but zone 52 has no image file. The tab switches to the new zone id, while scale
    // and image size stay those of zone 51: 400 wide.
    CTabMapnavDetailmap* detail = Answer(info.Build(52, {}));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->m_nLocalMapId, 52);
    EXPECT_FLOAT_EQ(map->m_fMapScale, scale);
    EXPECT_EQ(map->m_sizeMapImage.width, 400);
    EXPECT_TRUE(detail->GetPortalLabels().empty());
}

TEST_F(DetailMap, ArrowsPageThroughTheRegionInItsOrder) {
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CTabMapnavDetailmap* detail = Answer(ZoneInfo().Build(51, {}));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetGroupMapIds(), (std::vector<int>{51, 50, 52, 1355})) << "the region, then the shared zones";
    detail->OnArrow(1);
    // No answer arrives between the two taps, so the first must already have moved the tab's place
    // in the list: 51 to 50, then back to 51. Otherwise this tap would start from 51 again.
    detail->OnArrow(-1);
    // Message 2800 with 1 is sent when the window opens. The requests begin with the zone id, low
    // byte first.
    ExpectReceived(game, {{2800, {1}}, {949, {50, 0, 0, 0, 0, 0, 0}}, {949, {51, 0, 0, 0, 0, 0, 0}}});
}

TEST_F(DetailMap, InstantMoveAndNavigationReachTheServerAndCloseTheWindow) {
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    ZoneInfo info;
    info.Npc("Smith", 1, 0, 4, 100, 20);
    CTabMapnavDetailmap* detail = Answer(info.Build(51, {}));
    ASSERT_NE(detail, nullptr);
    CWndMapnav* map = CWndMapnav::GetInstance();

    // One below zone 51's price of 500. The window must stay open; at exactly 500 the move goes
    // through.
    CWallet::GetInstance()->SetGold(499);
    detail->OnInstantMove();
    EXPECT_NE(CWndMapnav::GetInstance(), nullptr) << "short of the price: nothing is sent";
    CWallet::GetInstance()->SetGold(500);
    detail->OnInstantMove();
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndMapnav::GetInstance(), nullptr);

    detail = Answer(info.Build(51, {}));
    ASSERT_NE(detail, nullptr);
    // The earlier window is gone, so its pointer must be fetched anew after the second answer.
    map = CWndMapnav::GetInstance();
    // Differs from the zone shown, 51, so the message proves that the selected map id is the one
    // sent.
    map->m_nSelectMapId = 50;
    // Fractions are cut off, not rounded: 100.9 is sent as 100 (0x64) and 20.2 as 20 (0x14).
    map->m_mapCtrlInfo[0].fX = 100.9f;
    map->m_mapCtrlInfo[0].fZ = 20.2f;
    detail->NavPosition();
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndMapnav::GetInstance(), nullptr);
    // Each opening sends 2800 with 1 and each closing 2800 with 0, around the move it belongs to.
    // The refused attempt at 499 gold leaves no trace. 0x33 is zone 51, 0x32 zone 50.
    ExpectReceived(game, {{2800, {1}},
                          {290, {5, 1, 0x33, 0, 0}},
                          {2800, {0}},
                          {2800, {1}},
                          {343, {0x32, 0, 0x64, 0, 0x14, 0, 0}},
                          {2800, {0}}});
}

TEST_F(DetailMap, APartyMembersPositionMovesItsMarker) {
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CParty* party = CParty::GetInstance();
    ZoneId zone;
    zone.m_nZone = 51;
    party->CreateParty(0, 9, "Me", 1, 10, 1, 0, zone, 7);
    CPartyMember* friendOnMap = party->AcceptChar("Friend");
    ASSERT_NE(friendOnMap, nullptr);
    friendOnMap->m_objId = 8;
    // A marker needs the member to be in the zone shown and to have a known position; this gives
    // the first half.
    friendOnMap->m_zoneId = zone;
    CTabMapnavDetailmap* detail = Answer(ZoneInfo().Build(51, {}));
    ASSERT_NE(detail, nullptr);
    host.frame(1.0f / 30);
    EXPECT_EQ(detail->GetPartyIcon(8), nullptr) << "no position yet";

    // The leading byte picks Friend, the member added after the player; x and z follow as 16-bit
    // values. The marker is then looked up by object id 8, not by this byte.
    BodyReader position(Body().u8(1).u16(1200).u16(1200));
    CNetGameBase::GetHandler(888).Call(position.ar, nullptr);
    host.frame(1.0f / 30);
    plat::scene::Node* marker = detail->GetPartyIcon(8);
    ASSERT_NE(marker, nullptr);
    const plat::core::Vec2 at = CWndMapnav::GetInstance()->ZoneCoordiToMapCoordi(CVector3(1200, 0, 1200));
    EXPECT_FLOAT_EQ(marker->getPositionX(), at.x);
    EXPECT_FLOAT_EQ(marker->getPositionY(), at.y);
    EXPECT_EQ(detail->GetPartyIconCount(), 1u) << "the player's own member has no marker";

    // The marker pointer from above is checked again after this message, so the existing node has
    // to be moved, not replaced.
    BodyReader moved(Body().u8(1).u16(600).u16(0));
    CNetGameBase::GetHandler(888).Call(moved.ar, nullptr);
    host.frame(1.0f / 30);
    const plat::core::Vec2 now = CWndMapnav::GetInstance()->ZoneCoordiToMapCoordi(CVector3(600, 0, 0));
    EXPECT_FLOAT_EQ(marker->getPositionX(), now.x);
    EXPECT_FLOAT_EQ(marker->getPositionY(), now.y);

    // Changed without any message: the tab compares zones as frames run and drops the marker by
    // itself. The old marker pointer must not be used after this frame.
    friendOnMap->m_zoneId.m_nZone = 52;
    host.frame(1.0f / 30);
    EXPECT_EQ(detail->GetPartyIcon(8), nullptr) << "a member in another zone loses its marker";
}
