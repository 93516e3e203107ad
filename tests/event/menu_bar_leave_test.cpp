// The HUD menu bar's leave buttons and the bar's requests without a button of their own, through the
// features' real senders: the dungeons' question answered Yes or No, the event dungeon's leave at once,
// the base's leave by the zone it is asked in, the friends update. Judged on what a game server on
// 127.0.0.1 received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/WndSubMenu.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "shell/Resolution.h"
#include "support/GameConnection.h"
#include "support/HudImages.h"
#include "support/WindowStage.h"
#include "ui/WndAlert.h"
#include "ui/window_fixture.h"
#include "world/World.h"
#include "world/Zone2D.h"

using namespace umbtest;

namespace {

// The test presses the menu bar's buttons by id, answers the message box if one opens, and
// compares the packet codes a scripted server received with the expected ones. The bar, the alert
// box, the world and the game connection are singletons or globals, so the fixture sets them up
// around its own zone and puts them back afterwards. All cases share one connection, so each looks
// only at the packets that arrived after the previous case.
class MenuBarLeaves : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        plat::core::Clock::useStepped();
        m_savedHud = g_hudResolution;
        g_hudResolution.SetResolution(1280, 720, true);
        for (const auto& [name, bytes] : HudImages()) dir.write(name, bytes);
        WriteImage("interface/butt_alert.png", 300, 40);
        WriteImage("interface/check_alert.png", 180, 30);
        WriteLayouts({MessageBoxLayout()});
        m_pBar = CWndSubMenu::create();
        ASSERT_NE(m_pBar, nullptr);
        scene->addChild(m_pBar);
        // The world keeps pointing at this fixture's zone, so TearDown has to unset it before the
        // member is destroyed.
        CWorld::GetInstance()->SetActZone(&m_zone);
        ASSERT_TRUE(ConnectGameTo(m_game));
    }
    void TearDown() override {
        CNetGameBase::GetInstance()->Disconnect(false);
        CWorld::GetInstance()->SetActZone(nullptr);
        // The pointer is null when SetUp stopped at the failed create, and TearDown still runs
        // then.
        if (m_pBar) m_pBar->removeFromParentAndCleanup(true);
        CWndSubMenu::ClearInstance();
        g_hudResolution = m_savedHud;
        WindowTest::TearDown();
    }

    ScriptedServer m_game;
    CZone2D m_zone;
    CWndSubMenu* m_pBar = nullptr;
    CResolution m_savedHud;
};

} // namespace

TEST_F(MenuBarLeaves, EachLeaveReachesTheServerAsItsFeatureSendsItAndOnlyOnYesWhereTheBarAsks) {
    constexpr int kLeaveBase = 118, kFriendsUpdate = 33;
    const std::string dungeon = "던전에서 퇴장하시겠습니까?";
    struct Case {
        const char* what;
        int button, instanceType;
        std::string question; // empty: sent without one
        int answer;           // the box's button pressed
        std::vector<uint16_t> sent;
    };
    // The last three leaves use the same button and differ only in the zone's instance type: 19
    // asks about the hall, 12 about the siege, 0 about the village. Siege and village send the
    // same code, so the question is what tells them apart.
    const Case cases[] = {
        {"virtual dungeon", CWndSubMenu::ID_EXIT_VIRTUAL, 23, dungeon, CWndAlert::ALERT_YES, {3153}},
        {"virtual dungeon, No", CWndSubMenu::ID_EXIT_VIRTUAL, 23, dungeon, CWndAlert::ALERT_NO, {}},
        {"guild dungeon", CWndSubMenu::ID_EXIT_GUILD_DUNGEON, 30, dungeon, CWndAlert::ALERT_YES, {2119}},
        {"special dungeon", CWndSubMenu::ID_EXIT_SPECIAL, 22, dungeon, CWndAlert::ALERT_YES, {3140}},
        {"labyrinth", CWndSubMenu::ID_EXIT_LABYRINTH, 25, dungeon, CWndAlert::ALERT_YES, {3169}},
        {"event dungeon", CWndSubMenu::ID_EXIT_INSTANCE, 27, "", 0, {3217}},
        {"agit hall", kLeaveBase, 19, "아지트홀을 나가시겠습니까?", CWndAlert::ALERT_YES, {2961}},
        {"siege", kLeaveBase, 12, "공성전에서 나가시겠습니까?", CWndAlert::ALERT_YES, {1387}},
        {"back to the village", kLeaveBase, 0, "마을로 돌아갑니다", CWndAlert::ALERT_YES, {1387}},
        {"friends update", kFriendsUpdate, 0, "", 0, {2902}},
    };
    // Counting starts at 0, so a packet sent while connecting would show up in the first case.
    size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_zone.SetInstanceType(c.instanceType);
        m_pBar->OnButtonClick(nullptr, c.button);
        CWndAlert* box = CWndAlert::GetInstance();
        // A box must be open exactly when the case has a question; a missing one and an unexpected
        // one both stop the test.
        ASSERT_EQ(box != nullptr, !c.question.empty());
        if (box) {
            EXPECT_EQ(box->GetText(), c.question);
            box->OnButtonClick(nullptr, c.answer);
        }
        // A marker behind the leave shows that everything before it has arrived.
        SendRequest(CNetGameBase::GetInstance(), 1);
        // With Yes the first case waits for 2 packets, the leave and the marker. The No case then
        // starts at 2 and waits for a third, the marker alone, which proves that nothing was sent
        // before it.
        ASSERT_TRUE(m_game.waitReceived(seen + c.sent.size() + 1));
        const std::vector<NetPacket> all = m_game.received();
        std::vector<uint16_t> got;
        for (size_t n = seen; n < all.size(); ++n) {
            const NetPacket& packet = all[n];
            if (packet.code == 1) continue;
            got.push_back(packet.code);
            // These requests carry no data; the code says everything.
            EXPECT_TRUE(packet.body.empty()) << packet.code;
        }
        EXPECT_EQ(got, c.sent);
        seen = all.size();
        EXPECT_EQ(CWndAlert::GetInstance(), nullptr) << "the answer closes the box";
    }
}
