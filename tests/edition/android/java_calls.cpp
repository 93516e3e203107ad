/*
 * Carries the tests' requests over JNI to two Java helper classes, one that calls native entry
 * points and one that holds prepared answers, and reads back what was logged on the way. Two logs
 * are involved: the bridge's own call log, which is compared with a fixed table of methods, and
 * the Java side's log, which is split into lines for the tests to compare. Reading either through
 * these functions empties it, so a result covers only what happened since the last read. The
 * fixture at the end ties this together by emptying both before a test and checking the bridge's
 * log after it.
 */
#include "java_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "jvm.h"
#include "platform/android/jni_env.h"
#include "platform/android/jni_method.h"
#include "platform/core/main_queue.h"
#include "ui/RootLayer.h"

namespace androidtest {
namespace {

// The helper classes. CallsOutsideTheTable leaves out calls by the prefix umbrafel/test/, so a new
// helper class has to stay under it or its calls are reported as the game's.
constexpr const char* kNative = "umbrafel/test/Native";
constexpr const char* kAnswers = "umbrafel/test/Answers";
// The JNI signature of a method that takes one String and returns nothing, shared by many rows of
// the table.
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kManagerClass = "com/corvatine/umbrafel/manager/QuorinJniManager";
constexpr const char* kFunnel = "com/corvatine/umbrafel/api/common/WeftlarchFunnel";
constexpr const char* kGlimmeroxHandler = "com/corvatine/umbrafel/sdk/JniHandlerGlimmerox";
constexpr const char* kVornHandler = "quorinprj/sdk/JniHandler";
constexpr const char* kQuintarbrookHandler = "quorinprj/quintarbrook/sdk/JniHandler";

} // namespace

// Built on the first call and kept for the whole run, so the reference stays valid. Names and
// signatures are compared letter by letter, so odd spellings such as inidSDK or
// getAndroidApkVerion must stay as they are; a tidied name would no longer match the logged call.
const std::vector<JavaMethod>& JavaMethods() {
    static const std::vector<JavaMethod> table = {
        // The manager: device queries and platform actions.
        {kManagerClass, "getWifiState", "()Z"},
        {kManagerClass, "getNetworkState", "()Z"},
        {kManagerClass, "getAndroidOSVersion", "()I"},
        {kManagerClass, "getAndroidApkVerion", "()Ljava/lang/Object;"},
        {kManagerClass, "getAndroidModelName", "()Ljava/lang/Object;"},
        {kManagerClass, "getAndroidModelPath", "()Ljava/lang/Object;"},
        {kManagerClass, "getAndroidDeviceDpi", "()F"},
        {kManagerClass, "getAndroidDeviceDensity", "()F"},
        {kManagerClass, "getGlRenderlName", "()Ljava/lang/Object;"},
        {kManagerClass, "setEngineAnimationInterval", "(D)V"},
        {kManagerClass, "setWifiHandler", "()V"},
        {kManagerClass, "onArgreeVersionChange", "()V"},
        {kManagerClass, "getTotalHeapAllocateMemory", "()J"},
        {kManagerClass, "getHeapAllocateMemory", "()J"},
        {kManagerClass, "getHeapFreeSize", "()J"},
        {kManagerClass, "getTotalInternalMemorySize", "()J"},
        {kManagerClass, "getInternalMemorySize", "()J"},
        {kManagerClass, "getTotalExternalMemorySize", "()J"},
        {kManagerClass, "getExternalMemorySize", "()J"},
        {kManagerClass, "getMaxRam", "()J"},
        {kManagerClass, "getFreeRam", "()J"},
        {kManagerClass, "getMarketId", "()I"},
        {kManagerClass, "isStorage", "()Z"},
        {kManagerClass, "DeleteDirAndroid", kString},
        {kManagerClass, "getSystemFontScale", "()F"},
        {kManagerClass, "SetPasteboard", kString},
        {"com/corvatine/umbrafel/UmbrafelActivity", "ViewVideo", kString},
        // The manager: the Corvatine SDK.
        {kManagerClass, "OnLogin", "()V"},
        {kManagerClass, "OnRule", "()V"},
        {kManagerClass, "OnPrivacy", "()V"},
        {kManagerClass, "OnLoginGoogle", "()V"},
        {kManagerClass, "OnLoginGoogleSend", "()V"},
        {kManagerClass, "OnLoginFacebook", "()V"},
        {kManagerClass, "OnLoginFacebookSend", "()V"},
        {kManagerClass, "OnLoginGuest", "()V"},
        {kManagerClass, "OnLoginFinal", "()V"},
        {kManagerClass, "OnLogout", "()V"},
        {kManagerClass, "storagePermissionCheck", "()V"},
        {kManagerClass, "OnLogoutExchange", "()V"},
        {kManagerClass, "OnLoginLinking", "()V"},
        {kManagerClass, "inidSDK", "()V"},
        {kManagerClass, "OnHomepage", "()V"},
        {kManagerClass, "OnHelp", "()V"},
        {kManagerClass, "OnLoginCheck", "()Z"},
        {kManagerClass, "GetPushStatus", "()Z"},
        {kManagerClass, "SetPushStatus", "(Z)V"},
        {kManagerClass, "GetPushOptionStatus", "()Z"},
        {kManagerClass, "SetPushOptionStatus", "(Z)V"},
        {kManagerClass, "OnCoupon", kString},
        {kManagerClass, "OnPlayerInfo", kString},
        {kManagerClass, "OnIAP", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {kManagerClass, "OnHealthCheckServer", "(IZ)V"},
        {kManagerClass, "GetCDNAddress", "()Ljava/lang/String;"},
        {kManagerClass, "OnHelpUrl", "(I)V"},
        // Funnel tracking.
        {kFunnel, "sendTrackingSplash", "()V"},
        {kFunnel, "sendTrackingResourceDownload", "()V"},
        {kFunnel, "sendTrackingTouchStart", "()V"},
        {kFunnel, "sendTrackingCharacterCreate", "()V"},
        {kFunnel, "sendTrackingTutorialStart", "()V"},
        {kFunnel, "sendTrackingPadTutorialEnd", "()V"},
        {kFunnel, "sendTrackingLevel", "(I)V"},
        // The Glimmerox handler.
        {kGlimmeroxHandler, "OnHomepage", "()V"},
        {kGlimmeroxHandler, "SendPellucineCafeArticleOpen", "(I)V"},
        {kGlimmeroxHandler, "SendAdbrixFirstTimeExp", kString},
        {kGlimmeroxHandler, "SendAdbrixRetention", kString},
        {kGlimmeroxHandler, "SendAdbrixCustomCohort", "(ILjava/lang/String;)V"},
        // The Quintarbrook handler.
        {kQuintarbrookHandler, "SendMsgOnResume", "()V"},
        // The Vorn handler.
        {kVornHandler, "OnPlayerInfo", "()V"},
        {kVornHandler, "SendMsgGameWorld", "()V"},
        {kVornHandler, "SendAllowIpBlockPopup", "()V"},
        {kVornHandler, "SendMsgHealthCheckServer", "(I)V"},
        {kVornHandler, "SendMsgTokenLogin", kString},
        {kVornHandler, "SendCosumePuchase", kString},
        {kVornHandler, "SendOpenWebview", kString},
        {kVornHandler, "SendHelpshiftInfo", kString},
        {kVornHandler, "SendAdjustEvent", kString},
        {kVornHandler, "SendAdjustEventWithKeyValue", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {kVornHandler, "SendAdjustRevenue", kString},
        {kVornHandler, "SendPlacement", kString},
        {kVornHandler, "SendCleanPlacement", "()V"},
        {kVornHandler, "SendPushPlacement", kString},
        {kVornHandler, "SendCompPlacement", "()V"},
        {kVornHandler, "SetClear", "()V"},
        {kVornHandler, "SetCategoty", kString},
        {kVornHandler, "SetEventname", kString},
        {kVornHandler, "SetParameter1", kString},
        {kVornHandler, "SetParameter2", kString},
        {kVornHandler, "SetValuename1", kString},
        {kVornHandler, "SetValue1", kString},
        {kVornHandler, "SetValuename2", kString},
        {kVornHandler, "SetValue2", kString},
        {kVornHandler, "SetValuename3", kString},
        {kVornHandler, "SetValue3", kString},
        {kVornHandler, "SetSendTracking", "()V"},
        {kVornHandler, "PushProduct", kString},
        {kVornHandler, "GetProduct", "()V"},
        {kVornHandler, "CleanProduct", "()V"},
        {kVornHandler, "SendCheckAllowIP", "()V"},
        {kVornHandler, "SendCleanPingData", "()V"},
        {kVornHandler, "SendPushPingDataIpAdress", kString},
        {kVornHandler, "SendPushPingDataServerIndex", kString},
        {kVornHandler, "SendPushPingData", "()V"},
        {kVornHandler, "SendCompPingData", "()V"},
    };
    return table;
}

// Splits each log line at its first space into a kind and a target. For example, "call
// com/corvatine/umbrafel/manager/QuorinJniManager.OnHelpUrl (I)V" gives the kind "call" and a
// target equal to the class, a dot, the name, a space and the signature of one row, so it is not
// reported.
std::vector<std::string> CallsOutsideTheTable() {
    std::vector<std::string> outside;
    for (const std::string& line : plat::android::Jni::callLog()) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string kind = line.substr(0, space), what = line.substr(space + 1);
        // Only these three kinds concern a Java method the game asked for; lines of another kind
        // are skipped.
        if (kind != "call" && kind != "missing" && kind != "refused") continue;
        // With a start position of 0, rfind looks at the beginning of the text only, which makes
        // this a prefix test.
        if (what.rfind("umbrafel/test/", 0) == 0) continue;
        bool known = false;
        for (const JavaMethod& m : JavaMethods())
            known = known || what == std::string(m.className) + "." + m.name + " " + m.signature;
        // The whole line is kept, kind included, so a failure message shows whether the call went
        // through, was missing or was refused.
        if (!known) outside.push_back(line);
    }
    // Cleared after the loop has read the log; a second call straight afterwards returns an empty
    // list.
    plat::android::Jni::clearCallLog();
    return outside;
}

// An empty log gives an empty list, not one empty line, so tests can compare with {} to show that
// Java heard nothing. A final line break adds no extra entry either.
std::vector<std::string> TakeJavaLog() {
    std::vector<std::string> lines;
    std::istringstream all(umbtest::jvm::takeJavaLog());
    for (std::string line; std::getline(all, line);) lines.push_back(line);
    return lines;
}

// A failed call is recorded against the test but does not stop it. "<null>" travels as ordinary
// text; nothing here treats it specially.
void SetAnswer(const std::string& method, const std::string& answer) {
    plat::android::StaticMethod set(kAnswers, "set", "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_TRUE(set.callVoid(method, answer));
}

// The arguments cross as one string, so "u1|t1" is handed over whole and is not split here. The
// result tells whether the call itself worked, not what the native code did with it.
bool CallNative(const char* className, const char* name, const std::string& args) {
    plat::android::StaticMethod call(kNative, "call", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    return call.callVoid(className, name, args);
}

// Unlike call, the Java method behind this one returns a boolean (the Z in its signature), and
// that is the result passed back.
bool CallNativeOnThread(const char* className, const char* name, const std::string& args) {
    plat::android::StaticMethod call(kNative, "callOnThread",
                                     "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z");
    return call.call(false, className, name, args);
}

// A missing answer becomes a fixed text, so a test comparing strings fails with a readable
// message.
std::string Ask(const char* className, const char* name) {
    plat::android::StaticMethod ask(kNative, "ask", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
    return ask.callString(className, name).value_or("(not answered)");
}

// Returns null when there is no root layer, so callers check before use. They may cast the result
// to the window's own type without a further check, so className must name that type.
CFrameLayer* OpenWindow(const char* className, int frameId) {
    CPropWndFrame record(frameId, 400, 300, "", "", 0);
    CRootLayer* root = CRootLayer::GetInstance();
    return root ? root->OpenUIFrameWithProp(className, &record, 0, false) : nullptr;
}

// The Java environment is checked first because everything after it depends on it. The queue is
// drained before the logs are emptied: work left over from earlier may call Java, and its traces
// would otherwise count against this test.
void AndroidTest::SetUp() {
    ASSERT_NE(umbtest::jvm::env(), nullptr);
    EditionTest::SetUp();
    plat::core::MainQueue::drain();
    umbtest::jvm::takeJavaLog();
    umbtest::jvm::takeOutput();
    plat::android::Jni::clearCallLog();
}

// Draining first brings the calls of work still queued into the table check. The checks are
// EXPECTs, so a failed one still lets the answers be cleared and the base be torn down.
void AndroidTest::TearDown() {
    plat::core::MainQueue::drain();
    EXPECT_EQ(CallsOutsideTheTable(), std::vector<std::string>{}) << "calls the Java side does not have";
    plat::android::StaticMethod clear(kAnswers, "clear", "()V");
    EXPECT_TRUE(clear.callVoid());
    // Read after the last helper call, so the checker's output covers that call too.
    EXPECT_EQ(umbtest::jvm::takeOutput(), "") << "the JNI checker saw something wrong";
    EditionTest::TearDown();
}

} // namespace androidtest
