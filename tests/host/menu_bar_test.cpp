// The HUD menu bar in the host against the local servers, as a player sees and taps it: the friend
// request of the login record lights the notice count, the field boss counts its last minutes down to
// eight o'clock and hides then, the leave button of the meadow's phasing asks its question and Yes
// sends the leave, the main-menu button opens the main menu by its window id, a PvP switch-off is
// heard and sent, an instance entered with PvP on switches it off, and the punitive force refuses the
// mail. Judged on what the game server received and what the screen shows.
#include "road_fixture.h"

#include <algorithm>

#include "maps/GameNoticeMng.h"
#include "maps/HUDLayer.h"
#include "menus/WndSubMenu.h"
#include "platform/core/clock.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/menu_item.h"
#include "support/Golden.h"
#include "ui/ButtonControl.h"
#include "ui/Event.h"
#include "ui/FrameLayerFinder.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"
#include "world/ZoneLayer2D.h"

namespace {

bool Shows(CButtonControl* button) {
    return button && umbhost::ShowsOnScreen(button);
}

TEST(HostMenuBar, TheNoticeCountTheFieldBossTheLeaveQuestionAndThePvpSwitchWorkAsAPlayerSeesThem) {
    roadtest::Road road("scripts/roads/menubar.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndSubMenu* bar = CWndSubMenu::GetInstance();
        ASSERT_NE(bar, nullptr);

        // The friend request (type 6) is the one lit notice.
        CButtonControl* notice = bar->GetButton(CWndSubMenu::ID_NOTICE);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return Shows(notice); }));
        EXPECT_EQ(bar->GetNoticeCountLabel()->getString(), "1");
        EXPECT_EQ(CGameNoticeMng::GetInstance()->GetGameNoticeType(6), GAME_NOTICE_ON);
        // The field boss's countdown shows; the meadow's phasing shows its leave button.
        EXPECT_TRUE(Shows(bar->GetButton(CWndSubMenu::ID_FIELD_BOSS)));
        CButtonControl* leave = bar->GetButton(CWndSubMenu::ID_EXIT_PHASING);
        ASSERT_TRUE(Shows(leave));
        roadtest::Frames(host, 2);
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "menu_bar.png"));

        // At eight o'clock the spawn hides the countdown.
        roadtest::JumpTime(host, 300);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return !Shows(bar->GetButton(CWndSubMenu::ID_FIELD_BOSS)); }));

        // The bar alone, its notice blink held at full: the top row of five, the leave button below.
        {
            std::vector<std::pair<plat::scene::Node*, bool>> hidden;
            auto hide = [&hidden](plat::scene::Node* node) {
                hidden.emplace_back(node, node->isVisible());
                node->setVisible(false);
            };
            // The zone layer itself stays shown (the root layer hides the HUD without it): its picture goes.
            if (CZoneLayer2D* zone = CZoneLayer2D::GetInstance())
                for (plat::scene::Node* child : zone->getChildren()) hide(child);
            for (plat::scene::Node* child : CHUDLayer::GetInstance()->getChildren())
                if (child != bar) hide(child);
            plat::scene::Node* normal = notice->GetMenuItem()->getNormalImage();
            normal->stopAllActions();
            normal->setOpacity(255);
            host.frame(1.0f / 30);
            ASSERT_TRUE(host.screenshot(::testing::TempDir() + "menu_bar_alone.png"));
            EXPECT_TRUE(umbtest::matchesGolden(umbtest::readPicture(*host.renderer()), "menu_bar.png", 8));
            for (auto& [node, shown] : hidden) node->setVisible(shown);
            bar->SetGameNoticeVisible(1);
        }

        // The leave button asks; Yes sends the leave of the phasing zone.
        umbhost::TapNode(host, leave);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return CWndAlert::GetInstance() != nullptr; }));
        CButtonControl* yes = nullptr;
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] {
            yes = dynamic_cast<CButtonControl*>(CWndAlert::GetInstance()->GetControlAt(CWndAlert::ALERT_YES));
            return Shows(yes);
        }));
        EXPECT_FALSE(road.servers->GameReceived(381));
        roadtest::Frames(host, 3); // the box's opening touch stop is over
        umbhost::TapNode(host, yes);
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(381); }));

        // The main-menu button opens the window of id 1060 on the HUD.
        roadtest::Frames(host, 5);
        umbhost::TapNode(host, bar->GetButton(CWndSubMenu::ID_MAIN_MENU));
        const std::string menu = CFrameLayerFinder::FindClass(CWndSubMenu::kMainMenuFrameId);
        EXPECT_TRUE(roadtest::FramesUntil(host, [&] {
            return CRootLayer::GetInstance()->FindFrame(menu.c_str()) != nullptr;
        })) << menu;

        // The zone's switch-off of PvP mode (level 55): heard, and sent to the server, which confirms it.
        CUser2D* player = CUser2D::GetActiveUser();
        ASSERT_NE(player, nullptr);
        player->SetPVPMode(true);
        plat::media::AudioEngine::clearCallLog();
        bar->OnPVPMode(nullptr);
        EXPECT_FALSE(player->IsPVPMode());
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GameReceived(282); }));
        const auto sent = road.servers->GamePackets(282);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.front().body, umbtest::Bytes{0});
        const auto played = plat::media::AudioEngine::played();
        EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                                [](const auto& p) { return p.file.find("snd_pvp_off.mp3") != std::string::npos; }));
        roadtest::Frames(host, 10);
        EXPECT_FALSE(player->IsPVPMode()) << "the server's answer keeps it off";
    });
    ASSERT_TRUE(road.Walk());
}

bool Played(const char* file) {
    const auto played = plat::media::AudioEngine::played();
    return std::any_of(played.begin(), played.end(),
                       [file](const auto& p) { return p.file.find(file) != std::string::npos; });
}

TEST(HostMenuBar, AnInstanceEnteredWithPvpOnSwitchesItOffHeardAndSent) {
    roadtest::Road road("scripts/roads/menubar-instance.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        CWndSubMenu* bar = CWndSubMenu::GetInstance();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        // The player turns PvP mode on in the field (the Yes of its confirmation).
        plat::media::AudioEngine::clearCallLog();
        CEvent yes(CWndAlert::ALERT_YES);
        bar->OnPVPMode(&yes);
        EXPECT_TRUE(CUser2D::GetActiveUser()->IsPVPMode());
        EXPECT_TRUE(Played("snd_pvp_on.mp3"));
        // The server takes it and moves him into the quiet hall, whose entry switches it off.
        ASSERT_TRUE(roadtest::PlayLines(host, "wait log \"game: entered zone 875\"\nwait closed CWndLoading\n"));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return road.servers->GamePackets(282).size() >= 2; }));
        const auto sent = road.servers->GamePackets(282);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].body, umbtest::Bytes{1});
        EXPECT_EQ(sent[1].body, umbtest::Bytes{0});
        EXPECT_TRUE(Played("snd_pvp_off.mp3"));
        roadtest::Frames(host, 10);
        ASSERT_NE(CUser2D::GetActiveUser(), nullptr);
        EXPECT_FALSE(CUser2D::GetActiveUser()->IsPVPMode()) << "the server's answer keeps it off";
    });
    ASSERT_TRUE(road.Walk());
}

TEST(HostMenuBar, ThePunitiveForceRefusesTheMailWithItsToastAndSendsNothing) {
    roadtest::Road road("scripts/roads/menubar-punitive.play");
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        CWndSubMenu* bar = CWndSubMenu::GetInstance();
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(roadtest::FramesUntil(host, [&] { return Shows(bar->GetButton(CWndSubMenu::ID_MAIL)); }));
        roadtest::SettlePings(host);
        const std::vector<std::string> before = road.Requests();
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSubMenu 158\n"
                                              "wait text \"현재 지역에서 사용할수 없는 컨텐츠 입니다 \"\n"));
        EXPECT_TRUE(host.screenshot(::testing::TempDir() + "menu_bar_punitive_mail.png"));
        roadtest::Frames(host, 10);
        EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndMail"), nullptr);
        EXPECT_EQ(road.Requests(), before);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
