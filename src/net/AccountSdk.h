#pragma once
#include <string>
#include <vector>

#include "net/PingTest.h"

// What the connections ask of the publisher's SDK: the ping test of the servers the account server names
// and its results, the health check of the chosen server, the game-server address the publisher's own
// server list gives, and the tracking events of the game connection's requests. The edition registers the answer when
// its floor is installed; while there is no SDK it has no results and does nothing.
struct IAccountSdk {
    // The results the Android side reported since the last test began; empty without an SDK.
    virtual const std::vector<CPingTestResultData>& GetPingResults() = 0;
    // The earlier results go and the SDK pings the servers.
    virtual void StartPingTest(std::vector<CPingTestData> list) = 0;
    virtual void SendHealthCheckServer(int serverIndex) = 0;
    // The address of the publisher's server whose id is the decimal text id; false when the list has none.
    virtual bool FindPublisherServerAddress(const std::string& id, std::string& address) = 0;
    virtual void SendTracking(const std::string& name, int value) = 0;

protected:
    ~IAccountSdk() = default;
};

// The edition registers once; null goes back to none.
void SetAccountSdk(IAccountSdk* sdk);
IAccountSdk& GetAccountSdk();
