#pragma once
// What the chat window tests share: a host with the window stack over a resource root holding the chat
// layouts, the active player "Me" (race 1, user id 500) in a zone, a game server on 127.0.0.1 the client
// is connected to, and the typed lines the chat hands to the slash-command parser.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ResourcePath.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/clock.h"
#include "platform/host/host.h"
#include "social/ChatBlock.h"
#include "social/ChatManager.h"
#include "social/ChatSend.h"
#include "social/SlashCommand.h"
#include "support/ChatLayouts.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"
#include "support/WindowStage.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace umbtest {

struct ParsedChat {
    std::string text;
    int permission;
};
inline std::vector<ParsedChat> g_parsedChat;

class ChatWindowStage : public ::testing::Test {
protected:
    void SetUp() override {
        plat::core::Clock::useStepped();
        ASSERT_TRUE(m_host.launch(nullptr, {m_dir.path(), "", ""}));
        m_stage = std::make_unique<WindowStage>(m_host, m_dir.path(), ChatLayouts());
        SetResourcePath(m_dir.path().c_str());
        m_player.SetName("Me");
        m_player.SetRace(1);
        m_player.SetUserId(500);
        m_player.ApplyActiveObj();
        CWorld::GetInstance()->SetActZone(&m_zone);
        g_parsedChat.clear();
        SetChatSendParser([](const char* text, int permission) { g_parsedChat.push_back({text, permission}); });
        m_game.setResponder(2893, [](const NetPacket& asked) -> ScriptedServer::Replies {
            const std::string name = StringOf(asked);
            if (name == "Bo") return {{2893, Body().u64(77).str("Bo")}};
            return {{2893, Body().u64(0)}};
        });
        m_game.setResponder(2782, [](const NetPacket& asked) -> ScriptedServer::Replies {
            const std::string name = StringOf(asked);
            return {{2782, Body().b(name == "Bo").str(name)}};
        });
        m_game.accept().serveUntilClosed();
        CNetGameBase* connection = CNetGameBase::GetInstance();
        AddNetMsgHandler(connection);
        ASSERT_TRUE(connection->Connect(ScriptedServer::host(), m_game.port()));
        ASSERT_TRUE(waitUntil([&] {
            connection->ReceiveMessage();
            return connection->IsConnected();
        }));
    }
    void TearDown() override {
        SetChatSendParser(&SlashCommand::ParseFromChat);
        CNetGameBase::GetInstance()->Disconnect(false);
        CWorld::GetInstance()->SetActZone(nullptr);
        CObj2D::ClearActiveObj();
        CChatBlock::DestroyInstance();
        CChatManager::DestroyInstance();
        CChatGruop::DestroyInstance();
    }
    // Frames of the stepped clock, the game connection's messages taken in between.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            CNetGameBase::GetInstance()->ReceiveMessage();
            m_host.frames(1, 1.0f / 30);
        }
    }
    // The packets the server has, waiting until there are `count`.
    std::vector<NetPacket> Received(size_t count) {
        EXPECT_TRUE(m_game.waitReceived(count));
        return m_game.received();
    }
    // Waits (the clock kept still) until the game connection's answers make `done` true, then lets two
    // frames run.
    bool AnsweredUntil(const std::function<bool()>& done) {
        const bool ok = waitUntil([&] {
            CNetGameBase::GetInstance()->ReceiveMessage();
            return done();
        });
        Frames(2);
        return ok;
    }
    // The strings of a received packet's body, read in order.
    static std::string StringOf(const NetPacket& packet) {
        BodyReader reader(packet.body);
        return reader.ar.GetString();
    }
    static void Say(const std::string& name, const std::string& text, int type = 1, int race = 1) {
        CChatManager::GetInstance()->AddChat(" : " + text, 0xFFFFFF, type, 0, name, 0, 0, true, "", 0, race, false,
                                             false);
    }

    TempDir m_dir;
    plat::host::Host m_host;
    std::unique_ptr<WindowStage> m_stage;
    CUser2D m_player;
    CZone2D m_zone;
    ScriptedServer m_game;
};

} // namespace umbtest
