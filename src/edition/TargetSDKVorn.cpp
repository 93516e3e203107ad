/*
 * Forwards the game's SDK requests to g_vornGameHelper and keeps the list of store purchases that
 * await verification. A purchase enters through PushProductInfo, SendProductiInfo hands it to the
 * cash shop link, and PopProductInfo ends its wait. Sending does not shorten the list, so a second
 * send before the pop repeats the same purchases. Null texts for web pages and placements become
 * empty strings before they reach the helper's std::string parameters.
 */
#include "edition/TargetSDKVorn.h"

#include <algorithm>
#include <new>

#include "edition/CashShopLink.h"
#include "edition/VornSDKHelper.h"

RTTI_IMPLEMENT(CTargetSDK_Vorn, CTargetSDK, &CTargetSDK_Vorn::CreateObject, &CTargetSDK::ClearInstance)

CRTTI* CTargetSDK_Vorn::CreateObject() {
    CTargetSDK_Vorn* sdk = new (std::nothrow) CTargetSDK_Vorn;
    // A failed allocation gives null here instead of an exception, and then no entry points are
    // registered.
    if (sdk) CVornSDKHelper::RegisterHostEntries();
    return sdk;
}

void CTargetSDK_Vorn::SendNativeCall(const char* name) {
    g_vornGameHelper.SendNativeCall(name);
}

void CTargetSDK_Vorn::LogoutProcess() {
    g_vornGameHelper.LogoutProcess();
}

void CTargetSDK_Vorn::Reset() {
    g_vornGameHelper.Reset();
}

void CTargetSDK_Vorn::SendOpenWebview(const char* url) {
    g_vornGameHelper.SendOpenWebview(url ? url : "");
}

void CTargetSDK_Vorn::PushProductInfo(const std::string& purchaseData, const std::string& productId) {
    m_vecProductInfo.push_back({purchaseData, productId});
}

void CTargetSDK_Vorn::PopProductInfo(const std::string& productId) {
    // Each matching entry causes its own consume request, so a product waiting twice is consumed
    // twice. The erase must come after this loop, which reads the entries it removes.
    for (const CProductInfo& info : m_vecProductInfo)
        if (info.m_strProductId == productId) g_vornGameHelper.SendCosumePuchase(productId);
    m_vecProductInfo.erase(std::remove_if(m_vecProductInfo.begin(), m_vecProductInfo.end(),
                                          [&](const CProductInfo& info) { return info.m_strProductId == productId; }),
                           m_vecProductInfo.end());
}

void CTargetSDK_Vorn::SendProductiInfo() {
    // A copy: nothing the send does may change the list under the loop.
    const std::vector<CProductInfo> waiting = m_vecProductInfo;
    for (const CProductInfo& info : waiting)
        GetCashShopLink().SendCashShopVerification(info.m_strProductId, info.m_strPurchaseData);
}

const char* CTargetSDK_Vorn::RewardTrackingName(int achievementId) {
    static const char* const kNames[] = {"Reach 15,000 CP",  "Reach 35,000 CP",  "Reach 50,000 CP",
                                         "Reach 70,000 CP",  "Reach 100,000 CP", "Reach 150,000 CP",
                                         "Reach 200,000 CP", "Reach 250,000 CP", "Reach 300,000 CP"};
    // This range check keeps the index inside the nine names: 51 gives index 0, 55 gives index 4,
    // "Reach 100,000 CP", and 59 gives index 8.
    if (achievementId < 51 || achievementId > 59) return "";
    return kNames[achievementId - 51];
}

void CTargetSDK_Vorn::SendRewardTracking(int achievementId) {
    const std::string name = RewardTrackingName(achievementId);
    if (!name.empty()) SendTracking(name, 0);
}

void CTargetSDK_Vorn::SendPlacement(const char* name) {
    g_vornGameHelper.SendPlacement(name ? name : "");
}

void CTargetSDK_Vorn::SendPlacements(const char* a, const char* b, const char* c) {
    g_vornGameHelper.SendPlacements(a ? a : "", b ? b : "", c ? c : "");
}

std::string CTargetSDK_Vorn::AdjustEventName(const std::string& name) {
    // The match is exact, including case. "Adjust " is seven characters, so "Adjust Launch"
    // becomes "Launch".
    for (const char* known : {"Adjust Level up", "Adjust Launch", "Adjust Purchase", "Adjust Reach Item Shop"})
        if (name == known) return name.substr(7);
    return "";
}

void CTargetSDK_Vorn::SendAdjustEvent(std::string name) {
    g_vornGameHelper.SendAdjustEvent(AdjustEventName(name));
}

void CTargetSDK_Vorn::SendAdjustEventWithKeyValue(std::string name, std::string key, std::string value) {
    // The name goes on as given here, without the mapping of AdjustEventName.
    g_vornGameHelper.SendAdjustEventWithKeyValue(name, key, value);
}

void CTargetSDK_Vorn::SendPingTest(std::vector<CPingTestData> list) {
    g_vornGameHelper.SendPingTest(std::move(list));
}

void CTargetSDK_Vorn::SendHealthCheckServer(int serverIndex, bool) {
    g_vornGameHelper.SendHealthCheckServer(serverIndex);
}

// ---- Installed by the floor list.
void InstallTargetSDKVorn() {
    INSTALL_RTTI_CLASS(CTargetSDK_Vorn);
}
