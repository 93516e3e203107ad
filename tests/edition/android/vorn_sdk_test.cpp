// The Vorn SDK bridge and layer against the publisher's handler: the edition guard, the requests and
// their steps, the store purchases waiting for verification, and the SDK's reports and questions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "edition/ConnectManager.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDKVorn.h"
#include "edition/VornSDKHelper.h"
#include "edition/WeftLarchLocalUser.h"
#include "java_calls.h"
#include "login/LoginWindows.h"
#include "net/NetAccount.h"
#include "platform/android/jni_method.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "shell/Config.h"
#include "shop/CashShopMgr.h"
#include "support/Wait.h"
#include "ui/RootLayer.h"
#include "world/User2D.h"
#include "world/Wallet.h"

namespace androidtest {
namespace {

// Exercises the Vorn helper and SDK layer in both directions. Requests are checked by the exact
// lines they leave in the Java log, and reports by the state they leave in the SDK object, the
// local user, the configuration, the server list and the connection manager. Reports sent from
// another thread need a drain of the main queue before their effect can be read. The fixture
// starts on edition 5 with login type 1, which gives the Vorn SDK object, and some tests change
// the edition afterwards. EnterCharacter supplies the player that the getters and the purchase
// read.
class VornSdkTest : public AndroidTest {
protected:
    void SetUp() override {
        AndroidTest::SetUp();
        UseEdition(5, 1);
        sdk = CTargetSDK::GetInstance();
        ASSERT_NE(dynamic_cast<CTargetSDK_Vorn*>(sdk), nullptr);
    }
    // The active object is the user this fixture owns, and it dies with the fixture. It is cleared
    // before the base class tears down, so nothing there can reach the player through it.
    void TearDown() override {
        CObj2D::ClearActiveObj();
        AndroidTest::TearDown();
    }
    // Makes a player and registers it as the active object, which is where the bridge finds it.
    // The id 0x123456789 is 4886718345 and the experience is 9876543210. Both are too large for 32
    // bits, so a getter that narrows them gives a visibly wrong answer. The fixture keeps
    // ownership, and the pointer returned is only for use within the test.
    CUser2D* EnterCharacter() {
        user = std::make_unique<CUser2D>();
        user->SetUserId(0x123456789ULL);
        user->SetLevel(42);
        user->SetName("Kaelen");
        user->SetClass(3);
        user->GetAttr()->SetSex(1);
        user->GetAttr()->SetExperience(9876543210LL);
        user->ApplyActiveObj();
        return user.get();
    }
    // Writes the waiting purchases as "id=data" in list order, so that one comparison covers the
    // content, the order and any duplicates.
    std::vector<std::string> Products() const {
        std::vector<std::string> ids;
        for (const CProductInfo& info : sdk->m_vecProductInfo)
            ids.push_back(info.m_strProductId + "=" + info.m_strPurchaseData);
        return ids;
    }
    CTargetSDK* sdk = nullptr;
    std::unique_ptr<CUser2D> user;
};

TEST_F(VornSdkTest, GuardedCallsActOnlyOnTheSdkEditions) {
    // Both values count: target 5 passes with login type 1 and fails with 0, and targets 6 and 7
    // fail even with login type 1.
    const std::tuple<int, int, bool> cases[] = {
        {5, 1, true}, {4, 1, true}, {5, 0, false}, {6, 1, false}, {7, 1, false}};
    for (const auto& [target, loginType, called] : cases) {
        // Only the configuration is changed, and the same helper is used throughout. The guard
        // must therefore look at the configuration on every call and not remember an earlier
        // result.
        CConfig::GetInstance()->m_eIPTarget = static_cast<eIPTarget>(target);
        CConfig::GetInstance()->m_nLoginType = loginType;
        g_vornGameHelper.SendNativeCall("OnPlayerInfo");
        g_vornGameHelper.SendHealthCheckServer(3);
        g_vornGameHelper.SendLogIn("tok");
        g_vornGameHelper.SendAdjustRevenue("9.99");
        g_vornGameHelper.SendHelpshiftInfo("faq");
        g_vornGameHelper.SendCosumePuchase("gem_100");
        g_vornGameHelper.SendOpenWebview("https://x.test");
        g_vornGameHelper.SendAdjustEvent("Launch");
        g_vornGameHelper.SendPlacement("Shop Open"); // not guarded
        std::vector<std::string> heard;
        if (called)
            heard = {"Vorn OnPlayerInfo",
                     "SendMsgHealthCheckServer 3",
                     "SendMsgTokenLogin tok",
                     "SendAdjustRevenue 9.99",
                     "SendHelpshiftInfo faq",
                     "SendCosumePuchase gem_100",
                     "SendOpenWebview https://x.test",
                     "SendAdjustEvent Launch"};
        // The unguarded placement is expected in all five cases, and last, because it is the last
        // call made above.
        heard.push_back("SendPlacement Shop Open");
        EXPECT_EQ(TakeJavaLog(), heard) << target << "/" << loginType;
    }
}

TEST_F(VornSdkTest, RequestsAndTheirSteps) {
    struct Case {
        const char* what;
        std::function<void()> request;
        std::vector<std::string> heard;
    };
    // Each request is paired with the complete list of lines it must leave, in order. The Java
    // side collects multi-part requests step by step, so a step that is missing, repeated or out
    // of place fails the case.
    const Case cases[] = {
        {"web view",
         [&] { sdk->SendOpenWebview("https://help.example.test"); },
         {"SendOpenWebview https://help.example.test"}},
        {"placements",
         [&] { sdk->SendPlacements("a", "b", "c"); },
         {"SendCleanPlacement", "SendPushPlacement a", "SendPushPlacement b", "SendPushPlacement c",
          "SendCompPlacement"}},
        {"key value", [&] { sdk->SendAdjustEventWithKeyValue("n", "k", "v"); }, {"SendAdjustEventWithKeyValue n k v"}},
        {"health check", [&] { sdk->SendHealthCheckServer(3, true); }, {"SendMsgHealthCheckServer 3"}},
        {"no pings", [&] { sdk->SendPingTest({}); }, {"SendCleanPingData", "SendCompPingData"}},
        {"pings",
         [&] {
             // A ping target takes three calls: the address, the index and then a push that closes
             // the entry. Two targets make six lines between the clean and the complete, and the
             // index -2 must arrive with its sign.
             CPingTestData a, b;
             a.m_nServerIndex = 7, a.m_strIpAddress = "127.0.0.1";
             b.m_nServerIndex = -2, b.m_strIpAddress = "127.0.0.2";
             sdk->SendPingTest({a, b});
         },
         {"SendCleanPingData", "SendPushPingDataIpAdress 127.0.0.1", "SendPushPingDataServerIndex 7",
          "SendPushPingData", "SendPushPingDataIpAdress 127.0.0.2", "SendPushPingDataServerIndex -2",
          "SendPushPingData", "SendCompPingData"}},
        {"tracking record",
         [] {
             // The ten texts go by position: category, event, two parameters, then three pairs of
             // name and value. Names and values alternate, so swapping two neighbours would send a
             // value as a name.
             g_vornGameHelper.SendTracking({"c", "e", "p1", "p2", "n1", "v1", "n2", "v2", "n3", "v3"});
         },
         {"SetClear", "SetCategoty c", "SetEventname e", "SetParameter1 p1", "SetParameter2 p2", "SetValuename1 n1",
          "SetValue1 v1", "SetValuename2 n2", "SetValue2 v2", "SetValuename3 n3", "SetValue3 v3", "SetSendTracking"}},
        {"products",
         [] {
             g_vornGameHelper.PushProduct("p");
             g_vornGameHelper.GetProduct();
             g_vornGameHelper.CleanProduct();
             g_vornGameHelper.SendCheckAllowIP();
         },
         {"PushProduct p", "GetProduct", "CleanProduct", "SendCheckAllowIP"}},
        {"silent",
         [&] {
             // These four requests are valid calls on the SDK object but send nothing on this
             // edition, so the expected list is empty.
             sdk->SendLogIn();
             sdk->SendTracking("Earn Gold", 1);
             sdk->SendHelpshiftInfo();
             sdk->SendRewardTracking(55);
         },
         {}},
    };
    for (const Case& c : cases) {
        c.request();
        EXPECT_EQ(TakeJavaLog(), c.heard) << c.what;
    }
    EXPECT_FALSE(sdk->m_bServerCheckReconnect) << "the reconnect flag is not this edition's";
}

TEST_F(VornSdkTest, AdjustEventsAndAchievementsAreRenamed) {
    // The whole name must match. The last row differs from the first only by a trailing space and
    // is not recognised. An unknown name is still sent, with empty text, so the log has one line
    // for each call either way.
    const std::pair<const char*, const char*> adjust[] = {
        {"Adjust Level up", "Level up"},
        {"Adjust Launch", "Launch"},
        {"Adjust Purchase", "Purchase"},
        {"Adjust Reach Item Shop", "Reach Item Shop"},
        {"Level up", ""},
        {"Adjust Level up ", ""},
    };
    for (const auto& [name, sent] : adjust) {
        sdk->SendAdjustEvent(name);
        EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{std::string("SendAdjustEvent ") + sent}) << name;
    }
    // The names run from 51 to 59. The rows for 50 and 60 sit just outside and must give the empty
    // text, not a neighbour's name or a read past the end.
    const std::pair<int, const char*> rewards[] = {
        {50, ""}, {51, "Reach 15,000 CP"}, {55, "Reach 100,000 CP"}, {59, "Reach 300,000 CP"}, {60, ""}};
    for (const auto& [id, name] : rewards) EXPECT_STREQ(CTargetSDK_Vorn::RewardTrackingName(id), name) << id;
}

TEST_F(VornSdkTest, ConsumedPurchasesLeaveTheWaitingList) {
    // The report carries the purchase data first and the product id second, the reverse of what
    // Products() prints. Product A is reported twice with different data, and both entries are
    // kept.
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnBillingCheck", "data-A|A"));
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnBillingCheck", "data-B|B"));
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnBillingCheck", "data-A2|A"));
    plat::core::MainQueue::drain();
    EXPECT_EQ(Products(), (std::vector<std::string>{"A=data-A", "B=data-B", "A=data-A2"}));
    sdk->SendProductiInfo();
    EXPECT_EQ(Products().size(), 3u) << "sending for verification keeps the list";

    sdk->PopProductInfo("C");
    EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{}) << "an id not waiting consumes nothing";
    // The list is A, B, A at this point. Popping A removes both entries and sends one consume call
    // for each, which leaves B. Popping A again, further down, finds nothing and sends nothing.
    sdk->PopProductInfo("A");
    EXPECT_EQ(TakeJavaLog(), (std::vector<std::string>{"SendCosumePuchase A", "SendCosumePuchase A"}))
        << "once per waiting entry";
    EXPECT_EQ(Products(), std::vector<std::string>{"B=data-B"}) << "a consumed purchase is not verified again";
    sdk->PopProductInfo("A");
    EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{});
}

TEST_F(VornSdkTest, BillingResultsByCode) {
    // Code 1 asks the SDK layer to buy with (third, second): nothing on this edition, the Corvatine
    // purchase on the Quintarbrook one; -2 is the abandoned purchase's placement.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"1", {}}, {"-2", {"SendPlacement Abandon Purchase"}}, {"0", {}}, {"x", {}}, {"99999999999", {}},
    };
    for (const auto& [code, heard] : cases) {
        // The three parts are joined with "|" into one argument. The codes "x", which is no
        // number, and "99999999999", which does not fit 32 bits, must be taken without a fault and
        // without a call to Java.
        ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnBillingResult", std::string(code) + "|second|third"));
        plat::core::MainQueue::drain();
        EXPECT_EQ(TakeJavaLog(), heard) << code;
    }
    UseEdition(6, 1);
    // The purchase on this edition carries the player's id, so a character has to be active first.
    // The log line then reads third, id, second: the product comes from the last part of the
    // report.
    EnterCharacter();
    ASSERT_TRUE(CallNative(kVornProcess, "OnBillingResult", "1|second|third"));
    EXPECT_EQ(TakeJavaLog(), std::vector<std::string>{"OnIAP third 4886718345 second"});
}

TEST_F(VornSdkTest, LoginReportsAndTheirResults) {
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnLogin", "vorn-user"));
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnFailLogin"));
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnAutoLogin", "false|auto-user"));
    EXPECT_EQ(sdk->GetLoginMsgs().size(), 0u) << "nothing before the main thread takes it";
    // The three reports run in the order they were sent, so the automatic login comes last and its
    // id replaces "vorn-user", while each report leaves its own login message.
    plat::core::MainQueue::drain();
    EXPECT_EQ(sdk->GetLoginMsgs(), (std::deque<Login_Desc>{LOGIN_SUCCESS, LOGIN_FAIL, LOGIN_SUCCESS}));
    EXPECT_EQ(g_pWeftLarchLocalUser.GetUserID(), "auto-user");
    EXPECT_FALSE(CWeftLarchUser::m_isAutoLogin);
    EXPECT_TRUE(sdk->m_bLogin) << "set by the plain login";
    // The plain login has already set this flag, so it is cleared to show that an automatic login
    // reported as "true" sets it as well.
    sdk->m_bLogin = false;
    ASSERT_TRUE(CallNative(kVornProcess, "OnAutoLogin", "true|auto-user"));
    EXPECT_TRUE(CWeftLarchUser::m_isAutoLogin);
    EXPECT_TRUE(sdk->m_bLogin);

    // Logout forgets the portal user and goes back to the title; withdrawal asks for the character list
    // again from the zone.
    ASSERT_TRUE(CallNative(kVornProcess, "OnLogout", "false"));
    // The argument tells whether the logout succeeded. With "false" the user id stays, and with
    // "true" below it is emptied.
    EXPECT_EQ(g_pWeftLarchLocalUser.GetUserID(), "auto-user");
    ASSERT_TRUE(CallNative(kVornProcess, "OnLogout", "true"));
    EXPECT_EQ(g_pWeftLarchLocalUser.GetUserID(), "");
    EXPECT_EQ(CConnectManager::GetInstance()->GetConnectedPlace(), CONNECTTO_TITLE);
    EnterCharacter();
    ASSERT_TRUE(CallNative(kVornProcess, "OnUnRegister", "true")) << "no game connection: nothing sent, no fault";
}

TEST_F(VornSdkTest, ALoginWhoseIdHoldsUPlus0000StopsAsAFailedLogin) {
    for (const char* callback : {"OnLogin", "OnAutoLogin"}) {
        SCOPED_TRACE(callback);
        // The log is emptied for each callback, so the refusal found at the end was written in
        // this round and not in the one before.
        plat::core::Log::clear();
        g_pWeftLarchLocalUser.SetUserID("before");
        sdk->m_bLogin = false;
        // The length is given because the text has a zero byte in the middle: four characters, the
        // zero and five more make 10. Built from the literal alone, the string would end after
        // "vorn" and the case would test an ordinary id.
        const std::string id("vorn\0admin", 10);
        ASSERT_TRUE(CallNative(kVornProcess, callback, std::string(callback) == "OnAutoLogin" ? "true|" + id : id));
        // The messages of both rounds pile up in the same queue, so the newest one is looked at.
        EXPECT_EQ(sdk->GetLoginMsgs().back(), LOGIN_FAIL);
        EXPECT_EQ(g_pWeftLarchLocalUser.GetUserID(), "before") << "no empty id is set";
        EXPECT_FALSE(sdk->m_bLogin);
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", std::string(callback) + " came with a refused"));
    }
}

TEST_F(VornSdkTest, CountryCodes) {
    CConfig* config = CConfig::GetInstance();
    // The code is the second part of the argument. The value 2 is stored first, so that the
    // refused 3 below can be seen to leave it unchanged.
    ASSERT_TRUE(CallNative(kVornProcess, "OnIpConutryCodeAccount", "x|2"));
    EXPECT_EQ(config->m_nIPCountryCode, 2);
    ASSERT_TRUE(CallNative(kVornProcess, "OnIpConutryCodeAccount", "x|3"));
    EXPECT_EQ(config->m_nIPCountryCode, 2) << "only 0, 1 and 2 are stored";
    // An empty code and one too large for 32 bits are treated like a foreign country and bring up
    // the block popup. A code that cannot be read therefore blocks and does not let the player
    // through.
    const std::pair<const char*, bool> cases[] = {{"2", false}, {"3", true}, {"", true}, {"99999999999", true}};
    for (const auto& [code, blocked] : cases) {
        ASSERT_TRUE(CallNative(kVornProcess, "OnIpConutryCode", std::string("x|") + code));
        EXPECT_EQ(TakeJavaLog(),
                  blocked ? std::vector<std::string>{"SendAllowIpBlockPopup"} : std::vector<std::string>{})
            << code;
    }
}

TEST_F(VornSdkTest, PublisherServerListAndHealthCheck) {
    // An entry is put in by hand so that the clear has something to remove. With the list empty
    // from the start, the size of 1 below would not show that clearing works.
    CPublisherServerInfoList::m_vServerList.push_back({});
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnServerInfoClear"));
    // The parts are key, name, version, state, id, address and flag. State and flag become
    // numbers, while the id stays text: "12" is compared as a string below.
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnServerInfo", "key|Moonwell|01.02.03.04|2|12|127.0.0.1|1"));
    plat::core::MainQueue::drain();
    ASSERT_EQ(CPublisherServerInfoList::m_vServerList.size(), 1u);
    const CPublisherServerInfo& info = CPublisherServerInfoList::m_vServerList[0];
    EXPECT_EQ(info.m_strServerKey, "key");
    EXPECT_EQ(info.m_strServerName, "Moonwell");
    EXPECT_EQ(info.m_strVersion, "01.02.03.04");
    EXPECT_EQ(info.m_nServerState, 2);
    EXPECT_EQ(info.m_strServerId, "12");
    EXPECT_EQ(info.m_strServerAddress, "127.0.0.1");
    EXPECT_EQ(info.m_nServerFlag, 1);

    // The list complete while the disconnect window is open: the current server with this version
    // reconnects to the game.
    ASSERT_NE(OpenWindow("CWndDisconnect", 1057), nullptr);
    // The choice must match the id "12" of the entry reported above, because the completed list is
    // searched for the current server.
    g_NetAccount.SendSelectServer(12); // no connection: only the choice is kept
    ASSERT_TRUE(CallNative(kVornProcess, "OnServerInfoComplete"));
    EXPECT_TRUE(CPublisherServerInfoList::m_isComeData);
    CConnectManager* manager = CConnectManager::GetInstance();
    EXPECT_EQ(manager->GetConnectedPlace(), CONNECTTO_GAME);
    ASSERT_TRUE(CallNative(kVornProcess, "OnServerInfoFail")) << "no login window waits: nothing";

    // The health check's answers queue the game connect (3) or the close-game box (0).
    g_NetAccount.m_bHealthCheckRequested = true;
    CTargetPublisher::GetInstance()->SetAutoLogin(true);
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnHealthCheckServerComplete"));
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnHealthCheckServerFail", "서버 점검"));
    plat::core::MainQueue::drain();
    EXPECT_FALSE(g_NetAccount.m_bHealthCheckRequested);
    EXPECT_FALSE(CTargetPublisher::GetInstance()->IsAutoLogin());
    // The order of the queue is the order of the reports. The success has no text and is stored
    // with a single space, while the failure carries the text it came with.
    EXPECT_EQ(manager->GetQueuedMsgs(), (std::vector<std::pair<eConnectErrorMsg, std::string>>{
                                            {CONNECTMSG_CONNECTGAME, " "}, {CONNECTMSG_CLOSEGAME, "서버 점검"}}));
}

TEST_F(VornSdkTest, PingResultsRaiseEvent25) {
    // Two empty results are put in so that the clear is visible: one entry must remain afterwards,
    // not three.
    sdk->m_vecPingTestResult.resize(2);
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnPingTestResultPushClear"));
    // The address comes first, then the four results, and the server index last. The values cover
    // a negative number and one in exponent form, which a simple digit reader would get wrong.
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnPingTestResultPushValue", "127.0.0.1|1.5|23.25|-0.5|1e9|4"));
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnPingTestResultPushComplete"));
    ASSERT_TRUE(CallNativeOnThread(kVornProcess, "OnPingTestResult", "all 12 ms"));
    plat::core::MainQueue::drain();
    ASSERT_EQ(sdk->m_vecPingTestResult.size(), 1u);
    const CPingTestResultData& r = sdk->m_vecPingTestResult[0];
    EXPECT_EQ(r.m_strIpAddress, "127.0.0.1");
    EXPECT_EQ(r.m_nServerIndex, 4);
    EXPECT_FLOAT_EQ(r.m_fResult1, 1.5f);
    EXPECT_FLOAT_EQ(r.m_fResult2, 23.25f);
    EXPECT_FLOAT_EQ(r.m_fResult3, -0.5f);
    EXPECT_FLOAT_EQ(r.m_fResult4, 1e9f);
    EXPECT_EQ(sdk->m_strPingTestResult, "all 12 ms");
    EXPECT_EQ(sdk->GetEventCount(), 2u) << "two events 25: \"empty\" and the result text";
}

TEST_F(VornSdkTest, GettersAnswerFromTheMainThread) {
    // No character: 0 and "".
    const std::pair<const char*, const char*> none[] = {
        {"GetServerId", ""},    {"GetUserId", "0"},     {"GetStrCharName", ""}, {"GetJniCharLevel", "0"},
        {"GetJniCharExp", "0"}, {"GetJniCharJob", "0"}, {"GetJniCharSex", "0"}, {"GetJniHaveCash", "0"},
    };
    for (const auto& [getter, answer] : none) {
        // The getters are spread over two Java classes. Names that start with "GetJni", and
        // GetStrCharName, belong to the user info class and the others in this table to the
        // process class; rfind with position 0 tests for the prefix only.
        const char* cls = std::string(getter).rfind("GetJni", 0) == 0 || std::string(getter) == "GetStrCharName"
                              ? kVornUserInfo
                              : kVornProcess;
        EXPECT_EQ(Ask(cls, getter), answer) << getter;
    }

    EnterCharacter();
    // The two server ids have different sources: GetServerId answers the server selected here, 12,
    // and GetServerIdEx the one set on the local user, "564".
    g_NetAccount.SendSelectServer(12);
    // The getter hands the cash over as a 32-bit number. 0x180000005 is 6442450949; its low 32
    // bits are 0x80000005, which read as a signed number give the -2147483643 expected below.
    CWallet::GetInstance()->SetCash(0x1'8000'0005LL);
    g_pWeftLarchLocalUser.SetServerId("564");
    std::string name = "Kaelen";
    g_pWeftLarchLocalUser.SetCharName(name);
    std::string coupon = "COUPON-1";
    g_pWeftLarchLocalUser.SetCoponCode(coupon);
    const std::pair<const char*, const char*> answers[] = {
        {"GetServerId", "12"}, {"GetUserId", "4886718345"}, {"GetCoupon", "COUPON-1"},
        {"GetProductId", ""},  {"GetOrderId", ""},          {"GetBuyCoin", "0"},
    };
    for (const auto& [getter, answer] : answers) EXPECT_EQ(Ask(kVornProcess, getter), answer) << getter;
    const std::pair<const char*, const char*> info[] = {
        {"GetJniCharName", "bytes Kaelen"},
        {"GetStrCharName", "Kaelen"},
        {"GetJniCharLevel", "42"},
        {"GetJniCharExp", "9876543210"},
        {"GetJniHaveCash", "-2147483643"},
        {"GetJniCharJob", "3"},
        {"GetJniCharSex", "1"},
        {"GetServerIdEx", "564"},
    };
    for (const auto& [getter, answer] : info) EXPECT_EQ(Ask(kVornUserInfo, getter), answer) << getter;
}

// A getter asked on a Java thread waits for the main thread's answer: the answer comes once the main
// thread takes the question.
TEST_F(VornSdkTest, AGetterAskedOnAJavaThreadIsAnsweredByTheMainThread) {
    EnterCharacter();
    plat::android::StaticMethod ask("umbrafel/test/Native", "askOnThread", "(Ljava/lang/String;Ljava/lang/String;)V");
    // Returns without waiting for the answer, which appears later as a line in the Java log. If
    // this thread blocked here, it could not serve the question and neither side would go on.
    ASSERT_TRUE(ask.callVoid(kVornUserInfo, "GetJniCharLevel"));
    std::vector<std::string> heard;
    ASSERT_TRUE(umbtest::waitUntil([&] {
        // Draining belongs inside the loop: the Java thread may not have queued its question yet
        // when the first round runs, so a single drain could come too early.
        plat::core::MainQueue::drain();
        // Reading the log empties it, so the lines are gathered in a list outside the loop and
        // nothing heard in one round is lost to the next.
        for (const std::string& line : TakeJavaLog()) heard.push_back(line);
        return !heard.empty();
    }));
    EXPECT_EQ(heard, std::vector<std::string>{"answer 42"});
}

TEST_F(VornSdkTest, StorePricesAndTheExitReachTheGame) {
    // The parts are the price text, the product id and a number. The price is kept as text, so its
    // currency sign and comma must come back unchanged.
    ASSERT_TRUE(CallNativeOnThread(kBilling, "OnPurchasePrice", "₩1,200|gem_100|100"));
    ASSERT_TRUE(CallNativeOnThread(kBilling, "OnSetRePrice"));
    plat::core::MainQueue::drain();
    CCashShopMgr* shop = CCashShopMgr::GetInstance();
    EXPECT_EQ(shop->getRePrice("gem_100"), "₩1,200");
    EXPECT_TRUE(shop->IsRePrice());
    // Of these four reports, the first three are only required to return normally. The exit is the
    // one with a visible result, a quit request on the root layer, which the test reads instead of
    // ending the program.
    ASSERT_TRUE(CallNative(kVornProcess, "OnApkUpdate"));
    ASSERT_TRUE(CallNative(kVornProcess, "OnOpenBlockPopup"));
    ASSERT_TRUE(CallNative(kVornProcess, "OnHelpshiftInfo"));
    ASSERT_TRUE(CallNative(kVornProcess, "OnExitGame"));
    EXPECT_TRUE(CRootLayer::GetInstance()->IsQuitRequested());
}

} // namespace
} // namespace androidtest
