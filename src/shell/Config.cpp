#include "shell/Config.h"

#include <cstdlib>
#include <new>

#include "core/FileIO.h"
#include "core/Language.h"
#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "core/StringUtil.h"
#include "net/NetAccount.h"
#include "net/NetConfig.h"
#include "platform/files/file_utils.h"
#include "platform/store/user_default.h"
#include "resource/Scanner.h"
#include "shell/DeviceInfo.h"

namespace {

CConfig::EditionHook& EditionHookSlot() {
    static CConfig::EditionHook hook = nullptr;
    return hook;
}

constexpr const char* kConfigFile = "config.txt";
constexpr const char* kAccountNumFile = "acn.txt";
constexpr const char* kLowDeviceKey = "LowDevice";
constexpr const char* kResourcePathKey = "ResourcePath";

std::string FromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : std::string(fallback);
}

// The account as config.txt can carry it: inside double quotes, on one line. Quotes and control
// characters would end the string early and let the rest read as further keys, so they are left out.
std::string QuotableAccount(const std::string& account) {
    std::string out;
    out.reserve(account.size());
    for (char c : account) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || byte < 0x20 || byte == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

plat::store::UserDefault* Store() {
    return plat::store::UserDefault::getInstance();
}

} // namespace

ConfigEndpoints ConfigEndpoints::FromEnvironment() {
    ConfigEndpoints endpoints;
    endpoints.patchAddress = ::FromEnvironment("UMB_PATCH_ADDRESS", "patch.umbrafel.example/live");
    endpoints.accountHost = ::FromEnvironment("UMB_ACCOUNT_HOST", "account.umbrafel.example");
    endpoints.devPatchAddress = ::FromEnvironment("UMB_DEV_PATCH_ADDRESS", "patch-dev.umbrafel.example");
    endpoints.devAccountHost = ::FromEnvironment("UMB_DEV_ACCOUNT_HOST", "account-dev.umbrafel.example");
    endpoints.accountPort = CConfig::kAccountPort;
    const std::string port = ::FromEnvironment("UMB_ACCOUNT_PORT", "");
    if (!port.empty()) {
        char* end = nullptr;
        const long value = std::strtol(port.c_str(), &end, 10);
        if (end && *end == '\0' && value >= 1 && value <= 65535)
            endpoints.accountPort = static_cast<int>(value);
        else
            CLogText::LogMobile(plat::core::kWarn, "config: UMB_ACCOUNT_PORT is not a port, %d kept",
                                endpoints.accountPort);
    }
    return endpoints;
}

IMPLEMENT_SINGLETON_WITH_GLOBAL(CConfig)

std::string CConfig::GetConfigFilePath(const std::string& name) {
    if (GetResourcePathSize() > 0) return MakePath(name, true);
    const std::string root = plat::files::FileUtils::getInstance()->getResourceRoot();
    if (!root.empty()) return root + name; // stored with its closing "/"
    return name;
}

void CConfig::SetEditionHook(EditionHook hook) {
    EditionHookSlot() = hook;
}

int CConfig::LoadConfig() {
    LoadAccountNum();
    const eIPTarget storedTarget = GetResourcePathKey();

    m_nServerKind = 0;
    m_bIdLogin = false;
    m_nServerKind = 1;

    if (!ReadConfigFile()) {
        CLogText::LogMobile(plat::core::kInfo, "config: %s not found, defaults kept and a fresh file written",
                            kConfigFile);
        m_eIPTarget = storedTarget;
        SaveConfig();
    }

    if (m_nServerKind == 1 || m_nServerKind == 2) {
        const ConfigEndpoints endpoints = ConfigEndpoints::FromEnvironment();
        g_NetAccount.SetPatchAddress(endpoints.patchAddress, kPatchPort);
        AddIPAddress(endpoints.accountHost, endpoints.accountPort);
        m_eIPTarget = IP_TARGET_CORVATINE;
        m_nLoginType = m_bIdLogin ? 0 : 1;
    }
    SetResourcePathKey(m_eIPTarget);

    SetLanguage(m_nLanguage);
    if (EditionHook editions = EditionHookSlot()) editions();
    m_nLanguage = 0;

    m_bLowDevice = Store()->getBoolForKey(kLowDeviceKey, false);
    if (m_bLowDevice) SetLowDevice(true, true);
    return 1;
}

// config.txt: a sequence of tokens, each key followed by its value.
//   ip_type | ip_target  WORD    server target (d, i, e, t, p, gm, v, qa, vd, qad)
//   account              STRING  the login name; an empty string leaves it as it is
//   low_device           NUMBER  non-zero: low-memory mode
//   language             WORD    a language name ("kor", "eng", ...)
// Keys are case-sensitive; "ip_address", "guide", "trace", "ping" and anything else are skipped one
// token at a time, so the value of a skipped key is itself read as a key (and skipped).
bool CConfig::ReadConfigFile() {
    const std::string path = GetConfigFilePath(kConfigFile);
    CScanner scanner;
    if (!scanner.Load_FileIO(path.c_str())) return false;
    scanner.SetErrorReport(false);

    int skipped = 0;
    for (;;) {
        const std::string key = scanner.GetToken(false);
        if (scanner.IsFinished()) break;
        if (key == "ip_type" || key == "ip_target") {
            const std::string value = scanner.GetToken(false);
            ApplyIPTarget(value);
        } else if (key == "account") {
            const std::string value = scanner.GetToken(false);
            if (!value.empty()) m_strAccount = value;
        } else if (key == "low_device") {
            m_bLowDevice = scanner.GetNumber() != 0;
            Store()->setBoolForKey(kLowDeviceKey, m_bLowDevice);
        } else if (key == "language") {
            const std::string value = scanner.GetToken(false);
            const int code = FindLanguageCode(value.c_str());
            if (code >= 0) {
                m_nLanguage = code;
            } else {
                CLogText::LogMobile(plat::core::kWarn, "config: language \"%.16s\" is not known, kept %d",
                                    value.c_str(), m_nLanguage);
            }
        } else {
            ++skipped;
        }
    }
    // The skipped tokens themselves are not logged: a stray value may be anything the file holds.
    if (skipped > 0) CLogText::LogMobile(plat::core::kInfo, "config: %s: %d tokens skipped", kConfigFile, skipped);
    return true;
}

void CConfig::ApplyIPTarget(const std::string& value) {
    if (value.empty()) return;
    if (value == "d" || value == "i" || value == "e" || value == "t" || value == "p") return;
    if (value == "gm") {
        const ConfigEndpoints endpoints = ConfigEndpoints::FromEnvironment();
        g_NetAccount.SetPatchAddress(endpoints.devPatchAddress, kPatchPort);
        AddIPAddress(endpoints.devAccountHost, endpoints.accountPort);
        m_eIPTarget = IP_TARGET_DEVELOPMENT;
    } else if (value == "v") {
        m_nServerKind = 1;
        m_bIdLogin = false;
    } else if (value == "qa") {
        m_nServerKind = 2;
        m_bIdLogin = false;
    } else if (value == "vd") {
        m_nServerKind = 1;
        m_bIdLogin = true;
    } else if (value == "qad") {
        m_nServerKind = 2;
        m_bIdLogin = true;
    } else {
        m_bIdLogin = false;
    }
}

void CConfig::SaveConfig() {
    const std::string path = GetConfigFilePath(kConfigFile);
    CFileIO file;
    if (file.Open(path.c_str(), "wt")) {
        const std::string account = QuotableAccount(m_strAccount);
        if (account.size() != m_strAccount.size())
            CLogText::LogMobile(plat::core::kWarn,
                                "config: quotes and control characters left out of the saved account");
        file.PutString(StringFormat("account \"%s\"\r", account.c_str()).c_str());
        file.Close();
        Store()->setBoolForKey(kLowDeviceKey, m_bLowDevice);
    } else {
        CLogText::LogMobile(plat::core::kError, "config: %s cannot be written", path.c_str());
    }
    SetResourcePathKey(m_eIPTarget);
}

// acn.txt: one number, the count of consecutive account-server ports. Anything else keeps the default;
// a count below 1 or above kMaxAccountPorts is cut to that range.
int CConfig::LoadAccountNum() {
    const std::string path = GetConfigFilePath(kAccountNumFile);
    CScanner scanner;
    if (!scanner.Load_FileIO(path.c_str())) return 0;
    scanner.SetErrorReport(false);

    const std::string first = scanner.GetToken(false);
    const int kind = scanner.GetTokenKind();
    if (kind != TOKEN_NUMBER && kind != TOKEN_HEX && first != "-") {
        CLogText::LogMobile(plat::core::kWarn, "config: %s holds no port count, %d ports kept", kAccountNumFile,
                            m_nAccountPortCount);
        return 1;
    }
    scanner.PutBack();
    const int count = scanner.GetNumber();
    if (count < 1 || count > kMaxAccountPorts) {
        m_nAccountPortCount = count < 1 ? 1 : kMaxAccountPorts;
        CLogText::LogMobile(plat::core::kWarn, "config: %s port count %d is out of range, %d used", kAccountNumFile,
                            count, m_nAccountPortCount);
    } else {
        m_nAccountPortCount = count;
    }
    return 1;
}

void CConfig::AddIPAddress(const std::string& host, int port) {
    g_NetAccount.ClearIPAddress();
    for (int i = 0; i < m_nAccountPortCount; ++i) {
        const int value = port + i;
        if (value < 0 || value > 65535) break;
        g_NetAccount.AddIPAddress(host, static_cast<unsigned short>(value));
    }
}

std::string CConfig::GetResourcePath() {
    char devicePath[512] = {};
    if (IDeviceInfo* platform = GetDeviceInfo()) platform->GetDevicePath(devicePath, sizeof(devicePath));
    if (devicePath[0] == '\0') CLogText::LogMobile(plat::core::kError, "config: the platform gives no device path");
    return std::string(devicePath) + "/Resource";
}

eIPTarget CConfig::GetResourcePathKey() {
    const int stored = Store()->getIntegerForKey(kResourcePathKey, 0);
    return stored == 0 ? IP_TARGET_CORVATINE : static_cast<eIPTarget>(stored);
}

void CConfig::SetResourcePathKey(eIPTarget target) {
    Store()->setIntegerForKey(kResourcePathKey, target);
    Store()->flush();
}

namespace {

// The connections read their values from the configuration, made on first use.
struct CNetConfigValues final : INetConfig {
    std::string GetClientVersion() override { return CConfig::GetInstance()->m_strVersion; }
    int GetLanguage() override { return CConfig::GetInstance()->GetLanguage(); }
    int GetKeepAliveTime() override { return CConfig::GetInstance()->GetKeepAliveTime(); }
    std::string GetRegistrationId() override { return CConfig::GetInstance()->m_strRegistrationId; }
    int GetIPTarget() override { return CConfig::GetInstance()->m_eIPTarget; }
    int GetLoginType() override { return CConfig::GetInstance()->GetLoginType(); }
};

} // namespace

// ---- Installed by the floor list.
void InstallConfig() {
    // The floors under the application reach the configuration through its values.
    SetConfigValuesHook([]() -> IConfigValues* { return CConfig::GetInstance(); });
    // The account connection starts with the built-in account host.
    SetBuiltInAccountHostHook([] { return ConfigEndpoints::FromEnvironment().accountHost; });
    SetNetConfigHook([]() -> INetConfig* {
        static CNetConfigValues values;
        return CConfig::GetInstance() ? &values : nullptr;
    });
}
