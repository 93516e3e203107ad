// The Glimmerox edition's terms window, pressed through the host: each check box stores its agreement
// at once, the window closes once both are agreed, and the login window opens it only until then.
#include "login/WndLoginMobileTos.h"
#include "login/login_fixture.h"

using namespace logintest;

namespace {

class MobileTermsTest : public LoginTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> layouts = LoginTest::Layouts();
        umbtest::UiWindow terms;
        terms.id = 1742;
        terms.width = 800, terms.height = 500;
        terms.controls = {umbtest::Control(1703, 20, 20, 20, 760, 150, "", ""),
                          umbtest::Control(1704, 20, 20, 190, 760, 150, "", ""),
                          umbtest::Control(1144, 8, 20, 360, 30, 30, "check_alert.png", "동의"),
                          umbtest::Control(1145, 8, 20, 420, 30, 30, "check_alert.png", "동의")};
        umbtest::UiWindow login;
        login.id = 1863;
        login.width = 1280, login.height = 720;
        layouts.push_back(terms);
        layouts.push_back(login);
        return layouts;
    }
    static void Store(bool agreement, bool privacy) {
        plat::store::UserDefault* store = plat::store::UserDefault::getInstance();
        store->setBoolForKey("agreement", agreement);
        store->setBoolForKey("privacy", privacy);
    }
    static bool Stored(const char* key) { return plat::store::UserDefault::getInstance()->getBoolForKey(key, false); }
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
    const Case cases[] = {
        {"nothing agreed, the terms", false, false, {1144}, true, false, true},
        {"nothing agreed, both", false, false, {1144, 1145}, true, true, false},
        {"terms agreed, the privacy policy", true, false, {1145}, true, true, false},
        {"terms agreed, unchecked again", true, false, {1144}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginMobileTos");
        Store(c.agreement, c.privacy);
        auto* terms = dynamic_cast<CWndLoginMobileTos*>(OPEN_UIFRAME("CWndLoginMobileTos", 0, true, true));
        ASSERT_NE(terms, nullptr);
        EXPECT_EQ(Checked(terms, 1144), c.agreement);
        EXPECT_EQ(Checked(terms, 1145), c.privacy);
        for (int id : c.taps) TapControl(terms, id);
        host.frame(1.0f / 30);
        EXPECT_EQ(Stored("agreement"), c.agreementAfter);
        EXPECT_EQ(Stored("privacy"), c.privacyAfter);
        EXPECT_EQ(CWndLoginMobileTos::GetInstance() != nullptr, c.open);
    }
}

TEST_F(MobileTermsTest, TheLoginWindowPutsTheTermsInFrontUntilBothAreAgreed) {
    Edition(7, 0);
    for (bool agreed : {false, true}) {
        SCOPED_TRACE(agreed);
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginMobileTos");
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginGlimmerox");
        Store(agreed, agreed);
        ASSERT_NE(OPEN_UIFRAME("CWndLoginGlimmerox", 0, true, true), nullptr);
        CWndLoginMobileTos* terms = CWndLoginMobileTos::GetInstance();
        EXPECT_EQ(terms != nullptr, !agreed);
        if (terms) EXPECT_EQ(terms->getLocalZOrder(), 900);
    }
}

} // namespace
