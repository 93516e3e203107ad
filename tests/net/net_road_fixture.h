#pragma once
// Three scripted servers (account, game, chatting) on 127.0.0.1 and the client's three connections,
// polled as the root layer polls them, on a host whose root scene shows the windows the connections
// open (the message box is pressed as a player presses it). Each test case runs in its own process,
// so the global connections start fresh.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Ar.h"
#include "core/ResourcePath.h"
#include "edition/ConnectManager.h"
#include "edition/TargetManager.h"
#include "edition/TargetPublisher.h"
#include "messages/NetGame.h"
#include "net/NetAccount.h"
#include "net/NetChatting.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/files/file_utils.h"
#include "platform/host/host.h"
#include "shell/Config.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/WindowStage.h"
#include "ui/RootLayer.h"

namespace nettest {

using umbtest::Body;
using umbtest::Bytes;
using umbtest::CharList;
using umbtest::CharRecord;
using umbtest::Key;
using umbtest::ScriptedServer;

// The maintenance (68) and too-many-connections (69) notices that the account and game servers
// send: the text of the one-button box, and whether its OK quits the game.
struct ServerClosedCase {
    uint16_t code;
    const char* text;
    bool okQuits;
};
inline const ServerClosedCase kServerClosedCases[] = {{68, "점검중입니다.", false},
                                                      {69, "현재 IP로 허용된 접속 숫자를 초과하였습니다.", true}};

class NetRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.launch(nullptr, {m_dir.path(), "", ""}));
        stage = std::make_unique<umbtest::WindowStage>(host, m_dir.path(), Layouts(), StageFiles());
        plat::core::Clock::useStepped();
        CNetMobile::ResetSleepTime();
        plat::files::FileUtils::getInstance()->setWritablePath(m_dir.path() + "/");
        SetResourcePath(m_dir.path().c_str());
        CConfig* config = CConfig::GetInstance();
        config->m_strVersion = "01.02.03.04";
        config->m_nLanguage = 1;
        // The edition the launch always makes (the Corvatine target), with the ID and password login.
        CTargetManager::GetInstance()->CreateTargetInstances(IP_TARGET_CORVATINE, 0);
        AddNetMsgHandler(CNetGameBase::GetInstance());
        g_NetAccount.ClearIPAddress();
        g_NetAccount.AddIPAddress(ScriptedServer::host(), account.port());
        g_NetAccount.SetDefaultAccountAndPassword("Hero", "PassWord", "token-1");
    }

    void TearDown() override {
        g_NetAccount.Disconnect(false);
        CNetGameBase::GetInstance()->Disconnect(false);
        CNetChatting::GetInstance()->Disconnect(false);
        plat::core::Clock::useReal();
    }

    // Window layouts beyond the window stack's own, for a test of the windows the road opens.
    virtual std::vector<umbtest::UiWindow> Layouts() const { return {}; }
    // Files the stage writes beside the window files (the windows' images).
    virtual std::map<std::string, std::string> StageFiles() const { return {}; }

    // One frame of the root layer: the three polls, account first. The host's frames (schedules,
    // actions, drawing) run only where a test asks for them, so that the time the connections see
    // stands still.
    void Frame() {
        g_NetAccount.ReceiveMessage();
        CNetGameBase::GetInstance()->ReceiveMessage();
        CNetChatting::GetInstance()->ReceiveMessage();
    }

    // Runs frames until the condition holds; false after twenty seconds of real time (a loaded
    // machine running the sanitizer build can be slow to schedule the server threads).
    bool Until(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            Frame();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
    }

    // Frames until the server ran its script.
    bool Settle(ScriptedServer& server) {
        std::atomic<bool> finished{false};
        bool idle = false;
        std::thread waiter([&] {
            idle = server.waitIdle();
            finished = true;
        });
        while (!finished) {
            Frame();
            std::this_thread::yield();
        }
        waiter.join();
        return idle;
    }

    // The game connection up with keys and ready, as the account server's channel info starts it (so
    // the client knows the game and chatting ports): connect, send key, 21.
    void ConnectGame() {
        game.accept().sendSendKey(53, Key(3)).expectPacket(53, {}).sendPacket(21);
        Bytes channel =
            Body().u16(0xFFFF).u16(0).u8(0).str(ScriptedServer::host()).u16(game.port()).u16(chatting.port());
        channel.insert(channel.begin(), {0x15, 0x4A}); // code 18965
        g_NetAccount.UserMessageHandler(channel.data(), static_cast<unsigned long>(channel.size()), 0);
        ASSERT_TRUE(CNetGameBase::GetInstance()->IsConnected() || CRootLayer::GetInstance()->IsWaitingPopup());
        ASSERT_TRUE(Until([] {
            return !CRootLayer::GetInstance()->IsWaitingPopup() && CNetGameBase::GetInstance()->IsEncryptionMode();
        }));
    }

    void ConnectChatting() {
        chatting.accept();
        ASSERT_TRUE(CNetChatting::GetInstance()->ConnectToChattingServer(ScriptedServer::host(), chatting.port()));
        ASSERT_TRUE(Until([] { return CNetChatting::GetInstance()->IsConnected(); }));
    }

    CConnectManager* Manager() { return CConnectManager::GetInstance(); }

    // Taps the message box's button as the player does (once its opening animation is over).
    void Press(int id) { EXPECT_TRUE(stage->PressAlert(id)) << "no control " << id << " on the message box"; }
    // Takes the message box away unanswered, as its owner window would.
    static void ClearAlert() { CRootLayer::GetInstance()->DeleteFrame("CWndAlert"); }

    umbtest::TempDir m_dir;
    plat::host::Host host;
    std::unique_ptr<umbtest::WindowStage> stage;
    ScriptedServer account;
    ScriptedServer game;
    ScriptedServer chatting;
};

} // namespace nettest
