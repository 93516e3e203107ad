// The settings window in the host against the local servers, as a player uses it: on the game page
// the "refuse everyone" radio sends the option word at once; the low graphics preset is stored when
// the window closes; the music slider dragged to 0 mutes and is stored at once; a targeting check is
// stored at the click; on the account page the escape goes to the game server, a coupon code goes to
// the SDK, and "back to character select" reconnects to the game server, opens the select window and
// lets a second character enter without the first one's attendance; its log out, answered Yes, goes
// back to a fresh login, from which the field is reached again. Judged on what the servers received,
// the stored options and the screen.
#include "road_fixture.h"

#include <string>
#include <vector>

#include "controls/SlideBar.h"
#include "controls/TabControl.h"
#include "edition/ConnectManager.h"
#include "event/AttendanceMgr.h"
#include "event/EventDungeonManager.h"
#include "event/EventExchange.h"
#include "login/WndCharacterSelect.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/control_slider.h"
#include "platform/store/user_default.h"
#include "shell/ClientOption.h"
#include "shell/SoundPlayer.h"
#include "support/RecordingSdk.h"
#include "support/WindowProbe.h"
#include "system/SettingsPages.h"
#include "system/WndSystem.h"
#include "system/WndSystemAccount.h"
#include "ui/ButtonControl.h"
#include "ui/CheckControl.h"
#include "ui/Label.h"
#include "world/User2D.h"

namespace {

plat::store::UserDefault* Store() {
    return plat::store::UserDefault::getInstance();
}

// The settings window's tab, tapped; its page once made.
CFrameLayer* ShowTab(plat::host::Host& host, int tab) {
    CWndSystem* window = CWndSystem::GetInstance();
    if (!window) return nullptr;
    auto* control = dynamic_cast<CTabControl*>(window->GetNodeAt(static_cast<unsigned>(tab)));
    if (!control) return nullptr;
    roadtest::Frames(host, 5);
    umbhost::TapNode(host, control);
    roadtest::FramesUntil(host, [control] { return control->GetFrameLayer() != nullptr; });
    roadtest::Frames(host, 3);
    return control->GetFrameLayer();
}

std::string CaptionOn(CFrameLayer* page, int id) {
    auto* check = dynamic_cast<CCheckControl*>(page->GetNodeAt(static_cast<unsigned>(id)));
    return check && check->GetLabel() ? check->GetLabel()->getString() : "<no check>";
}

void OpenSettings(plat::host::Host& host) {
    CRootLayer::GetInstance()->OpenUIFrame("CWndSystem", 2, true, true);
    ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndSystem::GetInstance() != nullptr; }));
    roadtest::Frames(host, 20);
}

void CloseSettings(plat::host::Host& host) {
    CWndSystem* window = CWndSystem::GetInstance();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetCloseButton(), nullptr);
    roadtest::Frames(host, 5);
    umbhost::TapNode(host, window->GetCloseButton());
    ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndSystem::GetInstance() == nullptr; }));
}

TEST(HostSettings, ThePagesActAndStoreAsAPlayerChangesThemAndTheAccountPageLeadsBackToCharacterSelect) {
    roadtest::Road road("scripts/roads/settings.play");
    ASSERT_TRUE(road.PresetUserDefaults({{"m_fMusicVolume", "0.5"}, {"targetNearMonster", "true"}}));
    road.AfterEnd([&road](plat::host::Host& host) {
        ASSERT_TRUE(host.enableRendering());
        const std::string shots = ::testing::TempDir();
        umbtest::ScopedRecordingSdk sdk;
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CAttendanceMgr::GetInstance()->GetRewardCnt() == 3; }))
            << "Aria's attendance came after her entry";

        // The game page: refusing everyone sends the option word at once.
        OpenSettings(host);
        CFrameLayer* game = ShowTab(host, CWndSystem::kTabGame);
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(umbhost::ShowsOnScreen(game->GetNodeAt(CWndSystemSystemGamesetting::kRefuseAll)));
        EXPECT_TRUE(host.screenshot(shots + "settings_game_page.png"));
        umbhost::TapNode(host, game->GetNodeAt(CWndSystemSystemGamesetting::kRefuseAll));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(345); }))
            << "sent with the window still open";
        // Mode 1 in bits 18-19 beside the names bit (11) the server keeps for Aria.
        EXPECT_EQ(roadtest::GameBodies(road, 345).back(),
                  (umbtest::Bytes{0x00, 0x08, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00}));
        EXPECT_EQ(road.servers->KeptOptionWord(), (1ull << 11) | (1ull << 18));

        // The graphics page: the low preset, stored when the window closes.
        CFrameLayer* graphics = ShowTab(host, CWndSystem::kTabGraphics);
        ASSERT_NE(graphics, nullptr);
        umbhost::TapNode(host, graphics->GetNodeAt(CWndSystemSystemGraphicsetting::kLow));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CClientOption::GetInstance()->m_nGraphicquality == 0; }));
        roadtest::Frames(host, 3);
        EXPECT_TRUE(host.screenshot(shots + "settings_graphics_low.png"));
        EXPECT_NE(Store()->getIntegerForKey("m_nGraphicquality", -1), 0) << "not stored while the page is open";
        CloseSettings(host);
        for (const char* key : {"m_nGraphicquality", "m_nVisibleEffect", "m_nEnvEffect", "m_nVisibleShadow"})
            EXPECT_EQ(Store()->getIntegerForKey(key, -1), 0) << key;
        EXPECT_TRUE(Store()->getBoolForKey("m_frame", false));
        EXPECT_FLOAT_EQ(CClientOption::GetInstance()->GetFrameInterval(), 0.05f);
        EXPECT_NEAR(plat::scene::Director::getInstance()->getAnimationInterval(), 0.05, 1e-6);

        // The sound page: the music slider dragged to 0 mutes at once and is stored at once. The sample's
        // field has no music of its own: a tune plays as a zone's would.
        CSoundPlayer::GetInstance()->PlayMusicWithEmbedFileName(road.ResourceFolder() + "/sound/snd_levelup.mp3", 1.0f,
                                                                true);
        const int musicId = CSoundPlayer::GetInstance()->GetMusicAudioId();
        ASSERT_GE(musicId, 0);
        OpenSettings(host);
        CFrameLayer* sound = ShowTab(host, CWndSystem::kTabSound);
        ASSERT_NE(sound, nullptr);
        auto* music = dynamic_cast<CSlideBar*>(sound->GetNodeAt(CWndSystemSystemSoundsetting::kMusicSlider));
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->GetSliderValue(), 50) << "the stored volume the client found at launch";
        EXPECT_EQ(umbtest::LabelControlText(sound, CWndSystemSystemSoundsetting::kMusicLabel), "50");
        plat::scene::ControlSlider* bar = music->GetSlider();
        const float span = bar->getContentSize().width;
        host.drag(
            umbtest::WindowStage::PixelOf(bar, bar->locationForValue(bar->getValue())),
            umbtest::WindowStage::PixelOf(bar, plat::core::Vec2(-span * 0.2f, bar->getContentSize().height * 0.5f)), 6);
        ASSERT_TRUE(roadtest::FramesUntil(
            host, [] { return CClientOption::GetInstance()->IsOptionBit(OPTION_BIT_MUSIC_MUTE); }));
        EXPECT_FLOAT_EQ(CClientOption::GetInstance()->m_fMusicVolume, 0.0f);
        EXPECT_FLOAT_EQ(Store()->getFloatForKey("m_fMusicVolume", -1), 0.0f) << "stored at once";
        EXPECT_TRUE(Store()->getBoolForKey("mute", false));
        EXPECT_EQ(plat::media::AudioEngine::getState(musicId), plat::media::AudioEngine::AudioState::PAUSED);
        roadtest::Frames(host, 3);
        EXPECT_TRUE(host.screenshot(shots + "settings_sound_muted.png"));

        // The targeting page: a check is stored at the click.
        CFrameLayer* target = ShowTab(host, CWndSystem::kTabTarget);
        ASSERT_NE(target, nullptr);
        umbhost::TapNode(host, target->GetNodeAt(1147));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return Store()->getBoolForKey("targetFieldBoss", false); }));
        EXPECT_TRUE(Store()->getBoolForKey("targetNearMonster", false)) << "the preset flag is written back as it was";
        EXPECT_EQ(CaptionOn(target, 1733), "On");

        // The account page: the escape with its wait over goes out at once, without a body.
        CFrameLayer* account = ShowTab(host, CWndSystem::kTabAccount);
        ASSERT_NE(account, nullptr);
        EXPECT_TRUE(host.screenshot(shots + "settings_account_page.png"));
        umbhost::TapNode(host, account->GetNodeAt(CWndSystemAccountSetting::kEscape));
        ASSERT_TRUE(roadtest::FramesUntil(host, [&road] { return road.servers->GameReceived(2786); }));
        EXPECT_TRUE(roadtest::GameBodies(road, 2786).front().empty());
        EXPECT_EQ(roadtest::Logged(*road.servers, "2786"), std::vector<std::string>{"zone escape"});

        // The coupon: the typed code goes unchanged to the SDK.
        roadtest::Frames(host, 20);
        umbhost::TapNode(host, account->GetNodeAt(CWndSystemAccountSetting::kCoupon));
        ASSERT_TRUE(roadtest::FramesUntil(host, [] { return CWndSystemCouponPopup::GetInstance() != nullptr; }));
        roadtest::Frames(host, 20);
        ASSERT_TRUE(roadtest::PlayLines(host, "type CWndSystemCouponPopup 1206 \"ABC\"\n"));
        roadtest::Frames(host, 3);
        EXPECT_TRUE(host.screenshot(shots + "settings_coupon.png"));
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndSystemCouponPopup 1043\n"));
        EXPECT_EQ(sdk.get()->calls, std::vector<std::string>{"coupon ABC"});
        ASSERT_TRUE(roadtest::PlayLines(host, "wait closed CWndAlert 10\n")) << "the escape's answer needs no box";
        CRootLayer::GetInstance()->DeleteFrame("CWndSystemCouponPopup");
        roadtest::Frames(host, 3);

        // Back to character select: the game connection reconnects and the select window opens.
        const size_t lists = road.servers->GamePackets(16388).size() + road.servers->GamePackets(4096).size();
        account = CWndSystemAccountSetting::GetInstance();
        ASSERT_NE(account, nullptr);
        roadtest::Frames(host, 20);
        umbhost::TapNode(host, account->GetNodeAt(CWndSystemAccountSetting::kCharacterSelect));
        ASSERT_TRUE(roadtest::PlayLines(host, "wait window CWndCharacterSelect 60\nwait text \"Lv.30 Bren\" 30\n"));
        EXPECT_GT(road.servers->GamePackets(16388).size() + road.servers->GamePackets(4096).size(), lists)
            << "a new character list from the game server";
        EXPECT_FALSE(CConnectManager::GetInstance()->m_bReturnToCharSelect) << "the list took the flag";
        EXPECT_EQ(CWndSystem::GetInstance(), nullptr);
        roadtest::Frames(host, 10);
        EXPECT_TRUE(host.screenshot(shots + "settings_back_to_select.png"));

        // Bren enters with nothing of Aria's events.
        ASSERT_TRUE(roadtest::PlayLines(host, "tap CWndCharacterSelect \"Lv.30 Bren\"\ntap CWndCharacterSelect 1090\n"
                                              "wait log \"game: entered zone 1\" 60\nwait closed CWndLoading 60\n"));
        CMover2D* bren = roadtest::MoverNamed("Bren");
        ASSERT_NE(bren, nullptr);
        EXPECT_TRUE(bren->IsActiveObj());
        roadtest::PassTime(host, 2.0f);
        EXPECT_EQ(CAttendanceMgr::GetInstance()->GetRewardCnt(), 0) << "Aria's attendance is not Bren's";
        EXPECT_FALSE(CEventExchange::GetInstance()->IsEvent());
        EXPECT_FALSE(CEventDungeonManager::GetInstance()->IsEvent());
        const auto joins = road.servers->GamePackets(4100);
        ASSERT_EQ(joins.size(), 2u);
        EXPECT_EQ(joins.back().body[0], 1) << "the join is Bren's slot";
    });
    ASSERT_TRUE(road.Walk());
}

// The account page's log out (scripts/roads/logout.play): answered No, the player stays in the field
// on the same connection; answered Yes, the game server sees the client close its connection, the
// title comes back with a fresh login window, and a second login reaches the field again.
TEST(HostSettings, LogOutAnsweredNoStaysAndAnsweredYesLeadsToALoginThatReachesTheFieldAgain) {
    roadtest::Road road("scripts/roads/logout.play");
    road.AfterEnd([&road](plat::host::Host&) {
        EXPECT_EQ(road.servers->GameConnectionsClosed(), 1u) << "the Yes alone closed a connection";
        EXPECT_EQ(road.servers->GameConnections(), 2u);
        EXPECT_EQ(road.servers->GamePackets(4100).size(), 2u) << "a join after each login";
        EXPECT_EQ(road.servers->ZonesEntered(), (std::vector<uint16_t>{1, 1}));
        EXPECT_NE(CUser2D::GetActiveUser(), nullptr);
    });
    ASSERT_TRUE(road.Walk());
}

} // namespace
