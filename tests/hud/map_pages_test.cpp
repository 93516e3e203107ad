// The map window's region pages and world map over layouts written here: which zone each row shows, the
// marker of the zone the player is in, the one detail button of a row's map kind and the request it
// sends, the race lock of the home regions and the regions' buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "data/PropWorldMap.h"
#include "hud/map_fixture.h"
#include "maps/MapnavPages.h"
#include "maps/WndMapnav.h"
#include "net/NetGameBase.h"
#include "platform/gfx/texture_cache.h"
#include "platform/spine/skeleton_animation.h"
#include "shell/FRKParticleNode3D.h"
#include "support/FieldWindowLayouts.h"
#include "support/GameConnection.h"
#include "support/QuestTableWriter.h"
#include "support/SkeletonFixtures.h"
#include "support/WindowStage.h"
#include "ui/Event.h"
#include "ui/Label.h"
#include "ui/window_fixture.h"

using namespace umbtest;

namespace {

// Each test stands a player in a zone, opens the map window on one tab and reads the page that tab
// holds. SetUp writes the tables and layouts the window loads, OpenOn joins the player, the window
// and the tab, and Names reads a region page's rows back as text. The world, the zone-map table
// and the active zone and player are process-wide, so TearDown lets go of them before the next
// test.
class MapPages : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The region layouts below name this particle file for their effects, so it is in place
        // before a window opens.
        dir.write(std::string("interface/") + kPromoParticle, kPromoParticleText);
        ASSERT_TRUE(LoadMapWorld({{1355, "shared1355"}, {90, "drobeta90"}, {51, "e_field51"}}));
        // The zone-map records give a zone its group and mark kind. Zones 51, 52 and 53 share
        // group 1 but have the kinds 2, 1 and 0, which gives the detail-button test one row per
        // kind. Zones such as 50 and 54 get a name below but no record here.
        std::vector<WorldMapZoneSpec> zones(6);
        zones[0].id = 51, zones[0].mapGroup = 1, zones[0].markKind = 2;
        zones[1].id = 52, zones[1].mapGroup = 1, zones[1].markKind = 1;
        zones[2].id = 53, zones[2].mapGroup = 1, zones[2].markKind = 0;
        zones[3].id = 1355, zones[3].mapGroup = 9;
        zones[4].id = 90, zones[4].mapGroup = 3;
        zones[5].id = 190, zones[5].mapGroup = 6;
        std::vector<WorldMapNameSpec> names;
        // The name text carries the id, so a test can tell from "Name 51" which zone a row was
        // filled with.
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 50, 51, 52, 53, 54, 55, 56, 1355, 155, 130, 190, 72})
            names.push_back({id, "Name " + std::to_string(id), "About " + std::to_string(id)});
        dir.write("configure/propworldmap.dat", BuildWorldMapFile(zones, 2000, names));
        CPropWorldMap::GetInstance()->SetFileName("configure/propworldmap.dat");
        ASSERT_TRUE(CPropWorldMap::GetInstance()->Load());
        // The edges are coordinates and not sizes: a label with top 20 ends at 20 + 20 = 40.
        auto label = [](int16_t id, int16_t top) {
            UiControl c;
            c.id = id, c.kind = 4, c.text = "", c.image = "", c.left = 0, c.top = top, c.right = 100;
            c.bottom = static_cast<int16_t>(top + 20);
            return c;
        };
        auto image = [](int16_t id) {
            UiControl c;
            c.id = id, c.kind = 5, c.image = "frame_basic3.png", c.imageStyle = 2, c.right = 20, c.bottom = 20;
            return c;
        };
        std::vector<UiWindow> layouts = {Window(CWndMapnav::kFrameId, 800, 600, 0)};
        UiWindow row = Window(CPanelMapnavLocalDecs::kFrameId, 200, 60, 0);
        // The three detail buttons lie on the same spot, so their visibility alone decides which
        // one a row offers.
        row.controls = {label(1371, 0),       label(1382, 20),      image(1518),
                        Button(1043, 100, 0), Button(1054, 100, 0), Button(1055, 100, 0)};
        layouts.push_back(row);
        // Every region page with every button any page uses, 30 points apart.
        for (int16_t frame : {1131, 1138, 1148, 1151, 1153, 1156, 1157}) {
            UiWindow page = Window(frame, 700, 500, 0);
            int16_t top = 0;
            // The step is added before the button is made, so the first stands at 30 and the
            // eleventh at 330, inside the page's height of 500.
            for (int16_t id : {1015, 1079, 1082, 1086, 1107, 1108, 1112, 1154, 1113, 1347, 1064})
                page.controls.push_back(Button(id, 0, top += 30));
            // Two of the effects a page may hold, and a control of the same kind that is not one of them.
            for (int16_t id : {1296, 1071, 1081}) {
                UiControl effect = Control(id, 31, 400, 100, 60, 60, "", "");
                // The three controls get the same effect data and differ by id alone. Whatever
                // tells 1081 from the other two afterwards is therefore the page's own choice of
                // ids.
                effect.effectBlock = true, effect.effect = kPromoParticle, effect.effectType = 3;
                page.controls.push_back(effect);
            }
            layouts.push_back(page);
        }
        UiWindow world = Window(CTabMapnavWorldmap::kFrameId, 700, 500, 0);
        int16_t left = 0;
        // The layout is built from the page's own region table, so button, label and marker ids
        // follow that table when it changes. Regions stand 80 apart: the second has its button at
        // left 80 and its marker from 80 to 100.
        for (const CTabMapnavWorldmap::Region& region : CTabMapnavWorldmap::kRegions) {
            world.controls.push_back(Button(static_cast<int16_t>(region.nButton), left, 0));
            world.controls.push_back(Button(static_cast<int16_t>(region.nLabel), left, 50));
            UiControl marker = image(static_cast<int16_t>(region.nMarker));
            // The image helper leaves its right edge at 20, so both edges are set again for the
            // marker to keep its width of 20 at the new place.
            marker.left = left, marker.right = static_cast<int16_t>(left + 20);
            world.controls.push_back(marker);
            left = static_cast<int16_t>(left + 80);
        }
        world.controls.push_back(Button(CTabMapnavWorldmap::kCloudAnchor, 300, 200));
        layouts.push_back(world);
        WriteLayouts(layouts);
    }
    // The active object and active zone point at members of this fixture, which are destroyed
    // after TearDown returns, so both pointers are cleared here. A connection is open just in the
    // test that made one, hence the question before the disconnect.
    void TearDown() override {
        if (CNetGameBase::GetInstance()->IsConnected()) CNetGameBase::GetInstance()->Disconnect(false);
        CObj2D::ClearActiveObj();
        CWorld::GetInstance()->SetActZone(nullptr);
        CPropWorldMap::DestroyInstance();
        CWorld::DestroyInstance();
        WindowTest::TearDown();
    }
    // The map window opened while the player stands in the zone, on the tab's page.
    CFrameLayer* OpenOn(int zone, int race, int tab) {
        if (!StandInZone(m_zone, zone, m_player, CVector3(10, 0, 10))) return nullptr;
        // StandInZone has set race 1, so the race of the case has to be set after it, and before
        // the window opens and reads the player.
        m_player.SetRace(race);
        auto* map = dynamic_cast<CWndMapnav*>(Open("CWndMapnav"));
        if (!map) return nullptr;
        map->SelectTab(tab);
        // One frame runs between the choice of the tab and the reading of its page.
        host.frame(1.0f / 30);
        return map->GetPage();
    }
    // The names come in row order, one for each row. A null page or a page that is not a region
    // page gives an empty list, so a caller checks the size before it takes an element.
    static std::vector<std::string> Names(CFrameLayer* page) {
        std::vector<std::string> names;
        if (auto* local = dynamic_cast<CTabMapnavLocal*>(page))
            for (CPanelMapnavLocalDecs* row : local->GetRows())
                names.push_back(static_cast<CLabelControl*>(row->GetNodeAt(1371))->GetLabel()->getString());
        return names;
    }

    // The player keeps a pointer to this zone. Members are destroyed in reverse order, so with the
    // zone declared first the player goes before it.
    CZone2D m_zone;
    CUser2D m_player;
};

} // namespace

TEST_F(MapPages, EachRegionPagePutsItsZonesOnItsButtons) {
    struct Case {
        int tab;
        const char* page;
        size_t rows;
    };
    // Tabs 1063 and 1125 lead to the same page class, which has no rows.
    const Case cases[] = {
        {1014, "CTabMapnavLocalEslania", 10}, {1021, "CTabMapnavLocalLimbo", 10}, {1030, "CTabMapnavLocalDrobeta", 7},
        {1031, "CTabMapnavLocalVranco", 8},   {1032, "CTabMapnavLocalPerona", 5}, {1039, "CTabMapnavLocalTimore", 8},
        {1063, "CTabMapnavLocalRodin", 0},    {1125, "CTabMapnavLocalRodin", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        CFrameLayer* page = OpenOn(51, 1, c.tab);
        ASSERT_NE(page, nullptr);
        EXPECT_STREQ(page->GetRuntimeClass()->m_lpszClassName, c.page);
        EXPECT_EQ(static_cast<CTabMapnavLocal*>(page)->GetRows().size(), c.rows);
        // The window is closed before the next case, so the next page is not read from a window
        // that still stands on the previous tab.
        CRootLayer::GetInstance()->DeleteFrame("CWndMapnav");
    }
    CFrameLayer* eslania = OpenOn(51, 1, 1014);
    const std::vector<std::string> names = Names(eslania);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "Name 51");
    EXPECT_EQ(names[4], "Name 50");
    EXPECT_EQ(names[7], "Name 1355");
    CRootLayer::GetInstance()->DeleteFrame("CWndMapnav");
    // The last three rows of this page are all zone 190: a zone may fill more than one row, and no
    // row is dropped as a duplicate. A failed opening would give an empty list and stop at the
    // size check.
    const std::vector<std::string> timore = Names(OpenOn(51, 1, 1039));
    ASSERT_EQ(timore.size(), 8u);
    EXPECT_EQ(timore[5], "Name 190");
    EXPECT_EQ(timore[6], "Name 190");
    EXPECT_EQ(timore[7], "Name 190");
}

TEST_F(MapPages, ShowingARegionTabRestartsThePagesEffectsAndKeepsThem) {
    CFrameLayer* page = OpenOn(51, 1, 1014);
    ASSERT_NE(page, nullptr);
    // Looks the control up in the page taken before the tab is shown again, so the later checks
    // also depend on that page still being the window's page. The cast gives null for a control
    // that is no particle node.
    auto effect = [&](int id) { return dynamic_cast<FRKParticleNode3D*>(page->GetNodeAt(static_cast<unsigned>(id))); };
    for (int id : {1296, 1071, 1081}) ASSERT_NE(effect(id), nullptr) << id;
    effect(1296)->Stop();
    // The flag is set against the expected result. Without it the later check that auto-remove is
    // off could pass with nothing having cleared it.
    effect(1296)->SetAutoRemove(true);
    effect(1071)->Stop();
    effect(1081)->Stop();
    // Shown again (a region's tab on a move to a zone of that region): the page's effects run again and
    // stay when they end; a control that is not one of the page's effects is left as it was.
    static_cast<CWndMapnav*>(CRootLayer::GetInstance()->FindFrame("CWndMapnav"))->SetTabUi(11);
    for (int id : {1296, 1071}) {
        EXPECT_TRUE(effect(id)->isVisible()) << id;
        EXPECT_EQ(effect(id)->GetState(), FRKParticleNode3D::STATE_RUNNING) << id;
        EXPECT_FALSE(effect(id)->IsAutoRemove()) << id;
    }
    // Stopping hid this control. It staying hidden shows that the restart picks effects by id and
    // does not take all particle nodes of the page.
    EXPECT_FALSE(effect(1081)->isVisible());
}

TEST_F(MapPages, ARowMarksThePlayersZoneAndShowsTheButtonOfItsMapKind) {
    for (int tab : {1014, 1021}) {
        SCOPED_TRACE(tab);
        auto* page = static_cast<CTabMapnavLocal*>(OpenOn(1355, 1, tab));
        ASSERT_NE(page, nullptr);
        // Row 7 is zone 1355 on both tabs, so one index serves both. Row 0 is another zone and
        // shows that the marker is not simply on for all rows.
        CPanelMapnavLocalDecs* shared = page->GetRows()[7];
        EXPECT_EQ(shared->GetMapId(), 1355);
        EXPECT_TRUE(shared->getChildByTag(1518)->isVisible()) << "the zone the player is in, on both home pages";
        EXPECT_FALSE(page->GetRows()[0]->getChildByTag(1518)->isVisible());
        CRootLayer::GetInstance()->DeleteFrame("CWndMapnav");
    }
    auto* page = static_cast<CTabMapnavLocal*>(OpenOn(1355, 1, 1014));
    struct Case {
        size_t row;
        int shown; // 0: none
    };
    // Rows 0, 2 and 1 hold zones 51 (kind 2), 52 (kind 1) and 53 (kind 0); row 3 zone 54, without a group.
    const Case cases[] = {{0, 1054}, {2, 1055}, {1, 1043}, {3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        CPanelMapnavLocalDecs* row = page->GetRows()[c.row];
        // All the detail buttons are compared, so a second button left visible fails as well. A
        // case with 0 matches no id and so expects all of them hidden.
        for (int id : CPanelMapnavLocalDecs::kDetailButtons)
            EXPECT_EQ(row->GetNodeAt(id)->isVisible(), id == c.shown) << id;
    }
}

TEST_F(MapPages, ARowsDetailButtonAsksForItsZone) {
    ScriptedServer game;
    // The connection stands before the window opens and the button is pressed, so the request has
    // somewhere to go. TearDown closes it.
    ASSERT_TRUE(ConnectGameTo(game));
    auto* page = static_cast<CTabMapnavLocal*>(OpenOn(1355, 1, 1014));
    ASSERT_NE(page, nullptr);
    // 21 frames of 1/30 s let 0.7 s pass between the opening and the press.
    host.frames(21, 1.0f / 30);
    // Row 0 is zone 51 with kind 2, whose visible button is 1054.
    PressNode(ItemOf(page->GetRows()[0], 1054));
    // The player stands in zone 1355 while the request carries 51, so the zone comes from the row
    // and not from the player. The id comes first and the other six bytes are zero.
    ExpectReceived(game, {{949, {51, 0, 0, 0, 0, 0, 0}}});
    EXPECT_TRUE(CWndMapnav::GetInstance()->m_bRequestDetail);
}

TEST_F(MapPages, TheWorldMapLocksTheOtherHomeRegionAndMarksThePlayersRegion) {
    struct Case {
        int zone, race;
        int locked; // the region button disabled
        int marker; // the marker shown (0: none)
    };
    // Race 1 finds button 1043 disabled and race 2 finds 1054. On this page those ids are region
    // buttons, though the row layout uses the same numbers for its detail buttons. Zone 90, in
    // group 3, lights marker 1540; zone 1355, in group 9, belongs to no single region and lights
    // none.
    const Case cases[] = {{90, 1, 1043, 1540}, {90, 2, 1054, 1540}, {1355, 1, 1043, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " race " << c.race);
        CFrameLayer* world = OpenOn(c.zone, c.race, CWndMapnav::kTabWorld);
        ASSERT_NE(world, nullptr);
        // The whole region table is walked, so a case also fails when a second button is disabled
        // or a second marker is lit.
        for (const CTabMapnavWorldmap::Region& region : CTabMapnavWorldmap::kRegions) {
            auto* button = dynamic_cast<CBaseControl*>(world->GetNodeAt(static_cast<unsigned>(region.nButton)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->IsEnabled(), region.nButton != c.locked) << region.nButton;
            EXPECT_EQ(world->getChildByTag(region.nMarker)->isVisible(), region.nMarker == c.marker) << region.nMarker;
        }
        CRootLayer::GetInstance()->DeleteFrame("CWndMapnav");
    }
    CFrameLayer* world = OpenOn(90, 1, CWndMapnav::kTabWorld);
    CEvent eighth(1060);
    world->OnControlEventHandler(&eighth);
    // The page is compared by pointer: the same object must still be shown, not a new page of the
    // same class.
    EXPECT_EQ(CWndMapnav::GetInstance()->GetPage(), world) << "the eighth region opens nothing";
    CEvent drobeta(1135);
    world->OnControlEventHandler(&drobeta);
    // The page is asked from the window again, because the world page has been left by now.
    CFrameLayer* page = CWndMapnav::GetInstance()->GetPage();
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->GetRuntimeClass()->m_lpszClassName, "CTabMapnavLocalDrobeta");
}

TEST_F(MapPages, TheWorldMapsCloudLoopsAtItsAnchorAndItsImageGoesWithThePage) {
    const std::string cloud = "interface/spine/map/c_world_map_cloud";
    // Without the skeleton there is no cloud; the page works as before.
    CFrameLayer* bare = OpenOn(90, 1, CWndMapnav::kTabWorld);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(static_cast<CTabMapnavWorldmap*>(bare)->GetCloud(), nullptr);
    CRootLayer::GetInstance()->DeleteFrame("CWndMapnav");

    // The skeleton is written after the first opening, so one test covers the page both without
    // and with its file. The name given here is the one the looping track must carry below.
    umbtest::writeSkeleton(dir, cloud, {{"animation", 2.0f}});
    auto* world = dynamic_cast<CTabMapnavWorldmap*>(OpenOn(90, 1, CWndMapnav::kTabWorld));
    ASSERT_NE(world, nullptr);
    auto* skeleton = dynamic_cast<plat::spine::SkeletonAnimation*>(world->GetCloud());
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimation()->getName(), "animation");
    EXPECT_TRUE(skeleton->getCurrent(0)->getLoop());
    EXPECT_EQ(skeleton->getPosition(), world->GetNodeAt(CTabMapnavWorldmap::kCloudAnchor)->getPosition());
    EXPECT_EQ(skeleton->getLocalZOrder(), 1);
    // The key is copied into a string of the test because the page that hands it out is gone when
    // the cache is asked a second time.
    const std::string texture = world->GetCloudTexture();
    EXPECT_NE(plat::gfx::TextureCache::getInstance()->getTextureForKey(texture), nullptr);
    // Leaving the page takes the image out of the cache.
    CRootLayer::GetInstance()->DeleteFrame("CWndMapnav");
    // A frame runs after the window is deleted and before the cache is asked, so work left for the
    // next frame is done by then.
    host.frame(1.0f / 30);
    EXPECT_EQ(plat::gfx::TextureCache::getInstance()->getTextureForKey(texture), nullptr);
}
