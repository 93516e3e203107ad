// The game against a Java side that has none of the methods it calls: the manager class is there with
// no method, the other classes are missing. Every query answers its fallback, every action and SDK call
// does nothing, and nothing fails.
#include <gtest/gtest.h>

#include <cstring>

#include "edition/GlimmeroxSDKHelper.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetSDKCorvatine.h"
#include "edition/VornSDKHelper.h"
#include "java_calls.h"
#include "jvm.h"
#include "world/UserAddInfo.h"

namespace androidtest {
namespace {

// Chooses an edition with UseEdition, takes the platform or SDK object, and calls it with no Java
// method behind it. Answers are compared with fixed fallbacks, and the Java log must still be
// empty at the end of each test, which shows that no call got through. State kept on the C++ side,
// such as the push alarm and the reconnect flag, is checked too, because it changes even when Java
// cannot be reached.
class MissingMethodsTest : public AndroidTest {};

TEST_F(MissingMethodsTest, PlatformQueriesAnswerTheirFallbacks) {
    UseEdition(4, 1);
    CTargetPlatform* platform = CTargetPlatform::GetInstance();
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->GetWifiState());
    EXPECT_FALSE(platform->GetNetworkState());
    EXPECT_EQ(platform->GetDeviceOSVersion(), 0);
    EXPECT_EQ(platform->GetDeviceDpi(), 0.f);
    EXPECT_EQ(platform->GetDeviceDensity(), 0.f);
    EXPECT_EQ(platform->GetSystemFontScale(), 0.f);
    EXPECT_EQ(platform->GetMarketId(), 0);
    EXPECT_FALSE(platform->IsStorage(true));
    // The nine memory queries share one signature, so one loop over member pointers covers them.
    // Each must answer 0, the figure the low-device check below then works from.
    for (auto query :
         {&CTargetPlatform::GetDeviceTotalHeapAllocateMemory, &CTargetPlatform::GetDeviceHeapAllocateMemory,
          &CTargetPlatform::GetDeviceHeapFreeSize, &CTargetPlatform::GetTotalInternalMemorySize,
          &CTargetPlatform::GetInternalMemorySize, &CTargetPlatform::GetTotalExternalMemorySize,
          &CTargetPlatform::GetExternalMemorySize, &CTargetPlatform::GetMaxRam, &CTargetPlatform::GetFreeRam})
        EXPECT_EQ((platform->*query)(), 0);
    EXPECT_TRUE(platform->IsLowDevice()) << "no memory figure counts as a low device";
    for (auto query : {&CTargetPlatform::GetAppVersion, &CTargetPlatform::GetDeviceName,
                       &CTargetPlatform::GetDevicePath, &CTargetPlatform::GetGlRendererName}) {
        char buffer[64];
        // The buffer starts with "old" so that a query which writes nothing is told apart from one
        // that writes the empty text.
        std::strcpy(buffer, "old");
        (platform->*query)(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "") << "a missing method writes the empty text";
    }
    platform->SetAnimationInterval(0.5);
    platform->SetWifiHandler();
    platform->OnArgreeVersionChange();
    platform->SetPasteboard("x");
    platform->ViewVideoLayer("intro");
    platform->DeleteDir(m_dir.path());
    EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{});
}

TEST_F(MissingMethodsTest, SdkQueriesAnswerTheirFallbacks) {
    UseEdition(4, 1);
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    // The edition decides the class of the SDK object. The cast proves that the Corvatine layer is
    // the one under test before its fallbacks are checked.
    ASSERT_NE(dynamic_cast<CTargetSDK_Corvatine*>(sdk), nullptr);
    // Set to true first, so that the false found afterwards can only come from GetPushStatus
    // storing its fallback.
    CUserAddInfo::GetInstance()->SetPushAlarm(true);
    EXPECT_FALSE(sdk->GetPushStatus());
    EXPECT_FALSE(CUserAddInfo::GetInstance()->GetPushAlarm()) << "the missing answer is stored as false";
    sdk->SetPushStatus(true);
    EXPECT_TRUE(CUserAddInfo::GetInstance()->GetPushAlarm()) << "set even when Java has no such method";
    EXPECT_FALSE(sdk->SendCheckLogin());
    EXPECT_EQ(sdk->GetCDNAddress(), "");
    sdk->SendLoginGoogle();
    sdk->SendTracking(1007, 3);
    sdk->SendHealthCheckServer(2, true);
    // The flag is set although the health check itself reached nobody: it follows the second
    // argument and does not wait for Java.
    EXPECT_TRUE(sdk->m_bServerCheckReconnect);
    g_GlimmeroxGameHelper.SendAdbrixTracking(3, "x");
    g_vornGameHelper.SendPlacements("a", "b", "c");
    EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{});
}

} // namespace
} // namespace androidtest
