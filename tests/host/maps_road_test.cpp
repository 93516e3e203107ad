// The maps on the host against the local servers: the minimap of Rustle Field asks for the zone's
// information, the map window opens on its detail map with the monsters listed by level (a touch on a
// monster's marker selects its row), a party member's marker follows the position stream and the guild
// members' markers the siege's position messages, the arrow pages
// to Eslania Base and its row's navigate button asks for a route there, and an instant move back to the
// field closes the window. Each request is judged on the
// bytes the game server received; the minimap and the detail map are compared with their goldens.
#include "road_fixture.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "maps/WndMapnav.h"
#include "maps/WndMinimap.h"
#include "platform/scene/sprite.h"
#include "social/Party.h"
#include "support/PictureCut.h"
#include "support/RoadPackets.h"
#include "support/WindowProbe.h"
#include "support/WorldFileWriter.h"
#include "world/User2D.h"

namespace {

using umbtest::Body;
using umbtest::Bytes;

// Half past noon: the minimap's day icon shows.
tm Noon() {
    tm at{};
    at.tm_year = 126, at.tm_mon = 11, at.tm_mday = 31, at.tm_hour = 12, at.tm_min = 30;
    return at;
}

// The detail map as it stands, or null.
CTabMapnavDetailmap* DetailMap() {
    return CWndMapnav::GetInstance() ? CTabMapnavDetailmap::GetInstance() : nullptr;
}

// The list's row window of that tag, or null.
CFrameLayer* Row(CTabMapnavDetailmap* detail, int tag) {
    CListControl* list = detail ? detail->GetList() : nullptr;
    return list ? list->FindFrameLayerAt(tag) : nullptr;
}

// The body of the game server's n-th request of that code (empty when there is none).
Bytes Received(umbtest::LocalServers& servers, uint16_t code, size_t n) {
    const auto packets = servers.GamePackets(code);
    return n < packets.size() ? packets[n].body : Bytes{};
}

} // namespace

TEST(MapsRoad, TheMinimapOpensTheDetailMapWhoseMovesReachTheServer) {
    roadtest::Road road("scripts/roads/maps.play");
    const std::string shots = ::testing::TempDir() + "maps-road";
    std::filesystem::create_directories(shots);
    const CWndMinimap::Clock clock = CWndMinimap::GetClock();
    CWndMinimap::SetClock(&Noon);
    road.AfterEnd([&](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        umbtest::LocalServers& servers = *road.servers;

        // Bo's invitation, accepted: the party the markers follow.
        servers.PushGame({{885, Body().u64(0).str("Bo").str("Aria").u32(0)}});
        ASSERT_TRUE(
            roadtest::PlayLines(host, "wait text \"Bo 파티에서 당신을 초청하셨습니다.\"\ntap CWndAlert 1484\n"));
        ASSERT_TRUE(
            roadtest::FramesUntil(host, [] { return CParty::GetParty() && CParty::GetParty()->GetCount() == 2; }));
        roadtest::PassTime(host, 3.0f); // the joining notice (2.5 s) goes

        // The minimap: the field's picture under the player's arrow, the coordinates below.
        CWndMinimap* minimap = CWndMinimap::GetInstance();
        ASSERT_NE(minimap, nullptr);
        ASSERT_NE(minimap->GetMapSprite(), nullptr);
        EXPECT_GT(minimap->GetMapSprite()->getContentSize().width, 0) << "the field's minimap picture";
        roadtest::Frames(host, 21);
        {
            roadtest::HudHidden hud;
            CWndConvenientMenu* menu = CWndConvenientMenu::GetInstance();
            ASSERT_NE(menu, nullptr);
            std::vector<std::pair<plat::scene::Node*, bool>> hidden;
            for (plat::scene::Node* child : menu->getChildren())
                if (child != minimap) hidden.emplace_back(child, child->isVisible()), child->setVisible(false);
            menu->setVisible(true);
            host.frame(1.0f / 30);
            EXPECT_TRUE(host.screenshot(shots + "/minimap.png"));
            EXPECT_TRUE(umbtest::matchesGolden(umbtest::Cut(umbtest::readPicture(*host.renderer()), minimap),
                                               "maps_minimap.png", 8));
            for (auto& [node, shown] : hidden) node->setVisible(shown);
        }

        // A tap on the minimap asks for the field's information: the zone number widened to u32.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMinimap 1056\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(949); }));
        EXPECT_EQ(Received(servers, 949, 0), (Bytes{0x33, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return DetailMap() && !DetailMap()->GetRows().empty(); }));
        CWndMapnav* window = CWndMapnav::GetInstance();
        EXPECT_EQ(window->GetSelectedTab(), CWndMapnav::kTabDetail);
        EXPECT_TRUE(window->IsTabShown(CWndMapnav::kTabDetail));
        ASSERT_NE(window->m_pCurrencyControl1, nullptr);
        EXPECT_EQ(window->m_pCurrencyControl1->GetString(), "20,000") << "the player's gold";
        // The monsters come first, the bat (level 12) before the ogre (level 30).
        CTabMapnavDetailmap* detail = DetailMap();
        EXPECT_FALSE(detail->IsNpcList());
        ASSERT_EQ(detail->GetRows().size(), 2u);
        EXPECT_EQ(detail->GetRows()[0].strLevel, "LV.12");
        EXPECT_EQ(detail->GetRows()[1].strLevel, "LV.30");
        // The list shows them as monster rows, tagged in that order.
        ASSERT_NE(detail->GetList(), nullptr);
        EXPECT_EQ(detail->GetList()->GetListItemCount(), 2);
        CFrameLayer* bat = Row(detail, CTabMapnavDetailmap::kMonsterTag);
        CFrameLayer* ogre = Row(detail, CTabMapnavDetailmap::kMonsterTag + 1);
        ASSERT_TRUE(dynamic_cast<CPanelMapnavMon*>(bat) && dynamic_cast<CPanelMapnavMon*>(ogre));
        EXPECT_EQ(umbtest::LabelControlText(bat, CPanelMapnavMon::kLevel), "LV.12");
        EXPECT_EQ(umbtest::LabelControlText(bat, CPanelMapnavMon::kName), "Bat");
        EXPECT_EQ(umbtest::LabelControlText(ogre, CPanelMapnavMon::kLevel), "LV.30");
        EXPECT_NE(static_cast<CPanelMapnavMon*>(bat)->m_pIconSprite, nullptr);
        // The first row is selected while the list is made: its marker does not pulse.
        EXPECT_EQ(detail->GetSelectedRow(), 0);
        ASSERT_EQ(detail->GetMonsterMarkers().size(), 2u);
        EXPECT_TRUE(detail->GetMonsterMarkers()[0]->getChildren().empty());
        EXPECT_FALSE(umbtest::NodeVisible(bat, CPanelMapnavMon::kNavigate)) << "the field allows no navigation";
        // A touch on the ogre's marker selects its row and pulses the marker.
        ASSERT_EQ(detail->GetMonsterItems().size(), 2u);
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, detail->GetMonsterItems()[1]);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return DetailMap() && DetailMap()->GetSelectedRow() == 1; }));
        EXPECT_EQ(detail->GetMonsterMarkers()[1]->getChildren().size(), 1u) << "the pulse";
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            return DetailMap()->GetMonsterMarkers()[1]->getChildren().empty();
        })) << "the pulse goes after half a second";
        // The portal to the base (kind 12) and the cave (kind 82) are labelled, the road (kind 21) is not.
        ASSERT_EQ(detail->GetPortalLabels().size(), 2u);
        EXPECT_EQ(detail->GetPortalLabels()[0].strText, "To the base");
        EXPECT_EQ(detail->GetPortalLabels()[0].colour, plat::core::Color3B(128, 128, 255));
        EXPECT_EQ(detail->GetPortalLabels()[1].strText, "Cave mouth");
        // On screen, the detail map asks for the party's positions.
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(2800); }));
        EXPECT_EQ(Received(servers, 2800, 0), Bytes{0x01});

        // Bo's positions move Bo's marker; the marker stays the same node.
        servers.PushGame({{888, Body().u8(1).u16(240).u16(480)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return DetailMap() && DetailMap()->GetPartyIconCount() == 1; }));
        const auto markerOf = [] {
            CParty* party = CParty::GetParty();
            const CPartyMember* bo = party ? party->GetMember(1) : nullptr;
            return bo && DetailMap() ? DetailMap()->GetPartyIcon(bo->m_objId) : nullptr;
        };
        plat::scene::Node* marker = markerOf();
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            return markerOf() && markerOf()->getPosition() == window->ZoneCoordiToMapCoordi(CVector3(240, 0, 480));
        }));
        servers.PushGame({{888, Body().u8(1).u16(720).u16(120)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            return markerOf() && markerOf()->getPosition() == window->ZoneCoordiToMapCoordi(CVector3(720, 0, 120));
        }));
        EXPECT_EQ(markerOf(), marker);

        // The guild's members where the siege messages put them: Rook and Kite, then Rook moved and Kite
        // gone. The tab keeps them for the siege and draws nothing of them.
        const auto guildMember = [](const std::string& name) -> const MapPartyInfo* {
            if (!DetailMap()) return nullptr;
            const auto& markers = DetailMap()->GetGuildMemberMarkers();
            auto it = markers.find(name);
            return it == markers.end() ? nullptr : &it->second;
        };
        const size_t drawn = detail->GetMapLayer()->getChildrenCount();
        servers.PushGame({{1401, Body()
                                     .u16(2)
                                     .u64(umbtest::kGuildMemberIds)
                                     .i32(300)
                                     .i32(200)
                                     .u64(umbtest::kGuildMemberIds + 1)
                                     .i32(840)
                                     .i32(600)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return guildMember("Rook") && guildMember("Kite"); }));
        EXPECT_EQ(guildMember("Rook")->fX, 300);
        EXPECT_EQ(guildMember("Rook")->fZ, 200);
        EXPECT_EQ(guildMember("Rook")->nWord, -1);
        roadtest::Frames(host, 3);
        EXPECT_EQ(guildMember("Rook")->pNode, nullptr) << "no marker of a guild member";
        EXPECT_EQ(detail->GetMapLayer()->getChildrenCount(), drawn) << "nothing drawn for them";
        servers.PushGame({{1401, Body().u16(1).u64(umbtest::kGuildMemberIds).i32(360).i32(260)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !guildMember("Kite"); }));
        EXPECT_EQ(detail->GetGuildMemberMarkers().size(), 1u);
        EXPECT_EQ(guildMember("Rook")->fX, 360);

        // The detail map alone, the player's marker at the top of its bob.
        {
            roadtest::HudHidden hud;
            detail->m_fIconTime = 0;
            detail->UpdateInLocalMap(0);
            host.frame(0);
            EXPECT_TRUE(host.screenshot(shots + "/detail-map.png"));
            EXPECT_TRUE(umbtest::matchesGolden(umbtest::Cut(umbtest::readPicture(*host.renderer()), window),
                                               "maps_detail.png", 8));
        }

        // The monster radio is the one checked; a tap on the NPC radio lists the NPCs, then the portals.
        auto* radios = dynamic_cast<CRadioControl*>(detail->GetNodeAt(CTabMapnavDetailmap::kNpcRadio));
        ASSERT_NE(radios, nullptr);
        EXPECT_EQ(radios->GetSelectTag(), CTabMapnavDetailmap::kMonsterRadio);
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabMapnavDetailmap 1575\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return DetailMap() && DetailMap()->IsNpcList(); }));
        std::vector<std::string> listed;
        for (const MapListRow& row : detail->GetRows()) listed.push_back(row.strName);
        EXPECT_EQ(listed,
                  (std::vector<std::string>{"Elder Rowan", "Smith Hale", "To the base", "East road", "Cave mouth"}));
        EXPECT_EQ(detail->GetList()->GetListItemCount(), 5);
        EXPECT_EQ(radios->GetSelectTag(), CTabMapnavDetailmap::kNpcRadio);
        EXPECT_EQ(umbtest::LabelControlText(Row(detail, CTabMapnavDetailmap::kPortalTag + 4), CPanelMapnav::kName),
                  "Cave mouth");
        EXPECT_TRUE(detail->IsInstantMoveEnabled()) << "the first row is selected";

        // The previous arrow pages to Eslania Base (the region lists zones 1, 50, 51).
        EXPECT_EQ(detail->GetGroupMapIds(),
                  (std::vector<int>{1, umbtest::kSampleMapBaseZone, umbtest::kSampleMapFieldZone}));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabMapnavDetailmap 1054\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GamePackets(949).size() == 2; }));
        EXPECT_EQ(Received(servers, 949, 1), (Bytes{0x32, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return DetailMap() && DetailMap()->m_nLocalMapId == 50; }));
        detail = DetailMap();
        ASSERT_TRUE(detail->IsNpcList()) << "no monsters: the NPC list";
        ASSERT_EQ(detail->GetRows().size(), 1u);
        EXPECT_EQ(detail->GetRows()[0].strName, "Gate Keeper");
        EXPECT_TRUE(detail->GetRows()[0].bNavigate) << "the base allows navigation";
        CFrameLayer* keeper = Row(detail, CTabMapnavDetailmap::kNpcTag);
        ASSERT_TRUE(dynamic_cast<CPanelMapnav*>(keeper));
        EXPECT_EQ(umbtest::LabelControlText(keeper, CPanelMapnav::kName), "Gate Keeper");
        ASSERT_TRUE(umbtest::NodeVisible(keeper, CPanelMapnav::kNavigate)) << "the selected row's navigate button";
        // The selected NPC's marker (named by the NPC's id, 1) pulses.
        plat::scene::Node* keeperMarker = detail->GetMapLayer()->getChildByName("1");
        ASSERT_NE(keeperMarker, nullptr);
        EXPECT_EQ(keeperMarker->getChildren().size(), 1u);
        // Navigation to the gate keeper by the row's button: the zone and the point, and the window closes.
        roadtest::Frames(host, 21);
        umbhost::TapNode(host, keeper->GetNodeAt(CPanelMapnav::kNavigate));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(343); }));
        ASSERT_EQ(servers.GamePackets(343).size(), 1u);
        EXPECT_EQ(Received(servers, 343, 0), (Bytes{0x32, 0x00, 0x64, 0x00, 0x14, 0x00, 0x00}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMapnav::GetInstance() == nullptr; }));

        // Open again; the instant move to the field costs 500 of the player's 20,000 gold.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndMinimap 1056\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return DetailMap() && DetailMap()->m_nLocalMapId == 51; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CTabMapnavDetailmap 1043\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return servers.GameReceived(290); }));
        EXPECT_EQ(Received(servers, 290, 0), (Bytes{0x05, 0x01, 0x33, 0x00, 0x00}));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndMapnav::GetInstance() == nullptr; }));
    });
    EXPECT_TRUE(road.Walk());
    CWndMinimap::SetClock(clock);
}
