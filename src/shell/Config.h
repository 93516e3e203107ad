#pragma once
#include <string>

#include "resource/ConfigValues.h"

// Server target and publisher edition chosen by the configuration.
enum eIPTarget : int {
    IP_TARGET_DEVELOPMENT = 3,
    IP_TARGET_CORVATINE = 4,
    IP_TARGET_VORN = 5,
    IP_TARGET_QUINTARBROOK = 6,
    IP_TARGET_GLIMMEROX = 7,
};

// The configuration singleton. At start-up LoadConfig reads the account-port count from "acn.txt" and
// the settings of "config.txt", works out the server target, the login type and the account and patch
// endpoints, stores the low-device flag and the target in the user-default store and has the edition
// objects made. Afterwards it holds values that many parts of the game read.
//
// Where the files are: under the resource root once it is set; before that (LoadConfig runs before the
// start-up sets the root) in the folder the host hands the engine as its resource folder
// (FileUtils' resource root), and in the working folder when there is neither.
//
// config.txt is a token file: each key followed by its value ("account \"name\"", "low_device 1",
// "ip_target gm", "language eng"). acn.txt holds one number: how many consecutive account-server ports
// there are. A file that cannot be read or makes no sense is logged and the defaults stay.
//
// The account name is the player's login: it is written back to config.txt (the file's own format) and
// never to a log or the user-default store.
class CConfig : public IConfigValues {
public:
    static constexpr int kDefaultAccountPorts = 4;
    static constexpr int kMaxAccountPorts = 64; // acn.txt counts above this are cut to it
    static constexpr int kAccountPort = 11400;
    static constexpr int kPatchPort = 80;

    static CConfig* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    // Run by LoadConfig once the language is set: the editions make their objects for the configured
    // choice. The composition root registers the edition manager's.
    using EditionHook = void (*)();
    static void SetEditionHook(EditionHook hook);

    int LoadConfig();
    void SaveConfig();
    // 0 when acn.txt is missing, else 1.
    int LoadAccountNum();

    // The account connection's address list (g_NetAccount, which keeps it): emptied, then `host` once
    // per account port, from `port` upwards.
    void AddIPAddress(const std::string& host, int port);

    // The platform's writable folder followed by "/Resource".
    std::string GetResourcePath();
    static eIPTarget GetResourcePathKey();
    void SetResourcePathKey(eIPTarget target);
    std::string GetResourcePathSuffix(eIPTarget) { return ""; }
    // Where a configuration file of that name is read and written (see the class comment).
    static std::string GetConfigFilePath(const std::string& name);

    bool IsLowDevice() override { return m_bLowDevice; }
    void SetLowDevice(bool on, bool = false) { m_bLowDevice = on; }
    int GetLoginType() { return m_nLoginType; }
    int GetPublisher() { return 2; }
    int GetLanguage() override { return m_nLanguage; }
    bool IsItemPriceScaling() override { return m_bItemPriceScaling; }
    int GetKeepAliveTime() const { return m_nKeepAliveTime; }
    std::string SetVornIPAddress() { return ""; }
    std::string GetVornPatchAddress() { return ""; }
    void TestServer() {}
    void Shipping() {}

    std::string m_strVersion = "00.00.00.00"; // sent with login and certify; the patcher's version
    std::string m_strAccount;                 // the configured login name
    std::string m_strMarket;
    std::string m_strRegistrationId; // push registration id from the Android side
    bool m_bLogFile = false;
    bool m_bPackMode = true; // patch and read from the resource packs
    bool m_bItemPriceScaling = true;
    int m_nKeepAliveTime = 10; // seconds: the connections' ping time-out
    eIPTarget m_eIPTarget = IP_TARGET_DEVELOPMENT;
    int m_nLoginType = 0;    // 1: the publisher SDK logs in; 0: ID and password
    int m_nServerKind = 0;   // 1 live, 2 quality assurance
    bool m_bIdLogin = false; // the "vd" and "qad" targets: ID and password on the service servers
    bool m_bBitmapFont = false;
    int m_nIPCountryCode = 0;
    int m_nBatteryLevel = 0;
    bool m_bLowDevice = false;
    int m_nLanguage = 0;
    int m_nAccountPortCount = kDefaultAccountPorts;

    static CConfig* m_pInstance;

protected:
    CConfig() = default;
    virtual ~CConfig() = default;

private:
    // Reads config.txt; false when it cannot be read.
    bool ReadConfigFile();
    void ApplyIPTarget(const std::string& value);
};

extern CConfig* CConfigInstance;

// The service and development endpoints are deployment settings: each comes from the environment
// variable named here when it is set and not empty, else from its built-in default.
//   UMB_PATCH_ADDRESS      live patch host and path
//   UMB_ACCOUNT_HOST       live account host
//   UMB_DEV_PATCH_ADDRESS  development patch host
//   UMB_DEV_ACCOUNT_HOST   development account host
//   UMB_ACCOUNT_PORT       the first account-server port of either (1-65535; acn.txt counts from it)
struct ConfigEndpoints {
    std::string patchAddress;
    std::string accountHost;
    std::string devPatchAddress;
    std::string devAccountHost;
    int accountPort = 11400;

    static ConfigEndpoints FromEnvironment();
};
