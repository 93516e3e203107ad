// The battlefield on the host against the local servers, as a player plays it: the lobby's shop page
// buys its first good (one purchase, 2750, with its shop id and item); the lobby's apply button
// sends the application (2745, kind 2, apply), the server's join info turns its caption to the cancel
// and its entry countdown (5.9 s) opens the popup at 5 and disables the button; the server's move into
// the battlefield's zone (1250) brings up the in-war HUD and the live top six; the waiting phase (75 s)
// shows its digits 7 5 on their first frame and then 1 5, the running phase the clock; a side's points
// show against the goal, the top six asks the server every 3 s and shows its answer's eight players
// highest score first, equal scores in the order received; a capture over the tower brings up its bar,
// which counts down and goes; the end of the battle opens the result, and closing it leaves (2749).
// The HUD alone is compared with its golden picture; pictures of the lobby, the HUD and the result are
// taken.
#include "road_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/ProgressBar.h"
#include "core/ResourcePath.h"
#include "features/PropBattleField.h"
#include "features/PropWeekEvent.h"
#include "maps/HUDLayer.h"
#include "platform/scene/menu_item.h"
#include "platform/scene/sprite.h"
#include "pvp/BattleFieldTower.h"
#include "pvp/BattleFieldWindows.h"
#include "pvp/PanelProgressBar.h"
#include "pvp/WndBattleField.h"
#include "pvp/WndBattleFieldInfo.h"
#include "pvp/WndBattleFieldNotice.h"
#include "pvp/WndBattleFieldRanking.h"
#include "shell/Resolution.h"
#include "support/BattleFieldLayouts.h"
#include "support/FeatureTableWriter.h"
#include "support/HitEffectPack.h"
#include "support/RoadPackets.h"
#include "support/WorldFileWriter.h"
#include "ui/ButtonControl.h"
#include "ui/Label.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/Zone2D.h"
#include "world/ZoneLayer2D.h"

namespace {

using umbtest::Body;

constexpr uint32_t kTowerId = 0x7811;

std::string Text(CFrameLayer* window, int id) {
    auto* label = window ? dynamic_cast<CLabelControl*>(window->GetControlAt(static_cast<unsigned>(id))) : nullptr;
    return label ? label->GetString() : "<none>";
}

CButtonControl* ApplyButton() {
    CTabBattleFieldInfo* tab = CTabBattleFieldInfo::GetInstance();
    return tab ? dynamic_cast<CButtonControl*>(tab->GetControlAt(CTabBattleFieldInfo::kBtnApply)) : nullptr;
}

std::string Hex(const umbtest::Bytes& bytes) {
    std::string hex;
    char digits[3];
    for (uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        hex += digits;
    }
    return hex;
}

std::string Caption(CButtonControl* button) {
    return button && button->GetLabel() ? button->GetLabel()->getString() : "<none>";
}

// Which digit of "hit_effect.bin" a sprite shows (by its place in the sheet), or -1.
int DigitOf(const plat::scene::Sprite* sprite) {
    if (!sprite) return -1;
    const plat::core::Rect rect = sprite->getTextureRect();
    for (int d = 0; d < 10; ++d) {
        const umbtest::HitEffectImage& image = umbtest::HitEffectImages()[static_cast<size_t>(d)];
        if (static_cast<int>(rect.origin.x) == image.x && static_cast<int>(rect.origin.y) == image.y &&
            static_cast<int>(rect.size.width) == image.width)
            return d;
    }
    return -1;
}

std::vector<std::string> TopSix() {
    std::vector<std::string> names;
    CWndBattleFieldRanking* ranking = CWndBattleFieldRanking::GetInstance();
    for (int row = 0; row < CWndBattleFieldRanking::kRows; ++row)
        names.push_back(Text(ranking, CWndBattleFieldRanking::kLabels[row][1]));
    return names;
}

CBattleFieldTower* Tower() {
    return dynamic_cast<CBattleFieldTower*>(CIdMgr::GetInstance()->GetObj(kTowerId));
}

// Writes a data file of the game's resource folder and loads the table from it again.
template <class Table> bool Reload(Table* table, const std::string& relative, const std::string& bytes) {
    std::ofstream(MakePath(relative), std::ios::binary) << bytes;
    table->SetFileName(relative.c_str());
    return table->Load();
}

} // namespace

TEST(BattleFieldRoad, FromTheApplicationThroughTheWarToTheResult) {
    roadtest::Road road("scripts/roads/guild.play", [](umbtest::Scenario& scenario) {
        scenario.battleField.waiting = 12;
        scenario.battleField.joinDelay = 5.9;
        const std::pair<const char*, int> players[] = {{"A", 50}, {"B", 80}, {"C", 80}, {"D", 20},
                                                       {"E", 10}, {"F", 5},  {"G", 70}, {"H", 30}};
        uint64_t user = 0x9100;
        uint8_t side = 1;
        for (const auto& [name, score] : players) {
            scenario.battleField.players.push_back({side, score, name, ++user});
            side = static_cast<uint8_t>(3 - side);
        }
        // The battlefield's tower, announced with the entry's objects beside the entry point.
        umbtest::FieldSetup::Object tower;
        tower.id = kTowerId, tower.classType = 29;
        tower.x = static_cast<int16_t>(scenario.enter.x + 60), tower.z = static_cast<int16_t>(scenario.enter.z);
        tower.own = {0x01, 0x01}; // side 1, handled
        scenario.field.objects.push_back(tower);
    });
    const std::string shots = ::testing::TempDir() + "battle-field-road";
    std::filesystem::create_directories(shots);
    road.AfterEnd([&](plat::host::Host& host) {
        const bool drawn = host.enableRendering();
        umbtest::LocalServers& servers = *road.servers;
        // The game's data: the battlefield open all week, its goal 100 and waiting time 75 s, the
        // windows' pictures.
        for (const auto& [name, bytes] : umbtest::BattleFieldStageFiles()) {
            std::filesystem::create_directories(std::filesystem::path(MakePath(name)).parent_path());
            std::ofstream(MakePath(name), std::ios::binary) << bytes;
        }
        umbtest::WeekEventFile events;
        PropWeekEvent open;
        open.id = 1, open.enabled = true, open.kind = 2;
        open.dayFlags[PropWeekEvent::kAnyTime] = true;
        events[0] = {open};
        ASSERT_TRUE(
            Reload(CPropWeekEvent::GetInstance(), "configure/propweekevent.dat", umbtest::BuildWeekEventFile(events)));
        umbtest::BattleFieldFile fields = umbtest::SampleBattleFieldFile(2);
        fields.fields[1].winningScore = 100;
        fields.fields[1].waitingTime = 75;
        ASSERT_TRUE(Reload(CPropBattleField::GetInstance(), "configure/propbattlefield.dat",
                           umbtest::BuildBattleFieldFile(fields)));

        // The lobby: its information page asks for the players waiting; the apply button applies.
        ASSERT_NE(OPEN_UIFRAME("CWndBattleField", 0, true, true), nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return ApplyButton() != nullptr; }));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait sent 2737 \"\"\n"));
        roadtest::Frames(host, 21);
        EXPECT_EQ(Caption(ApplyButton()), "전장신청");
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/lobby.png")); }

        // The shop page: the first good's buy button asks, the question's buy sends one purchase.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndBattleField 1691\n"));
        CPanelBattleFieldShop* good = nullptr;
        ASSERT_TRUE(roadtest::FramesUntil(host, [&good] {
            CTabBattleFieldShop* shop = CTabBattleFieldShop::GetInstance();
            auto* list = shop ? dynamic_cast<CListControl*>(shop->GetControlAt(CTabBattleFieldShop::kList)) : nullptr;
            good = list && list->GetListItemCount() > 0 ? dynamic_cast<CPanelBattleFieldShop*>(list->GetListItems()[0])
                                                        : nullptr;
            return good && good->GetBuyButton();
        }));
        roadtest::Frames(host, 21);
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/shop.png")); }
        const std::string purchase = Hex(Body().i32(0).i32(good->GetShopId()).i32(good->GetItemIndex()));
        umbhost::TapNode(host, good->GetBuyButton());
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndBattleFieldShopTrade\n"
                                              "tap CWndBattleFieldShopTrade 1054\n"
                                              "wait sent 2750 \"" +
                                                  purchase +
                                                  "\"\n"
                                                  "wait closed CWndBattleFieldShopTrade\n"
                                                  "tap CWndBattleField 1686\n"));
        roadtest::Frames(host, 21);
        ASSERT_TRUE(umbhost::ShowsOnScreen(ApplyButton())) << "back on the information page";
        umbhost::TapNode(host, ApplyButton()->GetMenuItem());
        ASSERT_TRUE(roadtest::PlayLines(host, "wait sent 2745 \"0200000001\"\n"));
        // The server's join info keeps the cancel caption; its countdown opens the popup at 5 s.
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndBattleFieldGameJoinPopUp::GetInstance() != nullptr; }));
        CWndBattleFieldGameJoinPopUp* popup = CWndBattleFieldGameJoinPopUp::GetInstance();
        ASSERT_NE(popup->GetTextLabel(), nullptr);
        EXPECT_EQ(popup->GetTextLabel()->getString().substr(0, 4), "5초") << "5.9 s starts at 5";
        EXPECT_EQ(Caption(ApplyButton()), "신청취소");
        EXPECT_FALSE(ApplyButton()->IsEnabled()) << "the countdown disables the apply button";

        // The countdown over, the server moves the player into the battlefield.
        servers.MoveToZone(umbtest::kSampleBattleFieldZone, 120, 120);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait log \"game: entered zone 1250\" 60\nwait closed CWndLoading\n"
                                              "wait window CWndBattleFieldInfo\n"));
        EXPECT_EQ(CWndBattleField::GetInstance(), nullptr) << "entering the battlefield closes the lobby";
        ASSERT_NE(CWndBattleFieldRanking::GetInstance(), nullptr);
        // The HUD at the HUD area's top right, the top six at its left edge.
        CWndBattleFieldInfo* hud = CWndBattleFieldInfo::GetInstance();
        const plat::core::Size hudSize = hud->getContentSize();
        EXPECT_EQ(hud->getPosition(),
                  plat::core::Vec2(static_cast<float>(g_hudResolution.GetRight()) - hudSize.width - 10,
                                   static_cast<float>(g_hudResolution.GetTop()) - hudSize.height - 50));
        EXPECT_EQ(CWndBattleFieldRanking::GetInstance()->getPositionY(), g_hudResolution.GetCenter().y - 90);
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Tower() != nullptr; }));

        // The waiting phase: 75 s shows 7 5 on its first frame, then the seconds within the minute.
        servers.PushGame({{2758, Body().u8(2).f64(75.0).b(false)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return hud->GetCountDownNode() != nullptr; }));
        EXPECT_EQ(DigitOf(hud->GetTensDigit()), 7);
        EXPECT_EQ(DigitOf(hud->GetOnesDigit()), 5);
        host.frame(0);
        EXPECT_EQ(DigitOf(hud->GetTensDigit()), 1);
        EXPECT_EQ(DigitOf(hud->GetOnesDigit()), 5);

        // The battle runs: the clock, the red side's points against the goal.
        servers.PushGame({{2758, Body().u8(1).f64(3725.0).b(false)}, {2740, Body().u8(1).i32(35)}});
        // 3,725 s is an hour, 2 minutes and 5 seconds: the hours are dropped.
        ASSERT_TRUE(roadtest::PlayLines(host, "wait label CWndBattleFieldInfo 1393 \"35/100\"\n"
                                              "wait label CWndBattleFieldInfo 1371 \"시간 02:04\"\n"));
        EXPECT_EQ(hud->GetCountDownNode(), nullptr) << "the start takes the digits away";
        EXPECT_EQ(Text(hud, CWndBattleFieldInfo::kLabelBluePoints), "0/100");

        // The top six asks every 3 s; the server's eight players, highest first, equal scores as received.
        roadtest::PassTime(host, 3.5f, 1.0f / 30);
        ASSERT_TRUE(roadtest::PlayLines(host, "wait sent 2742 \"\"\nwait label CWndBattleFieldRanking 1407 \"B\"\n"));
        EXPECT_EQ(TopSix(), (std::vector<std::string>{"B", "C", "G", "A", "H", "D"}));

        // The HUD alone, against its golden picture: the clock held where it stands.
        if (drawn) {
            servers.PushGame({{2758, Body().u8(1).f64(600.0).b(false)}});
            ASSERT_TRUE(roadtest::PlayLines(host, "wait label CWndBattleFieldInfo 1371 \"시간 10:00\"\n"));
            std::vector<std::pair<plat::scene::Node*, bool>> hidden;
            auto hide = [&hidden](plat::scene::Node* node) {
                hidden.emplace_back(node, node->isVisible());
                node->setVisible(false);
            };
            if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance())
                for (plat::scene::Node* child : zone->getChildren()) hide(child);
            for (plat::scene::Node* child : CHUDLayer::GetInstance()->getChildren())
                if (child != hud) hide(child);
            if (CWndBattleFieldNotice* notice = CWndBattleFieldNotice::GetInstance()) hide(notice);
            host.frame(0);
            EXPECT_TRUE(host.screenshot(shots + "/hud-alone.png"));
            EXPECT_TRUE(umbtest::matchesGolden(umbtest::readPicture(*host.renderer()), "battle_field_hud.png", 8));
            for (auto& [node, shown] : hidden) node->setVisible(shown);
        }

        // A capture of 4 s over the tower: its bar counts down through 3.5 s and goes.
        servers.PushGame({{2760, Body().u32(kTowerId).u16(4).b(true).b(false).i32(1)}});
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Tower()->GetProgressBar() != nullptr; }));
        ASSERT_NE(Tower()->GetProgressBar()->GetGauge(), nullptr);
        EXPECT_EQ(Tower()->GetProgressBar()->GetGauge()->GetGaugeImage(), CPanelProgressBar::SideImage(1));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] {
            CPanelProgressBar* bar = Tower()->GetProgressBar();
            CProgressBar* gauge = bar ? bar->GetGauge() : nullptr;
            return gauge && gauge->GetMax() == 4 && gauge->GetValue() >= 0.5;
        })) << "the gauge fills over the 4 s";
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/capture-bar.png")); }
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Tower()->GetProgressBar() == nullptr; }));

        // The end: the result window ranks both sides; closing it leaves the battlefield.
        Body result;
        result.u16(3).u8(1);
        const CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        const std::string own = player->GetName(false);
        const std::tuple<int, int, std::string, uint64_t> rows[] = {
            {2, 40, "B", 0x9102}, {1, 90, own, player->GetUserId()}, {1, 90, "A", 0x9101}};
        for (const auto& [side, score, name, user] : rows)
            result.u8(static_cast<unsigned>(side))
                .i32(0)
                .i32(1)
                .i32(2)
                .i32(3)
                .i32(score)
                .str("")
                .str(name)
                .u64(user)
                .i32(5)
                .i32(6);
        servers.PushGame({{2743, result}});
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndBattleFieldResult\n"));
        CWndBattleFieldResult* window = CWndBattleFieldResult::GetInstance();
        ASSERT_EQ(window->GetRedList().size(), 2u);
        EXPECT_EQ(window->GetRedList()[0].m_strName, own) << "equal scores in the order received";
        EXPECT_EQ(window->GetReward1(), 5);
        roadtest::Frames(host, 21);
        if (drawn) { EXPECT_TRUE(host.screenshot(shots + "/result.png")); }
        ASSERT_NE(window->GetCloseButton(), nullptr);
        umbhost::TapNode(host, window->GetCloseButton()->GetMenuItem());
        ASSERT_TRUE(roadtest::PlayLines(host, "wait sent 2749 \"\"\nwait closed CWndBattleFieldResult\n"));
    });
    ASSERT_TRUE(road.Walk());
}
