// The settings window and its auto-hunting page as a player meets them: the window opens on the page,
// the page shows the hunt's stored options, taps and drags change the options at once, and closing the
// window sends the options record (953) and the option word (345) to a game server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/AIAutoHunt.h"
#include "controls/LabelControl.h"
#include "controls/ListControl.h"
#include "controls/RadioControl.h"
#include "controls/SlideBar.h"
#include "controls/TabControl.h"
#include "core/ResourcePath.h"
#include "data/Script.h"
#include "edition/ConnectManager.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "features/PropGameNotice.h"
#include "growth/PetManager.h"
#include "menus/WndAutoHunting.h"
#include "menus/WndSubMenu.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/host/application.h"
#include "platform/host/host.h"
#include "platform/media/audio_engine.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/menu_item.h"
#include "platform/store/user_default.h"
#include "shell/ClientOption.h"
#include "shell/Config.h"
#include "social/ChatBlock.h"
#include "support/FeatureTableWriter.h"
#include "support/GameConnection.h"
#include "support/ItemWindowLayouts.h"
#include "support/RecordingSdk.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/SettingsLayouts.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowProbe.h"
#include "support/WindowStage.h"
#include "system/SettingsPages.h"
#include "system/WndNoticeSystem.h"
#include "system/WndSystem.h"
#include "system/WndSystemAccount.h"
#include "ui/CheckControl.h"
#include "ui/EditControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/WndAlert.h"
#include "world/NetMsgUserAddInfo.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Zone2D.h"

using namespace umbtest;
using Page = CWndAutoHunting;

namespace {

// Shared ground for the settings tests. A test calls Start() first, then Open(), works on the
// pages through the helpers and ends with Close(), which is the moment pages store their keys and
// packets go out. The hunting page has its own short helpers (At, Tap, Selected), while the other
// pages are passed in as a CFrameLayer to On, TapOn and the like.
class SettingsWindowTest : public ::testing::Test {
protected:
    // The stored values the client options read when they are made, set before the window opens.
    void Start(int storedRange = 0, int race = 1, int noticeTypes = 0) {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        std::map<std::string, std::string> files = ItemWindowImages();
        // Notice types 1..noticeTypes; type 0 has no record.
        std::vector<PropGameNotice> notices;
        // The file is told a size one larger than the number of records, since types count from 0
        // and type 0 is left out. With noticeTypes 25 there are records 1 to 25 and a size of 26.
        for (int type = 1; type <= noticeTypes; ++type) {
            PropGameNotice record;
            record.id = type;
            record.text = "notice " + std::to_string(type);
            record.icon = "icon";
            notices.push_back(record);
        }
        files["configure/propgamenotice.dat"] = BuildGameNoticeFile(notices, static_cast<unsigned>(noticeTypes + 1));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), SettingsLayouts(), files);
        CPropGameNotice::GetInstance()->SetFileName("configure/propgamenotice.dat");
        ASSERT_TRUE(CPropGameNotice::GetInstance()->Load());
        SetResourcePath(m_dir.path().c_str());
        // The order matters: the client options read the store when they are made. The value is
        // written first and the old instance destroyed after it, so the next GetInstance() picks
        // up storedRange.
        plat::store::UserDefault::getInstance()->setIntegerForKey("m_combatSearchRange", storedRange);
        CClientOption::DestroyInstance();
        // The race is set before the user becomes the active object, and before a page is opened
        // that decides by race whether to show the mana settings.
        m_user.SetRace(race);
        m_user.ApplyActiveObj();
        ASSERT_TRUE(ConnectGameTo(m_game));
    }
    void TearDown() override {
        // A test that stopped early may leave the window open. It is closed while the connection
        // and the active user still exist, because closing sends packets and stores options.
        if (CWndSystem::GetInstance()) Close();
        CNetGameBase::GetInstance()->Disconnect(false);
        // m_user is a member of the fixture and is destroyed with it, so the global active object
        // must let go of it first. The notice table goes too, so the next Start() loads its own
        // file.
        CObj2D::ClearActiveObj();
        CPropGameNotice::DestroyInstance();
    }

    // The tab's tap; its page.
    CFrameLayer* ShowTab(int tab) {
        // A page does not exist until its tab is chosen, so the frame layer is fetched after the
        // tap and not before. The result is null when the window or the tab is missing.
        CTabControl* control = Tab(tab);
        if (!control) return nullptr;
        m_stage->Settle();
        m_stage->Tap(control);
        m_stage->Settle();
        return control->GetFrameLayer();
    }
    // Null once the window is closed, which tests use to see that the tabs went with it.
    CTabControl* Tab(int tab) {
        CWndSystem* window = CWndSystem::GetInstance();
        return window ? dynamic_cast<CTabControl*>(window->GetNodeAt(static_cast<unsigned>(tab))) : nullptr;
    }
    // Null for a missing page, a missing node or a node of another type. Helpers that use the
    // result directly, such as CaptionOn and SelectedOn, need the control to exist.
    template <class T> static T* On(CFrameLayer* page, int id) {
        return page ? dynamic_cast<T*>(page->GetNodeAt(static_cast<unsigned>(id))) : nullptr;
    }
    void TapOn(CFrameLayer* page, int id) {
        m_stage->Settle();
        m_stage->Tap(page->GetNodeAt(static_cast<unsigned>(id)));
        m_stage->Settle();
    }
    static std::string CaptionOn(CFrameLayer* page, int id) {
        return On<CCheckControl>(page, id)->GetLabel()->getString();
    }
    // The choice of a whole radio group is read from one member, the leader. The result is the id
    // of the chosen radio, or -1 when none is chosen.
    static int SelectedOn(CFrameLayer* page, int leader) { return On<CRadioControl>(page, leader)->GetSelectTag(); }
    static plat::store::UserDefault* Store() { return plat::store::UserDefault::getInstance(); }
    // A value that no page writes on its own, to tell a stored key from an untouched one.
    static constexpr int kUntouched = -777;

    // Opening makes the auto-hunting page along with the window, so the instance returned is the
    // page the player sees first. Null means the window did not open on it.
    Page* Open() {
        CRootLayer::GetInstance()->OpenUIFrame("CWndSystem", 2, false, false);
        m_stage->Settle();
        return Page::GetInstance();
    }
    // Looks on the auto-hunting page alone and needs it open, as there is no check for a missing
    // instance.
    template <class T> T* At(int id) {
        return dynamic_cast<T*>(Page::GetInstance()->GetNodeAt(static_cast<unsigned>(id)));
    }
    int Selected(int leader) { return At<CRadioControl>(leader)->GetSelectTag(); }
    std::string Caption(int id) { return At<CCheckControl>(id)->GetLabel()->getString(); }
    std::string Shown(int label) { return At<CLabelControl>(label)->GetLabel()->getString(); }
    void Tap(int id) {
        m_stage->Settle();
        m_stage->Tap(Page::GetInstance()->GetNodeAt(static_cast<unsigned>(id)));
        m_stage->Settle();
    }
    // A finger on the slider's knob drags it to `value` (past either end: the end).
    void Drag(int slider, float value) {
        plat::scene::ControlSlider* bar = At<CSlideBar>(slider)->GetSlider();
        const auto from = WindowStage::PixelOf(bar, bar->locationForValue(bar->getValue()));
        const float span = bar->getContentSize().width;
        // Values at the ends go a fifth of the width past the bar, so the slider itself has to
        // stop at its limit. In between, the added 0.01 aims slightly above the value: 64 becomes
        // 64.01, and a small loss in the pixel position does not turn it into 63.
        const float x = value <= 0 ? -span * 0.2f : value >= 100 ? span * 1.2f : bar->locationForValue(value + 0.01f).x;
        const auto to = WindowStage::PixelOf(bar, plat::core::Vec2(x, bar->getContentSize().height * 0.5f));
        m_stage->Settle();
        m_host.drag(from, to);
        m_stage->Settle();
    }
    // The close button's press (the window stage has no picture for it to tap).
    void Close() {
        CWndSystem* window = CWndSystem::GetInstance();
        ASSERT_NE(window, nullptr);
        m_stage->Settle();
        window->OnTouchClose(nullptr);
        m_stage->Settle();
    }
    // The list grows as the server thread reads, so a test that expects a packet waits with
    // waitUntil() first. The result is a copy and does not grow by itself.
    std::vector<NetPacket> Sent(uint16_t code) {
        std::vector<NetPacket> packets;
        for (const NetPacket& packet : m_game.received())
            if (packet.code == code) packets.push_back(packet);
        return packets;
    }
    // A reference to the live record, not a copy: tests write into it to prepare a page and read
    // from it to see what a tap changed.
    AutoHuntingInfo& Options() { return *CAIAutoHunt::GetInstance()->GetAutoHuntingInfo(); }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_user;
    ScriptedServer m_game;
};

TEST_F(SettingsWindowTest, ThePageShowsTheStoredOptionsOnItsRadiosChecksAndSliders) {
    const struct Case {
        const char* what;
        // The five bits tie to the page like this: 0x100000 and 0x200000 together mean lower
        // grades first, 0x1000000 quest monsters first, 0x2000000 the settings check and 0x4000000
        // players as targets.
        unsigned flags;
        int storedRange;
        bool revival;
        int potionOrder, targets, range;
        const char *settings, *players, *revive;
    } cases[] = {
        {"a new character", 0, 0, false, Page::kHighGradeFirst, Page::kQuestNotFirst, Page::kRangeOther, "Off", "Off",
         "Off"},
        {"every bit on", 0x100000 | 0x200000 | 0x1000000 | 0x2000000 | 0x4000000, 10, true, Page::kLowGradeFirst,
         Page::kQuestFirst, Page::kRange10, "On", "On", "On"},
        {"a stored range of 7 reads as none", 0x4000000, 7, false, Page::kHighGradeFirst, Page::kQuestNotFirst,
         Page::kRangeOther, "Off", "On", "Off"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Range and revival come from the store through the client options, while the flags and
        // percentages come from the hunt's record. The options are dropped here so they are read
        // anew for this case.
        plat::store::UserDefault::getInstance()->setIntegerForKey("m_combatSearchRange", c.storedRange);
        plat::store::UserDefault::getInstance()->setBoolForKey("RevivalAutoHunt", c.revival);
        CClientOption::DestroyInstance();
        Options().m_dwFlags = c.flags;
        // Two different values, so sliders or labels that were swapped would be noticed.
        Options().m_nHpPercent = 45, Options().m_nMpPercent = 12;
        ASSERT_NE(Open(), nullptr) << "the window opens on the auto-hunting page";
        EXPECT_TRUE(CWndSystem::GetInstance()->GetBaseTab()->IsSelected());
        EXPECT_EQ(Selected(Page::kHighGradeFirst), c.potionOrder);
        EXPECT_EQ(Selected(Page::kQuestFirst), c.targets);
        EXPECT_EQ(Selected(Page::kRange6), c.range);
        EXPECT_EQ(Caption(Page::kCheckSettings), c.settings);
        EXPECT_EQ(Caption(Page::kCheckPlayers), c.players);
        EXPECT_EQ(Caption(Page::kCheckRevival), c.revive);
        EXPECT_EQ(At<CSlideBar>(Page::kHpSlider)->GetSliderValue(), 45);
        EXPECT_EQ(At<CSlideBar>(Page::kMpSlider)->GetSliderValue(), 12);
        EXPECT_EQ(Shown(Page::kHpLabel), "45");
        EXPECT_EQ(Shown(Page::kMpLabel), "12");
        // Setting a slider's value can fire the same handler as a drag. This makes sure that
        // filling in the page leaves the record as it was.
        EXPECT_EQ(Options().m_nHpPercent, 45) << "showing the values changes none";
        // The page has to be gone before the next case, since it reads the stored values when it
        // is opened.
        Close();
        EXPECT_EQ(Page::GetInstance(), nullptr);
        EXPECT_EQ(CWndSystem::GetInstance(), nullptr);
    }
}

TEST_F(SettingsWindowTest, TapsAndDragsChangeTheOptionsAtOnceAndClosingSendsTheRecordThenTheOptionWord) {
    Start();
    // Eight different bytes, so a changed byte order or a lost half of the word shows in packet
    // 345. Nothing tapped in this test belongs to the option word, so it must arrive as set here.
    CClientOption::GetInstance()->SetUInt64(0x0807060504030201ULL);
    ASSERT_NE(Open(), nullptr);
    // The rows build on each other. From 0 the word goes to 0x300000, back to 0, to 0x300000
    // again, then gains 0x1000000 and 0x4000000 to reach 0x5300000; the last two rows switch
    // 0x2000000 on and off.
    const struct {
        const char* what;
        int tap;
        unsigned flags;
    } taps[] = {
        {"lower grades first sets both potion-order bits", Page::kLowGradeFirst, 0x300000},
        {"higher grades first clears both", Page::kHighGradeFirst, 0},
        {"lower grades first again", Page::kLowGradeFirst, 0x300000},
        {"quest monsters first", Page::kQuestFirst, 0x1300000},
        {"players as targets", Page::kCheckPlayers, 0x5300000},
        {"the settings check", Page::kCheckSettings, 0x7300000},
        {"the settings check again", Page::kCheckSettings, 0x5300000},
    };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.what);
        Tap(t.tap);
        EXPECT_EQ(Options().m_dwFlags, t.flags);
    }
    EXPECT_EQ(Caption(Page::kCheckPlayers), "On");
    EXPECT_EQ(Caption(Page::kCheckSettings), "Off");

    // The revival check is stored at once; the range only when the page goes.
    Tap(Page::kCheckRevival);
    EXPECT_TRUE(plat::store::UserDefault::getInstance()->getBoolForKey("RevivalAutoHunt", false));
    EXPECT_EQ(Caption(Page::kCheckRevival), "On");
    Tap(Page::kRange15);
    // The live option is already 15 while the store still has the 0 that Start() wrote. The 15
    // reaches the store when the page goes, which the last line of this test checks.
    EXPECT_EQ(CClientOption::GetInstance()->m_combatSearchRange, 15);
    EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("m_combatSearchRange", -1), 0);

    // A drag to the far end is kept as 99, not 100. A record that already says 100 is shown as
    // 100, as the percentage test below relies on, so the limit of 99 belongs to dragging.
    const struct {
        const char* what;
        int slider, label;
        float to;
        int stored;
    } drags[] = {
        {"HP to the end keeps 99", Page::kHpSlider, Page::kHpLabel, 100, 99},
        {"HP to the start", Page::kHpSlider, Page::kHpLabel, 0, 0},
        {"MP to 64", Page::kMpSlider, Page::kMpLabel, 64, 64},
    };
    for (const auto& d : drags) {
        SCOPED_TRACE(d.what);
        Drag(d.slider, d.to);
        EXPECT_EQ(d.slider == Page::kHpSlider ? Options().m_nHpPercent : Options().m_nMpPercent, d.stored);
        EXPECT_EQ(Shown(d.label), std::to_string(d.stored));
    }
    EXPECT_TRUE(Sent(953).empty()) << "the server hears nothing while the page is open";

    Close();
    // The record goes out before the option word on one connection, so once a 345 has arrived the
    // 953 is there too. The extra wait covers other packets that may have made up the count of 2.
    ASSERT_TRUE(m_game.waitReceived(2));
    ASSERT_TRUE(waitUntil([&] { return !Sent(345).empty(); }));
    std::vector<uint16_t> codes;
    // Other traffic is left out, so the comparison speaks of these two codes alone: their order
    // and that neither is sent twice.
    for (const NetPacket& packet : m_game.received())
        if (packet.code == 953 || packet.code == 345) codes.push_back(packet.code);
    EXPECT_EQ(codes, (std::vector<uint16_t>{953, 345})) << "once each, the record first";
    Body expected;
    // The flags come first, then the HP and MP percentages left by the drags, 0 and 64. With the
    // 30, ten empty 16-bit fields and a closing 32-bit zero the size is 4 + 2 + 2 + 2 + 20 + 4 =
    // 34 bytes.
    expected.u32(0x5300000).u16(0).u16(64).u16(30);
    for (int i = 0; i < 10; ++i) expected.u16(0);
    expected.u32(0);
    const Bytes record = expected;
    ASSERT_EQ(Sent(953).front().body.size(), 34u);
    EXPECT_EQ(Sent(953).front().body, record);
    EXPECT_EQ(Sent(345).front().body, Bytes(Body().u64(0x0807060504030201ULL)));
    EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("m_combatSearchRange", -1), 15);
}

TEST_F(SettingsWindowTest, ARecordPercentageNoSliderShowsIsKeptAtTheNearestEnd) {
    Start();
    const struct {
        // The first pair sits exactly on the ends and must pass unchanged. The second lies outside
        // on both sides: 500 comes down to 100 and -3 up to 0.
        int hp, mp;
        int shownHp, shownMp;
    } cases[] = {{100, 0, 100, 0}, {500, -3, 100, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        Options().m_nHpPercent = c.hp, Options().m_nMpPercent = c.mp;
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(At<CSlideBar>(Page::kHpSlider)->GetSliderValue(), c.shownHp);
        EXPECT_EQ(Shown(Page::kHpLabel), std::to_string(c.shownHp));
        EXPECT_EQ(Shown(Page::kMpLabel), std::to_string(c.shownMp));
        // Here, unlike for values in range, opening the page does write to the record. Otherwise
        // the player would see 100 while 500 went out on closing.
        EXPECT_EQ(Options().m_nHpPercent, c.shownHp) << "what is sent back is what the page showed";
        EXPECT_EQ(Options().m_nMpPercent, c.shownMp);
        Close();
    }
}

TEST_F(SettingsWindowTest, APlayerOfRaceTwoSeesNoManaSettingsButItsPercentageIsSentUnchanged) {
    // Keeps the default stored range and makes the user race 2 before the page is built.
    Start(0, 2);
    Options().m_nMpPercent = 42;
    ASSERT_NE(Open(), nullptr);
    for (int id : {Page::kMpSlider, Page::kMpLabel, Page::kMpFrame, Page::kMpMark}) {
        SCOPED_TRACE(id);
        // The controls still exist on the page and are merely invisible, so code that looks them
        // up by id keeps working for this race.
        plat::scene::Node* node = Page::GetInstance()->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_TRUE(Page::GetInstance()->GetNodeAt(Page::kHpSlider)->isVisible());
    Close();
    ASSERT_TRUE(waitUntil([&] { return !Sent(953).empty(); }));
    const Bytes body = Sent(953).front().body;
    ASSERT_EQ(body.size(), 34u);
    // The flags take bytes 0 to 3 and HP bytes 4 and 5, so MP is in 6 and 7 with the low byte
    // first. The hidden slider must not have overwritten the 42.
    EXPECT_EQ(body[6] | (body[7] << 8), 42);
}

} // namespace

namespace {

using Game = CWndSystemSystemGamesetting;
using Graphics = CWndSystemSystemGraphicsetting;
using Sound = CWndSystemSystemSoundsetting;
using Interface = CWndSystemSystemUisetting;

TEST_F(SettingsWindowTest, EachTabMakesItsPageOnceOnThePageLayerAndOnlyVisitedPagesStoreWhenTheWindowCloses) {
    Start();
    // The counter is global and other tests may have moved it, so the checks compare with this
    // starting value. Opening must take one off and closing add one back, or the zone would stay
    // hidden or show too early.
    const int zoneShown = CRootLayer::GetZoneVisibleCount();
    const int quality = CClientOption::GetInstance()->m_nGraphicquality;
    // The marker values show whether a page wrote its keys. If the unvisited game page stored on
    // closing, the 300 set below would replace -777 and the later check would fail.
    Store()->setIntegerForKey("m_nSleepModTime", kUntouched);
    Store()->setIntegerForKey("m_nGraphicquality", kUntouched);
    CClientOption::GetInstance()->m_nSleepModTime = 300;
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zoneShown - 1) << "one hide while the window is open";
    for (int tab : {CWndSystem::kTabTarget, CWndSystem::kTabGame, CWndSystem::kTabInterface, CWndSystem::kTabGraphics,
                    CWndSystem::kTabSound})
        EXPECT_EQ(Tab(tab)->GetFrameLayer(), nullptr) << tab << ": no page before its tab is chosen";
    Close();
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zoneShown) << "one show when it closes";
    EXPECT_EQ(Store()->getIntegerForKey("m_nSleepModTime", 0), kUntouched) << "a page never chosen stores nothing";
    EXPECT_EQ(Store()->getIntegerForKey("m_nGraphicquality", 0), kUntouched);

    ASSERT_NE(Open(), nullptr);
    const struct {
        int tab;
        const char* page;
    } tabs[] = {{CWndSystem::kTabTarget, "CWndSystemTarget"},
                {CWndSystem::kTabGame, "CWndSystemSystemGamesetting"},
                {CWndSystem::kTabInterface, "CWndSystemSystemUisetting"},
                {CWndSystem::kTabGraphics, "CWndSystemSystemGraphicsetting"},
                {CWndSystem::kTabSound, "CWndSystemSystemSoundsetting"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.page);
        CFrameLayer* page = ShowTab(t.tab);
        ASSERT_NE(page, nullptr);
        // The class name is read from the page object itself, which proves that the tab made the
        // right kind of page and not just some page.
        EXPECT_STREQ(page->GetRuntimeClass()->m_lpszClassName, t.page);
        EXPECT_EQ(page->getParent()->getName(), CWndSystem::kPageLayerName);
        EXPECT_TRUE(page->isVisible());
        EXPECT_FALSE(Page::GetInstance()->isVisible()) << "the auto-hunting page hides behind it";
    }
    // The child count is taken after all pages were made. Going to another tab and back must leave
    // it the same; a higher count would mean that a second copy of the game page was built.
    plat::scene::Node* layer = Tab(CWndSystem::kTabGame)->GetFrameLayer()->getParent();
    const size_t pages = layer->getChildrenCount();
    ShowTab(CWndSystem::kTabAutoHunting);
    CFrameLayer* game = ShowTab(CWndSystem::kTabGame);
    EXPECT_EQ(layer->getChildrenCount(), pages) << "a tab chosen again shows the page it made";
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(CaptionOn(game, Game::kCheckSleep), "Off");
    Close();
    for (const auto& t : tabs) EXPECT_EQ(Tab(t.tab), nullptr);
    EXPECT_EQ(Game::GetInstance(), nullptr);
    EXPECT_EQ(Graphics::GetInstance(), nullptr);
    // The same keys that stayed at -777 after the first close now hold real values, because both
    // pages were visited this time. The quality equals the one read at the start, since nothing on
    // the graphics page was tapped.
    EXPECT_EQ(Store()->getIntegerForKey("m_nSleepModTime", 0), 300) << "the visited game page stored its keys";
    EXPECT_EQ(Store()->getIntegerForKey("m_nGraphicquality", 0), quality);
    // The auto-hunting page is made whenever the window opens, so both closes send a 345, even the
    // first, where no tab was chosen.
    EXPECT_TRUE(waitUntil([&] { return Sent(345).size() == 2; }))
        << "the auto-hunting page sent the option word at each close";
}

TEST_F(SettingsWindowTest, InABibleWarZoneTheAccountTabIsHidden) {
    Start();
    for (const bool war : {false, true}) {
        SCOPED_TRACE(war);
        // The zone is made before the window opens and lives until the end of the round, after
        // Close(). The window thus finds it while it decides about the tab, and the next round
        // starts with a new one.
        auto zone = std::make_unique<CZone2D>();
        if (war) zone->SetInstanceType(CZone2D::kInstanceBibleWar);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Tab(CWndSystem::kTabAccount)->isVisible(), !war);
        EXPECT_TRUE(Tab(CWndSystem::kTabSound)->isVisible());
        Close();
    }
}

TEST_F(SettingsWindowTest, TheRefusalRadiosSendTheOptionWordAtOnceAndModeOneBlocksEveryName) {
    Start();
    // Starting from an empty word, the bytes expected below contain nothing but the refusal mode.
    CClientOption::GetInstance()->SetUInt64(0);
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* game = ShowTab(CWndSystem::kTabGame);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SelectedOn(game, Game::kRefuse2), Game::kRefuseNone) << "mode 0 shows on 1199";
    CChatBlock& block = *CChatBlock::GetInstance();
    // The mode sits in bits 18 and 19 of the option word, which are bits 2 and 3 of byte 2. Mode 1
    // gives 0x04, mode 2 gives 0x08 and mode 3 gives 0x0C; of these, mode 1 alone blocks every
    // name.
    const struct {
        int radio;
        uint8_t byte2;
        bool everyoneBlocked;
    } radios[] = {{Game::kRefuseAll, 0x04, true},
                  {Game::kRefuse3, 0x0C, false},
                  {Game::kRefuse2, 0x08, false},
                  {Game::kRefuseNone, 0x00, false}};
    // Counts the packets seen so far, so each tap must add exactly one 345 before its body is
    // looked at.
    size_t sent = 0;
    for (const auto& r : radios) {
        SCOPED_TRACE(r.radio);
        TapOn(game, r.radio);
        ASSERT_TRUE(waitUntil([&] { return Sent(345).size() == sent + 1; })) << "sent at once";
        ++sent;
        EXPECT_EQ(Sent(345).back().body, (Bytes{0x00, 0x00, r.byte2, 0x00, 0x00, 0x00, 0x00, 0x00}));
        EXPECT_EQ(SelectedOn(game, Game::kRefuse2), r.radio);
        // The empty name is in the list because blocking everyone must not depend on having a
        // name. The later rows show that the block ends as soon as another mode is chosen.
        for (const char* name : {"Aria", "Bren", ""}) EXPECT_EQ(block.IsBlock(name), r.everyoneBlocked) << name;
    }
    // Starting from all bits set, mode 1 needs bit 18 on and bit 19 off. The expected value
    // therefore lacks bit 19 alone, and every bit outside the field is kept.
    EXPECT_EQ(Game::WithRefusalMode(~uint64_t{0}, 1), ~uint64_t{0} & ~(uint64_t{2} << 18)) << "only bits 18-19 change";
}

TEST_F(SettingsWindowTest, TheGamePageActsAtOnceStoresLootGradesAtOnceAndItsFiveKeysWhenItGoes) {
    Start();
    // The user's id becomes the front part of the loot keys, as in "4242_root_item_grade", so
    // characters on one device keep separate grades. It has to be set before the first grade is
    // tapped.
    m_user.SetUserId(4242);
    // Grade 3 has a radio of its own and shows on it; 7 has none and shows on the fourth.
    CPetManager::GetInstance()->SetRootingEquipItemGrade(3);
    CPetManager::GetInstance()->SetRootingItemGrade(7);
    for (const char* key : {"m_bSleepMod", "m_earthQuake", "m_bTargetTouch", "m_bVisibleDamage"})
        Store()->setIntegerForKey(key, kUntouched);
    CClientOption& options = *CClientOption::GetInstance();
    options.m_nSleepModTime = 45; // none of the offered times
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* game = ShowTab(CWndSystem::kTabGame);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SelectedOn(game, Game::kEquip2), Game::kEquip3);
    EXPECT_EQ(SelectedOn(game, Game::kItem2), Game::kItem4) << "grades above 4 show on the highest";
    EXPECT_EQ(SelectedOn(game, Game::kSleep60), -1) << "an idle time not offered leaves the layout's choice: none";

    // Each row gives the full state after its tap, and one column differs from the row before.
    // That way a handler that touches a second option is caught too. The starting state is sleep
    // off, touch on, shake on and names off.
    const struct {
        int tap;
        bool sleep, touch, shake, names;
        int idle;
    } taps[] = {{Game::kCheckSleep, true, true, true, false, 45},
                {Game::kSleep300, true, true, true, false, 300},
                {Game::kCheckShake, true, true, false, false, 300},
                {Game::kCheckTouch, true, false, false, false, 300},
                {Game::kCheckNames, true, false, false, true, 300}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.tap);
        TapOn(game, t.tap);
        EXPECT_EQ(options.m_bSleepMod, t.sleep);
        EXPECT_EQ(options.m_bTargetTouch, t.touch);
        EXPECT_EQ(options.m_earthQuake, t.shake);
        EXPECT_EQ(options.IsOptionBit(OPTION_BIT_NAME), t.names);
        EXPECT_EQ(options.m_nSleepModTime, t.idle);
    }
    EXPECT_EQ(CaptionOn(game, Game::kCheckSleep), "On");
    EXPECT_EQ(CaptionOn(game, Game::kCheckShake), "Off");
    TapOn(game, Game::kBit16On);
    EXPECT_TRUE(options.IsOptionBit(16));
    TapOn(game, Game::kBit16Off);
    EXPECT_FALSE(options.IsOptionBit(16));

    // The two item rows share one key, so the second must overwrite the 2 with a 3. The equipment
    // grade has its own key and is not affected.
    const struct {
        int tap;
        const char *key, *toast;
        int grade;
    } grades[] = {{Game::kEquip4, "4242_root_Equip_item_grade", "희귀 등급 이상의 장비 아이템을 줍습니다.", 4},
                  {Game::kItem2, "4242_root_item_grade", "일반 등급 이상의 아이템을 줍습니다.", 2},
                  {Game::kItem3, "4242_root_item_grade", "고급 등급 이상의 아이템을 줍습니다.", 3}};
    for (const auto& g : grades) {
        SCOPED_TRACE(g.tap);
        TapOn(game, g.tap);
        EXPECT_EQ(Store()->getIntegerForKey(g.key, 0), g.grade) << "stored at once";
        ASSERT_NE(CWndNoticeSystem::GetInstance(), nullptr);
        const auto& toasts = CWndNoticeSystem::GetInstance()->GetNotices();
        ASSERT_FALSE(toasts.empty());
        // The newest message stands at the end of the list, so back() is the one this tap caused
        // even while earlier ones are still showing.
        EXPECT_EQ(toasts.back().strText, g.toast);
        EXPECT_EQ(toasts.back().firstColour, plat::core::Color3B(255, 162, 2));
        EXPECT_FLOAT_EQ(toasts.back().fSeconds, 2.0f);
    }

    EXPECT_EQ(Store()->getIntegerForKey("m_bSleepMod", 0), kUntouched) << "nothing stored while the page is open";
    Close();
    // The fallback given to the store is the opposite of the expected value in these checks, so a
    // key that was never written fails instead of passing by chance.
    EXPECT_TRUE(Store()->getBoolForKey("m_bSleepMod", false));
    EXPECT_EQ(Store()->getIntegerForKey("m_nSleepModTime", 0), 300);
    EXPECT_FALSE(Store()->getBoolForKey("m_earthQuake", true));
    EXPECT_FALSE(Store()->getBoolForKey("m_bTargetTouch", true));
    EXPECT_TRUE(Store()->getBoolForKey("m_bVisibleDamage", false));
}

TEST_F(SettingsWindowTest, TheLowPresetIsStoredWithTheFrameIntervalWhenTheWindowClosesAndSingleLevelsMeanCustom) {
    Start();
    CClientOption& options = *CClientOption::GetInstance();
    // Sets the low-quality bit while the quality level stays at high. The two are separate: the
    // radios below follow m_nGraphicquality and show high, while the check follows the bit and
    // shows on.
    options.SetUInt64(uint64_t{1} << OPTION_BIT_LOW_QUALITY);
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* graphics = ShowTab(CWndSystem::kTabGraphics);
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(SelectedOn(graphics, Graphics::kLow), Graphics::kHigh);
    EXPECT_EQ(CaptionOn(graphics, Graphics::kCheckVisible), "On") << "the check shows bit 12 itself";

    // A race cap leaves the preset and flags no rebuild; a single level makes it custom.
    TapOn(graphics, Graphics::kOther50);
    TapOn(graphics, Graphics::kOwn0);
    EXPECT_EQ(options.m_calcOtherRaceCount, 50);
    EXPECT_EQ(options.m_calcSameRaceCount, 0);
    EXPECT_EQ(SelectedOn(graphics, Graphics::kLow), Graphics::kHigh);
    auto* page = dynamic_cast<Graphics*>(graphics);
    // These flags tell whether shadows or surroundings must be built again. Limiting how many
    // players are drawn needs neither.
    EXPECT_FALSE(page->IsShadowChanged() || page->IsEnvChanged());
    // Any single level, including the frame check, turns the preset into custom. Just the
    // surroundings and shadow rows flag a rebuild, and each flags its own.
    const struct {
        int tap;
        bool shadow, env;
    } levels[] = {{Graphics::kEffect1, false, false},
                  {Graphics::kEnv0, false, true},
                  {Graphics::kShadow1, true, false},
                  {Graphics::kCheckFrame, false, false}};
    for (const auto& l : levels) {
        SCOPED_TRACE(l.tap);
        // Choosing the high preset may raise rebuild flags itself. Closing and opening again gives
        // a new page with clear flags, so what is read after the next tap belongs to that tap. The
        // high preset is also stored by this close.
        TapOn(graphics, Graphics::kHigh);
        EXPECT_EQ(options.m_nGraphicquality, 2);
        Close();
        ASSERT_NE(Open(), nullptr);
        // The earlier pointers belong to the window that was just closed, so both are fetched
        // again before use.
        graphics = ShowTab(CWndSystem::kTabGraphics);
        page = dynamic_cast<Graphics*>(graphics);
        TapOn(graphics, l.tap);
        EXPECT_EQ(options.m_nGraphicquality, 3);
        EXPECT_EQ(SelectedOn(graphics, Graphics::kLow), Graphics::kCustom);
        EXPECT_EQ(page->IsShadowChanged(), l.shadow);
        EXPECT_EQ(page->IsEnvChanged(), l.env);
    }

    TapOn(graphics, Graphics::kLow);
    EXPECT_TRUE(page->IsShadowChanged() && page->IsEnvChanged());
    // The 2 was stored by the last close inside the loop. The custom level 3 tapped afterwards and
    // the low preset exist just in the live options so far.
    EXPECT_EQ(Store()->getIntegerForKey("m_nGraphicquality", -1), 2) << "the preset button itself stores nothing";
    Close();
    // The low preset sets the quality and the three single levels to 0. The store is asked with -1
    // as fallback, so a missing key would not look like 0.
    for (const char* key : {"m_nGraphicquality", "m_nVisibleEffect", "m_nEnvEffect", "m_nVisibleShadow"})
        EXPECT_EQ(Store()->getIntegerForKey(key, -1), 0) << key;
    EXPECT_TRUE(Store()->getBoolForKey("m_frame", false));
    // The cap of 50 was tapped before all the presets and has survived them, so presets leave the
    // race caps alone.
    EXPECT_EQ(Store()->getIntegerForKey("m_calcOtherRaceCount", 0), 50);
    // The low preset also turns the frame option on, which means 0.05 seconds per frame, or 20
    // frames a second.
    EXPECT_FLOAT_EQ(CClientOption::GetInstance()->GetFrameInterval(), 0.05f);
}

TEST_F(SettingsWindowTest, TheMusicSliderTruncatesStoresAtOnceAndMutesAtZero) {
    Start();
    CClientOption& options = *CClientOption::GetInstance();
    // Clears both mute bits, so the first row starts with music and effects audible.
    options.SetUInt64(0);
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* sound = ShowTab(CWndSystem::kTabSound);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(On<CSlideBar>(sound, Sound::kMusicSlider)->GetSliderValue(), 100);
    EXPECT_EQ(On<CLabelControl>(sound, Sound::kEffectLabel)->GetLabel()->getString(), "100");
    // The value is cut to a whole number before it is used: 37.8 shows "37" and gives volume 0.37.
    // So 0.6 counts as 0 and mutes the music although the knob is not at the very end, and 99.99
    // stays at 99.
    const struct {
        int slider, label;
        float value;
        const char* shown;
        float volume;
        bool musicMuted, effectMuted;
    } moves[] = {{Sound::kMusicSlider, Sound::kMusicLabel, 37.8f, "37", 0.37f, false, false},
                 {Sound::kMusicSlider, Sound::kMusicLabel, 0.6f, "0", 0.0f, true, false},
                 {Sound::kMusicSlider, Sound::kMusicLabel, 12.0f, "12", 0.12f, false, false},
                 {Sound::kEffectSlider, Sound::kEffectLabel, 0.0f, "0", 0.0f, false, true},
                 {Sound::kEffectSlider, Sound::kEffectLabel, 99.99f, "99", 0.99f, false, false}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.value);
        // Sets the slider directly instead of dragging it, because a finger position in pixels
        // could not hit fractions such as 37.8 exactly.
        On<CSlideBar>(sound, m.slider)->GetSlider()->setValue(m.value);
        EXPECT_EQ(On<CLabelControl>(sound, m.label)->GetLabel()->getString(), m.shown);
        const bool music = m.slider == Sound::kMusicSlider;
        EXPECT_FLOAT_EQ(music ? options.m_fMusicVolume : options.m_fEffectVolume, m.volume);
        EXPECT_FLOAT_EQ(Store()->getFloatForKey(music ? "m_fMusicVolume" : "m_fEffectVolume", -1), m.volume)
            << "stored at once";
        EXPECT_EQ(options.IsOptionBit(OPTION_BIT_MUSIC_MUTE), m.musicMuted);
        EXPECT_EQ(options.IsOptionBit(OPTION_BIT_EFFECT_MUTE), m.effectMuted);
        // The "mute" key follows the music alone. In the row where just the effects are muted it
        // must still read false.
        EXPECT_EQ(Store()->getBoolForKey("mute", !m.musicMuted), m.musicMuted);
    }
    Close();
}

TEST_F(SettingsWindowTest, TheInterfacePageShowsAlarmsAndNoticeRowsAndSendsThePushSwitch) {
    Start(0, 1, 25);
    ScopedRecordingSdk sdk;
    // Calls the base class version by name, so the push status is set without the recorder noting
    // it. The list of calls checked later can then hold the one call made by the tap.
    sdk.get()->CTargetSDK::SetPushStatus(false);
    CClientOption& options = *CClientOption::GetInstance();
    ASSERT_EQ(options.m_attackAlarm2, -3);
    EXPECT_FALSE(options.IsOptionAlarm(OPTION_ATTACK_ALARM_MONSTER));
    EXPECT_TRUE(options.IsOptionAlarm(OPTION_ATTACK_ALARM_PLAYER));
    // The marker is written after the options were made, so the live value stays -3 while the
    // store shows whether the page has saved.
    Store()->setIntegerForKey("m_attackAlarm2", kUntouched);
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* ui = ShowTab(CWndSystem::kTabInterface);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(SelectedOn(ui, Interface::kAlarmBoth), Interface::kAlarmPlayers) << "the default -3: players only";
    // The lowest two bits decide the button: 1 stands for players and 2 for monsters. In -3, which
    // ends in 01 in binary, players alone are on; -1 has both bits, 2 has monsters and 0 has none.
    const struct {
        int bits, button;
    } alarms[] = {{-3, Interface::kAlarmPlayers},
                  {-1, Interface::kAlarmBoth},
                  {2, Interface::kAlarmMonsters},
                  {0, Interface::kAlarmNone}};
    for (const auto& a : alarms) EXPECT_EQ(Interface::AlarmButton(a.bits), a.button) << a.bits;

    auto* odd = On<CListControl>(ui, Interface::kOddList);
    auto* even = On<CListControl>(ui, Interface::kEvenList);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetListItemCount(), 13) << "types 1, 3, ..., 25";
    EXPECT_EQ(even->GetListItemCount(), 12) << "types 2, ..., 24; type 0 has no record";
    // The list is searched by notice type, not by position: index 3 gives the row of type 3, which
    // is the second one in the odd list. A type without a row gives null.
    auto row = [](CListControl* list, int index) {
        return dynamic_cast<CWndSystemSystemUisettingPanel*>(list->FindFrameLayerAt(index));
    };
    ASSERT_NE(row(odd, 3), nullptr);
    EXPECT_EQ(row(odd, 3)->GetNoticeType(), 3);
    EXPECT_EQ(CaptionOn(row(odd, 3), CWndSystemSystemUisettingPanel::kCheck), "On");

    TapOn(ui, Interface::kAlarmMonsters);
    EXPECT_TRUE(options.IsOptionAlarm(OPTION_ATTACK_ALARM_MONSTER));
    EXPECT_FALSE(options.IsOptionAlarm(OPTION_ATTACK_ALARM_PLAYER));

    // The switch off: every row off and disabled; on again: every type's bit set.
    TapOn(ui, Interface::kCheckAlarms);
    EXPECT_FALSE(options.m_bOptionAlarm);
    // Looked up again after the switch, so the test does not lean on a pointer from before the
    // page reacted.
    odd = On<CListControl>(ui, Interface::kOddList);
    for (int type = 1; type <= 25; type += 2) {
        CWndSystemSystemUisettingPanel* panel = row(odd, type);
        ASSERT_NE(panel, nullptr) << type;
        EXPECT_EQ(CaptionOn(panel, CWndSystemSystemUisettingPanel::kCheck), "Off");
        EXPECT_FALSE(On<CCheckControl>(panel, CWndSystemSystemUisettingPanel::kCheck)->GetEnabled());
    }
    // The loop starts at 0 although type 0 has no row. Switching on sets the bits by type and not
    // by going through the rows shown.
    TapOn(ui, Interface::kCheckAlarms);
    for (int type = 0; type <= 25; ++type) EXPECT_TRUE(options.IsGameNoticeAlarm(type)) << type;

    TapOn(ui, Interface::kCheckPush);
    ASSERT_TRUE(waitUntil([&] { return !Sent(2883).empty(); }));
    EXPECT_EQ(Sent(2883).front().body, (Bytes{0x01}));
    // The server and the SDK are both told, each once: a single byte 1 in packet 2883 and one
    // recorded call.
    EXPECT_EQ(sdk.get()->calls, (std::vector<std::string>{"push status true"}));
    EXPECT_EQ(CaptionOn(ui, Interface::kCheckPush), "On");
    EXPECT_EQ(Store()->getIntegerForKey("m_attackAlarm2", 0), kUntouched);
    Close();
    // The two alarm bits change and the rest of the number is kept. -3 without its lowest two bits
    // is -4, and with the monster bit 2 added the stored value is -2.
    EXPECT_EQ(Store()->getIntegerForKey("m_attackAlarm2", 0), OPTION_ATTACK_ALARM_MONSTER | (-3 & ~3));
    EXPECT_TRUE(Store()->getBoolForKey("m_bOptionAlarm", false));
}

TEST_F(SettingsWindowTest, ATargetingClickStoresAllSevenFlagsAtOnce) {
    Start();
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* target = ShowTab(CWndSystem::kTabTarget);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(CaptionOn(target, 1147), "Off");
    TapOn(target, 1147);
    EXPECT_TRUE(CClientOption::GetInstance()->m_targetFieldBoss);
    EXPECT_TRUE(Store()->getBoolForKey("targetFieldBoss", false)) << "with the window still open";
    // The fallback is true, so false can be read here only if the key was written, even though
    // this option was not tapped.
    EXPECT_FALSE(Store()->getBoolForKey("targetNearMonster", true)) << "the others are written too";
    EXPECT_EQ(CaptionOn(target, 1147), "On");
    Close();
}

} // namespace

namespace {

using Account = CWndSystemAccountSetting;

// Does all the preparation in SetUp(), so these tests start with the settings window open on the
// account page and must not call Start() or Open() themselves.
class AccountPageTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        Start();
        m_pSavedManager = CConnectManager::GetInstance();
        // A connect manager of its own lets the tests see where the player would be sent without
        // disturbing the shared one. CreateObject() leaves a reference with the test, which
        // TearDown() gives back.
        m_pManager = static_cast<CConnectManager*>(CConnectManager::CreateObject());
        CConnectManager::SetInstance(m_pManager);
        // The largest 64-bit number. Formatting it as a signed value would give -1, so the label
        // and the clipboard tests would notice.
        m_user.SetUserId(18446744073709551615ULL);
        // The user id and the server name have to be in place before the page is made, since it
        // fills its labels at that point.
        Store()->setStringForKey("LastServerName", "Silverleaf 3");
        ASSERT_NE(Open(), nullptr);
        m_pPage = ShowTab(CWndSystem::kTabAccount);
        ASSERT_NE(m_pPage, nullptr);
    }
    void TearDown() override {
        // Popups over the settings go first, then the base class closes the window and the
        // connection while the test's manager is still installed. After that the old manager is
        // put back before this one is released, so the global pointer does not refer to a deleted
        // object. The escape time is global as well and is cleared for the next test.
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        CRootLayer::GetInstance()->DeleteFrame("CWndSystemCouponPopup");
        SettingsWindowTest::TearDown();
        CConnectManager::SetInstance(m_pSavedManager);
        m_pManager->release();
        CUserAddInfo::GetInstance()->SetZoneEscapeEndTime(0);
    }

    CConnectManager* m_pSavedManager = nullptr;
    CConnectManager* m_pManager = nullptr;
    CFrameLayer* m_pPage = nullptr;
};

TEST_F(AccountPageTest, ThePageShowsTheUserIdServerAndVersionAndReturnsToCharacterSelectThroughAReconnect) {
    EXPECT_EQ(LabelControlText(m_pPage, Account::kUserIdLabel), "18446744073709551615");
    EXPECT_EQ(LabelControlText(m_pPage, Account::kServerLabel), "Silverleaf 3");
    EXPECT_EQ(LabelControlText(m_pPage, Account::kVersionLabel), "00.00.00.00");
    EXPECT_FALSE(ButtonEnabled(m_pPage, Account::kAdvice)) << "its window does not exist";
    EXPECT_TRUE(ButtonEnabled(m_pPage, Account::kLinking));

    // Makes sure that there is a connection to lose; without it the last check of this test would
    // pass for nothing.
    ASSERT_TRUE(CNetGameBase::GetInstance()->IsConnected());
    TapOn(m_pPage, Account::kCharacterSelect);
    EXPECT_TRUE(m_pManager->m_bReturnToCharSelect);
    // The connected place is the game while the flag asks for character selection, so the player
    // comes back through a new connection and not by a change of window.
    EXPECT_EQ(m_pManager->GetConnectedPlace(), CONNECTTO_GAME);
    EXPECT_TRUE(waitUntil([] { return !CNetGameBase::GetInstance()->IsConnected(); })) << "the game connection drops";
}

TEST_F(AccountPageTest, LogoutAsksFirstAndOnlyYesReturnsToTheTitle) {
    TapOn(m_pPage, Account::kLogout);
    EXPECT_EQ(AlertText(), "로그아웃 하시겠습니까?");
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_NO));
    // The place is still unset and the connection stands, so the question alone has no side
    // effects.
    EXPECT_EQ(m_pManager->GetConnectedPlace(), CONNECTTO_NONE) << "No keeps the player logged in";
    EXPECT_TRUE(CNetGameBase::GetInstance()->IsConnected());
    TapOn(m_pPage, Account::kLogout);
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
    EXPECT_EQ(m_pManager->GetConnectedPlace(), CONNECTTO_TITLE);

    // On the service servers (target 4) the publisher's SDK logs its own login out; a player who
    // logged in there with an ID and a password goes back to the title as elsewhere.
    CConfig* config = CConfig::GetInstance();
    const eIPTarget target = config->m_eIPTarget;
    const int loginType = config->m_nLoginType;
    // Login type 1 leaves everything to the SDK: it records "logout" and the place stays unset.
    // Type 0 makes no SDK call and goes to the title.
    const struct {
        int loginType;
        std::vector<std::string> sdkCalls;
        eConnectTo place;
    } rows[] = {{1, {"logout"}, CONNECTTO_NONE}, {0, {}, CONNECTTO_TITLE}};
    for (const auto& row : rows) {
        // The run before left the title as the place. Without this reset the first row, which
        // expects none, could not pass, and the second could pass without doing anything.
        m_pManager->ClearConnectTo();
        // A new recorder per row, so the calls of one login type are not counted for the next.
        ScopedRecordingSdk sdk;
        config->m_eIPTarget = IP_TARGET_CORVATINE;
        config->m_nLoginType = row.loginType;
        TapOn(m_pPage, Account::kLogout);
        ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
        // The configuration is global, so it is put back right after the press and before the
        // results are compared.
        config->m_eIPTarget = target;
        config->m_nLoginType = loginType;
        EXPECT_EQ(sdk.get()->calls, row.sdkCalls) << row.loginType;
        EXPECT_EQ(m_pManager->GetConnectedPlace(), row.place) << row.loginType;
    }
}

// Records what the account page asks of the device.
class ClipboardDevice : public CTargetPlatform {
public:
    void SetPasteboard(const std::string& text) override { pasted.push_back(text); }
    std::vector<std::string> pasted;
};

TEST_F(AccountPageTest, TheUserIdGoesToTheClipboardAndTheVideoPageToTheBrowser) {
    // Both replacements are created with a reference owned by this test. They are released after
    // the saved instances are back in place, and the pasted texts are read before the device is
    // released.
    auto* device = new ClipboardDevice;
    CTargetPlatform* savedPlatform = CTargetPlatform::GetInstance();
    CTargetPlatform::SetInstance(device);
    auto* publisher = static_cast<CTargetPublisher*>(CTargetPublisher::CreateObject());
    CTargetPublisher* savedPublisher = CTargetPublisher::GetInstance();
    CTargetPublisher::SetInstance(publisher);
    // The list of opened addresses is shared by the whole process. It is emptied before use so the
    // check for "nothing opened" holds, and again at the end for later tests.
    plat::host::Application::clearOpenedURLs();

    TapOn(m_pPage, Account::kCopyUserId);
    TapOn(m_pPage, Account::kVideo);
    EXPECT_TRUE(plat::host::Application::openedURLs().empty()) << "an edition without a video page opens nothing";
    // The same button now opens the page, since the address is read at the time of the tap and not
    // when the page was made.
    publisher->m_strVideoPageURL = "https://video.example/umbrafel";
    TapOn(m_pPage, Account::kVideo);

    CTargetPublisher::SetInstance(savedPublisher);
    CTargetPlatform::SetInstance(savedPlatform);
    EXPECT_EQ(device->pasted, std::vector<std::string>{"18446744073709551615"});
    device->release();
    publisher->release();
    EXPECT_EQ(plat::host::Application::openedURLs(), std::vector<std::string>{"https://video.example/umbrafel"});
    plat::host::Application::clearOpenedURLs();
}

TEST_F(AccountPageTest, EscapeSendsAtOnceWhenTheWaitIsOverAsksInAPhasingZoneAndShowsTheWaitOtherwise) {
    // The texts give hours and minutes. 3661 seconds drop the odd second and read 1 hour 1 minute,
    // 59.2 seconds read 1 minute and not 0, and 7200 seconds read 2 hours 0 minutes.
    const struct {
        double left;
        const char* text;
    } waits[] = {{3661, "이미 탈출 기능을 사용하였기 떄문에 \n 이용할 수 없습니다. \n대기 시간 1시 1분"},
                 {59.2, "이미 탈출 기능을 사용하였기 떄문에 \n 이용할 수 없습니다. \n대기 시간 0시 1분"},
                 {7200, "이미 탈출 기능을 사용하였기 떄문에 \n 이용할 수 없습니다. \n대기 시간 2시 0분"}};
    for (const auto& w : waits) EXPECT_EQ(CNetMsgUserAddInfo::ZoneEscapeText(w.left), w.text) << w.left;

    CUserAddInfo::GetInstance()->SetZoneEscapeEndTime(3661);
    TapOn(m_pPage, Account::kEscape);
    EXPECT_EQ(AlertText(), waits[0].text);
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_OK));

    // With the end time at 0 the wait is over, so from here on the zone alone decides between
    // asking and sending.
    CUserAddInfo::GetInstance()->SetZoneEscapeEndTime(0);
    CZone2D zone;
    zone.SetPhasingStatus(true);
    TapOn(m_pPage, Account::kEscape);
    EXPECT_EQ(AlertText(), CScript::GetUseFunctionFromPhasingZoneString());
    // An answer of No must send nothing. The count of exactly 2 further down proves it: one packet
    // after Yes and one from outside the phasing zone.
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_NO));
    TapOn(m_pPage, Account::kEscape);
    ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_YES));
    ASSERT_TRUE(waitUntil([&] { return !Sent(2786).empty(); }));
    zone.SetPhasingStatus(false);
    TapOn(m_pPage, Account::kEscape);
    ASSERT_TRUE(waitUntil([&] { return Sent(2786).size() == 2; })) << "outside a phasing zone: at once, no question";
    // The request carries no data at all, with or without the question before it.
    for (const NetPacket& packet : Sent(2786)) EXPECT_TRUE(packet.body.empty());
}

TEST_F(AccountPageTest, TheCouponPopupHandsTheCodeUnchangedToTheSdkAndTheOtherButtonsCallIt) {
    ScopedRecordingSdk sdk;
    TapOn(m_pPage, Account::kCoupon);
    CWndSystemCouponPopup* popup = CWndSystemCouponPopup::GetInstance();
    ASSERT_NE(popup, nullptr);
    // The empty code and the one with spaces around it show that the popup neither checks nor
    // trims. The recorded calls keep them: "coupon " with nothing after it, and "coupon  x-1 "
    // with both its spaces.
    for (const char* code : {"ABC", "", " x-1 "}) {
        On<CEditControl>(popup, CWndSystemCouponPopup::kCode)->SetString(code);
        TapOn(popup, CWndSystemCouponPopup::kSend);
    }
    EXPECT_NE(CWndSystemCouponPopup::GetInstance(), nullptr) << "open until the SDK reports";
    for (int id : {Account::kHelp, Account::kHomepage, Account::kEventView, Account::kLinking}) TapOn(m_pPage, id);
    EXPECT_EQ(sdk.get()->calls, (std::vector<std::string>{"coupon ABC", "coupon ", "coupon  x-1 ", "native OnHelp",
                                                          "native OnHomepage", "native OnEventView", "linking"}));
    // The buttons stand on the same page as the escape button, so this makes sure that none of
    // them sent the escape request.
    EXPECT_TRUE(Sent(2786).empty());
}

} // namespace

namespace {

using LoginPopup = CWndSystemLoginPopUp;

TEST_F(SettingsWindowTest, TheLoginGraphicsPopupAsksOnlyForADeviceChangeAndStoresTheQualityAtOnce) {
    Start();
    CConfig* config = CConfig::GetInstance();
    ASSERT_NE(config, nullptr);
    // The low-device setting is global and is changed in every round, so it is kept here and put
    // back after the loop.
    const bool wasLow = config->IsLowDevice();
    // The popup closes after any choice, so each round has to open a new one. It reads the device
    // setting when it opens, which is why SetLowDevice() comes before this call.
    auto open = [&] {
        CRootLayer::GetInstance()->OpenUIFrame("CWndSystemLoginPopUp", 0, false, false);
        m_stage->Settle();
        return LoginPopup::GetInstance();
    };
    // The question appears just when the tapped kind differs from the present one. Choosing what
    // the device already is closes the popup without asking.
    const struct {
        const char* what;
        bool low;
        int tap;
        bool asks;
        const char* question;
    } devices[] = {
        {"low-end on a high-end device", false, LoginPopup::kLowDevice, true,
         "저사양에 맞게 그래픽을 재조정합니다. 게임을 재실행해야 합니다."},
        {"high-end on a low-end device", true, LoginPopup::kHighDevice, true,
         "고사양에 맞게 그래픽을 재조정합니다. 게임을 재실행해야 합니다."},
        {"low-end on a low-end device", true, LoginPopup::kLowDevice, false, ""},
        {"high-end on a high-end device", false, LoginPopup::kHighDevice, false, ""},
    };
    for (const auto& d : devices) {
        SCOPED_TRACE(d.what);
        config->SetLowDevice(d.low);
        LoginPopup* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(On<CCheckControl>(popup, LoginPopup::kLowDevice)->GetCheck(), d.low);
        EXPECT_EQ(On<CCheckControl>(popup, LoginPopup::kHighDevice)->GetCheck(), !d.low);
        TapOn(popup, d.tap);
        EXPECT_EQ(CWndAlert::GetInstance() != nullptr, d.asks);
        if (d.asks) {
            EXPECT_EQ(AlertText(), d.question);
            // No is the answer used here, so the setting stays as it was and both outcomes can
            // share the checks that follow.
            ASSERT_TRUE(m_stage->PressAlert(CWndAlert::ALERT_NO));
        }
        EXPECT_EQ(config->IsLowDevice(), d.low) << "No, or no question, changes nothing";
        EXPECT_EQ(LoginPopup::GetInstance(), nullptr) << "any choice closes the popup";
    }
    config->SetLowDevice(wasLow);

    CClientOption& options = *CClientOption::GetInstance();
    options.m_nGraphicquality = 2;
    LoginPopup* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(On<CCheckControl>(popup, LoginPopup::kHighQuality)->GetCheck());
    // Unlike the graphics page, which waits for the window to close, the popup writes the quality
    // and the frame option to the store with the tap and confirms it with a message.
    TapOn(popup, LoginPopup::kLowQuality);
    EXPECT_EQ(Store()->getIntegerForKey("m_nGraphicquality", -1), 0) << "stored at once";
    EXPECT_TRUE(Store()->getBoolForKey("m_frame", false));
    ASSERT_NE(CWndNoticeSystem::GetInstance(), nullptr);
    EXPECT_EQ(CWndNoticeSystem::GetInstance()->GetNotices().back().strText, "그래픽 설정이 적용되었습니다.");
    EXPECT_EQ(LoginPopup::GetInstance(), nullptr);
}

} // namespace

namespace {

TEST_F(SettingsWindowTest, AZoneEntryThatClosesTheWindowStoresAndSendsOnce) {
    Start();
    Store()->setIntegerForKey("m_nSleepModTime", kUntouched);
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* game = ShowTab(CWndSystem::kTabGame);
    ASSERT_NE(game, nullptr);
    TapOn(game, Game::kSleep60);
    // Taken while the window is open and the zone hidden, so the close has to add exactly one.
    const int zoneShown = CRootLayer::GetZoneVisibleCount();
    CRootLayer::GetInstance()->CloseFramesForZoneEntry(false);
    m_stage->Settle();
    EXPECT_EQ(CWndSystem::GetInstance(), nullptr);
    EXPECT_EQ(Game::GetInstance(), nullptr);
    EXPECT_EQ(Store()->getIntegerForKey("m_nSleepModTime", 0), 60);
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zoneShown + 1) << "the zone shows again, once";
    ASSERT_TRUE(waitUntil([&] { return Sent(345).size() == 1; }));
    // The second call finds no settings window any more. If the cleanup ran again, the zone
    // counter would rise to 2 above the starting value and a second 345 would follow.
    CRootLayer::GetInstance()->CloseFramesForZoneEntry(false);
    m_stage->Settle();
    EXPECT_EQ(CRootLayer::GetZoneVisibleCount(), zoneShown + 1);
    EXPECT_EQ(Sent(345).size(), 1u) << "a second close of the zone entry sends nothing more";
}

} // namespace

namespace {

TEST_F(SettingsWindowTest, TheWindowGoingDeletesItsPagesInTabOrderTheAutoHuntingPageFirst) {
    Start();
    ASSERT_NE(Open(), nullptr);
    // Chosen in another order than the tabs stand.
    for (int tab : {CWndSystem::kTabSound, CWndSystem::kTabGraphics, CWndSystem::kTabGame, CWndSystem::kTabInterface})
        ASSERT_NE(ShowTab(tab), nullptr) << tab;
    // Opening and choosing tabs may already have used the store. Emptying the log here leaves just
    // the operations of the close.
    Store()->clearOperationLog();
    Close();
    // The first key each page stores as it goes.
    const std::vector<std::string> firsts = {"set m_combatSearchRange=", "set m_bSleepMod=", "set m_attackAlarm2=",
                                             "set m_nGraphicquality=", "set m_fMusicVolume="};
    const std::vector<std::string> log = Store()->operationLog();
    std::vector<size_t> at;
    // Finds where each page began to store, by the first entry that starts with its key. A page
    // that stored nothing fails here with the name of the missing key.
    for (const std::string& first : firsts) {
        const auto line =
            std::find_if(log.begin(), log.end(), [&first](const std::string& l) { return l.rfind(first, 0) == 0; });
        ASSERT_NE(line, log.end()) << first;
        at.push_back(static_cast<size_t>(line - log.begin()));
    }
    // The positions have to rise, but other entries may lie in between. Since the tabs were chosen
    // as sound, graphics, game, interface, an order by visit would not pass.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "auto-hunting, game, interface, graphics, sound";
}

} // namespace

namespace {

TEST_F(SettingsWindowTest, TheRaceCapsOfferTheirOwnChoicesAndTheHighPresetStoresThirtyFramesASecond) {
    Start();
    CClientOption& options = *CClientOption::GetInstance();
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* graphics = ShowTab(CWndSystem::kTabGraphics);
    ASSERT_NE(graphics, nullptr);
    // -1 stands for no limit and is also the starting value. The first group returns to -1 with
    // its last radio before the second group is tried, so each row shows that one group does not
    // move the other's value.
    const struct {
        int tap;
        int other, own;
    } caps[] = {{Graphics::kOther25, 25, -1},  {Graphics::kOther50, 50, -1}, {Graphics::kOther100, 100, -1},
                {Graphics::kOtherAll, -1, -1}, {Graphics::kOwn0, -1, 0},     {Graphics::kOwn25, -1, 25},
                {Graphics::kOwn50, -1, 50},    {Graphics::kOwnAll, -1, -1}};
    for (const auto& c : caps) {
        SCOPED_TRACE(c.tap);
        TapOn(graphics, c.tap);
        EXPECT_EQ(options.m_calcOtherRaceCount, c.other);
        EXPECT_EQ(options.m_calcSameRaceCount, c.own);
        // The radios of the first group have ids below kOwn0, so comparing the id tells which
        // leader to ask.
        EXPECT_EQ(SelectedOn(graphics, c.tap < Graphics::kOwn0 ? Graphics::kOther25 : Graphics::kOwn0), c.tap);
    }
    // The low preset comes first to switch on the frame option and bit 12. The checks then show
    // that the high preset really clears them, and not that they were never set.
    TapOn(graphics, Graphics::kLow);
    TapOn(graphics, Graphics::kHigh);
    EXPECT_FALSE(options.m_frame);
    EXPECT_FALSE(options.IsOptionBit(OPTION_BIT_LOW_QUALITY)) << "the high preset clears bit 12";
    Close();
    // The options outlive the window, so the reference is still good after Close(). With the frame
    // option off the interval is 1/30 second.
    EXPECT_FLOAT_EQ(options.GetFrameInterval(), 1.0f / 30.0f);
    EXPECT_FALSE(Store()->getBoolForKey("m_frame", true));
}

// The menu bar's letter button (42) shows the settings window again on its first tab, the auto-hunting
// page, whichever tab the player had left it on.
TEST_F(SettingsWindowTest, TheMenuBarsLetterButtonShowsTheOpenSettingsOnTheirFirstTab) {
    Start();
    ASSERT_NE(Open(), nullptr);
    CFrameLayer* game = ShowTab(CWndSystem::kTabGame);
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(Page::GetInstance()->isVisible());
    CWndSubMenu* bar = CWndSubMenu::create();
    ASSERT_NE(bar, nullptr);
    // Holds the bar through the frames that Settle() runs. The release() at the end matches it,
    // and the bar's instance is cleared after that so later tests do not find this one.
    bar->retain();
    bar->OnButtonClick(nullptr, 42);
    m_stage->Settle();
    ASSERT_NE(CWndSystem::GetInstance(), nullptr);
    // The window was already open and the game page in front. The button must bring the first tab
    // forward in that window, so the auto-hunting page shows and the game page hides.
    EXPECT_TRUE(Page::GetInstance()->isVisible());
    EXPECT_FALSE(game->isVisible());
    CRootLayer::GetInstance()->DeleteFrame("CWndMainMenu");
    bar->release();
    CWndSubMenu::ClearInstance();
}

} // namespace
