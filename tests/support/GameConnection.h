#pragma once
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "support/ScriptedServer.h"
#include "support/Wait.h"

namespace umbtest {

// The client's game connection to the scripted server, with the feature handlers bound; false when it
// did not connect in time. The server is told to accept first.
inline bool ConnectGameTo(ScriptedServer& game) {
    game.accept();
    CNetGameBase* connection = CNetGameBase::GetInstance();
    AddNetMsgHandler(connection);
    if (!connection->Connect(ScriptedServer::host(), game.port())) return false;
    return waitUntil([&] {
        connection->ReceiveMessage();
        return connection->IsConnected();
    });
}

} // namespace umbtest
