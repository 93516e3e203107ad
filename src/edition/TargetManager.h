#pragma once
#include <string>

struct CRTTIRuntimeClass;
class CRTTI;

// Picks, once at start-up, the classes that carry the edition: intro and login windows, connection
// manager, publisher rule object, platform object, language object and SDK bridge. It keeps their class
// names, creates the five edition objects by name through the runtime-class registry and installs each
// as the singleton of its base class. A name that no class registered (or one of the wrong kind) gets
// the base class instead, with a log line: the rest of the client relies on the objects existing.
//
// The choice comes from the configuration: the IP target (4 Corvatine, 5 Vorn, 6 Quintarbrook,
// 7 Glimmerox, anything else the default edition) and the login type (1: the publisher SDK logs in).
class CTargetManager {
public:
    static CTargetManager* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Reads the IP target and login type from CConfig.
    void CreateTargetInstances();
    // The same for the given choice (what CreateTargetInstances passes on).
    void CreateTargetInstances(int ipTarget, int loginType);

    // A new object of the named class when it is registered and of the class `kind` (or derived from
    // it; null `kind` takes any class); otherwise, logged, a new object of `fallback`.
    static CRTTI* CreateEditionObject(const std::string& name, CRTTIRuntimeClass* kind, CRTTIRuntimeClass* fallback);
    static CRTTI* CreateEditionObject(const std::string& name, CRTTIRuntimeClass* base) {
        return CreateEditionObject(name, base, base);
    }

    void ApplyPlatform();
    void ApplyPublisher(int ipTarget, int loginType);
    void ApplySDK(int ipTarget, int loginType);
    void ApplyLanguage();

    const std::string& GetIntroWindowName() const { return m_strIntroWindow; }
    const std::string& GetLoginWindowName() const { return m_strLoginWindow; }
    const std::string& GetConnectManagerName() const { return m_strConnectManager; }
    const std::string& GetPublisherName() const { return m_strPublisher; }
    const std::string& GetPlatformName() const { return m_strPlatform; }
    const std::string& GetLanguageName() const { return m_strLanguage; }
    const std::string& GetSDKName() const { return m_strSDK; }

    static CTargetManager* m_pInstance;

private:
    CTargetManager() = default;
    // Drops the edition objects' singleton references: publisher, connection manager, platform, SDK,
    // language, in that order.
    ~CTargetManager();

    std::string m_strIntroWindow = "CWndIntroNone";
    std::string m_strLoginWindow = "CWndLoginAccount";
    std::string m_strConnectManager = "CConnectManager";
    std::string m_strPublisher = "CTargetPublisher";
    std::string m_strPlatform = "CTargetPlatform";
    std::string m_strLanguage = "CTargetLanguage_Kor";
    std::string m_strSDK;
};

extern CTargetManager* CTargetManagerInstance;
