// The Corvatine terms window pressed through the host: the login buttons need both agreements, store
// the login kind, ask the SDK for that login and close the window; the show buttons ask the SDK.
#include "login/WndTermCorvatine.h"
#include "login/login_fixture.h"
#include "platform/scene/menu_item.h"

using namespace logintest;

namespace {

class TermsSDK : public CTargetSDK {
public:
    void SendLoginGoogle() override { calls.push_back("google"); }
    void SendLoginFacebook() override { calls.push_back("facebook"); }
    void SendLoginGuest() override { calls.push_back("guest"); }
    void SendRuleCheck() override { calls.push_back("terms"); }
    void SendPriivacyCheck() override { calls.push_back("privacy"); }
    std::vector<std::string> calls;
};

class CorvatineTermsTest : public LoginTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> layouts = LoginTest::Layouts();
        umbtest::UiWindow terms;
        terms.id = 1171;
        terms.width = 900, terms.height = 600;
        terms.controls = {umbtest::Control(1144, 8, 20, 40, 30, 30, "check_alert.png", "동의"),
                          umbtest::Control(1145, 8, 20, 100, 30, 30, "check_alert.png", "동의"),
                          umbtest::Control(1056, 7, 100, 200, 300, 40, "butt_alert.png", ""),
                          umbtest::Control(1057, 7, 100, 300, 300, 40, "butt_alert.png", ""),
                          umbtest::Control(1043, 7, 20, 500, 200, 40, "butt_alert.png", "Google"),
                          umbtest::Control(1055, 7, 300, 500, 200, 40, "butt_alert.png", "Facebook"),
                          umbtest::Control(1054, 7, 600, 500, 200, 40, "butt_alert.png", "Guest")};
        layouts.push_back(terms);
        return layouts;
    }
    void SetUp() override {
        LoginTest::SetUp();
        m_pOriginal = CTargetSDK::GetInstance();
        m_pSdk = new TermsSDK;
        CTargetSDK::SetInstance(m_pSdk);
    }
    void TearDown() override {
        CTargetSDK::SetInstance(m_pOriginal);
        m_pSdk->release();
        LoginTest::TearDown();
    }
    CWndTermCorvatine* OpenTerms() {
        auto* terms = dynamic_cast<CWndTermCorvatine*>(OPEN_UIFRAME("CWndTermCorvatine", 0, true, true));
        stage->Settle();
        return terms;
    }

    TermsSDK* m_pSdk = nullptr;

private:
    CTargetSDK* m_pOriginal = nullptr;
};

TEST_F(CorvatineTermsTest, LoginButtonsNeedBothAgreementsThenAskTheSdkAndClose) {
    const std::string terms = "게임 이용약관에 동의해주세요.", privacy = "개인정보 취급방침에 동의해주세요. ";
    struct Case {
        const char* label;
        std::vector<int> checks; // boxes tapped on first
        int button;
        std::string call;  // the SDK login asked for, or ""
        std::string alert; // the message box's text, or ""
        int loginType;     // stored afterwards (0: none)
    };
    const Case cases[] = {
        {"nothing agreed", {}, 1043, "", terms + "\n" + privacy, 0},
        {"terms only", {1144}, 1043, "", privacy, 0},
        {"privacy only", {1145}, 1055, "", terms, 0},
        {"Google", {1144, 1145}, 1043, "google", "", 1},
        {"Facebook", {1144, 1145}, 1055, "facebook", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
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
        EXPECT_EQ(m_pSdk->calls, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        EXPECT_EQ(CWndAlert::GetInstance() ? AlertText() : "", c.alert);
        EXPECT_EQ(plat::store::UserDefault::getInstance()->getIntegerForKey("LoginType", 0), c.loginType);
        EXPECT_EQ(CWndTermCorvatine::GetInstance() == nullptr, !c.call.empty()) << "closed after a login";
    }
}

TEST_F(CorvatineTermsTest, TheShowButtonsAreClearTouchAreasThatAskTheSdk) {
    CWndTermCorvatine* window = OpenTerms();
    ASSERT_NE(window, nullptr);
    for (int id : {1056, 1057}) {
        auto* button = dynamic_cast<CButtonControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetMenuItem()->getOpacity(), 0);
        stage->Settle();
        stage->Tap(button->GetMenuItem()); // the clear item over the text
    }
    EXPECT_EQ(m_pSdk->calls, (std::vector<std::string>{"terms", "privacy"}));
    EXPECT_NE(CWndTermCorvatine::GetInstance(), nullptr);
}

} // namespace
