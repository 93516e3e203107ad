#pragma once
// The road of typed lines: the game and chatting servers both connected (543 plain on each), and the
// player "Hero" (object 11, level 42, race 1) the active user.
#include "net/NetChatting.h"
#include "net/net_road_fixture.h"
#include "world/User2D.h"

class SlashRoadTest : public nettest::NetRoadTest {
protected:
    void ConnectBoth(CUser2D& me) {
        game.setClientPlainCodes({543});
        ConnectGame();
        chatting.setClientPlainCodes({543});
        chatting.accept().sendSendKey(53, umbtest::Key(7)).expectPacket(53, {});
        ASSERT_TRUE(
            CNetChatting::GetInstance()->ConnectToChattingServer(umbtest::ScriptedServer::host(), chatting.port()));
        ASSERT_TRUE(Until([] { return CNetChatting::GetInstance()->IsEncryptionMode(); }));
        ASSERT_TRUE(Settle(chatting));
        ASSERT_TRUE(Settle(game));
        me.SetId(11);
        me.SetLevel(42);
        me.SetName("Hero");
        me.SetRace(1);
        me.ApplyActiveObj();
    }
};
