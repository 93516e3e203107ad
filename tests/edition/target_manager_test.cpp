/*
 * Checks how a target number and a login type become a set of class names, how objects are made
 * from those names, and how they are released. CreateTargetInstances picks the names and installs
 * one object per kind behind that kind's own GetInstance; DestroyInstance releases the objects and
 * clears those pointers. The instances are static and shared by the whole test process, so the
 * tests that get the manager finish by destroying it. Other tests call CreateEditionObject or
 * CreateObject directly and release the result themselves.
 */
#include "edition/TargetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Language.h"
#include "core/PrefixPath.h"
#include "edition/ConnectManager.h"
#include "edition/TargetLanguage.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "platform/android/android_layer.h"
#include "platform/core/log.h"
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
    // Login type 1 does not have the same effect on each target. For 4 it changes the intro, login
    // and SDK names, for 5 only the login and SDK names, and for 7 nothing. Targets 3 and -1 have
    // no names of their own and get the defaults, so an unknown number still yields a complete
    // set.
    const Case cases[] = {
        {4, 1, "CWndIntroCorvatine", "CWndLoginCorvatine", "CConnectCorvatine", "CTargetPublisher_CorvaTine",
         "CTargetSDK_Corvatine"},
        {4, 0, "CWndIntroNone", "CWndLoginAccount", "CConnectCorvatine", "CTargetPublisher_CorvaTine", "CTargetSDK"},
        {5, 0, "CWndIntroVorn", "CWndLoginAccount", "CConnectVorn", "CTargetPublisher_Vorn", "CTargetSDK"},
        {5, 1, "CWndIntroVorn", "CWndLoginVorn", "CConnectVorn", "CTargetPublisher_Vorn", "CTargetSDK_Vorn"},
        {6, 0, "CWndIntroQuintarbrook", "CWndLoginAccount", "CConnectQuintarbrook", "CTargetPublisher_Quintarbrook",
         "CTargetSDK"},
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
        // Destroying the manager inside the loop makes each row start from a new one, so a name
        // left by the previous row cannot satisfy the next.
        CTargetManager::DestroyInstance();
    }
}

// Gives the name of the object's actual class, even through a base pointer. The result is a plain
// C string, so comparing it with a literal needs EXPECT_STREQ; EXPECT_EQ would compare the two
// addresses. A null object reads as "(null)", which makes the check fail with a message instead of
// crashing.
const char* ClassOf(const CRTTI* object) {
    return object ? object->GetRuntimeClass()->m_lpszClassName : "(null)";
}

TEST(TargetManager, EveryEditionGetsObjectsOfTheClassesItNames) {
    // Starts the language away from 0, so that the check for 0 in the first pass proves that
    // creating the instances sets it.
    SetLanguage(3);
    for (int target : {3, 4, 5, 6, 7}) {
        for (int loginType : {0, 1}) {
            SCOPED_TRACE(testing::Message() << target << "/" << loginType);
            CTargetManager* manager = CTargetManager::GetInstance();
            manager->CreateTargetInstances(target, loginType);
            // The platform is reachable through two static pointers, one in the base class and one
            // in the Android class, and both must lead to the same object.
            EXPECT_EQ(CTargetPlatform::GetInstance(), CTargetPlatform_Android::m_pInstance);
            EXPECT_STREQ(ClassOf(CTargetPlatform::GetInstance()), "CTargetPlatform_Android");
            EXPECT_EQ(ClassOf(CConnectManager::GetInstance()), manager->GetConnectManagerName());
            EXPECT_EQ(ClassOf(CTargetPublisher::GetInstance()), manager->GetPublisherName());
            EXPECT_EQ(ClassOf(CTargetSDK::GetInstance()), manager->GetSDKName());
            EXPECT_STREQ(ClassOf(CTargetLanguage::GetInstance()), "CTargetLanguage_Kor");
            EXPECT_EQ(GetLanguage(), 0);
            EXPECT_EQ(PrefixPath::gui, "interface");
            CTargetManager::DestroyInstance();
        }
    }
    EXPECT_FALSE(plat::core::Log::contains("QUORINHALLS", "edition:"));
}

// A name no class registered, or a class of another kind, gets the base class and a log line.
TEST(TargetManager, MissingOrWrongClassGetsTheBaseClassAndALogLine) {
    struct Case {
        const char* name;
        // Serves both as the kind the named class must belong to and as the class that is made
        // when it does not.
        CRTTIRuntimeClass* base;
        const char* line;
    };
    const Case cases[] = {
        {"CConnectNowhere", &CConnectManager::classCConnectManager, "no class CConnectNowhere is registered"},
        {"CTargetSDK_Corvatine", &CConnectManager::classCConnectManager,
         "class CTargetSDK_Corvatine is not a CConnectManager"},
        {"", &CTargetPublisher::classCTargetPublisher, "no class  is registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the log for each row ties the lines found below to this row's call. Two rows
        // share the base CConnectManager, so the "used" line of the first would otherwise satisfy
        // the second.
        plat::core::Log::clear();
        CRTTI* object = CTargetManager::CreateEditionObject(c.name, c.base);
        ASSERT_NE(object, nullptr);
        // Compares the class descriptor itself, so an object of a derived class would not pass.
        EXPECT_EQ(object->GetRuntimeClass(), c.base);
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", c.line));
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", std::string(c.base->m_lpszClassName) + " used"));
        // CRTTI does not give access to release, so the cast crosses over to the object's Ref
        // base. The object was never installed as an instance here, which leaves the test to
        // release it.
        dynamic_cast<plat::core::Ref*>(object)->release();
    }
    // Language objects are siblings: any language class is taken, a missing one is the plain class.
    CRTTI* language =
        CTargetManager::CreateEditionObject("CTargetLanguage_Xx", nullptr, &CTargetLanguage::classCTargetLanguage);
    // The required kind was null in this call, so the class to fall back on came from the third
    // argument.
    EXPECT_STREQ(ClassOf(language), "CTargetLanguage");
    dynamic_cast<plat::core::Ref*>(language)->release();
}

TEST(TargetManager, TeardownReleasesEveryEditionObject) {
    // The baseline is taken before the manager is made, so the counts below cover all that
    // creation and teardown do to Ref objects.
    const int64_t before = plat::core::Ref::liveCount();
    CTargetManager::GetInstance()->CreateTargetInstances(3, 0);
    CTargetManager::GetInstance()->CreateTargetInstances(3, 0); // made again: the first set is released
    // One set is five objects: publisher, connection manager, platform, SDK and language. If the
    // second call did not release the first set, the count would be before + 10.
    EXPECT_EQ(plat::core::Ref::liveCount(), before + 5);
    CTargetManager::DestroyInstance();
    EXPECT_EQ(plat::core::Ref::liveCount(), before);
    EXPECT_EQ(CTargetPlatform::GetInstance(), nullptr);
    // The Android class keeps a pointer of its own, which must be cleared along with the base one
    // or it would point at a released object.
    EXPECT_EQ(CTargetPlatform_Android::m_pInstance, nullptr);
    EXPECT_EQ(CTargetLanguage::GetInstance(), nullptr);
}

// Edition objects that note their release in one list.
std::vector<std::string>* g_released = nullptr;
// Adds a note to the destructor of any edition class, so the list shows when the object really
// dies and not just when its pointer is cleared. The name is kept as a pointer and must outlive
// the object; the callers pass literals.
template <class Base> struct Noting : Base {
    explicit Noting(const char* name) : name(name) {}
    ~Noting() override {
        if (g_released) g_released->push_back(name);
    }
    const char* name;
};
// Derives from Ref and CRTTI directly, which is enough for the language slot because it does not
// require a CTargetLanguage.
struct NotingLanguage : plat::core::Ref, CRTTI {
    ~NotingLanguage() override {
        if (g_released) g_released->push_back("language");
    }
};

TEST(TargetManager, TeardownReleasesPublisherConnectionPlatformSDKLanguageInThatOrder) {
    std::vector<std::string> released;
    g_released = &released;
    // Makes the manager without CreateTargetInstances, so the noting objects are the ones this
    // test installs.
    CTargetManager::GetInstance();
    // The objects go in as SDK, language, platform, connection manager, publisher. The expected
    // release order is neither this order nor its reverse, so it must come from the teardown
    // itself.
    CTargetSDK::SetInstance(new Noting<CTargetSDK>("sdk"));
    CTargetLanguage::SetInstance(new NotingLanguage);
    CTargetPlatform::SetInstance(new Noting<CTargetPlatform>("platform"));
    CConnectManager::SetInstance(new Noting<CConnectManager>("connection manager"));
    CTargetPublisher::SetInstance(new Noting<CTargetPublisher>("publisher"));
    CTargetManager::DestroyInstance();
    // The list is a local variable, so the global pointer is dropped before the vector goes out of
    // scope.
    g_released = nullptr;
    EXPECT_EQ(released, (std::vector<std::string>{"publisher", "connection manager", "platform", "sdk", "language"}));
    EXPECT_EQ(CConnectManager::GetInstance(), nullptr);
    EXPECT_EQ(CTargetSDK::GetInstance(), nullptr);
    EXPECT_EQ(CTargetPublisher::GetInstance(), nullptr);
}

TEST(TargetManager, LanguageObjectsAnswerTheEmptyRectangle) {
    CTargetManager::GetInstance()->CreateTargetInstances(4, 1);
    CRTTI* object = CRTTIRuntimeClass::CreateObject("CTargetLanguage");
    ASSERT_NE(object, nullptr);
    // The extra parentheses keep the comma inside the template arguments from splitting the
    // macro's argument in two.
    EXPECT_EQ(static_cast<CTargetLanguage*>(object)->GetGUIControlRect("1420"), (CTRect<tagRECTI, int>(0, 0, 0, 0)));
    dynamic_cast<plat::core::Ref*>(object)->release();
    CRTTI* english = CRTTIRuntimeClass::CreateObject("CTargetLanguage_Eng");
    ASSERT_NE(english, nullptr);
    // Since the English class is not a CTargetLanguage, a language object of unknown class must be
    // handled as a CRTTI and not cast to CTargetLanguage.
    EXPECT_FALSE(english->IsKindOf(&CTargetLanguage::classCTargetLanguage)) << "the language classes are siblings";
    dynamic_cast<plat::core::Ref*>(english)->release();
    CTargetManager::DestroyInstance();
}

TEST(TargetManager, PlatformAnswersAreCutToTheCallersBuffer) {
    CTargetManager::GetInstance()->CreateTargetInstances(3, 0);
    CTargetPlatform_Android* platform = CTargetPlatform_Android::m_pInstance;
    ASSERT_NE(platform, nullptr);
    platform->m_strDevicePath = "/data/user/0/app";
    // Six bytes hold five characters and the terminating zero, so "/data/user/0/app" is cut to
    // "/data".
    char small[6];
    platform->GetDevicePath(small, sizeof(small));
    EXPECT_STREQ(small, "/data");
    char name[64] = {};
    platform->GetDeviceName(name, sizeof(name));
    EXPECT_STREQ(name, "umbrafel-host");
    CTargetManager::DestroyInstance();
}

TEST(TargetManager, TheAndroidPlatformAsksTheAndroidLayer) {
    CTargetManager::GetInstance()->CreateTargetInstances(3, 0);
    CTargetPlatform* platform = CTargetPlatform::GetInstance();
    ASSERT_NE(dynamic_cast<CTargetPlatform_Android*>(platform), nullptr);
    plat::android::Device::setModelName("LG-F400S");
    // 3 << 30 is 3221225472, more than a signed 32-bit integer can hold, so a narrowing anywhere
    // on the way to GetFreeRam would show.
    plat::android::Device::setFreeMemory(int64_t{3} << 30);
    char name[256] = {};
    platform->GetDeviceName(name, sizeof(name));
    EXPECT_STREQ(name, "LG-F400S");
    EXPECT_EQ(platform->GetFreeRam(), int64_t{3} << 30);
    platform->ViewVideoLayer("openning");
    EXPECT_EQ(plat::android::AndroidLayer::getInstance()->playingVideo(), "openning");
    plat::android::AndroidLayer::destroyInstance();
    // The device values are static too. Without the reset the model name set here would remain for
    // a later test that expects the default "umbrafel-host".
    plat::android::Device::reset();
    CTargetManager::DestroyInstance();
}

} // namespace
