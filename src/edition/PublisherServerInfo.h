#pragma once
#include <string>
#include <utility>
#include <vector>

#include "net/PingTest.h"

// The records that carry the publisher SDK's own server list between the account connection, the SDK
// layer and the Android side (the ping test's are the account connection's). Plain values, copied and
// moved whole.

// One server of the publisher's own server list, delivered entry by entry by the Android side.
struct CPublisherServerInfo {
    CPublisherServerInfo() = default;
    // The values in the order the Android side's OnServerInfo delivers them.
    CPublisherServerInfo(std::string key, std::string name, std::string version, int state, std::string id,
                         std::string address, int flag)
        : m_strServerName(std::move(name)), m_strServerId(std::move(id)), m_strVersion(std::move(version)),
          m_nServerState(state), m_strServerKey(std::move(key)), m_strServerAddress(std::move(address)),
          m_nServerFlag(flag) {}

    std::string m_strServerName;
    std::string m_strServerId;      // the server number as decimal text (matched with the account's)
    std::string m_strVersion;       // the client version the server takes
    int m_nServerState = 0;         // 0 to 3
    std::string m_strServerKey;     // nothing reads it
    std::string m_strServerAddress; // the game server to connect to
    int m_nServerFlag = 0;          // 1 marks the server in the list
};

// The publisher's server list as the Android side delivered it.
struct CPublisherServerInfoList {
    static std::vector<CPublisherServerInfo> m_vServerList;
    // Set once the Android side reported the list complete; never cleared.
    static bool m_isComeData;
};
