#pragma once
#include <string>
#include <utility>
#include <vector>

// The records that carry the publisher SDK's ping test and its own server list between the account
// connection, the SDK layer and the Android side. Plain values, copied and moved whole.

// One server address the SDK is asked to ping (from the account server's message 18961).
struct CPingTestData {
    int m_nServerIndex = 0; // a signed 16-bit word on the wire, widened
    std::string m_strIpAddress;
};

// One ping result from the Android side; reported to the account server (message 18960) as the address,
// the server index and the four figures, in that order.
struct CPingTestResultData {
    std::string m_strIpAddress;
    int m_nServerIndex = 0;
    float m_fResult1 = 0.f;
    float m_fResult2 = 0.f; // the figure the all-server list shows
    float m_fResult3 = 0.f;
    float m_fResult4 = 0.f;
};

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
