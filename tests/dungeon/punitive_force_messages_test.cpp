// The punitive force's requests as the game server on 127.0.0.1 receives them, the status report's toast
// and the start signal on the minimap's panel (bodies written here by hand).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "dungeon/NetMsgPunitiveForce.h"
#include "dungeon/PunitiveForce.h"
#include "maps/WndMinimap.h"
#include "net/NetGameBase.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "shell/SystemNotice.h"
#include "support/GameConnection.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"

using namespace umbtest;

namespace {

struct Toast {
    // One entry per notice caught by the hook, holding only the fields the status report test
    // compares.
    std::string text;
    plat::core::Color3B colour;
    bool copied;
    float seconds;
};
std::vector<Toast> g_toasts;
// Stands in for the real notice display through the system notice hook. The hook takes a plain
// function, so the results go into the global g_toasts; the icon-side arguments left unnamed here
// are dropped.
void KeepToast(const std::string& text, plat::core::Color3B colour, int, plat::core::Color3B, bool copy, float seconds,
               bool) {
    g_toasts.push_back({text, colour, copy, seconds});
}

// Gives the panel a fixed time of 20:30, which leaves thirty minutes to the next hour and so makes
// the expected "30:00" independent of the machine's clock.
tm HalfPast() {
    tm at{};
    at.tm_hour = 20, at.tm_min = 30;
    return at;
}

class PunitiveForceMessages : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        UiWindow panel = Window(CWndMinimapAddinfo01::kFrameId, 240, 50);
        panel.controls = {Control(CWndMinimapAddinfo01::kTime, 4, 10, 5, 220, 30, "", "")};
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), std::vector<UiWindow>{panel});
        SetResourcePath(m_dir.path().c_str());
        // Deliver finds handlers by message code in CNetGameBase, so they have to be registered
        // before the first body is delivered.
        CNetMsgPunitiveForce::GetInstance()->AddMessage();
        m_saved = SetSystemNoticeHook(&KeepToast);
        g_toasts.clear();
        ASSERT_TRUE(ConnectGameTo(m_game));
    }
    // The notice hook, the panel's clock, the connection and the progress instance all outlive the
    // fixture object, so each is put back here to keep one test from leaking into the next.
    void TearDown() override {
        SetSystemNoticeHook(m_saved);
        CWndMinimapAddinfo01::SetClock(nullptr);
        CNetGameBase::GetInstance()->Disconnect(false);
        CPunitiveForce::DestroyInstance();
    }
    // Hands a body straight to the registered handler without the socket. The scripted server is
    // used only to observe what the client sends.
    static void Deliver(unsigned code, const Bytes& body) {
        BodyReader in(body);
        CNetGameBase::GetHandler(code).Call(in.ar, nullptr);
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    ScriptedServer m_game;
    SystemNoticeHook m_saved = nullptr;
};

TEST_F(PunitiveForceMessages, EnterLeaveAndClaimReachTheServerAsLaidOut) {
    CNetMsgPunitiveForce* handler = CNetMsgPunitiveForce::GetInstance();
    handler->SendPunitiveForceGameEnter(0x0A0B);
    handler->SendPunitiveForceGameOut();
    handler->SendPunitiveForceClearReward(0x0A0B, 2);
    handler->SendPunitiveForceGameEnter(-1);
    // Integers travel as four bytes with the lowest first, so 0x0A0B becomes 0B 0A 00 00, while
    // the reward index is a single byte. Leaving has an empty body, and -1 goes out unchanged as
    // four FF bytes.
    ExpectReceived(
        m_game,
        {{3120, {0x0B, 0x0A, 0, 0}}, {3121, {}}, {3122, {0x0B, 0x0A, 0, 0, 0x02}}, {3120, {0xFF, 0xFF, 0xFF, 0xFF}}});
}

TEST_F(PunitiveForceMessages, TheStatusReportIsAnOrangeToastCopiedToChat) {
    const struct {
        Bytes body;
        const char* text; // "" for no toast
    } cases[] = {
        {Body().b(true).u8(1), "status success ENTER [1]"},
        {Body().b(false).u8(2), "status fali START [2]"},
        {Body().b(true).u8(0), "status success INIT [0]"},
        {Body().b(true).u8(7), "status success INIT [0]"},
        {Body().b(true), ""}, // cut short: nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        g_toasts.clear();
        Deliver(3126, c.body);
        if (!*c.text) {
            EXPECT_TRUE(g_toasts.empty());
            continue;
        }
        ASSERT_EQ(g_toasts.size(), 1u);
        EXPECT_EQ(g_toasts[0].text, c.text);
        EXPECT_EQ(g_toasts[0].colour, plat::core::Color3B(255, 162, 1));
        EXPECT_TRUE(g_toasts[0].copied);
        EXPECT_FLOAT_EQ(g_toasts[0].seconds, 3.0f);
    }
}

TEST_F(PunitiveForceMessages, TheStartSignalTurnsTheCountdownIntoTheStartTextOnlyWithThePanelOpen) {
    Deliver(3127, {}); // no panel: nothing to do, nothing breaks
    CWndMinimapAddinfo01::SetClock(&HalfPast);
    auto* panel = dynamic_cast<CWndMinimapAddinfo01*>(OPEN_UIFRAME("CWndMinimapAddinfo01", 0, true, true));
    ASSERT_NE(panel, nullptr);
    panel->InitInfo(21);
    panel->OnUpdateTimeLabel();
    EXPECT_EQ(panel->GetTimeText(), "30:00") << "half past: the countdown to the hour";
    Deliver(3127, {});
    // The label is refreshed once more after the signal, which shows that a later update keeps the
    // start text and does not write the countdown back.
    panel->OnUpdateTimeLabel();
    EXPECT_EQ(panel->GetTimeText(), "토벌 시작");
    panel->Delete();
}

} // namespace
