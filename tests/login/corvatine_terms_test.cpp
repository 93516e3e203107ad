// The Corvatine terms window pressed through the host: the login buttons need both agreements, store
// the login kind, ask the SDK for that login and close the window; the show buttons ask the SDK.
#include "login/WndLogin.h"
#include "login/WndTermCorvatine.h"
#include "login/login_fixture.h"
#include "net/NetAccount.h"
#include "platform/scene/menu_item.h"

using namespace logintest;

namespace {

// Each test gets the login fixture with two more window layouts and an SDK that records its calls
// as text, so a press is judged by the recorded calls, the stored values and the windows left
// open.
class CorvatineTermsTest : public LoginTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> layouts = LoginTest::Layouts();
        // Control ids count only within their window: 1043 is the Google button here and the
        // logout button in the login layout below, so every tap or lookup names the window as
        // well.
        const umbtest::UiWindow terms =
            umbtest::Window(1171, 900, 600,
                            {umbtest::Control(1144, 8, 20, 40, 30, 30, "check_alert.png", "동의"),
                             umbtest::Control(1145, 8, 20, 100, 30, 30, "check_alert.png", "동의"),
                             umbtest::Control(1056, 7, 100, 200, 300, 40, "butt_alert.png", ""),
                             umbtest::Control(1057, 7, 100, 300, 300, 40, "butt_alert.png", ""),
                             umbtest::Control(1043, 7, 20, 500, 200, 40, "butt_alert.png", "Google"),
                             umbtest::Control(1055, 7, 300, 500, 200, 40, "butt_alert.png", "Facebook"),
                             umbtest::Control(1054, 7, 600, 500, 200, 40, "butt_alert.png", "Guest")},
                            "frame_basic3.png");
        layouts.push_back(terms);
        // Controls 1413, 1382 and 1393 start with empty text, so whatever a test reads from them
        // later was put there by the window and not by this layout.
        const umbtest::UiWindow login = umbtest::Window(
            1150, 1280, 720,
            {umbtest::Control(1043, 7, 20, 20, 200, 40, "butt_alert.png", "로그아웃"),
             umbtest::Control(1058, 7, 240, 20, 200, 40, "butt_alert.png", ""),
             umbtest::Control(1413, 7, 20, 640, 200, 40, "butt_alert.png", ""),
             umbtest::Control(1382, 4, 240, 640, 100, 40, "", ""), umbtest::Control(1393, 4, 360, 640, 200, 40, "", ""),
             umbtest::Control(1371, 4, 20, 560, 300, 40, "", "터치하여 시작")},
            "frame_basic3.png");
        layouts.push_back(login);
        return layouts;
    }
    void SetUp() override {
        LoginTest::SetUp();
        // The recorder is set up after the base fixture, and m_pSdk must be filled before a test
        // body runs, since the tests use it without a null check.
        m_pSdk = RecordSDK();
    }
    void TearDown() override { LoginTest::TearDown(); }
    // Gives null when the frame does not open or is of another class, so callers assert on the
    // result before tapping. The stage settles first, so that taps meet a window that has finished
    // opening.
    CWndTermCorvatine* OpenTerms() {
        auto* terms = dynamic_cast<CWndTermCorvatine*>(OPEN_UIFRAME("CWndTermCorvatine", 0, true, true));
        stage->Settle();
        return terms;
    }

    // Plain pointer that this fixture never deletes.
    RecordingSDK* m_pSdk = nullptr;
};

TEST_F(CorvatineTermsTest, LoginButtonsNeedBothAgreementsThenAskTheSdkAndClose) {
    // The privacy text ends in a space that belongs to the expected message; trimming it would
    // break the comparison.
    const std::string terms = "게임 이용약관에 동의해주세요.", privacy = "개인정보 취급방침에 동의해주세요. ";
    struct Case {
        const char* label;
        std::vector<int> checks; // boxes tapped on first
        int button;
        std::string call;  // the SDK login asked for, or ""
        std::string alert; // the message box's text, or ""
        int loginType;     // stored afterwards (0: none)
    };
    // The refused cases use both buttons, so the agreement check is seen on each. With nothing
    // agreed, one alert carries both texts, joined by a line break; with only box 1144 ticked,
    // just the privacy text is left.
    const Case cases[] = {
        {"nothing agreed", {}, 1043, "", terms + "\n" + privacy, 0},
        {"terms only", {1144}, 1043, "", privacy, 0},
        {"privacy only", {1145}, 1055, "", terms, 0},
        {"Google", {1144, 1145}, 1043, "google", "", 1},
        {"Facebook", {1144, 1145}, 1055, "facebook", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A refused case leaves its alert and the terms window open, and an accepted one leaves a
        // login kind stored. Without this reset the Facebook case, for example, would start with
        // the 1 that the Google case stored.
        CRootLayer::GetInstance()->DeleteFrame("CWndAlert");
        CRootLayer::GetInstance()->DeleteFrame("CWndTermCorvatine");
        plat::store::UserDefault::getInstance()->setIntegerForKey("LoginType", 0);
        m_pSdk->calls.clear();
        CWndTermCorvatine* window = OpenTerms();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->GetNodeAt(CWndTermCorvatine::IDC_GUEST)->isVisible()) << "the guest login is hidden";
        for (int id : c.checks) TapControl(window, id);
        TapControl(window, c.button);
        host.frame(1.0f / 30);
        // The whole list is compared, so a refused press must make no SDK call at all and an
        // accepted one exactly one.
        EXPECT_EQ(m_pSdk->calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        EXPECT_EQ(CWndAlert::GetInstance() ? AlertText() : "", c.alert);
        EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("LoginType", 0), c.loginType);
        // Both sides are truth values: the window must be gone exactly when a login was expected.
        // For "terms only" it is still there and no call was expected, so false equals false.
        EXPECT_EQ(CWndTermCorvatine::GetInstance() == nullptr, !c.call.empty()) << "closed after a login";
    }
}

TEST_F(CorvatineTermsTest, TheShowButtonsAreClearTouchAreasThatAskTheSdk) {
    CWndTermCorvatine* window = OpenTerms();
    ASSERT_NE(window, nullptr);
    for (int id : {1056, 1057}) {
        auto* button = dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_NE(button, nullptr);
        // Fully transparent, yet the item must still take the tap below.
        EXPECT_EQ(button->GetMenuItem()->getOpacity(), 0);
        stage->Settle();
        stage->Tap(button->GetMenuItem()); // the clear item over the text
    }
    // The order follows the loop: 1056 asks for the terms, 1057 for the privacy text. Neither
    // closes the window.
    EXPECT_EQ(m_pSdk->calls, (std::vector<std::string>{"terms", "privacy"}));
    EXPECT_NE(CWndTermCorvatine::GetInstance(), nullptr);
}

// The login window opened as the connection manager opens it; its first 0.1 s run.
CWndLoginCorvatine* OpenCorvatineLogin(plat::host::Host& host) {
    auto* login = dynamic_cast<CWndLoginCorvatine*>(OPEN_UIFRAME("CWndLoginCorvatine", 0, true, true));
    // Half of the 0.1 s wait, so the caller can still see that the SDK has not been asked yet.
    if (login) host.frame(0.05f);
    return login;
}

TEST_F(CorvatineTermsTest, TheLoginWindowAsksForTheStoredLoginAfterTheTermsCheck) {
    struct Case {
        const char* label;
        bool termCheck, guestLogin;
        int loginType;
        std::vector<std::string> atOnce, later; // SDK calls before and after 0.1 s
        bool termsOpen;
    };
    // A stored guest login wins over the login kind: "guest stored" has kind 1, which alone would
    // give "google", but asks for "guest". Without that flag, kinds 1 and 2 choose Google and
    // Facebook, while 0 and 3 fall back to guest.
    const Case cases[] = {
        {"first start", false, false, 1, {}, {}, true},           {"guest stored", true, true, 1, {}, {"guest"}, false},
        {"Google", true, false, 1, {}, {"google"}, false},        {"Facebook", true, false, 2, {}, {"facebook"}, false},
        {"no kind stored", true, false, 0, {}, {"guest"}, false}, {"guest kind", true, false, 3, {}, {"guest"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CRootLayer::GetInstance()->DeleteFrame("CWndTermCorvatine");
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginCorvatine");
        stage->Settle();
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        // The stored values are written before the window opens, because they decide whether it
        // shows the terms or goes on to a login.
        store->setBoolForKey("termCheck", c.termCheck);
        store->setBoolForKey("guestLogin", c.guestLogin);
        store->setIntegerForKey("LoginType", c.loginType);
        m_pSdk->calls.clear();
        CWndLoginCorvatine* login = OpenCorvatineLogin(host);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(m_pSdk->calls, c.atOnce);
        // With the 0.05 s already run, these frames bring the total to 0.23 s, well past the wait.
        host.frame(0.06f);
        host.frame(0.06f);
        host.frame(0.06f);
        // The calls are not cleared after the first check, so this is the full list since opening
        // and also shows that the login is asked for only once.
        EXPECT_EQ(m_pSdk->calls, c.later);
        EXPECT_EQ(CWndTermCorvatine::GetInstance() != nullptr, c.termsOpen);
        EXPECT_EQ(login->isVisible(), !c.termsOpen);
    }
}

TEST_F(CorvatineTermsTest, TouchesBeforeTheSdkLoginDoNothingAfterItTheyCheckTheServer) {
    // Without the stored agreement the window stops at the terms, which gives the state before any
    // SDK login that the first half needs.
    plat::store::UserDefault::getInstance()->setBoolForKey("termCheck", false);
    CWndLoginCorvatine* login = OpenCorvatineLogin(host);
    ASSERT_NE(login, nullptr);
    stage->Settle();
    ASSERT_NE(CWndTermCorvatine::GetInstance(), nullptr);
    // An empty character name shows the "no character" text and leaves 1382 empty, although 9 is
    // passed; with "Aria" the same 9 appears as "[9]".
    login->SetSelectServer(5, "Fifth", "", 9, "", false);
    EXPECT_EQ(LabelText(login, 1393), "캐릭터 없음");
    EXPECT_EQ(LabelText(login, 1382), "");
    login->SetSelectServer(5, "Fifth", "Aria", 9, "", false);
    EXPECT_EQ(LabelText(login, 1393), "Aria");
    EXPECT_EQ(LabelText(login, 1382), "[9]");
    EXPECT_EQ(Caption(login, 1413), "Fifth");

    // The login window shown by hand: its touch layer is still hidden, a tap does nothing.
    login->setVisible(true);
    m_pSdk->calls.clear();
    stage->Tap(login);
    EXPECT_TRUE(m_pSdk->calls.empty());

    // The SDK login: stored, the terms window goes, the account login starts with the SDK's texts.
    m_pSdk->m_strSdkUserId = "c-user";
    // The user id, the token and the scripted account answer must be in place before the success
    // callback, which starts the account login with them.
    m_pSdk->m_strSdkToken = "c-token";
    ServeLogin();
    login->GoogleLoginSuccess();
    ASSERT_TRUE(Settle(account));
    EXPECT_TRUE(plat::store::UserDefault::getInstance()->getBoolForKey("termCheck", false));
    EXPECT_EQ(CWndTermCorvatine::GetInstance(), nullptr);
    EXPECT_EQ(plat::store::SecureStore::getInstance()->getString("UserID"), "c-user");
    EXPECT_EQ(g_NetAccount.GetAccount(), "c-user");
    stage->Settle();
    // The touch to start asks for the home page again at the zone entry it leads to.
    m_pSdk->m_bOpenHomepage = false;
    stage->Tap(login);
    // The 5 in "health 5" is the server chosen through SetSelectServer above. The list was last
    // cleared before the tap that did nothing, so it also shows that the login callback itself
    // recorded no call.
    const std::vector<std::string> touched = {"track 0 join_complete", "health 5", "tracking 1003 0"};
    EXPECT_EQ(m_pSdk->calls, touched);
    EXPECT_TRUE(m_pSdk->m_bOpenHomepage);
    EXPECT_FALSE(m_pSdk->m_bLogin) << "only the Vorn login callbacks report an SDK login";
    EXPECT_FALSE(Enabled(login, 1413));
    stage->Tap(login);
    EXPECT_EQ(m_pSdk->calls, touched) << "one touch checks";

    // An account-side failure brings the touch back; an SDK failure the terms window after 0.1 s.
    login->ReStartLogin(nullptr);
    EXPECT_TRUE(login->IsTouchToStartShown());
    login->GoogleLoginFail();
    EXPECT_FALSE(login->IsTouchToStartShown());
    EXPECT_FALSE(login->isVisible());
    EXPECT_FALSE(g_NetAccount.IsConnected());
    // Two frames make 0.12 s; one alone would fall short of the 0.1 s wait.
    host.frame(0.06f);
    host.frame(0.06f);
    EXPECT_NE(CWndTermCorvatine::GetInstance(), nullptr);
}

} // namespace
