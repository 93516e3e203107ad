/*
 * Lets the connections call the publisher's SDK through one reference, whether or not an SDK is
 * registered.
 */
#include "net/AccountSdk.h"

#include "core/Registered.h"

namespace {

struct CNoAccountSdk final : IAccountSdk {
    const std::vector<CPingTestResultData>& GetPingResults() override { return m_vecNone; }
    void StartPingTest(std::vector<CPingTestData>) override {}
    void SendHealthCheckServer(int) override {}
    // The address is left as it came, so OnChannelInfo keeps the one from its packet.
    bool FindPublisherServerAddress(const std::string&, std::string&) override { return false; }
    void SendTracking(const std::string&, int) override {}

    // A member, because GetPingResults returns a reference that must outlive the call.
    const std::vector<CPingTestResultData> m_vecNone{};
};

} // namespace

void SetAccountSdk(IAccountSdk* sdk) {
    CRegistered<IAccountSdk>::Set(sdk);
}

IAccountSdk& GetAccountSdk() {
    static CNoAccountSdk none;
    return CRegistered<IAccountSdk>::Get(none);
}
