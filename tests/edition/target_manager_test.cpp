#include "edition/TargetManager.h"

#include <gtest/gtest.h>

#include "core/Language.h"
#include "edition/ConnectManager.h"
#include "edition/PrefixPath.h"
#include "edition/TargetLanguage.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "platform/core/ref.h"

namespace {

TEST(TargetManager, ClassNamesByTargetAndLoginType) {
    struct Case {
        int target, loginType;
        const char* intro;
        const char* login;
        const char* connect;
        const char* publisher;
        const char* sdk;
    };
    const Case cases[] = {
        {4, 1, "CWndIntroCorvatine", "CWndLoginCorvatine", "CConnectCorvatine", "CTargetPublisher_CorvaTine",
         "CTargetSDK_Corvatine"},
        {4, 0, "CWndIntroNone", "CWndLoginAccount", "CConnectCorvatine", "CTargetPublisher_CorvaTine",
         "CTargetSDK"},
        {5, 0, "CWndIntroVorn", "CWndLoginAccount", "CConnectVorn", "CTargetPublisher_Vorn", "CTargetSDK"},
        {5, 1, "CWndIntroVorn", "CWndLoginVorn", "CConnectVorn", "CTargetPublisher_Vorn", "CTargetSDK_Vorn"},
        {6, 0, "CWndIntroQuintarbrook", "CWndLoginAccount", "CConnectQuintarbrook",
         "CTargetPublisher_Quintarbrook", "CTargetSDK"},
        {7, 0, "CWndIntroGlimmerox", "CWndLoginGlimmerox", "CConnectGlimmerox", "CTargetPublisher_Glimmerox",
         "CTargetSDK_Glimmerox"},
        {7, 1, "CWndIntroGlimmerox", "CWndLoginGlimmerox", "CConnectGlimmerox", "CTargetPublisher_Glimmerox",
         "CTargetSDK_Glimmerox"},
        {3, 1, "CWndIntroNone", "CWndLoginAccount", "CConnectManager", "CTargetPublisher", "CTargetSDK"},
        {-1, 0, "CWndIntroNone", "CWndLoginAccount", "CConnectManager", "CTargetPublisher", "CTargetSDK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << "/" << c.loginType);
        CTargetManager* manager = CTargetManager::GetInstance();
        manager->CreateTargetInstances(c.target, c.loginType);
        EXPECT_EQ(manager->GetIntroWindowName(), c.intro);
        EXPECT_EQ(manager->GetLoginWindowName(), c.login);
        EXPECT_EQ(manager->GetConnectManagerName(), c.connect);
        EXPECT_EQ(manager->GetPublisherName(), c.publisher);
        EXPECT_EQ(manager->GetSDKName(), c.sdk);
        EXPECT_EQ(manager->GetPlatformName(), "CTargetPlatform_Android");
        EXPECT_EQ(manager->GetLanguageName(), "CTargetLanguage_Kor");
        CTargetManager::DestroyInstance();
    }
}

TEST(TargetManager, InstallsWhatIsRegisteredAndNullForTheRest) {
    SetLanguage(3);
    CTargetManager::GetInstance()->CreateTargetInstances(3, 0); // the default edition's classes exist
    EXPECT_NE(CTargetPlatform::GetInstance(), nullptr);
    EXPECT_EQ(CTargetPlatform::GetInstance(), CTargetPlatform_Android::m_pInstance);
    EXPECT_NE(CConnectManager::GetInstance(), nullptr);
    EXPECT_NE(CTargetPublisher::GetInstance(), nullptr);
    EXPECT_NE(CTargetSDK::GetInstance(), nullptr);
    ASSERT_NE(CTargetLanguage::GetInstance(), nullptr);
    EXPECT_STREQ(CTargetLanguage::GetInstance()->GetRuntimeClass()->m_lpszClassName, "CTargetLanguage_Kor");
    EXPECT_EQ(GetLanguage(), 0);
    EXPECT_EQ(PrefixPath::gui, "interface");

    // The publisher editions' own classes are not there yet: their singletons stay null.
    CTargetManager::GetInstance()->CreateTargetInstances(4, 1);
    EXPECT_EQ(CConnectManager::GetInstance(), nullptr);
    EXPECT_EQ(CTargetPublisher::GetInstance(), nullptr);
    EXPECT_EQ(CTargetSDK::GetInstance(), nullptr);
    EXPECT_NE(CTargetPlatform::GetInstance(), nullptr);
    CTargetManager::DestroyInstance();
}

TEST(TargetManager, TeardownReleasesEveryEditionObject) {
    const int64_t before = plat::core::Ref::liveCount();
    CTargetManager::GetInstance()->CreateTargetInstances(3, 0);
    CTargetManager::GetInstance()->CreateTargetInstances(3, 0); // made again: the first set is released
    EXPECT_EQ(plat::core::Ref::liveCount(), before + 5);
    CTargetManager::DestroyInstance();
    EXPECT_EQ(plat::core::Ref::liveCount(), before);
    EXPECT_EQ(CTargetPlatform::GetInstance(), nullptr);
    EXPECT_EQ(CTargetPlatform_Android::m_pInstance, nullptr);
    EXPECT_EQ(CTargetLanguage::GetInstance(), nullptr);
}

TEST(TargetManager, PlatformAnswersAreCutToTheCallersBuffer) {
    CTargetManager::GetInstance()->CreateTargetInstances(3, 0);
    CTargetPlatform* platform = CTargetPlatform::GetInstance();
    platform->m_strDevicePath = "/data/user/0/app";
    char small[6];
    platform->GetDevicePath(small, sizeof(small));
    EXPECT_STREQ(small, "/data");
    char name[64] = {};
    platform->GetDeviceName(name, sizeof(name));
    EXPECT_STREQ(name, "umbrafel-host");
    CTargetManager::DestroyInstance();
}

} // namespace
