/*
 * Links the account connection to the edition's SDK object and the publisher's server list.
 * InstallAccountSdkLink hands over one static answer object, and its SDK methods look up
 * CTargetSDK afresh on each call, so the SDK may come and go. Without an SDK the ping results read
 * as empty and requests are dropped; the publisher's list does not depend on it.
 */
#include <string>
#include <vector>

#include "edition/PublisherServerInfo.h"
#include "edition/TargetSDK.h"
#include "net/AccountSdk.h"

namespace {

// The account connection reaches the edition's SDK, while there is one, and the publisher's list.
struct CAccountSdkAnswer final : IAccountSdk {
    const std::vector<CPingTestResultData>& GetPingResults() override {
        CTargetSDK* sdk = CTargetSDK::GetInstance();
        return sdk ? sdk->m_vecPingTestResult : m_vecNone;
    }

    void StartPingTest(std::vector<CPingTestData> list) override {
        CTargetSDK* sdk = CTargetSDK::GetInstance();
        if (!sdk) return;
        // Old results go first, so a reader never takes them for the new test's; the list is
        // stored before it is moved into the send.
        sdk->m_vecPingTestResult.clear();
        sdk->m_vecPingTestData = list;
        sdk->SendPingTest(std::move(list));
    }

    void SendHealthCheckServer(int serverIndex) override {
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendHealthCheckServer(serverIndex, false);
    }

    bool FindPublisherServerAddress(const std::string& id, std::string& address) override {
        for (const CPublisherServerInfo& entry : CPublisherServerInfoList::m_vServerList)
            if (entry.m_strServerId == id) {
                address = entry.m_strServerAddress;
                return true;
            }
        return false;
    }

    void SendTracking(const std::string& name, int value) override {
        if (CTargetSDK* sdk = CTargetSDK::GetInstance()) sdk->SendTracking(name, value);
    }

    const std::vector<CPingTestResultData> m_vecNone{};
};

CAccountSdkAnswer s_answer;

} // namespace

// ---- Installed by the floor list.
void InstallAccountSdkLink() {
    SetAccountSdk(&s_answer);
}
