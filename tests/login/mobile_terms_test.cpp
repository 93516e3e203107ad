// The Glimmerox edition's terms window: its two agreements, stored as they are checked, and the window
// gone once both are given.
#include "login/WndLoginMobileTos.h"
#include "login_fixture.h"

using namespace logintest;

namespace {

class MobileTermsTest : public LoginTest {
protected:
    CWndLoginMobileTos* OpenTerms() {
        auto* terms = dynamic_cast<CWndLoginMobileTos*>(OPEN_UIFRAME("CWndLoginMobileTos", 0, true, true));
        stage->Settle();
        return terms;
    }
    static bool Checked(CFrameLayer* window, int id) {
        auto* check = dynamic_cast<CCheckControl*>(window->GetNodeAt(static_cast<unsigned>(id)));
        return check && check->GetCheck();
    }
    static bool Stored(const char* key) { return plat::store::UserDefault::getInstance()->getBoolForKey(key, false); }
};

TEST_F(MobileTermsTest, TheSecondAgreementClosesTheWindow) {
    plat::store::UserDefault::getInstance()->setBoolForKey("agreement", true);
    CWndLoginMobileTos* terms = OpenTerms();
    ASSERT_NE(terms, nullptr);
    EXPECT_TRUE(Checked(terms, CWndLoginMobileTos::IDC_TERMS));
    EXPECT_FALSE(Checked(terms, CWndLoginMobileTos::IDC_PRIVACY));

    TapControl(terms, CWndLoginMobileTos::IDC_PRIVACY);
    EXPECT_TRUE(Stored("privacy"));
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndLoginMobileTos::GetInstance(), nullptr);
}

TEST_F(MobileTermsTest, UncheckingStoresFalseAndTheWindowStays) {
    CWndLoginMobileTos* terms = OpenTerms();
    ASSERT_NE(terms, nullptr);
    TapControl(terms, CWndLoginMobileTos::IDC_TERMS);
    EXPECT_TRUE(Stored("agreement"));
    TapControl(terms, CWndLoginMobileTos::IDC_TERMS);
    EXPECT_FALSE(Stored("agreement"));
    EXPECT_TRUE(plat::store::UserDefault::getInstance()->hasKey("agreement"));
    host.frame(1.0f / 30);
    EXPECT_EQ(CWndLoginMobileTos::GetInstance(), terms) << "one agreement is not both";
}

// The Glimmerox login window puts the terms window in front only until both agreements are given.
class GlimmeroxLoginTermsTest : public MobileTermsTest {
protected:
    std::vector<umbtest::UiWindow> Layouts() const override {
        std::vector<umbtest::UiWindow> layouts = MobileTermsTest::Layouts();
        umbtest::UiWindow login;
        login.id = 1863;
        login.width = 1280, login.height = 720;
        layouts.push_back(login);
        return layouts;
    }
};

TEST_F(GlimmeroxLoginTermsTest, TheLoginWindowPutsTheTermsInFrontUntilBothAreAgreed) {
    Edition(7, 0);
    const struct {
        bool agreement, privacy, terms;
    } cases[] = {{false, false, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.agreement << c.privacy);
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginMobileTos");
        CRootLayer::GetInstance()->DeleteFrame("CWndLoginGlimmerox");
        plat::store::UserDefault::getInstance()->setBoolForKey("agreement", c.agreement);
        plat::store::UserDefault::getInstance()->setBoolForKey("privacy", c.privacy);
        ASSERT_NE(OPEN_UIFRAME("CWndLoginGlimmerox", 0, true, true), nullptr);
        CWndLoginMobileTos* terms = CWndLoginMobileTos::GetInstance();
        EXPECT_EQ(terms != nullptr, c.terms);
        if (terms) EXPECT_EQ(terms->getLocalZOrder(), 900);
    }
}

} // namespace
