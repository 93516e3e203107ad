// The Android device as the game asks it through the app's manager, and the manager's, the background
// handler's and the activity's reports as the game takes them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "edition/ConnectManager.h"
#include "edition/CrashReporter.h"
#include "edition/TargetPlatform.h"
#include "java_calls.h"
#include "login/LoginWindows.h"
#include "login/WndIntro.h"
#include "menus/WndConvenientMenu.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "shell/Config.h"
#include "shop/CashShopMgr.h"
#include "ui/RootLayer.h"

namespace androidtest {
namespace {

// Drives the bridge in both directions against a Java side that logs its calls and gives prepared
// answers. Going out, a CTargetPlatform method is called, and its result and the Java log are
// compared. Coming in, a native entry point is called, and the configuration, the shop or an open
// window is inspected. Reports made with CallNativeOnThread wait in the main queue until the test
// drains it, while those made with CallNative have taken effect when the call returns. The fixture
// chooses the edition before it fetches the platform object.
class PlatformBridgeTest : public AndroidTest {
protected:
    // The base set-up comes first. The ASSERT ends the set-up when there is no platform object,
    // and GoogleTest then skips the test body, so the tests may use the pointer unchecked.
    void SetUp() override {
        AndroidTest::SetUp();
        UseEdition(4, 1);
        platform = CTargetPlatform::GetInstance();
        ASSERT_NE(platform, nullptr);
    }
    CTargetPlatform* platform = nullptr;
};

TEST_F(PlatformBridgeTest, QueriesReachTheManagerAndBringItsAnswers) {
    EXPECT_TRUE(platform->GetWifiState());
    EXPECT_TRUE(platform->GetNetworkState());
    EXPECT_EQ(platform->GetDeviceOSVersion(), 33);
    EXPECT_FLOAT_EQ(platform->GetDeviceDpi(), 420.5f);
    EXPECT_FLOAT_EQ(platform->GetDeviceDensity(), 2.625f);
    EXPECT_FLOAT_EQ(platform->GetSystemFontScale(), 1.15f);
    EXPECT_EQ(platform->GetMarketId(), 3);
    EXPECT_TRUE(platform->IsStorage(true));
    EXPECT_TRUE(platform->IsStorage(false)) << "the argument is not passed";
    // Most answers differ by one, so two queries wired to each other's Java method would show up
    // as wrong numbers. The GetMaxRam answer, 6442450944, is above 4294967295 and would not
    // survive a cut to 32 bits.
    const std::pair<int64_t (CTargetPlatform::*)(), int64_t> counts[] = {
        {&CTargetPlatform::GetDeviceTotalHeapAllocateMemory, 101},
        {&CTargetPlatform::GetDeviceHeapAllocateMemory, 102},
        {&CTargetPlatform::GetDeviceHeapFreeSize, 103},
        {&CTargetPlatform::GetTotalInternalMemorySize, 104},
        {&CTargetPlatform::GetInternalMemorySize, 105},
        {&CTargetPlatform::GetTotalExternalMemorySize, 106},
        {&CTargetPlatform::GetExternalMemorySize, 107},
        {&CTargetPlatform::GetMaxRam, 6442450944LL},
        {&CTargetPlatform::GetFreeRam, 109},
    };
    for (const auto& [query, answer] : counts) EXPECT_EQ((platform->*query)(), answer);
    // The log holds the calls in the order made above, so this also checks which Java method each
    // query uses. "isStorage" stands twice, once for each call, with no argument after it.
    EXPECT_EQ(TakeJavaLog(), (std::vector<std::string>{
                                 "getWifiState", "getNetworkState", "getAndroidOSVersion", "getAndroidDeviceDpi",
                                 "getAndroidDeviceDensity", "getSystemFontScale", "getMarketId", "isStorage",
                                 "isStorage", "getTotalHeapAllocateMemory", "getHeapAllocateMemory", "getHeapFreeSize",
                                 "getTotalInternalMemorySize", "getInternalMemorySize", "getTotalExternalMemorySize",
                                 "getExternalMemorySize", "getMaxRam", "getFreeRam"}));
}

TEST_F(PlatformBridgeTest, TextAnswersFillTheCallersBuffer) {
    struct Case {
        const char* method;
        const char* answer;
        void (CTargetPlatform::*query)(char*, size_t);
        size_t size;
        const char* expected; // with the buffer filled with "old" before the call
    };
    // The two null rows differ on purpose: GetAppVersion empties the buffer, while GetDeviceName
    // leaves the caller's text alone. That is not the same as a method Java lacks, where both
    // write the empty text. In the last row a buffer of 6 holds five characters and the
    // terminator, so "1.2.3.4.5" ends as "1.2.3".
    const Case cases[] = {
        {"getAndroidApkVerion", "2.0.1", &CTargetPlatform::GetAppVersion, 128, "2.0.1"},
        {"getAndroidApkVerion", "<null>", &CTargetPlatform::GetAppVersion, 128, ""},
        {"getAndroidModelName", "갤럭시 S21 🚀", &CTargetPlatform::GetDeviceName, 256, "갤럭시 S21 🚀"},
        {"getAndroidModelName", "<null>", &CTargetPlatform::GetDeviceName, 256, "old"},
        {"getAndroidModelPath", "/data/user/0/umbrafel", &CTargetPlatform::GetDevicePath, 512, "/data/user/0/umbrafel"},
        {"getGlRenderlName", "Adreno (TM) 660", &CTargetPlatform::GetGlRendererName, 128, "Adreno (TM) 660"},
        // Cut to the buffer, terminator included.
        {"getAndroidApkVerion", "1.2.3.4.5", &CTargetPlatform::GetAppVersion, 6, "1.2.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.answer);
        SetAnswer(c.method, c.answer);
        std::vector<char> buffer(c.size, 0);
        // Needs four bytes, so a new case must not use a buffer size below 4.
        std::strcpy(buffer.data(), "old");
        (platform->*c.query)(buffer.data(), buffer.size());
        EXPECT_STREQ(buffer.data(), c.expected);
        // Taking the log also empties it, so the next case starts with none of this one's calls.
        EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{c.method});
    }
}

TEST_F(PlatformBridgeTest, LowDeviceByTheManagersMaximumMemory) {
    // The comparison is made in whole kilobytes: 1073742847 / 1024 drops its remainder and gives
    // 1048576, which is still low, while 1073742848 / 1024 gives 1048577, which is not.
    const std::pair<const char*, bool> cases[] = {
        {"1073741824", true},     // exactly 1 GiB
        {"1073742847", true},     // the same kilobyte count
        {"1073742848", false},    // one kilobyte more
        {"4398046511104", false}, // 4 TiB: cut to 32 bits it would wrap to 0 and read as low
        {"-1", true},             // a garbled answer
        {"6442450944", false},
    };
    for (const auto& [bytes, low] : cases) {
        SetAnswer("getMaxRam", bytes);
        EXPECT_EQ(platform->IsLowDevice(), low) << bytes;
    }
}

TEST_F(PlatformBridgeTest, ActionsPassTheirArguments) {
    // The interval must arrive as a double. The log line below has sixteen significant digits, and
    // a value narrowed to float on the way would print differently.
    platform->SetAnimationInterval(1.0 / 30);
    platform->SetWifiHandler();
    platform->OnArgreeVersionChange();
    platform->SetPasteboard("쿠폰 \"A-1\"");
    platform->ViewVideoLayer("prologue");
    platform->DeleteDir(m_dir.path());
    // Sends no log line, unlike the call before it: the folder is looked for on the C++ side
    // before Java is asked.
    platform->DeleteDir(m_dir.path() + "/no-such-folder");
    EXPECT_EQ(TakeJavaLog(),
              (std::vector<std::string>{"setEngineAnimationInterval 0.03333333333333333", "setWifiHandler",
                                        "onArgreeVersionChange", "SetPasteboard 쿠폰 \"A-1\"", "ViewVideo prologue",
                                        "DeleteDirAndroid " + m_dir.path()}))
        << "a path that is no folder is not passed";
}

// Six reports are made from another thread, and none may touch the game's objects until this
// thread drains the queue. The menu is opened first because the battery and Wi-Fi levels are also
// shown there.
TEST_F(PlatformBridgeTest, ReportsReachTheGameOnTheMainThread) {
    CConfig* config = CConfig::GetInstance();
    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    auto* menu = static_cast<CWndConvenientMenu*>(OpenWindow("CWndConvenientMenu", 1001));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(CallNativeOnThread(kManager, "setMarket", "ONE store"));
    ASSERT_TRUE(CallNativeOnThread(kManager, "setRegId", "reg-77"));
    ASSERT_TRUE(CallNativeOnThread(kManager, "setProductType", "5"));
    ASSERT_TRUE(CallNativeOnThread(kManager, "setBattery", "64"));
    ASSERT_TRUE(CallNativeOnThread(kManager, "setWifiRSSIState", "3"));
    ASSERT_TRUE(CallNativeOnThread(kManager, "setLanguage", "ko"));
    EXPECT_EQ(config->m_strMarket, "") << "nothing before the main thread takes it";
    // Six calls were made but five tasks run: setLanguage reads its argument and queues nothing.
    // The count would change if another report were queued or dropped.
    EXPECT_EQ(plat::core::MainQueue::drain(), 5u) << "the language is only read";
    EXPECT_EQ(config->m_strMarket, "ONE store");
    EXPECT_EQ(config->m_strRegistrationId, "reg-77");
    EXPECT_EQ(shop->m_nProductType, 5);
    EXPECT_EQ(config->m_nBatteryLevel, 64);
    // One battery report feeds two places, the configuration and the open menu, so both are
    // checked.
    EXPECT_EQ(menu->m_nBatteryLevel, 64);
    EXPECT_EQ(menu->m_nWifiLevel, 3);

    // Without the field menu the battery goes to the configuration only.
    CRootLayer::GetInstance()->DeleteFrame("CWndConvenientMenu");
    // Made on the test's own thread, so the level can be read straight after the call with no
    // drain. The menu is gone by now, and neither this report nor the Wi-Fi one below may rely on
    // finding it.
    ASSERT_TRUE(CallNative(kManager, "setBattery", "12"));
    EXPECT_EQ(config->m_nBatteryLevel, 12);
    ASSERT_TRUE(CallNative(kManager, "setWifiRSSIState", "1"));
}

TEST_F(PlatformBridgeTest, BackgroundMessagesAndTheStartScreensReports) {
    CConnectManager* manager = CConnectManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(CallNativeOnThread(kBackground, "OnBackgroundDisconnect"));
    plat::core::MainQueue::drain();
    // A report without text is queued with a single space as its message, not with an empty
    // string.
    EXPECT_EQ(manager->GetQueuedMsgs(),
              (std::vector<std::pair<eConnectErrorMsg, std::string>>{{CONNECTMSG_DISCONNECT, " "}}));
    ASSERT_TRUE(CallNative(kBackground, "OnBackgroundSendKeepAlive")) << "no player: no keep-alive, no fault";

    // The SDK's start and the permission check reach the Corvatine intro; the video's end the prologue.
    ASSERT_TRUE(CallNative(kManager, "initSuccess")) << "no intro open: nothing";
    auto* intro = static_cast<CWndIntroCorvatine*>(OpenWindow("CWndIntroCorvatine", 37));
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(CallNativeOnThread(kManager, "initSuccess"));
    // The window is already open, but the report came from another thread. The logo must not start
    // before the drain, which shows that the window is not touched from the Java thread.
    EXPECT_FALSE(intro->IsLogoStarted());
    plat::core::MainQueue::drain();
    EXPECT_TRUE(intro->IsLogoStarted());
    auto* prologue = static_cast<CWndMainPrologue*>(OpenWindow("CWndMainPrologue", 1188));
    ASSERT_NE(prologue, nullptr);
    ASSERT_TRUE(CallNative(kManager, "completeVideo"));
    EXPECT_TRUE(prologue->IsSpineStarted());
}

TEST_F(PlatformBridgeTest, BackgroundDisconnectBeforeTheConnectionManagerIsNothing) {
    CConnectManager* manager = CConnectManager::GetInstance();
    // From here to the restore below only EXPECT is used: a failing ASSERT would leave the test at
    // once, with the null instance still in place for whatever runs next.
    CConnectManager::SetInstance(nullptr);
    EXPECT_TRUE(CallNative(kBackground, "OnBackgroundDisconnect"));
    EXPECT_TRUE(CallNative(kBackground, "OnBackgroundSendKeepAlive"));
    CConnectManager::SetInstance(manager);
    // The disconnect that came while there was no manager is dropped, not kept and delivered once
    // a manager is back.
    EXPECT_EQ(manager->GetMsgCount(), 0u);
}

// A stand-in process end, so that the crash call can be watched.
int g_ended = 0;
// Unlike a real process end this returns, so control comes back through nativeCrash to the test.
// It counts instead of setting a flag, so that ending twice would be seen.
void EndForTest() {
    ++g_ended;
}

TEST_F(PlatformBridgeTest, CrashReporterSaysItIsNotInstalledAndWritesNoDump) {
    // The reporter's state is static and outlives a test, so it is reset here for the "nothing
    // installed" check and again at the end, after the process end has been replaced.
    CCrashReporter::Reset();
    EXPECT_FALSE(CCrashReporter::WriteDump()) << "nothing installed";
    ASSERT_TRUE(CallNativeOnThread(kActivity, "setUpBreakpad", m_dir.path() + "/dumps"));
    EXPECT_FALSE(CCrashReporter::IsInstalled()) << "no crash-dump library on this platform";
    EXPECT_TRUE(plat::core::Log::contains("BrevSystem", "crash reports are not installed"));
    // The folder is remembered even though nothing is installed. A stored folder is therefore no
    // sign that a dump can be written, as the next check shows.
    EXPECT_EQ(CCrashReporter::GetDumpFolder(), m_dir.path() + "/dumps");
    EXPECT_FALSE(CCrashReporter::WriteDump());
    g_ended = 0;
    // Must be in place before nativeCrash is called, because that call ends the process through
    // this hook.
    CCrashReporter::SetEndProcess(&EndForTest);
    ASSERT_TRUE(CallNative(kActivity, "nativeCrash"));
    EXPECT_EQ(g_ended, 1);
    EXPECT_TRUE(plat::core::Log::contains("BrevSystem", "crashService call"));
    EXPECT_TRUE(plat::core::Log::contains("BrevSystem", "initNative cal"));
    CCrashReporter::Reset();
}

} // namespace
} // namespace androidtest
