// The names both sides are bound by: every Java method of the table is one the Java side has, and every
// native entry point Java binds is exported under its name.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "java_calls.h"
#include "jvm.h"
#include "platform/android/jni_method.h"

namespace androidtest {
namespace {

// Java's name of a native method: "Java_", the class with "/" as "_", "_", the method (no name of
// these holds a "_", so nothing needs escaping).
std::string ExportName(const std::string& className, const std::string& method) {
    // The class "umbrafel/test/Native" and the method "askOnThread" give
    // "Java_umbrafel_test_Native_askOnThread". The JVM looks for this same string when it binds a
    // native method by name, so the two spellings must agree to the letter.
    std::string name = "Java_";
    for (char c : className) name += c == '/' ? '_' : c;
    return name + "_" + method;
}

TEST(JavaTable, EveryMethodOfTheTableIsOneTheJavaSideHas) {
    // The lookups below go through JNI. Without an environment for this thread the test stops
    // here, so that a JVM that did not start is not reported as a table full of wrong rows.
    ASSERT_NE(umbtest::jvm::env(), nullptr);
    for (const JavaMethod& m : JavaMethods()) {
        // The signature is part of the lookup: a Java method that keeps its name but changes a
        // parameter or its return type is not found. EXPECT lets the loop go on, so one run names
        // every row that fails.
        plat::android::StaticMethod method(m.className, m.name, m.signature);
        EXPECT_TRUE(method.found()) << m.className << "." << m.name << " " << m.signature;
    }
}

TEST(JavaTable, EveryEntryPointIsExportedUnderItsJavaName) {
    struct Entries {
        const char* className;
        std::vector<const char*> methods;
    };
    // This list is kept by hand, so a native method added in Java is covered once its name is
    // added here. Odd spellings such as "OnIpConutryCode" must stay as they are, since the names
    // are compared exactly.
    const Entries entries[] = {
        {kBackground, {"OnBackgroundDisconnect", "OnBackgroundSendKeepAlive"}},
        {kManager,
         {"setWifiRSSIState", "setMarket", "setLanguage", "setProductType", "setRegId", "setBattery", "initSuccess",
          "completeVideo", "loginSuccess", "loginFailed", "logoutSuccess", "logoutFailed", "couponStatus",
          "unregisterSuccess", "serverCheckSuccess", "serverCheckFailed", "loginLinkingSuccess", "exitGame",
          "checkPermission"}},
        {kActivity, {"setUpBreakpad", "nativeCrash"}},
        {kGlimmeroxSdk,
         {"OnLoginSuccess", "OnLoginFail", "OnReLoginSuccess", "OnReLoginFail", "OnLoginOut", "OnLoginStart",
          "OnAppEnd", "OnAppVersionCheckSuccess"}},
        {kVornProcess,
         {"OnLogin",
          "OnAutoLogin",
          "OnFailLogin",
          "OnLogout",
          "OnUnRegister",
          "OnBillingResult",
          "OnBillingCheck",
          "OnHelpshiftInfo",
          "OnIpConutryCode",
          "OnIpConutryCodeAccount",
          "OnApkUpdate",
          "OnOpenBlockPopup",
          "OnServerInfo",
          "OnServerInfoClear",
          "OnServerInfoComplete",
          "OnServerInfoFail",
          "OnHealthCheckServerComplete",
          "OnHealthCheckServerFail",
          "OnPingTestResult",
          "OnPingTestResultPushClear",
          "OnPingTestResultPushValue",
          "OnPingTestResultPushComplete",
          "OnExitGame",
          "GetCoupon",
          "GetProductId",
          "GetOrderId",
          "GetBuyCoin",
          "GetServerId",
          "GetUserId"}},
        {kVornUserInfo,
         {"GetJniCharName", "GetStrCharName", "GetJniCharLevel", "GetJniCharExp", "GetJniHaveCash", "GetJniCharJob",
          "GetJniCharSex", "GetServerIdEx"}},
        {kBilling, {"OnPurchasePrice", "OnSetRePrice"}},
    };
    for (const Entries& e : entries) {
        for (const char* method : e.methods) {
            // RTLD_DEFAULT searches the symbols the loaded program and its libraries export, so a
            // function that is compiled in but hidden or static counts as absent. Only the name is
            // checked, not the parameters.
            const std::string name = ExportName(e.className, method);
            EXPECT_NE(dlsym(RTLD_DEFAULT, name.c_str()), nullptr) << name;
        }
    }
}

} // namespace
} // namespace androidtest
