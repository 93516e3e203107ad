// The Glimmerox edition's terms window, pressed through the host: each check box stores its agreement
// at once, the window closes once both are agreed, and the login window opens it only until then.
#include "login/WndLogin.h"
#include "login/WndLoginMobileTos.h"
#include "login/login_fixture.h"
#include "net/NetAccount.h"

using namespace logintest;

namespace {

// Adds the windows these tests press to the layouts of LoginTest: the terms (1742), the login
// window (1863) and the sign-in popup (1740). The tests find controls by the numeric ids given
// here, so an id changed in a layout must also change in the taps and lookups below.
class MobileTermsTest : public LoginTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> layouts = LoginTest::Layouts();
        // Boxes 1144 and 1145 are the two the tests tap. 1144 goes with the stored key "agreement"
        // and 1145 with "privacy", as the cases of the first test show.
        const umbtest::UiWindow terms =
            umbtest::Window(1742, 800, 500,
                            {umbtest::Control(1703, 20, 20, 20, 760, 150, "", ""),
                             umbtest::Control(1704, 20, 20, 190, 760, 150, "", ""),
                             umbtest::Control(1144, 8, 20, 360, 30, 30, "check_alert.png", "동의"),
                             umbtest::Control(1145, 8, 20, 420, 30, 30, "check_alert.png", "동의")},
                            "frame_basic3.png");
        const umbtest::UiWindow login =
            umbtest::Window(1863, 1280, 720,
                            {umbtest::Control(1056, 7, 20, 20, 200, 40, "butt_alert.png", "계정"),
                             umbtest::Control(1058, 7, 240, 20, 200, 40, "butt_alert.png", ""),
                             umbtest::Control(1413, 7, 20, 640, 200, 40, "butt_alert.png", ""),
                             umbtest::Control(1382, 4, 20, 560, 300, 40, "", "터치하여 시작"),
                             umbtest::Control(1371, 4, 240, 640, 100, 40, "", ""),
                             umbtest::Control(1393, 4, 360, 640, 200, 40, "", "")},
                            "frame_basic3.png");
        const umbtest::UiWindow popup =
            umbtest::Window(1740, 500, 300,
                            {umbtest::Control(1043, 7, 40, 200, 180, 50, "butt_alert.png", "로그인"),
                             umbtest::Control(1054, 7, 280, 200, 180, 50, "butt_alert.png", "취소")},
                            "frame_basic3.png");
        layouts.push_back(terms);
        layouts.push_back(login);
        layouts.push_back(popup);
        return layouts;
    }
    // Sets both stored agreements directly, without a window. It has to run before the terms or
    // login window opens, because the boxes show the stored values on opening and the login window
    // decides then whether to put the terms in front.
    static void Store(bool agreement, bool privacy) {
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        store->setBoolForKey("agreement", agreement);
        store->setBoolForKey("privacy", privacy);
    }
    // A key that was never stored reads as false, so a missing agreement counts as not agreed.
    static bool Stored(const char* key) { return plat::store::UserDefault::getInstance()->getBoolForKey(key, false); }
    // Returns false both for an unticked box and for an id that is no check control, so a false
    // result alone does not prove that the box exists.
    static bool Checked(CFrameLayer* window, int id) {
        auto* check = dynamic_cast<CCheckControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return check && check->GetCheck();
    }
};

TEST_F(MobileTermsTest, EachBoxStoresItsAgreementAndBothAgreedCloseTheWindow) {
    struct Case {
        const char* label;
        bool agreement, privacy; // stored before the window opens
        std::vector<int> taps;
        bool agreementAfter, privacyAfter, open;
    };
    // The last case taps a box that starts ticked. The tap takes the stored agreement back to
    // false, so neither key is set and the window stays open.
    const Case cases[] = {
        {"nothing agreed, the terms", false, false, {1144}, true, false, true},
        {"nothing agreed, both", false, false, {1144, 1145}, true, true, false},
        {"terms agreed, the privacy policy", true, false, {1145}, true, true, false},
        {"terms agreed, unchecked again", true, false, {1144}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The previous case may have left its window open. Removing it first makes the next open
        // build the boxes from the values stored just below.
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginMobileTos");
        Store(c.agreement, c.privacy);
        auto* terms = dynamic_cast<CWndLoginMobileTos*>(OPEN_UIFRAME("CWndLoginMobileTos", 0, true, true));
        ASSERT_NE(terms, nullptr);
        EXPECT_EQ(Checked(terms, 1144), c.agreement);
        EXPECT_EQ(Checked(terms, 1145), c.privacy);
        for (int id : c.taps) TapControl(terms, id);
        // Runs one frame after the taps, before the stored values and the presence of the window
        // are read, so that work left for the next frame is done.
        host.frame(1.0f / 30);
        EXPECT_EQ(Stored("agreement"), c.agreementAfter);
        EXPECT_EQ(Stored("privacy"), c.privacyAfter);
        EXPECT_EQ(CWndLoginMobileTos::GetInstance() != nullptr, c.open);
    }
}

TEST_F(MobileTermsTest, TheLoginWindowPutsTheTermsInFrontUntilBothAreAgreed) {
    Edition(7, 0);
    // With nothing agreed the terms must appear along with the login window, and with both agreed
    // they must not. Both windows are deleted on each pass so that the second one cannot find the
    // terms of the first.
    for (bool agreed : {false, true}) {
        SCOPED_TRACE(agreed);
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginMobileTos");
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginGlimmerox");
        Store(agreed, agreed);
        ASSERT_NE(OPEN_UIFRAME("CWndLoginGlimmerox", 0, true, true), nullptr);
        CWndLoginMobileTos* terms = CWndLoginMobileTos::GetInstance();
        EXPECT_EQ(terms != nullptr, !agreed);
        if (terms) { EXPECT_EQ(terms->getLocalZOrder(), 900); }
    }
}

TEST_F(MobileTermsTest, TheServerShownAndTheSdkLoginEventsAskForOneAccountConnection) {
    Edition(7, 0);
    // Both agreements are stored beforehand so that the terms window does not open in front of the
    // login window.
    Store(true, true);
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    auto* login = dynamic_cast<CWndLoginGlimmerox*>(OPEN_UIFRAME("CWndLoginGlimmerox", 0, true, true));
    ASSERT_NE(login, nullptr);
    stage->Settle();

    struct Case {
        std::string charText;
        std::string shownText, shownNumber;
    };
    // The first text is shown as given, with the number 7 beside it. An empty text is replaced by
    // the "no character" caption, and the number stays blank although 7 is passed again.
    const Case cases[] = {{"Aria 외 2", "Aria 외 2", "7"}, {"", "케릭터 없음", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charText);
        login->SetSelectServer(4, "Fourth", c.charText, 7, "", false);
        EXPECT_EQ(Caption(login, 1413), "Fourth");
        EXPECT_EQ(LabelText(login, 1393), c.shownText);
        EXPECT_EQ(LabelText(login, 1371), c.shownNumber);
    }
    // The stored value is the first argument of SetSelectServer, the server index 4, and not the
    // number 7 shown in the label.
    EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("LastServerIndex", -1), 4);

    // Events 22 and 24 without an SDK login start nothing; with one they connect.
    sdk->m_strSdkUserId.clear();
    sdk->m_strSdkToken.clear();
    // PushEventMsg only queues the event here; the following OnUpdate hands it on. The checks
    // therefore come after the update.
    sdk->PushEventMsg(22);
    sdk->OnUpdate(0);
    EXPECT_FALSE(g_NetAccount.IsConnected());
    EXPECT_FALSE(CRootLayer::GetInstance()->IsWaitingPopup());

    sdk->m_strSdkUserId = "g-user";
    sdk->m_strSdkToken = "g-token";
    // The account server's side of the key exchange is scripted before the event is pushed, since
    // the event itself starts the connection.
    account.accept().sendSendKey(53, Key(1)).expectPacket(53, {}).sendPacket(21);
    sdk->PushEventMsg(22);
    sdk->OnUpdate(0);
    ASSERT_TRUE(Until([] { return g_NetAccount.IsConnected(); }));
    ASSERT_TRUE(Settle(account));
    EXPECT_EQ(g_NetAccount.GetAccount(), "g-user");

    // While connected a second ask is refused: the connection keeps its login, no popup waits.
    CRootLayer::GetInstance()->DeleteWaitingPopup();
    // A different user id makes a second login visible: if event 24 had connected again,
    // GetAccount would return "other" instead of "g-user".
    sdk->m_strSdkUserId = "other";
    sdk->PushEventMsg(24);
    sdk->OnUpdate(0);
    Frame();
    EXPECT_TRUE(g_NetAccount.IsConnected());
    EXPECT_EQ(g_NetAccount.GetAccount(), "g-user");
    EXPECT_FALSE(CRootLayer::GetInstance()->IsWaitingPopup());
    // Three StartLogin entries stand against a single connection, so an entry shows that a login
    // was asked for and not that one was made.
    EXPECT_EQ(login->m_vecSdkCalls, (std::vector<std::string>{"StartLogin", "StartLogin", "StartLogin"}));
}

TEST_F(MobileTermsTest, TheTouchSendsTheSelectRequestOnlyAfterTheSdkLogin) {
    Edition(7, 0);
    Store(true, true);
    RecordingSDK* sdk = RecordSDK();
    auto* login = dynamic_cast<CWndLoginGlimmerox*>(OPEN_UIFRAME("CWndLoginGlimmerox", 0, true, true));
    ASSERT_NE(login, nullptr);
    login->SetSelectServer(3, "Third", "Aria", 2, "", false);
    stage->Settle();
    // The tap lands on the window itself, not on one of its buttons. Without an SDK login it must
    // leave the recorder empty, which lets the later check expect exactly one call.
    stage->Tap(login);
    EXPECT_TRUE(sdk->calls.empty()) << "no touch before the SDK login";

    // A login whose token is missing shows the prompt but starts no connection.
    sdk->m_strSdkUserId = "g-user";
    login->GoogleLoginSuccess();
    EXPECT_EQ(Caption(login, 1056), "계정 변경");
    EXPECT_TRUE(login->IsTouchToStartShown());
    EXPECT_FALSE(CRootLayer::GetInstance()->IsWaitingPopup());
    stage->Settle();
    stage->Tap(login);
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"track 0 join_complete"});
    // The server chosen through SetSelectServer before the login reaches the account connection's
    // selection only with this accepted touch.
    EXPECT_EQ(g_NetAccount.GetSelectedServer(), 3);
    EXPECT_FALSE(login->IsTouchToStartShown());
    EXPECT_FALSE(Enabled(login, 1413));
    // The first touch has hidden the prompt and disabled the server button. This second one must
    // add no further call, so the recorder still holds one.
    stage->Tap(login);
    EXPECT_EQ(sdk->calls.size(), 1u) << "one touch starts";

    // Logging out drops the SDK login and keeps the touch prompt hidden, which returns the window
    // to the state in which a touch does nothing.
    login->GoogleLogOut();
    EXPECT_FALSE(login->IsSdkLogin());
    EXPECT_FALSE(login->IsTouchToStartShown());
}

} // namespace

// The sign-in popup: its sign-in button asks the SDK to sign in, the other does nothing, and the SDK's
// login success closes it.
TEST_F(MobileTermsTest, TheSignInPopupAsksTheSdkAndGoesWithTheSdkLogin) {
    Edition(7, 0);
    Store(true, true);
    auto* login = dynamic_cast<CWndLoginGlimmerox*>(OPEN_UIFRAME("CWndLoginGlimmerox", 0, true, true));
    ASSERT_NE(login, nullptr);
    auto* popup = dynamic_cast<CWndLoginMobilePopup*>(OPEN_UIFRAME("CWndLoginMobilePopup", 0, true, true));
    ASSERT_NE(popup, nullptr);
    stage->Settle();
    // Recording starts after both windows are open, so calls made while they open are not in the
    // list and the first button can be checked against an empty one.
    RecordingSDK* sdk = RecordSDK();
    TapControl(popup, 1054);
    EXPECT_TRUE(sdk->calls.empty());
    TapControl(popup, 1043);
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"native SendSignIn"});
    // Recording ends before the login is played, and the id and token are then set on the instance
    // that CTargetSDK::GetInstance() returns from here on.
    StopRecording();

    account.accept().sendSendKey(53, Key(1)).expectPacket(53, {}).sendPacket(21);
    CTargetSDK::GetInstance()->m_strSdkUserId = "g-user";
    CTargetSDK::GetInstance()->m_strSdkToken = "g-token";
    // With id and token both set, this one call has two effects checked below: the popup goes, and
    // the account connection starts against the script above.
    login->GoogleLoginSuccess();
    Frame();
    EXPECT_EQ(CWndLoginMobilePopup::GetInstance(), nullptr);
    ASSERT_TRUE(Until([] { return g_NetAccount.IsConnected(); }));
    ASSERT_TRUE(Settle(account));
}
