#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/NginxServer.h"
#include "support/RoadPackets.h"
#include "support/ScriptedServer.h"
#include "support/ServerListWriter.h"

namespace umbtest {

// The account, game and chatting servers of a local run of the client, on ephemeral ports of
// 127.0.0.1, speaking the servers' side of the protocol byte for byte (framing, session keys,
// scrambling: ScriptedServer). They answer the login road as the service does, for as many
// connections as the client makes:
//
//   account   send key 53 on connect, 21 once the client answered it; 18999 (login) -> 18974, the
//             server list; 18966 (server chosen) -> 18965, the channel info naming the game and
//             chatting ports
//   game      send key 53 on connect, 21 and the queue ticket 4103 once the client answered it;
//             4103 -> 4101 (admitted);
//             16388 (certification) -> 4096, the character list; 4096 (list again) -> 4096
//   chatting  accepts
//   patch     with a patch folder (the sample's, WriteSampleFolder): nginx serving it, at the address
//             the client's UMB_PATCH_ADDRESS names
//
// Every packet the client sends goes into the request log as "SERVER CODE LENGTH" (code and body
// length only: the bodies carry the account, the password and tokens).
class LocalServers {
public:
    struct Setup {
        ServerListMessage serverList;       // the account of the login is put in at the answer
        std::vector<CharRecord> characters; // the character list
        int openSlots = 3;
    };
    // Two groups of servers and one character: what the sample road walks.
    static Setup SampleSetup();

    explicit LocalServers(Setup setup = SampleSetup(), const std::string& patchFolder = "");
    ~LocalServers();
    LocalServers(const LocalServers&) = delete;
    LocalServers& operator=(const LocalServers&) = delete;

    uint16_t accountPort() const { return m_account->port(); }
    uint16_t gamePort() const { return m_game->port(); }
    uint16_t chattingPort() const { return m_chatting->port(); }
    // "127.0.0.1:PORT" of the patch server, or empty without one; PatchError() tells why it is missing.
    std::string PatchAddress() const;
    const std::string& PatchError() const { return m_patchError; }
    std::string PatchAccessLog() const;

    // The request log so far, in arrival order per server, merged in the order they were taken.
    std::vector<std::string> RequestLog();
    // Lines of the log not yet handed out by an earlier call.
    std::vector<std::string> NewRequests();
    // Whether the game server has received a packet of that code.
    bool GameReceived(uint16_t code) const;
    // Errors of the three servers (a bad checksum, a broken frame).
    std::vector<std::string> Errors() const;

private:
    void ServeAccount();
    void ServeGame();
    void ServeChatting();
    void Collect();

    Setup m_setup;
    std::unique_ptr<ScriptedServer> m_account;
    std::unique_ptr<ScriptedServer> m_game;
    std::unique_ptr<ScriptedServer> m_chatting;
    std::unique_ptr<NginxServer> m_patch;
    std::string m_patchError;
    std::mutex m_mutex;
    size_t m_seen[3] = {0, 0, 0};
    std::vector<std::string> m_log;
    size_t m_handedOut = 0;
};

} // namespace umbtest
