// The map window: the transform from zone positions to the detail map, the detail map's scale, the
// minimap name read from a zone file's head written here byte by byte (and read once per zone), the tab
// set of each region type, and the zone-information request as the game server receives it.
#include <gtest/gtest.h>

#include <string>

#include "core/ResourcePath.h"
#include "data/PropWorldMap.h"
#include "maps/ValueControls.h"
#include "maps/WndMapnav.h"
#include "messages/NetGame.h"
#include "net/NetGameBase.h"
#include "support/GameConnection.h"
#include "support/QuestTableWriter.h"
#include "support/WindowStage.h"
#include "support/WorldFileWriter.h"
#include "ui/Event.h"
#include "ui/window_fixture.h"
#include "world/User2D.h"
#include "world/Wallet.h"
#include "world/World.h"

using namespace umbtest;

namespace {

// A zone file's head as the zone loader lays it out, written by hand: signature, version, description,
// title, four values, the phasing block (one phasing zone, one layer) and the background name.
std::string ZoneHead(int version, const std::string& background) {
    std::string b;
    // The helpers append in little-endian order: u16 puts the low byte first and u32 the low half
    // first, so 0x101 becomes 01 01 00 00. A str has a length of one byte, so it can hold 255
    // characters at most.
    auto u8 = [&](int v) { b.push_back(static_cast<char>(v)); };
    auto u16 = [&](int v) { u8(v & 0xFF), u8((v >> 8) & 0xFF); };
    auto u32 = [&](unsigned v) { u16(static_cast<int>(v & 0xFFFF)), u16(static_cast<int>(v >> 16)); };
    auto str = [&](const std::string& s) { u8(static_cast<int>(s.size())), b += s; };
    b += "ZON1";
    u16(version);
    // The description's count takes two bytes, unlike the one-byte length that str writes, so str
    // cannot be used here.
    u16(3), b += "abc"; // the description: a count, then its bytes
    str("title");
    for (unsigned v : {10u, 20u, 2400u, 1200u}) u32(v);
    u16(1); // one phasing zone
    str("day");
    // The version decides whether this field exists. A reader that took it at version 6, or missed
    // it at 7, would read all later fields from the wrong place and not reach the background name.
    if (version > 6) str("day2"); // the second name from version 7 on
    u32(0x101);
    u16(1), str("trees"); // its layer names
    u8(1), str("v1"), u8(4), str("v2"), u32(0), str("music.ogg"), u8(0);
    str("text");
    u16(1), str("trees"), u8(1); // one phasing layer
    str("text");
    str(background);
    // These eight bytes let a test cut by distance from the end: dropping 8 ends the file right
    // after the name, and dropping 12 also takes the name's last four letters.
    u32(1), u32(2); // what follows the name in a whole file
    return b;
}

// The tests work on a small world of two zones and a zone-map table of five, both written as
// files' bytes and read through the real loaders. Tests that need the window open it through
// OpenMap with a layout that has no controls, since tabs and requests are asked from the window
// itself.
class MapWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The minimap names are kept in static state that outlives a window and a test, so they
        // are dropped before and after each test.
        CWndMapnav::ForgetMiniMapNames();
        WorldZoneSpec field;
        field.id = 51;
        field.fileName = "e_field51";
        field.name = "Eslan Field";
        // The second zone starts as a copy of the first, and its id and both names are then
        // replaced.
        WorldZoneSpec other = field;
        other.id = 52, other.fileName = "e_field52", other.name = "Eslan Hills";
        const std::string world = BuildWorldFile({field, other});
        ASSERT_TRUE(CWorld::GetInstance()->LoadBinaryConfigBytes(reinterpret_cast<const unsigned char*>(world.data()),
                                                                 static_cast<unsigned>(world.size())));
        // The groups cover the cases of SetGroupTab: 1 and 3 are regions, 0 has none, 9 is shared
        // by both races and 12 lies above the known range. Zones 90, 1355 and 777 are in this
        // table but not in the world's list.
        std::vector<WorldMapZoneSpec> zones(5);
        zones[0].id = 51, zones[0].mapGroup = 1;
        zones[1].id = 52, zones[1].mapGroup = 0;
        zones[2].id = 90, zones[2].mapGroup = 3;
        zones[3].id = 1355, zones[3].mapGroup = 9;
        zones[4].id = 777, zones[4].mapGroup = 12;
        dir.write("configure/propworldmap.dat", BuildWorldMapFile(zones, 2000, {{51, "Eslan Field", "green"}}));
        CPropWorldMap::GetInstance()->SetFileName("configure/propworldmap.dat");
        ASSERT_TRUE(CPropWorldMap::GetInstance()->Load());
    }
    void TearDown() override {
        CObj2D::ClearActiveObj();
        CWndMapnav::ForgetMiniMapNames();
        CPropWorldMap::DestroyInstance();
        CWorld::DestroyInstance();
        WindowTest::TearDown();
    }
    CWndMapnav* OpenMap() {
        WriteLayouts({Window(CWndMapnav::kFrameId, 800, 600, 0)});
        return dynamic_cast<CWndMapnav*>(Open("CWndMapnav"));
    }
};

} // namespace

TEST(MapTransform, ZonePositionsLandOnTheScaledCentredImage) {
    struct Case {
        float scale, viewW, viewH, imageW, imageH, x, z, mx, my;
    };
    // The expected points follow from 12 zone units to one image pixel, with the image centred in
    // the view and z running upwards. In the third case x is 600 / 12 * 0.5 = 25. The scaled
    // height is 150, so the image lies between 25 and 175, and z 1200 is 50 from the lower edge:
    // 175 - 50 = 125.
    const Case cases[] = {
        {1, 100, 100, 100, 100, 0, 0, 0, 100},
        {1, 100, 100, 100, 100, 1200, 1200, 100, 0},
        {0.5f, 200, 200, 400, 300, 600, 1200, 25, 125},
    };
    CWndMapnav map;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The transform is given its scale and two sizes directly, so it needs no layout, page or
        // image.
        map.m_fMapScale = c.scale;
        map.m_sizeMapView = plat::core::Size(c.viewW, c.viewH);
        map.m_sizeMapImage = plat::core::Size(c.imageW, c.imageH);
        // The height of 77 is there to be ignored: no expected point depends on it.
        const plat::core::Vec2 p = map.ZoneCoordiToMapCoordi(CVector3(c.x, 77, c.z));
        EXPECT_NEAR(p.x, c.mx, 1e-3);
        EXPECT_NEAR(p.y, c.my, 1e-3);
    }
}

TEST(MapTransform, TheImageFitsItsViewAndASideOfZeroGivesNoScale) {
    struct Case {
        float viewW, viewH, imageW, imageH, scale;
    };
    // The scale is the smaller of the two ratios. For 400x300 in 300x200 the width gives 0.75, but
    // 300 * 0.75 = 225 is higher than the view, so 200 / 300 = 0.6667 holds. An image side of zero
    // gives 0 and no division by it.
    const Case cases[] = {
        {300, 200, 400, 300, 0.6667f}, // wide: the width decides, then the height is checked
        {300, 400, 300, 400, 1.0f},    {300, 200, 300, 400, 0.5f}, {400, 400, 400, 200, 1.0f},
        {300, 200, 0, 300, 0.0f},      {300, 200, 400, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewW << "x" << c.viewH << " " << c.imageW << "x" << c.imageH);
        EXPECT_NEAR(CTabMapnavDetailmap::DetailScale(c.viewW, c.viewH, c.imageW, c.imageH), c.scale, 1e-4);
    }
}

TEST_F(MapWindow, TheMinimapNameComesFromTheZoneFilesHeadOncePerZone) {
    struct Case {
        const char* label;
        std::string bytes;
        const char* name;
    };
    const std::string whole = ZoneHead(7, "eslan_field");
    // The first 60 bytes end just after "v1" in the phasing zone. Dropping 12 bytes leaves seven
    // of the name's eleven letters, and a partial name counts as none. The description case claims
    // 0xF0 = 240 bytes and has none; its length of 8 is given because the text holds zero bytes.
    const Case cases[] = {
        {"version 7, second names", whole, "eslan_field"},
        {"version 6, no second names", ZoneHead(6, "hills6"), "hills6"},
        {"cut inside the phasing block", whole.substr(0, 60), ""},
        {"ending with the name", whole.substr(0, whole.size() - 8), "eslan_field"},
        {"cut inside the name", whole.substr(0, whole.size() - 12), ""},
        {"a description longer than the file", std::string("ZON1\x07\x00\xF0\x00", 8), ""},
        {"the signature alone", "ZON1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases use zone 51, so the kept name is dropped before each one. Otherwise the first
        // case's name would answer for the others.
        CWndMapnav::ForgetMiniMapNames();
        dir.write("zone/e_field51/e_field51.zon", c.bytes);
        EXPECT_EQ(CWndMapnav::MiniMapFileName(51), c.name);
    }
    EXPECT_EQ(CWndMapnav::MiniMapFileName(52), "") << "a zone without its file";
    EXPECT_EQ(CWndMapnav::MiniMapFileName(9999), "") << "a zone the world does not know";

    CWndMapnav::ForgetMiniMapNames();
    dir.write("zone/e_field51/e_field51.zon", whole);
    EXPECT_EQ(CWndMapnav::MiniMapFileName(51), "eslan_field");
    // The file now holds another name, so the old answer shows that the second question did not
    // read the file.
    dir.write("zone/e_field51/e_field51.zon", ZoneHead(7, "changed"));
    EXPECT_EQ(CWndMapnav::MiniMapFileName(51), "eslan_field") << "read once per zone";
}

TEST_F(MapWindow, EachRegionTypeShowsItsTabSet) {
    CUser2D player;
    player.SetRace(1);
    // The tab choice takes the race from the active player, so the player is made active before
    // the window opens, and its race is changed from case to case.
    player.ApplyActiveObj();
    CWndMapnav* map = OpenMap();
    ASSERT_NE(map, nullptr);
    const int world = CWndMapnav::kTabWorld, detail = CWndMapnav::kTabDetail, alone = CWndMapnav::kTabStandaloneDetail;
    struct Case {
        int zone, race;
        std::vector<int> shown;
    };
    // Zone 1355 is asked twice with different races: its group 9 leads to 1014 for race 1 and to
    // 1021 for race 2. Zone 52 has group 0 and gets the standalone detail tab with no world tab.
    const Case cases[] = {
        {51, 1, {world, 1014}},   {90, 1, {world, 1030}},   {52, 1, {alone}},
        {1355, 1, {world, 1014}}, {1355, 2, {world, 1021}},
    };
    // Each case checks all of these tabs, so one left over from the case before is found too.
    const std::vector<int> all = {world, detail, alone, 1014, 1021, 1030, 1031, 1032, 1039, 1063, 1125};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        player.SetRace(c.race);
        map->SetGroupTab(c.zone);
        for (int tab : all)
            EXPECT_EQ(map->IsTabShown(tab), std::find(c.shown.begin(), c.shown.end(), tab) != c.shown.end()) << tab;
    }
    // Zone 90 sets a known state first, so that the two calls that must change nothing can be told
    // from calls that cleared the tabs.
    map->SetGroupTab(90);
    map->SetGroupTab(777);
    EXPECT_TRUE(map->IsTabShown(1030)) << "a region type above 9 leaves the tabs";
    map->SetGroupTab(5555);
    EXPECT_TRUE(map->IsTabShown(1030)) << "a zone without a group leaves the tabs";

    // From here the steps build on one another: the detail tab joins the world and 1030 tabs left
    // by zone 90, the standalone tab then replaces them all, and the world tab ends the request.
    map->SelectTab(detail);
    EXPECT_TRUE(map->IsTabShown(detail));
    EXPECT_TRUE(map->IsTabShown(1030)) << "the detail tab stands beside the local tab";
    EXPECT_TRUE(map->IsTabShown(world));
    EXPECT_NE(CTabMapnavDetailmap::GetInstance(), nullptr);
    map->SelectTab(alone);
    for (int tab : all) EXPECT_EQ(map->IsTabShown(tab), tab == alone) << tab;
    EXPECT_TRUE(map->m_bRequestDetail);
    map->SelectTab(world);
    EXPECT_FALSE(map->m_bRequestDetail) << "the world tab stops following answers";
    EXPECT_EQ(CTabMapnavDetailmap::GetInstance(), nullptr) << "the detail page goes with its tab";
}

TEST_F(MapWindow, ASelectedDetailMapAsksTheServerForTheZone) {
    ScriptedServer game;
    ASSERT_TRUE(ConnectGameTo(game));
    CWndMapnav* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The world tab switches the request flag off, so the flag found set below comes from
    // SelectDetailMap.
    map->SelectTab(CWndMapnav::kTabWorld);
    map->SelectDetailMap(51);
    EXPECT_TRUE(map->m_bRequestDetail);
    EXPECT_EQ(map->m_nSelectMapId, 51);
    // 0x33 is zone 51 in the first byte; the six bytes after it are zero.
    ExpectReceived(game, {{949, {0x33, 0, 0, 0, 0, 0, 0}}});
    // The server is a local of this test and the fixture's TearDown does not disconnect, so the
    // connection is closed here while the server still exists.
    CNetGameBase::GetInstance()->Disconnect(false);
}

namespace {
// RecordShop is a plain function with no access to a test's locals, so its calls are gathered at
// namespace scope, in order.
std::vector<bool> g_shopsOpened;
void RecordShop(bool ruby) {
    g_shopsOpened.push_back(ruby);
}
} // namespace

TEST_F(MapWindow, TheCurrencyDisplaysFollowTheWalletAndTheirButtonsOpenTheShop) {
    CUser2D player;
    player.ApplyActiveObj();
    // The amounts are set before the window opens, so the first texts checked are the ones the
    // window fills in by itself.
    CWallet::GetInstance()->SetGold(1500);
    CWallet::GetInstance()->SetCash(20);
    umbtest::UiControl gold = umbtest::Control(CWndMapnav::kCurrency1, 21, 600, 10, 120, 24, "", "");
    umbtest::UiControl cash = umbtest::Control(CWndMapnav::kCurrency2, 22, 600, 40, 120, 24, "", "");
    umbtest::UiWindow layout = Window(CWndMapnav::kFrameId, 800, 600, 0);
    layout.controls = {gold, cash, Button(CWndMapnav::kGoldShop, 730, 10), Button(CWndMapnav::kRubyShop, 730, 40)};
    WriteLayouts({layout});
    auto* map = dynamic_cast<CWndMapnav*>(Open("CWndMapnav"));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->m_pCurrencyControl1, nullptr);
    ASSERT_NE(map->m_pCurrencyControl2, nullptr);
    EXPECT_EQ(map->m_pCurrencyControl1->GetString(), "1,500");
    EXPECT_EQ(map->m_pCurrencyControl2->GetString(), "20");
    // The game connection's refreshes reach the open window.
    CWallet::GetInstance()->SetGold(2750);
    // The wallet's setter and the refresh are separate steps, and the text is checked after both.
    CNetGame::UpdateGold();
    EXPECT_EQ(map->m_pCurrencyControl1->GetString(), "2,750");
    CWallet::GetInstance()->SetCash(35);
    CNetGame::UpdateCash();
    EXPECT_EQ(map->m_pCurrencyControl2->GetString(), "35");

    // The opener is shared by all map windows, so the registered one is kept and put back after
    // the presses.
    const CWndMapnav::ShopOpener saved = CWndMapnav::GetShopOpener();
    ASSERT_NE(saved, nullptr) << "the shop registers its opener";
    CWndMapnav::SetShopOpener(&RecordShop);
    // Entries from an earlier run in the same process would otherwise be counted with these
    // presses.
    g_shopsOpened.clear();
    for (int id : {CWndMapnav::kGoldShop, CWndMapnav::kRubyShop}) {
        CEvent press(id, nullptr, 0);
        map->OnControlEventHandler(&press);
    }
    // The gold button passes false and the ruby button true, in the order of the presses.
    EXPECT_EQ(g_shopsOpened, (std::vector<bool>{false, true}));
    CWndMapnav::SetShopOpener(saved);
    // The window goes before the wallet whose amounts it shows. The wallet is destroyed here
    // because the fixture does not do it, and its amounts would otherwise reach later tests.
    map->Delete();
    CWallet::DestroyInstance();
}
