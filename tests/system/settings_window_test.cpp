// The settings window and its auto-hunting page as a player meets them: the window opens on the page,
// the page shows the hunt's stored options, taps and drags change the options at once, and closing the
// window sends the options record (953) and the option word (345) to a game server on 127.0.0.1.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/ClientOption.h"
#include "combat/AIAutoHunt.h"
#include "core/ResourcePath.h"
#include "hud/menus/WndAutoHunting.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/menu_item.h"
#include "platform/store/user_default.h"
#include "support/GameConnection.h"
#include "support/ItemWindowLayouts.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/SettingsLayouts.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowStage.h"
#include "system/WndSystem.h"
#include "ui/CheckControl.h"
#include "ui/Label.h"
#include "ui/RootLayer.h"
#include "ui/controls/LabelControl.h"
#include "ui/controls/RadioControl.h"
#include "ui/controls/SlideBar.h"
#include "ui/controls/TabControl.h"
#include "world/User2D.h"

using namespace umbtest;
using Page = CWndAutoHunting;

namespace {

class SettingsWindowTest : public ::testing::Test {
protected:
    // The stored values the client options read when they are made, set before the window opens.
    void Start(int storedRange = 0, int race = 1) {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), SettingsLayouts(), ItemWindowImages());
        SetResourcePath(m_dir.path().c_str());
        plat::store::UserDefault::getInstance()->setIntegerForKey("m_combatSearchRange", storedRange);
        CClientOption::DestroyInstance();
        m_user.SetRace(race);
        m_user.ApplyActiveObj();
        ASSERT_TRUE(ConnectGameTo(m_game));
    }
    void TearDown() override {
        CNetGameBase::GetInstance()->Disconnect(false);
        CObj2D::ClearActiveObj();
    }

    Page* Open() {
        CRootLayer::GetInstance()->OpenUIFrame("CWndSystem", 2, false, false);
        m_stage->Settle();
        return Page::GetInstance();
    }
    template <class T> T* At(int id) { return dynamic_cast<T*>(Page::GetInstance()->GetNodeAt(static_cast<unsigned>(id))); }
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
    std::vector<NetPacket> Sent(uint16_t code) {
        std::vector<NetPacket> packets;
        for (const NetPacket& packet : m_game.received())
            if (packet.code == code) packets.push_back(packet);
        return packets;
    }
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
        unsigned flags;
        int storedRange;
        bool revival;
        int potionOrder, targets, range;
        const char *settings, *players, *revive;
    } cases[] = {
        {"a new character", 0, 0, false, Page::kHighGradeFirst, Page::kQuestNotFirst, Page::kRangeOther, "Off", "Off", "Off"},
        {"every bit on", 0x100000 | 0x200000 | 0x1000000 | 0x2000000 | 0x4000000, 10, true, Page::kLowGradeFirst,
         Page::kQuestFirst, Page::kRange10, "On", "On", "On"},
        {"a stored range of 7 reads as none", 0x4000000, 7, false, Page::kHighGradeFirst, Page::kQuestNotFirst,
         Page::kRangeOther, "Off", "On", "Off"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::store::UserDefault::getInstance()->setIntegerForKey("m_combatSearchRange", c.storedRange);
        plat::store::UserDefault::getInstance()->setBoolForKey("RevivalAutoHunt", c.revival);
        CClientOption::DestroyInstance();
        Options().m_dwFlags = c.flags;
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
        EXPECT_EQ(Options().m_nHpPercent, 45) << "showing the values changes none";
        Close();
        EXPECT_EQ(Page::GetInstance(), nullptr);
        EXPECT_EQ(CWndSystem::GetInstance(), nullptr);
    }
}

TEST_F(SettingsWindowTest, TapsAndDragsChangeTheOptionsAtOnceAndClosingSendsTheRecordThenTheOptionWord) {
    Start();
    CClientOption::GetInstance()->SetUInt64(0x0807060504030201ULL);
    ASSERT_NE(Open(), nullptr);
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
    EXPECT_EQ(CClientOption::GetInstance()->m_combatSearchRange, 15);
    EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("m_combatSearchRange", -1), 0);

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
    ASSERT_TRUE(m_game.waitReceived(2));
    ASSERT_TRUE(waitUntil([&] { return !Sent(345).empty(); }));
    std::vector<uint16_t> codes;
    for (const NetPacket& packet : m_game.received())
        if (packet.code == 953 || packet.code == 345) codes.push_back(packet.code);
    EXPECT_EQ(codes, (std::vector<uint16_t>{953, 345})) << "once each, the record first";
    Body expected;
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
        EXPECT_EQ(Options().m_nHpPercent, c.shownHp) << "what is sent back is what the page showed";
        EXPECT_EQ(Options().m_nMpPercent, c.shownMp);
        Close();
    }
}

TEST_F(SettingsWindowTest, APlayerOfRaceTwoSeesNoManaSettingsButItsPercentageIsSentUnchanged) {
    Start(0, 2);
    Options().m_nMpPercent = 42;
    ASSERT_NE(Open(), nullptr);
    for (int id : {Page::kMpSlider, Page::kMpLabel, Page::kMpFrame, Page::kMpMark}) {
        SCOPED_TRACE(id);
        plat::scene::Node* node = Page::GetInstance()->GetNodeAt(static_cast<unsigned>(id));
        ASSERT_NE(node, nullptr);
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_TRUE(Page::GetInstance()->GetNodeAt(Page::kHpSlider)->isVisible());
    Close();
    ASSERT_TRUE(waitUntil([&] { return !Sent(953).empty(); }));
    const Bytes body = Sent(953).front().body;
    ASSERT_EQ(body.size(), 34u);
    EXPECT_EQ(body[6] | (body[7] << 8), 42);
}

} // namespace
