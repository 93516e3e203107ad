// The bible war on the host against the local servers, as a player of the slayers plays it: the lobby
// asks for the last war and shows its marks, the player's score and the buff lines of the own race's
// bibles; once the war begins the enter button sends the group, and the server's answer moves the
// player into the war's zone, where the HUD panel counts the war's minutes and seconds. A position of
// another slayer puts a marker on the HUD map at its map point (pictured against its golden); a bible
// taken by a slayer marks its list row and shows on the map. After a death the revival map sends the
// revival only for a tower the slayers hold; once the war finishes, closing its result popup leaves the
// war for the field, where the panel goes and the minimap comes back.
#include "road_fixture.h"

#include <filesystem>

#include "controls/LabelControl.h"
#include "menus/WndConvenientMenu.h"
#include "platform/core/log.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "pvp/BibleWar.h"
#include "pvp/WndBibleHud.h"
#include "pvp/WndBibleMap.h"
#include "pvp/WndBibleWar.h"
#include "support/BibleWarAnswers.h"
#include "support/Golden.h"
#include "support/PictureCut.h"
#include "support/RoadPackets.h"
#include "support/SampleFolder.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "support/WorldFileWriter.h"
#include "ui/ButtonControl.h"
#include "world/AttrCtrl.h"
#include "world/User2D.h"
#include "world/Zone2D.h"

namespace {

using umbtest::Body;

std::string Text(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : "<none>";
}

// A tap on the picture of the button `find` returns, as a finger takes it once the opening animations
// are over: the button is looked up after those frames, so that a window closed meanwhile is never
// touched.
template <class Find> void TapButton(plat::host::Host& host, Find find) {
    roadtest::Frames(host, 21);
    CButtonControl* button = find();
    ASSERT_NE(button, nullptr);
    plat::scene::Node* picture = button->GetMenuItem();
    ASSERT_NE(picture, nullptr);
    const plat::core::Size& size = picture->getContentSize();
    const plat::core::Vec2 at = umbtest::WindowStage::PixelOf(picture, {size.width / 2, size.height / 2});
    host.tap(at.x, at.y);
    roadtest::Frames(host, 3);
}

// A tap on button `id` of the revival map.
void TapRevivalMap(plat::host::Host& host, int id) {
    TapButton(host, [id]() -> CButtonControl* {
        CWndRevivalBiblewarMap* map = CWndRevivalBiblewarMap::GetInstance();
        return map ? dynamic_cast<CButtonControl*>(map->GetControlAt(static_cast<unsigned>(id))) : nullptr;
    });
}

// Whether the client has entered `zone` since log line `mark`. An entry is over once the server's
// answer to the zone's load report is read: until then a packet of the entry may still replace the
// zone's windows, so that a step of the war waits for it before the server plays on.
bool EnteredSince(size_t mark, int zone) {
    const std::string line = "game: entered zone " + std::to_string(zone);
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(mark))
        if (entry.text == line) return true;
    return false;
}

Body& Bible(Body& body, int id, int keep, unsigned long long carrier, int x, int y, int carrierRace) {
    return body.i32(id).u8(keep).u64(carrier).i32(x).i32(y).b(false).u8(carrierRace).u64(0).i32(0).i32(0);
}

} // namespace

TEST(BibleWarRoad, FromTheLobbyIntoTheWarItsMapsAndTheRevivalAtAnOwnTower) {
    roadtest::Road road("scripts/roads/bible-war.play", [](umbtest::Scenario& scenario) {
        for (umbtest::CharRecord& character : scenario.characters) character.promotion = 2;
    });
    const std::string shots = ::testing::TempDir() + "bible-war-road";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        umbtest::LocalServers& servers = *road.servers;

        // The lobby: the last war's marks and the player's score and buff line.
        ASSERT_NE(OPEN_UIFRAME("CWndBibleWarWindow", 0, true, true), nullptr);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait sent 3203 \"00\"\n"));
        // Both answers shown: the player's score, and the last war's record that marks the bibles.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndBibleWarInfo* lobby = CWndBibleWarInfo::GetInstance();
            return Text(lobby, 1409) == "350" && umbtest::NodeVisible(lobby, CWndBibleWarInfo::kMarks[0][0]);
        })) << "the score 350 and bible 0 kept by the slayers";
        CWndBibleWarInfo* info = CWndBibleWarInfo::GetInstance();
        EXPECT_TRUE(umbtest::NodeVisible(info, CWndBibleWarInfo::kMarks[1][1])) << "bible 1 kept by the vampires";
        EXPECT_FALSE(umbtest::NodeVisible(info, CWndBibleWarInfo::kMarks[1][0]));
        const std::string& lines = info->GetText();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1)
            << "one buff line, for the slayers' bible: " << lines;
        // Grade 4 of score 350 takes the fourth value from the last: 13.
        EXPECT_NE(lines.find(": 공격력: +13\n"), std::string::npos) << lines;
        if (drawn) {
            roadtest::Frames(host, 20);
            EXPECT_TRUE(host.screenshot(shots + "/lobby.png"));
        }

        // The war begins (the server's state after the lobby asked); enter sends group 0 and the answer
        // moves the player into the war's zone.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CBibleWar::GetInstance()->IsBibleWarStart(); }));
        size_t mark = plat::core::Log::written();
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndBibleWarInfo 1043\nwait sent 3200 \"00\"\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [mark] {
            CZone2D* zone = CZone2D::GetInstance();
            return EnteredSince(mark, umbtest::kSampleBibleWarZone) && zone && zone->IsBibleWar() &&
                   CWndBibleHudInfo::GetInstance() && CWndBibleHudMap::GetInstance();
        }));
        CRootLayer::GetInstance()->DeleteFrame("CWndBibleWarWindow");
        ASSERT_NE(CWndConvenientMenu::GetInstance(), nullptr);
        EXPECT_FALSE(CWndConvenientMenu::GetInstance()->GetMiniMap()->isVisible())
            << "the panel takes the minimap's corner";
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            return Text(CWndBibleHudInfo::GetInstance(), CWndBibleHudInfo::kLabelWar).rfind("9분 ", 0) == 0;
        })) << Text(CWndBibleHudInfo::GetInstance(), CWndBibleHudInfo::kLabelWar);
        EXPECT_EQ(Text(CWndBibleHudInfo::GetInstance(), CWndBibleHudInfo::kLabelRace1), "1");
        EXPECT_EQ(Text(CWndBibleHudInfo::GetInstance(), CWndBibleHudInfo::kLabelRace2), "1");

        // Another slayer's place: a marker at its map point (inside the revival map's picture too).
        servers.PushGame({{3240, Body().u64(0x7D01).u8(1).u16(4000).u16(3000).b(false)},
                          {3240, Body().u64(0x7D02).u8(2).u16(5000).u16(5000).b(false)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndBibleHudMap* map = CWndBibleHudMap::GetInstance();
            return map && map->GetUserMarkers().count(0x7D01) == 1;
        }));
        CWndBibleHudMap* map = CWndBibleHudMap::GetInstance();
        EXPECT_EQ(map->GetUserMarkers().size(), 1u) << "a vampire's place is not shown";
        const plat::core::Vec2 marker = map->GetUserMarkers().at(0x7D01)->getPosition();
        EXPECT_FLOAT_EQ(marker.x, 4000 * CWndBibleMap::kScale);
        EXPECT_FLOAT_EQ(marker.y, map->GetMapImage()->getContentSize().height - 3000 * CWndBibleMap::kScale);

        // Bible 0 taken by that slayer: the list row's slayer mark, and the bible at the carrier's place
        // (where the carrier has walked on to).
        Body taken;
        Bible(taken, umbtest::kSampleBibleRed, 1, 0x7D01, 5500, 3000, 1);
        servers.PushGame({{3208, taken}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndBibleHudMap* hudMap = CWndBibleHudMap::GetInstance();
            plat::scene::Node* icon =
                hudMap ? hudMap->GetBibleLayer()->getChildByTag(umbtest::kSampleBibleRed) : nullptr;
            return icon && icon->isVisible() && icon->getPositionX() == 5500 * CWndBibleMap::kScale;
        }));
        CTabAdmaBibleHudList* list = CTabAdmaBibleHudList::GetInstance();
        ASSERT_NE(list, nullptr) << "the left pane holds the bible list in the war's zone";
        EXPECT_TRUE(umbtest::NodeVisible(list, CTabAdmaBibleHudList::kRows[0].race1));
        EXPECT_FALSE(umbtest::NodeVisible(list, CTabAdmaBibleHudList::kRows[0].neutral));
        EXPECT_EQ(Text(CWndBibleHudInfo::GetInstance(), CWndBibleHudInfo::kLabelRace1), "0")
            << "a carried bible counts for nobody";
        if (drawn) {
            roadtest::HudHidden hud;
            roadtest::Frames(host, 2);
            map = CWndBibleHudMap::GetInstance();
            EXPECT_TRUE(host.screenshot(shots + "/hud-map.png"));
            EXPECT_TRUE(umbtest::matchesGolden(umbtest::Cut(umbtest::readPicture(*host.renderer()), map),
                                               "bible_war_hud_map.png", 8));
        }

        // Death: the revival map; tower 4 held by the vampires first (its button 1225 sends nothing),
        // then by the slayers (1047 sends tower number 4).
        // The player has fallen (the death window stays only while the player is dead).
        CUser2D::GetActiveUser()->GetAttr()->SetCurValue(CAttrCtrl::kHP, 0);
        servers.PushGame({{872, Body().u8(0).u8(0).i32(0).i32(0).i32(0).str("Orc")}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndRevivalBiblewarMap::GetInstance() != nullptr; }));
        servers.PushGame({{3209, Body().i32(4).u8(2)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndRevivalBiblewarMap* revival = CWndRevivalBiblewarMap::GetInstance();
            return revival && revival->GetTowerButton(3, 2)->isVisible();
        }));
        CWndRevivalBiblewarMap* revivalMap = CWndRevivalBiblewarMap::GetInstance();
        for (int tower = 4; tower < CWndRevivalBiblewarMap::kTowers; ++tower)
            for (int race = 0; race < 3; ++race)
                EXPECT_FALSE(revivalMap->GetTowerButton(tower, race)->isVisible())
                    << "tower " << tower << " is in no list";
        ASSERT_EQ(revivalMap->GetUserMarkers().count(0x7D01), 1u) << "the slayer's marker on the revival map";
        EXPECT_FLOAT_EQ(revivalMap->GetUserMarkers().at(0x7D01)->getPositionX(), 4000 * CWndBibleMap::kScale);
        if (drawn) {
            roadtest::Frames(host, 2);
            EXPECT_TRUE(host.screenshot(shots + "/revival.png"));
        }
        TapRevivalMap(host, 1225);
        servers.PushGame({{3209, Body().i32(4).u8(1)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CWndRevivalBiblewarMap* revival = CWndRevivalBiblewarMap::GetInstance();
            return revival && revival->GetTowerButton(3, 1)->isVisible();
        }));
        mark = plat::core::Log::written();
        TapRevivalMap(host, 1047);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait sent 3202 \"0004000000\"\n"));
        EXPECT_EQ(servers.GamePackets(3202).size(), 1u) << "the vampires' tower sent nothing";

        // Revived beside the tower, still in the war: the panel again, the minimap still out of sight.
        ASSERT_TRUE(roadtest::FramesUntil(host, [mark] {
            CUser2D* player = CUser2D::GetActiveUser();
            return EnteredSince(mark, umbtest::kSampleBibleWarZone) && player && player->GetPosition().x == 160 &&
                   CWndBibleHudInfo::GetInstance();
        }));
        EXPECT_FALSE(CWndConvenientMenu::GetInstance()->GetMiniMap()->isVisible());

        // The war finishes: the result popup; closing it leaves the war, and the server moves the player
        // back to the field, where the panel is gone and the minimap back.
        umbtest::BibleWarAnswers answers;
        umbtest::Bytes finished = answers.GameRecord();
        finished[1] = 2; // the game's state: finished
        servers.PushGame({{3199, Body().u8(0).raw(finished).u8(0)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndBibleWarResultPopup::GetInstance() != nullptr; }));
        if (drawn) {
            roadtest::Frames(host, 20);
            EXPECT_TRUE(host.screenshot(shots + "/result.png"));
        }
        mark = plat::core::Log::written();
        TapButton(host, [] {
            CWndBibleWarResultPopup* result = CWndBibleWarResultPopup::GetInstance();
            return result ? result->GetCloseButton() : nullptr;
        });
        ASSERT_TRUE(roadtest::PlayLines(host, "wait sent 3201 \"00\"\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [mark] {
            CZone2D* zone = CZone2D::GetInstance();
            return EnteredSince(mark, 1) && zone && !zone->IsBibleWar() && !CWndBibleHudInfo::GetInstance();
        }));
        EXPECT_TRUE(CWndConvenientMenu::GetInstance()->GetMiniMap()->isVisible()) << "the field's minimap shows again";
    });
    ASSERT_TRUE(road.Walk());
}
