#pragma once
#include <string>
#include <utility>

// One server of the Quintarbrook edition's server list as the account connection remembers it: the
// account server's index and the publisher's server id text.
struct EnterInfo {
    EnterInfo() = default;
    EnterInfo(int serverIndex, std::string serverId)
        : m_nServerIndex(serverIndex), m_strServerId(std::move(serverId)) {}

    int m_nServerIndex = 0;
    std::string m_strServerId;
};
