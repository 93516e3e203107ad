/*
 * Maps an IP target and a login type to a row of class names, builds objects from those names and
 * swaps them into the singletons. Each Apply step stores its name, releases the previous object
 * and installs what CreateEditionObject returns, so a singleton holds the reference its object was
 * created with, and the destructor gives it back. The intro and login window names are only stored
 * here for the getters; no window is made.
 */
#include "edition/TargetManager.h"

#include <new>

#include "core/Language.h"
#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Singleton.h"
#include "edition/ConnectManager.h"
#include "edition/TargetLanguage.h"
#include "edition/TargetPlatform.h"
#include "edition/TargetPublisher.h"
#include "edition/TargetSDK.h"
#include "shell/Config.h"

namespace {

// Class names per edition. Where a row has two names, the first is for login type 1 (SDK login).
struct EditionNames {
    int ipTarget;
    const char* introSdk;
    const char* intro;
    const char* loginSdk;
    const char* login;
    const char* connectManager;
    const char* publisher;
    const char* sdkSdk;
    const char* sdk;
};

// With target 4, login type 1 picks CWndLoginCorvatine and CTargetSDK_Corvatine, while type 0
// picks CWndLoginAccount and the plain CTargetSDK. The row for 7 repeats its names, so the login
// type changes nothing there.
constexpr EditionNames kEditions[] = {
    {4, "CWndIntroCorvatine", "CWndIntroNone", "CWndLoginCorvatine", "CWndLoginAccount", "CConnectCorvatine",
     "CTargetPublisher_CorvaTine", "CTargetSDK_Corvatine", "CTargetSDK"},
    {5, "CWndIntroVorn", "CWndIntroVorn", "CWndLoginVorn", "CWndLoginAccount", "CConnectVorn", "CTargetPublisher_Vorn",
     "CTargetSDK_Vorn", "CTargetSDK"},
    {6, "CWndIntroQuintarbrook", "CWndIntroQuintarbrook", "CWndLoginMobileTaiwan", "CWndLoginAccount",
     "CConnectQuintarbrook", "CTargetPublisher_Quintarbrook", "CTargetSDK_Quintarbrook", "CTargetSDK"},
    {7, "CWndIntroGlimmerox", "CWndIntroGlimmerox", "CWndLoginGlimmerox", "CWndLoginGlimmerox", "CConnectGlimmerox",
     "CTargetPublisher_Glimmerox", "CTargetSDK_Glimmerox", "CTargetSDK_Glimmerox"},
};

// The 0 is not compared with anything: this row is returned for every target that kEditions lacks,
// such as 3 or 8.
constexpr EditionNames kDefaultEdition = {0,
                                          "CWndIntroNone",
                                          "CWndIntroNone",
                                          "CWndLoginAccount",
                                          "CWndLoginAccount",
                                          "CConnectManager",
                                          "CTargetPublisher",
                                          "CTargetSDK",
                                          "CTargetSDK"};

// The reference stays valid after the call, since both tables have static storage.
const EditionNames& EditionFor(int ipTarget) {
    for (const EditionNames& names : kEditions)
        if (names.ipTarget == ipTarget) return names;
    return kDefaultEdition;
}

// CRTTI has no release of its own here, so the cast crosses to the Ref base of the same object. A
// null pointer, or an object that is no Ref, makes the cast null and nothing happens.
void Release(CRTTI* object) {
    if (auto* ref = dynamic_cast<plat::core::Ref*>(object)) ref->release();
}

} // namespace

CRTTI* CTargetManager::CreateEditionObject(const std::string& name, CRTTIRuntimeClass* kind,
                                           CRTTIRuntimeClass* fallback) {
    CRTTI* object = CRTTIRuntimeClass::CreateObject(name.c_str());
    // The callers static_cast the result to their base class, so an object of another kind must
    // not get past this test. With a null kind any registered class is accepted.
    if (object && kind && !object->IsKindOf(kind)) {
        CLogText::LogMobile(plat::core::kError, "edition: class %s is not a %s", name.c_str(), kind->m_lpszClassName);
        delete object;
        object = nullptr;
    } else if (!object) {
        CLogText::LogMobile(plat::core::kError, "edition: no class %s is registered", name.c_str());
    }
    // Both failures above end here with a null object. In the two-argument form the fallback is
    // the kind itself, so its object fits the caller's cast; the result can still be null if that
    // factory fails.
    if (!object && fallback) {
        CLogText::LogMobile(plat::core::kWarn, "edition: %s used in place of %s", fallback->m_lpszClassName,
                            name.c_str());
        object = fallback->CreateObject();
    }
    return object;
}

IMPLEMENT_SINGLETON_WITH_GLOBAL(CTargetManager)

CTargetManager::~CTargetManager() {
    // Each object is released while its singleton still points at it, and the pointer is cleared
    // right after so that it does not outlive the reference.
    Release(CTargetPublisher::GetInstance());
    CTargetPublisher::ClearInstance();
    Release(CConnectManager::GetInstance());
    CConnectManager::ClearInstance();
    Release(CTargetPlatform::GetInstance());
    CTargetPlatform::ClearInstance();
    CTargetPlatform_Android::ClearInstance();
    Release(CTargetSDK::GetInstance());
    CTargetSDK::ClearInstance();
    Release(CTargetLanguage::GetInstance());
    CTargetLanguage::ClearInstance();
}

void CTargetManager::CreateTargetInstances() {
    CConfig* config = CConfig::GetInstance();
    // Without a configuration nothing is created, and the singletons and stored names stay as they
    // were.
    if (!config) return;
    CreateTargetInstances(config->m_eIPTarget, config->GetLoginType());
}

void CTargetManager::CreateTargetInstances(int ipTarget, int loginType) {
    ApplyPlatform();
    ApplyPublisher(ipTarget, loginType);
    ApplySDK(ipTarget, loginType);
    // The folders come from the platform object, so ApplyPlatform has to run before this. With no
    // platform object the prefixes keep their earlier values.
    if (CTargetPlatform* platform = CTargetPlatform::GetInstance()) {
        PrefixPath::sprite = platform->m_strSpriteFolder;
        PrefixPath::gui = platform->m_strGuiFolder;
        PrefixPath::zone = platform->m_strZoneFolder;
    }
    ApplyLanguage();
}

void CTargetManager::ApplyPlatform() {
    m_strPlatform = "CTargetPlatform_Android";
    // On the first run there is no instance yet and Release does nothing; on a later run this
    // gives up the object being replaced.
    Release(CTargetPlatform::GetInstance());
    CTargetPlatform::SetInstance(
        static_cast<CTargetPlatform*>(CreateEditionObject(m_strPlatform, &CTargetPlatform::classCTargetPlatform)));
}

void CTargetManager::ApplyPublisher(int ipTarget, int loginType) {
    const EditionNames& names = EditionFor(ipTarget);
    // Only 1 selects the SDK names; 0, 2 or any other value takes the second name of each pair.
    const bool sdkLogin = loginType == 1;
    m_strIntroWindow = sdkLogin ? names.introSdk : names.intro;
    m_strLoginWindow = sdkLogin ? names.loginSdk : names.login;
    // The connection manager and the publisher depend on the target alone, so the login type does
    // not affect them.
    m_strConnectManager = names.connectManager;
    m_strPublisher = names.publisher;
    Release(CConnectManager::GetInstance());
    CConnectManager::SetInstance(static_cast<CConnectManager*>(
        CreateEditionObject(m_strConnectManager, &CConnectManager::classCConnectManager)));
    Release(CTargetPublisher::GetInstance());
    CTargetPublisher::SetInstance(
        static_cast<CTargetPublisher*>(CreateEditionObject(m_strPublisher, &CTargetPublisher::classCTargetPublisher)));
}

void CTargetManager::ApplySDK(int ipTarget, int loginType) {
    const EditionNames& names = EditionFor(ipTarget);
    // Must use the same target and login type as ApplyPublisher, or the SDK bridge and the login
    // window name would come from different choices. For target 5, type 1 gives CTargetSDK_Vorn
    // and type 0 gives CTargetSDK.
    m_strSDK = loginType == 1 ? names.sdkSdk : names.sdk;
    Release(CTargetSDK::GetInstance());
    CTargetSDK::SetInstance(static_cast<CTargetSDK*>(CreateEditionObject(m_strSDK, &CTargetSDK::classCTargetSDK)));
}

void CTargetManager::ApplyLanguage() {
    // The edition decides the language, whatever config.txt named.
    SetLanguage(0);
    m_strLanguage = "CTargetLanguage_Kor";
    Release(CTargetLanguage::GetInstance());
    // The language classes are siblings: any of them will do, and the plain one stands in for a name
    // that is missing.
    CTargetLanguage::SetInstance(CreateEditionObject(m_strLanguage, nullptr, &CTargetLanguage::classCTargetLanguage));
}
