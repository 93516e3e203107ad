// The Glimmerox SDK layer: its callbacks store the SDK login and queue one event each, its pump drives
// the login window, the disconnect window and the game's end, and its calls reach the publisher's
// handler.
#include <gtest/gtest.h>

#include "edition/ConnectManager.h"
#include "edition/GlimmeroxSDKHelper.h"
#include "java_calls.h"
#include "login/LoginWindows.h"
#include "login/WndLogin.h"
#include "net/NetAccount.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/scene/director.h"
#include "ui/RootLayer.h"

namespace androidtest {
namespace {

// Fixture for the tests below. It adds the edition choice and a pointer to the SDK object to
// AndroidTest, whose TearDown also checks the calls into Java that these tests cause.
class GlimmeroxSdkTest : public AndroidTest {
protected:
    // The base runs first and empties the logs, so a Java call made while the edition is switched
    // counts towards the test. GetInstance comes after UseEdition because the cast below demands
    // the Glimmerox class; a failed ASSERT here keeps the test body from running.
    void SetUp() override {
        AndroidTest::SetUp();
        UseEdition(7, 1);
        sdk = CTargetSDK::GetInstance();
        ASSERT_NE(dynamic_cast<CTargetSDK_Glimmerox*>(sdk), nullptr);
    }
    // Borrowed from GetInstance and not deleted here; null until SetUp has run.
    CTargetSDK* sdk = nullptr;
};

TEST_F(GlimmeroxSdkTest, CallbacksStoreTheLoginAndQueueTheirEvents) {
    struct Case {
        const char* callback;
        const char* args;
        const char* userId; // after the call
        const char* token;
    };
    // The rows run in order on one object, so each starts from the login the row before left. The
    // two callbacks after OnLoginStart pass no arguments and must leave u3 and t3 alone; moving
    // them changes what they should expect.
    const Case cases[] = {
        {"OnLoginSuccess", "u1|t1", "u1", "t1"},
        {"OnLoginOut", "", "", ""},
        {"OnReLoginSuccess", "u2|t2", "u2", "t2"},
        {"OnReLoginFail", "", "", ""},
        {"OnLoginStart", "u3|t3", "u3", "t3"},
        {"OnAppVersionCheckSuccess", "", "u3", "t3"},
        {"OnAppEnd", "", "u3", "t3"},
        {"OnLoginFail", "", "", ""},
    };
    for (const Case& c : cases) {
        // The callback runs on a Java thread that is waited for; the drain then runs whatever it
        // left for the main queue before the members are read.
        ASSERT_TRUE(CallNativeOnThread(kGlimmeroxSdk, c.callback, c.args)) << c.callback;
        plat::core::MainQueue::drain();
        EXPECT_EQ(sdk->m_strSdkUserId, c.userId) << c.callback;
        EXPECT_EQ(sdk->m_strSdkToken, c.token) << c.callback;
    }
    // OnUpdate is not called in this test, so the eight rows leave eight events. A new row changes
    // this number.
    EXPECT_EQ(sdk->GetEventCount(), 8u);
}

TEST_F(GlimmeroxSdkTest, ALoginWhoseIdOrTokenHoldsUPlus0000IsReportedAsItsFailure) {
    struct Case {
        const char* callback;
        // A std::string, unlike the const char* of the test above, because the text has to carry
        // its length past a zero character.
        std::string args;
        int event; // what the pump hands on
    };
    const Case cases[] = {
        {"OnLoginSuccess", std::string("u\0x|t", 5), CTargetSDK_Glimmerox::EVENT_LOGIN_FAIL},
        {"OnLoginStart", std::string("u|t\0", 4), CTargetSDK_Glimmerox::EVENT_LOGIN_FAIL},
        {"OnReLoginSuccess", std::string("\0|t", 3), CTargetSDK_Glimmerox::EVENT_RELOGIN_FAIL},
    };
    g_NetAccount.ClearIPAddress();
    auto* login = static_cast<CWndLoginGlimmerox*>(OpenWindow("CWndLoginGlimmerox", 1863));
    ASSERT_NE(login, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        // Emptied for each row, so the message looked for at the end comes from this row's
        // callback.
        plat::core::Log::clear();
        // A known non-empty id, so finding it empty afterwards proves that the callback cleared
        // it.
        sdk->m_strSdkUserId = "before";
        ASSERT_TRUE(CallNative(kGlimmeroxSdk, c.callback, c.args));
        EXPECT_EQ(sdk->m_strSdkUserId, "") << "the failure forgets the stored login";
        EXPECT_EQ(sdk->m_strSdkToken, "");
        ASSERT_EQ(sdk->GetEventCount(), 1u);
        login->m_vecSdkCalls.clear();
        sdk->OnUpdate(0);
        if (c.event == CTargetSDK_Glimmerox::EVENT_LOGIN_FAIL)
            EXPECT_EQ(login->m_vecSdkCalls, std::vector<std::string>{"GoogleLoginFail"});
        else
            EXPECT_TRUE(login->m_vecSdkCalls.empty()) << "a re-login's failure is the disconnect window's";
        EXPECT_EQ(sdk->GetEventCount(), 0u);
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS",
                                              std::string(c.callback) + " came with a refused user id or token"));
    }
}

TEST_F(GlimmeroxSdkTest, ThePumpTakesOneEventAFrameToItsWindow) {
    // The window's account login has nowhere to go: no test reaches a real address.
    g_NetAccount.ClearIPAddress();
    auto* login = static_cast<CWndLoginGlimmerox*>(OpenWindow("CWndLoginGlimmerox", 1863));
    ASSERT_NE(login, nullptr);
    // Seven codes but five window calls: 26 and 99 add none, yet they leave the queue like the
    // rest. One update here and six in the loop empty it.
    for (int code : {17, 18, 21, 22, 24, 26, 99}) sdk->PushEventMsg(code);
    sdk->OnUpdate(0);
    EXPECT_EQ(login->m_vecSdkCalls, std::vector<std::string>{"GoogleLoginSuccess"}) << "one event a frame";
    for (int i = 0; i < 6; ++i) sdk->OnUpdate(0);
    EXPECT_EQ(login->m_vecSdkCalls, (std::vector<std::string>{"GoogleLoginSuccess", "GoogleLoginFail", "GoogleLogOut",
                                                              "StartLogin", "StartLogin"}));
    EXPECT_EQ(sdk->GetEventCount(), 0u);
    EXPECT_EQ(Alerts(), 0) << "the base pump's message event is not this pump's";

    // The re-login results reach the disconnect window only.
    CConnectManager* manager = CConnectManager::GetInstance();
    // The same code is pushed twice, without and then with the disconnect window, so the window is
    // the only difference between the two results.
    sdk->PushEventMsg(19);
    sdk->OnUpdate(0);
    EXPECT_EQ(manager->GetConnectedPlace(), CONNECTTO_NONE) << "no disconnect window: dropped";
    ASSERT_NE(OpenWindow("CWndDisconnect", 1057), nullptr);
    sdk->PushEventMsg(19);
    sdk->OnUpdate(0);
    EXPECT_EQ(manager->GetConnectedPlace(), CONNECTTO_GAME);
    sdk->PushEventMsg(20);
    sdk->OnUpdate(0);
    EXPECT_EQ(manager->GetConnectedPlace(), CONNECTTO_TITLE);

    sdk->PushEventMsg(23);
    sdk->OnUpdate(0);
    m_host.frame(1.0f / 30);
    EXPECT_TRUE(plat::scene::Director::peekInstance()->isEnded()) << "the SDK ends the app";
}

TEST_F(GlimmeroxSdkTest, LoginEventsWithoutTheLoginWindowAreDropped) {
    // No window is opened in this test. Five updates must still use up five events, so a missing
    // window cannot hold up the queue.
    for (int code : {17, 22, 24, 18, 21}) sdk->PushEventMsg(code);
    for (int i = 0; i < 5; ++i) sdk->OnUpdate(0);
    EXPECT_EQ(sdk->GetEventCount(), 0u);
}

TEST_F(GlimmeroxSdkTest, CallsReachThePublishersHandler) {
    // A null text means Java must hear nothing; 5 and -1 lie just outside the handled range of 0
    // to 4. Kinds 2 to 4 share one Java method that gets the kind less 2, so kind 4 arrives as
    // cohort 2.
    const std::pair<int, const char*> adbrix[] = {
        {0, "SendAdbrixFirstTimeExp join_ingame"},
        {1, "SendAdbrixRetention join_ingame"},
        {2, "SendAdbrixCustomCohort 0 join_ingame"},
        {3, "SendAdbrixCustomCohort 1 join_ingame"},
        {4, "SendAdbrixCustomCohort 2 join_ingame"},
        {5, nullptr},
        {-1, nullptr},
    };
    for (const auto& [kind, heard] : adbrix) {
        sdk->SendAdbrixTracking(kind, "join_ingame");
        EXPECT_EQ(TakeJavaLog(), heard ? std::vector<std::string>{heard} : std::vector<std::string>{}) << kind;
    }
    sdk->SendPellucineCafeArticleOpen(21);
    sdk->SendNativeCall("OnHomepage");
    EXPECT_EQ(TakeJavaLog(), (std::vector<std::string>{"SendPellucineCafeArticleOpen 21", "Glimmerox OnHomepage"}));
}

} // namespace
} // namespace androidtest
