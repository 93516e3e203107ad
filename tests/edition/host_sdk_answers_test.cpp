// Without a Java machine the host plays the Android side: the SDK layers' calls go to its Android layer,
// and the answers the host scripted run the game's entry points by name (at once, being on the main
// thread).
#include <gtest/gtest.h>

#include <algorithm>

#include "edition/TargetPlatform.h"
#include "edition/TargetSDK.h"
#include "edition_fixture.h"
#include "login/WndIntro.h"
#include "login/WndLogin.h"
#include "net/NetAccount.h"
#include "platform/android/android_layer.h"
#include "platform/android/jni_env.h"
#include "ui/RootLayer.h"

namespace editiontest {
namespace {

class HostSdkAnswersTest : public EditionTest {
protected:
    void SetUp() override {
        EditionTest::SetUp();
        ASSERT_EQ(plat::android::Jni::getJavaVM(), nullptr) << "the host plays the Android side here";
        layer = plat::android::AndroidLayer::getInstance();
        layer->clearScript();
    }
    void TearDown() override {
        layer->clearScript();
        EditionTest::TearDown();
    }
    CFrameLayer* Open(const char* name, int frameId) {
        CPropWndFrame record(frameId, 400, 300, "", "", 0);
        return CRootLayer::GetInstance()->OpenUIFrameWithProp(name, &record, 0, false);
    }
    plat::android::AndroidLayer* layer = nullptr;
};

TEST_F(HostSdkAnswersTest, CorvatineStartAndLoginAnsweredByTheHostsScript) {
    UseEdition(4, 1);
    auto* intro = static_cast<CWndIntroCorvatine*>(Open("CWndIntroCorvatine", 37));
    ASSERT_NE(intro, nullptr);
    layer->scriptAnswer("inidSDK", "initSuccess");
    layer->scriptAnswer("OnLoginGoogle", "loginSuccess", {"user-7", "token-x"});
    CTargetSDK* sdk = CTargetSDK::GetInstance();
    sdk->InitSDK();
    sdk->SendLoginGoogle();
    EXPECT_TRUE(intro->IsLogoStarted());
    EXPECT_EQ(sdk->m_strSdkUserId, "user-7");
    EXPECT_EQ(sdk->m_strSdkToken, "token-x");
    const auto& log = layer->log();
    EXPECT_NE(std::find(log.begin(), log.end(), "call com/corvatine/umbrafel/manager/QuorinJniManager.inidSDK"),
              log.end());
}

TEST_F(HostSdkAnswersTest, GlimmeroxAndVornLoginsAnsweredByTheHostsScript) {
    // The window's account login has nowhere to go: no test reaches a real address.
    g_NetAccount.ClearIPAddress();
    UseEdition(7, 1);
    auto* login = static_cast<CWndLoginGlimmerox*>(Open("CWndLoginGlimmerox", 1863));
    ASSERT_NE(login, nullptr);
    layer->scriptAnswer("SendSignIn", "OnLoginSuccess", {"g-user", "g-token"});
    CTargetSDK::GetInstance()->SendNativeCall("SendSignIn");
    EXPECT_TRUE(login->m_vecSdkCalls.empty()) << "the event waits for the pump";
    CTargetSDK::GetInstance()->OnUpdate(0);
    EXPECT_EQ(CTargetSDK::GetInstance()->m_strSdkUserId, "g-user");
    EXPECT_EQ(login->m_vecSdkCalls, std::vector<std::string>{"GoogleLoginSuccess"});

    UseEdition(5, 1);
    layer->scriptAnswer("SendMsgAutoLogin", "OnLogin", {"v-user"});
    CTargetSDK::GetInstance()->SendNativeCall("SendMsgAutoLogin");
    EXPECT_TRUE(CTargetSDK::GetInstance()->m_bLogin);
}

} // namespace
} // namespace editiontest
