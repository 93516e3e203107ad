#pragma once
#include <string>

#include "edition/TargetSDK.h"

// The SDK layer of the Vorn edition: the requests it supports go to the Vorn bridge
// (g_vornGameHelper); store purchases wait in m_vecProductInfo until the game server has verified
// them (the goods are the server's grant, never the client's); achievements and analytics are mapped
// to the names the publisher's tracking expects.
class CTargetSDK_Vorn : public CTargetSDK {
    RTTI_DECLARE(CTargetSDK_Vorn)
public:
    // Also registers the SDK's entry points with the host's Android layer (on the host).
    static CRTTI* CreateObject();

    void SendNativeCall(const char* name) override;
    void SendLogIn() override {}
    void LogoutProcess() override;
    void Reset() override;
    void LoginProcess() override {}
    void SendKakaoInvite(const char*) override {}
    void SendOpenWebview(const char* url) override;
    void PushProductInfo(const std::string& purchaseData, const std::string& productId) override;
    // Asks the Android side to consume every waiting purchase of that product and takes them off the
    // list: a consumed purchase is not sent for verification again.
    void PopProductInfo(const std::string& productId) override;
    void ClearProductInfo() override { m_vecProductInfo.clear(); }
    // Sends every waiting purchase to the game server for verification, in arrival order.
    void SendProductiInfo() override;
    using CTargetSDK::SendTracking;
    void SendTracking(std::string, int) override {}
    void SendTracking(std::string, std::string, std::string) override {}
    void SetTrackingClearStatus(bool) override {}
    // Achievements 51 to 59 become "Reach N CP" (to SendTracking); any other id does nothing.
    void SendRewardTracking(int achievementId) override;
    void SendPlacement(const char* name) override;
    void SendPlacements(const char* a, const char* b, const char* c) override;
    void SendHelpshiftInfo() override {}
    // "Adjust Level up", "Adjust Launch", "Adjust Purchase", "Adjust Reach Item Shop" lose their
    // "Adjust " on the way; any other name goes as the empty text.
    void SendAdjustEvent(std::string name) override;
    void SendAdjustEventWithKeyValue(std::string name, std::string key, std::string value) override;
    void SendPingTest(std::vector<CPingTestData> list) override;
    // The reconnect flag is not used on this edition.
    void SendHealthCheckServer(int serverIndex, bool reconnect) override;

    // The tracking name of an achievement, "" for none.
    static const char* RewardTrackingName(int achievementId);
    static std::string AdjustEventName(const std::string& name);

protected:
    CTargetSDK_Vorn() = default;
};
