// The Corvatine SDK layer against the app's manager: the game's requests as Java hears them, the
// funnel, the player info, and the manager's callbacks as the game takes them. The Quintarbrook layer
// over it, and the Quintarbrook handler.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "edition/ConnectManager.h"
#include "edition/TargetSDKCorvatine.h"
#include "java_calls.h"
#include "login/WndIntro.h"
#include "login/WndLogin.h"
#include "net/NetAccount.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/store/secure_store.h"
#include "platform/store/user_default.h"
#include "shell/Config.h"
#include "social/ChatBlock.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/UserAddInfo.h"
#include "world/Wallet.h"

namespace androidtest {
namespace {

using plat::store::SecureStore;
using plat::store::UserDefault;

class CorvatineSdkTest : public AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        // The edition has to be set before the first GetInstance, since it decides which SDK class
        // is made. The cast below confirms that the tests run against the Corvatine class.
        UseEdition(4, 1);
        sdk = CTargetSDK::GetInstance();
        ASSERT_NE(dynamic_cast<CTargetSDK_Corvatine*>(sdk), nullptr);
    }
    void TearDown() override {
        // The character is a fixture member and is destroyed only after TearDown, so it is taken
        // out as the active object first. Otherwise a pointer to a dead object would remain.
        CObj2D::ClearActiveObj();
        AndroidTest::TearDown();
    }
    // A character in the world: id 5, level 10, the name given.
    CUser2D* EnterCharacter(const std::string& name) {
        // The fixture owns the character; the pointer returned is valid until the next call or the
        // end of the test. Tests that need another user id set it on that pointer.
        user = std::make_unique<CUser2D>();
        user->SetUserId(5);
        user->SetLevel(10);
        user->SetName(name);
        user->ApplyActiveObj();
        return user.get();
    }
    // Saves a login as the login window does.
    static void SaveLogin() {
        SecureStore::getInstance()->setString("UserID", "sdk-user");
        SecureStore::getInstance()->setString("Password", "sdk-token");
        UserDefault::getInstance()->setBoolForKey("termCheck", true);
    }
    // True as soon as one of the three values is left. Expecting false therefore demands that id,
    // token and terms flag are all gone, while expecting true proves only that something remains.
    static bool LoginSaved() {
        return SecureStore::getInstance()->getString("UserID") != "" ||
               SecureStore::getInstance()->getString("Password") != "" ||
               UserDefault::getInstance()->getBoolForKey("termCheck", false);
    }

    CTargetSDK* sdk = nullptr;
    std::unique_ptr<CUser2D> user;
};

TEST_F(CorvatineSdkTest, RequestsReachTheManagerWithTheirArguments) {
    struct Case {
        const char* what;
        std::function<void(CTargetSDK*)> request;
        std::vector<std::string> heard;
    };
    // Each case pairs one request with the exact lines that the Java side hears, method name first
    // and arguments after it. The names are matched as text, so odd spellings such as "inidSDK"
    // have to stay.
    const Case cases[] = {
        {"native call", [](CTargetSDK* s) { s->SendNativeCall("OnHomepage"); }, {"OnHomepage"}},
        {"SDK login", [](CTargetSDK* s) { s->SendLogIn(); }, {"OnLogin"}},
        {"terms", [](CTargetSDK* s) { s->SendRuleCheck(); }, {"OnRule"}},
        {"privacy", [](CTargetSDK* s) { s->SendPriivacyCheck(); }, {"OnPrivacy"}},
        {"guest", [](CTargetSDK* s) { s->SendLoginGuest(); }, {"OnLoginGuest"}},
        {"final login", [](CTargetSDK* s) { s->SendFinalLogin(); }, {"OnLoginFinal"}},
        {"logout", [](CTargetSDK* s) { s->SendLogout(); }, {"OnLogout"}},
        {"permission", [](CTargetSDK* s) { s->SendCheckPermission(); }, {"storagePermissionCheck"}},
        {"logout exchange", [](CTargetSDK* s) { s->SendLogOutExchange(); }, {"OnLogoutExchange"}},
        {"linking", [](CTargetSDK* s) { s->SendLinkingLogin(); }, {"OnLoginLinking"}},
        {"start", [](CTargetSDK* s) { s->InitSDK(); }, {"inidSDK"}},
        {"coupon", [](CTargetSDK* s) { s->SendCoupon("쿠폰-123"); }, {"OnCoupon 쿠폰-123"}},
        {"help page", [](CTargetSDK* s) { s->SendHelpUrl(2); }, {"OnHelpUrl 2"}},
        {"push", [](CTargetSDK* s) { s->SetPushStatus(false); }, {"SetPushStatus false"}},
        {"push option", [](CTargetSDK* s) { s->SetPushOptionStatus(true); }, {"SetPushOptionStatus true"}},
        {"server check", [](CTargetSDK* s) { s->SendHealthCheckServer(3, true); }, {"OnHealthCheckServer 3 true"}},
        // What the Corvatine layer leaves alone.
        {"silent",
         [](CTargetSDK* s) {
             // These calls share one case with an empty list: a single one that reached Java would
             // make it fail.
             s->SendTracking("Earn Gold", 3);
             s->SendTracking("a", "b", "c");
             s->SendUserId("77");
             s->SendKakaoInvite("x");
             s->LogoutProcess();
             s->Reset();
             s->SetUserInfo(1);
             s->SendBandCreate("band");
         },
         {}},
    };
    for (const Case& c : cases) {
        c.request(sdk);
        // Taking the log also empties it, so each case is compared with its own calls only.
        EXPECT_EQ(TakeJavaLog(), c.heard) << c.what;
    }
    // Set by the server check case, which passed true. The silent case runs after it and calls
    // Reset, so the flag has to survive that as well.
    EXPECT_TRUE(sdk->m_bServerCheckReconnect) << "the check remembers what it was asked for";
}

TEST_F(CorvatineSdkTest, AnswersOfTheManager) {
    SetAnswer("OnLoginCheck", "true");
    EXPECT_TRUE(sdk->SendCheckLogin());
    SetAnswer("GetCDNAddress", "cdn.corvatine.test");
    EXPECT_EQ(sdk->GetCDNAddress(), "cdn.corvatine.test");
    SetAnswer("GetCDNAddress", "<null>");
    EXPECT_EQ(sdk->GetCDNAddress(), "");
    SetAnswer("GetPushStatus", "true");
    // Set to the opposite of the coming answer, so the check below can pass only if GetPushStatus
    // wrote the flag.
    CUserAddInfo::GetInstance()->SetPushAlarm(false);
    EXPECT_TRUE(sdk->GetPushStatus());
    EXPECT_TRUE(CUserAddInfo::GetInstance()->GetPushAlarm()) << "the SDK's answer is the player's flag";
    // The push option writes the same player flag as the push status, so the later of the two
    // answers is the one that stays.
    SetAnswer("GetPushOptionStatus", "false");
    EXPECT_FALSE(sdk->GetPushOptionStatus());
    EXPECT_FALSE(CUserAddInfo::GetInstance()->GetPushAlarm());
    EXPECT_EQ(sdk->GetReview(), 0);
}

TEST_F(CorvatineSdkTest, TheFirstGoogleOrFacebookLoginOnTheDeviceIsTheFullOne) {
    // The flag must be absent at the start, or the first login would already count as a repeated
    // one.
    ASSERT_FALSE(UserDefault::getInstance()->getBoolForKey("PhoneStateCheck", false));
    sdk->SendLoginGoogle();
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("PhoneStateCheck", false));
    sdk->SendLoginGoogle();
    // Facebook's first login is already the short one: the flag that Google's login stored is
    // shared by both.
    sdk->SendLoginFacebook();
    EXPECT_EQ(TakeJavaLog(), (std::vector<std::string>{"OnLoginGoogle", "OnLoginGoogleSend", "OnLoginFacebookSend"}));
}

TEST_F(CorvatineSdkTest, FunnelEventsByKind) {
    // Kinds 1001 to 1007 each have a method and the neighbours 1000 and 1008 have none, which
    // fixes both ends of the range. Only 1007 passes on its value, here 23.
    const std::pair<int, const char*> cases[] = {
        {1001, "sendTrackingSplash"},
        {1002, "sendTrackingResourceDownload"},
        {1003, "sendTrackingTouchStart"},
        {1004, "sendTrackingCharacterCreate"},
        {1005, "sendTrackingTutorialStart"},
        {1006, "sendTrackingPadTutorialEnd"},
        {1007, "sendTrackingLevel 23"},
        {1008, nullptr},
        {1000, nullptr},
    };
    for (const auto& [kind, heard] : cases) {
        sdk->SendTracking(kind, 23);
        EXPECT_EQ(TakeJavaLog(), heard ? std::vector<std::string>{heard} : std::vector<std::string>{}) << kind;
    }
}

TEST_F(CorvatineSdkTest, PlayerInfoIsOneJsonTextLaidOutByteForByte) {
    g_NetAccount.SendSelectServer(12); // no connection: only the choice is kept
    sdk->m_nVipLevel = 0;
    EnterCharacter("Ari\"el\\");
    // The cash and the experience, 2 to the power of 32, are both too large for 32 bits. A
    // narrower type on the way to the text would show at once, the experience as 0.
    CWallet::GetInstance()->SetCash(5000000000LL);
    user->GetAttr()->SetExperience(4294967296LL);
    sdk->SendPlayerInfo("guild \"Moon\"\n");
    EXPECT_EQ(TakeJavaLog(),
              std::vector<std::string>{
                  "OnPlayerInfo {\"playerid\": \"5\",\"name\" : \"Ari\\\"el\\\\\",\"serverid\" : 12,\"level\" : 10,"
                  "\"exp\" : 4294967296,\"vip\" : 0,\"gold\" : 5000000000,\"userdata\" : \"guild "
                  "\\\"Moon\\\"\\u000a\"}"});
    // Empty texts keep their quotes and zeros are written out, so the text has the same fields
    // whatever the player's data. The id is quoted while the other numbers are bare.
    EXPECT_EQ(CTargetSDK_Corvatine::MakePlayerInfo(5, "", 0, 10, 0, 0, 0, ""),
              "{\"playerid\": \"5\",\"name\" : \"\",\"serverid\" : 0,\"level\" : 10,\"exp\" : 0,\"vip\" : 0,"
              "\"gold\" : 0,\"userdata\" : \"\"}");
}

TEST_F(CorvatineSdkTest, PurchaseAndPlayerInfoNeedACharacter) {
    sdk->SendPlayerInfo("x");
    sdk->SendPurchase("gem_100", "payload");
    EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{}) << "no character: nothing asked, no fault";
    // This id is 2 to the power of 53 plus 1, the first whole number a double cannot hold. Passed
    // through one, it would arrive ending in 992.
    EnterCharacter("Ariel")->SetUserId(9007199254740993ULL);
    sdk->SendPurchase("gem_100", "payload");
    EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{"OnIAP gem_100 9007199254740993 payload"});
}

TEST_F(CorvatineSdkTest, LoginCallbacksAndTheLoginWindow) {
    // Without the login window the login is only stored.
    ASSERT_TRUE(CallNativeOnThread(kManager, "loginSuccess", "user-1|token-1"));
    EXPECT_EQ(sdk->m_strSdkUserId, "") << "nothing before the main thread takes it";
    plat::core::MainQueue::drain();
    EXPECT_EQ(sdk->m_strSdkUserId, "user-1");
    EXPECT_EQ(sdk->m_strSdkToken, "token-1");

    // The window's account login has nowhere to go: no test reaches a real address.
    g_NetAccount.ClearIPAddress();
    auto* login = static_cast<CWndLoginCorvatine*>(OpenWindow("CWndLoginCorvatine", 1150));
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(CallNative(kManager, "loginSuccess", "user-2|token-2"));
    ASSERT_TRUE(CallNative(kManager, "loginFailed"));
    ASSERT_TRUE(CallNative(kManager, "logoutFailed"));
    SaveLogin();
    ASSERT_TRUE(CallNative(kManager, "logoutSuccess"));
    // Four callbacks but three calls: logoutFailed tells the window nothing.
    EXPECT_EQ(login->m_vecSdkCalls,
              (std::vector<std::string>{"GoogleLoginSuccess", "GoogleLoginFail", "GoogleLogoutSuccess"}));
    EXPECT_EQ(sdk->m_strSdkUserId, "user-2") << "a logout at the login window is the window's";
    EXPECT_TRUE(LoginSaved());

    // Linking differs from a logout here: even with the login window open the stored login is
    // dropped, and the window is then asked to log in anew.
    ASSERT_TRUE(CallNative(kManager, "loginLinkingSuccess"));
    EXPECT_EQ(login->m_vecSdkCalls.back(), "SendGoogleLogin");
    EXPECT_EQ(sdk->m_strSdkUserId, "");
    EXPECT_EQ(sdk->m_strSdkToken, "");
    EXPECT_FALSE(LoginSaved());
}

TEST_F(CorvatineSdkTest, ALoginWhoseIdOrTokenHoldsUPlus0000StopsAsAFailedLogin) {
    g_NetAccount.ClearIPAddress();
    auto* login = static_cast<CWndLoginCorvatine*>(OpenWindow("CWndLoginCorvatine", 1150));
    ASSERT_NE(login, nullptr);
    // The lengths are given because a string built from the literal alone would end at its first
    // zero character. The character sits in the id, then in the token, then in both.
    const std::string cases[] = {
        std::string("user\0admin|token", 16),
        std::string("user|tok\0en", 11),
        std::string("\0|\0", 3),
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args.size());
        plat::core::Log::clear();
        login->m_vecSdkCalls.clear();
        // Known values stand in both fields, so a refused login that cleared them would be noticed
        // just like one that stored a part.
        sdk->m_strSdkUserId = "before";
        sdk->m_strSdkToken = "kept";
        ASSERT_TRUE(CallNative(kManager, "loginSuccess", args));
        EXPECT_EQ(login->m_vecSdkCalls, std::vector<std::string>{"GoogleLoginFail"})
            << "the window's failed login, not a success with an empty id";
        EXPECT_EQ(sdk->m_strSdkUserId, "before") << "no part of the refused login is stored";
        EXPECT_EQ(sdk->m_strSdkToken, "kept");
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "holds the character U+0000"));
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "loginSuccess came with a refused user id or token"));
    }
}

TEST_F(CorvatineSdkTest, LogoutAndLinkingAwayFromTheLoginWindowGoBackToTheTitle) {
    for (const char* callback : {"logoutSuccess", "loginLinkingSuccess"}) {
        SCOPED_TRACE(callback);
        sdk->m_strSdkUserId = "user";
        sdk->m_strSdkToken = "token";
        SaveLogin();
        // Cleared on each pass; otherwise the title reached by the first callback would satisfy
        // the check for the second.
        CConnectManager::GetInstance()->ClearConnectTo();
        ASSERT_TRUE(CallNative(kManager, callback));
        EXPECT_EQ(sdk->m_strSdkUserId, "");
        EXPECT_EQ(sdk->m_strSdkToken, "");
        EXPECT_FALSE(LoginSaved());
        EXPECT_EQ(CConnectManager::GetInstance()->GetConnectedPlace(), CONNECTTO_TITLE);
    }
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("UserID")) << "the login lives in the credential store only";
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("Password"));
}

TEST_F(CorvatineSdkTest, ServerCheckAnswersByWhatTheCheckWasFor) {
    CConnectManager* manager = CConnectManager::GetInstance();
    // A reconnect: success goes to the game, failure to the close-game box with the message.
    sdk->SendHealthCheckServer(4, true);
    ASSERT_TRUE(CallNative(kManager, "serverCheckSuccess"));
    EXPECT_EQ(manager->GetConnectedPlace(), CONNECTTO_GAME);
    // Set by hand to show that a failed check takes the pending request back.
    g_NetAccount.m_bHealthCheckRequested = true;
    ASSERT_TRUE(CallNative(kManager, "serverCheckFailed", "점검 중입니다"));
    EXPECT_FALSE(g_NetAccount.m_bHealthCheckRequested);
    EXPECT_EQ(manager->GetQueuedMsgs(),
              (std::vector<std::pair<eConnectErrorMsg, std::string>>{{CONNECTMSG_CLOSEGAME, "점검 중입니다"}}));

    // The first connection: success asks the account server for the server chosen in the login window,
    // failure drops the SDK login and fails the window's login.
    auto* login = static_cast<CWndLoginCorvatine*>(OpenWindow("CWndLoginCorvatine", 1150));
    ASSERT_NE(login, nullptr);
    // Success uses the server chosen in the window, so the choice has to be made before the answer
    // comes.
    login->SetSelectServer(7, "Seven", "", 0, "", true);
    sdk->SendHealthCheckServer(7, false);
    ASSERT_TRUE(CallNative(kManager, "serverCheckSuccess"));
    EXPECT_EQ(g_NetAccount.GetSelectedServer(), 7);
    sdk->m_strSdkUserId = "user";
    SaveLogin();
    ASSERT_TRUE(CallNative(kManager, "serverCheckFailed", "x"));
    EXPECT_EQ(sdk->m_strSdkUserId, "");
    EXPECT_FALSE(LoginSaved());
    EXPECT_EQ(login->m_vecSdkCalls, std::vector<std::string>{"GoogleLoginFail"});
    // The count is still 1 after the second failure: a failed first connection goes to the login
    // window and puts no message in the manager's queue.
    EXPECT_EQ(manager->GetMsgCount(), 1u) << "only the reconnect queued a message";
    TakeJavaLog();
}

// Whether or not the player still has the coupon popup open, the result is shown and the popup goes.
TEST_F(CorvatineSdkTest, CouponStatusShowsTheMessageAndClosesTheCouponWindow) {
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "the popup open" : "the popup closed before the answer");
        if (open) { ASSERT_NE(OpenWindow("CWndSystemCouponPopup", 1700), nullptr); }
        // The argument is a number, a bar and the message. Only the part after the bar is shown to
        // the player.
        ASSERT_TRUE(CallNativeOnThread(kManager, "couponStatus", "3|쿠폰이 사용되었습니다"));
        plat::core::MainQueue::drain();
        EXPECT_EQ(CRootLayer::GetInstance()->FindFrame("CWndSystemCouponPopup"), nullptr);
        // Closing the popup and showing the result are separate steps: the drain closes the popup
        // and leaves one event, and the alert appears only when OnUpdate takes it.
        ASSERT_EQ(sdk->GetEventCount(), 1u);
        sdk->OnUpdate(0);
        EXPECT_EQ(LastAlert(), "쿠폰이 사용되었습니다");
        // The alert is removed so that the second pass reads its own message and not the one left
        // by the first.
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
    }
}

TEST_F(CorvatineSdkTest, WithdrawalDropsTheLoginAndTheCharactersChatBlockList) {
    // The block list's path is made from the user id, so the id has to be set before the list is
    // saved and must be the same when the withdrawal comes.
    EnterCharacter("Ariel")->SetUserId(88);
    // The list the chat keeps for the character is the file the withdrawal deletes.
    CChatBlock* blocked = CChatBlock::GetInstance();
    blocked->AddBlockUser(7, "someone");
    ASSERT_TRUE(blocked->SaveConfig());
    const std::string blockList = CChatBlock::GetFilePath(88);
    // Without this check the last line would also pass if the file had never been written. The
    // stream is a temporary and is closed again at the end of the statement, so it does not hold
    // the file open during the deletion.
    ASSERT_TRUE(std::ifstream(blockList).good()) << blockList;
    sdk->m_strSdkUserId = "user";
    SaveLogin();
    ASSERT_TRUE(CallNativeOnThread(kManager, "unregisterSuccess"));
    plat::core::MainQueue::drain();
    EXPECT_EQ(sdk->m_strSdkUserId, "");
    EXPECT_FALSE(LoginSaved());
    EXPECT_FALSE(std::ifstream(blockList).good()) << blockList;
}

TEST_F(CorvatineSdkTest, ExitAndPermissionCallbacks) {
    // The callback may arrive when the intro window is not there; it must then return without a
    // fault.
    ASSERT_TRUE(CallNative(kManager, "checkPermission")) << "no intro: nothing";
    auto* intro = static_cast<CWndIntroCorvatine*>(OpenWindow("CWndIntroCorvatine", 37));
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(CallNative(kManager, "checkPermission"));
    EXPECT_TRUE(intro->IsStartFTP());
    ASSERT_TRUE(CallNative(kManager, "exitGame"));
    // The callback only raises the quit request, which the test can read without the process
    // ending.
    EXPECT_TRUE(CRootLayer::GetInstance()->IsQuitRequested());
}

TEST_F(CorvatineSdkTest, SavedLoginIsClearedOnTheTermsEvent) {
    SaveLogin();
    UserDefault::getInstance()->setBoolForKey("guestLogin", true);
    sdk->PushEventMsg(CTargetSDK::EVENT_INIT_TERM, "");
    // The event waits in the queue until OnUpdate; pushing it alone clears nothing.
    sdk->OnUpdate(0);
    EXPECT_FALSE(LoginSaved());
    // The default is true here, so the check passes only if the key is stored as false. A key that
    // was merely deleted would come back as true.
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("guestLogin", true));
}

// Has no setup of its own, since the two tests choose their edition in different ways: one through
// UseEdition, the other by writing the config's fields.
class QuintarbrookSdkTest : public AndroidTest {};

TEST_F(QuintarbrookSdkTest, NativeCallsAreSilencedAndTheCorvatineCallsStay) {
    UseEdition(6, 1);
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    ASSERT_NE(dynamic_cast<CTargetSDK_Quintarbrook*>(sdk), nullptr);
    sdk->SendNativeCall("OnHomepage");
    sdk->SendLogIn();
    sdk->SendLoginLinking();
    sdk->SendHealthCheckServer(2, false);
    sdk->SendLoginGuest();
    sdk->SendTracking(1001, 0);
    // Six requests and three lines: the native call, the login and the linking are silent, while
    // the server check, the guest login and the tracking go the Corvatine way.
    EXPECT_EQ(TakeJavaLog(),
              (std::vector<std::string>{"OnHealthCheckServer 2 false", "OnLoginGuest", "sendTrackingSplash"}));
}

TEST_F(QuintarbrookSdkTest, TheHandlerAnswersOnlyTheQuintarbrookSdkLogin) {
    // Both values have to match. Target 6 with login type 0 is refused, and so are the targets 4,
    // 5 and 7 with the right login type.
    const std::tuple<int, int, bool> cases[] = {
        {6, 1, true}, {6, 0, false}, {4, 1, false}, {5, 1, false}, {7, 1, false}};
    for (const auto& [target, loginType, called] : cases) {
        CConfig* config = CConfig::GetInstance();
        config->m_eIPTarget = static_cast<eIPTarget>(target);
        config->m_nLoginType = loginType;
        g_QuintarbrookHelper.SendNativeCall("SendMsgOnResume");
        // The line starts with "Quintarbrook", which sets the helper's calls apart in the log from
        // those made through the manager.
        EXPECT_EQ(TakeJavaLog(),
                  called ? std::vector<std::string>{"Quintarbrook SendMsgOnResume"} : std::vector<std::string>{})
            << target << "/" << loginType;
    }
}

} // namespace
} // namespace androidtest
