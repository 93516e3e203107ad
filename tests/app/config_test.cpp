/*
 * Writes small config.txt and acn.txt files into a temporary folder, runs CConfig over them and
 * checks the values that come out. A load also hands the patch address and the account addresses
 * to the global g_NetAccount, so the tests read the endpoints back from there. The low-device flag
 * and the resource path key go through UserDefault instead. CConfig and CTargetManager are
 * singletons which keep their state, so a test that needs a fresh load in mid-course destroys both
 * first.
 */
#include "shell/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/Language.h"
#include "core/ResourcePath.h"
#include "edition/TargetManager.h"
#include "edition/TargetPlatform.h"
#include "net/NetAccount.h"
#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/store/user_default.h"
#include "support/ConfigFixtures.h"
#include "support/TempDir.h"

namespace {

using plat::store::UserDefault;

// The host's resource folder is a fresh temporary folder, which is also where the user-default file goes.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        // The log is shared by the whole process. Emptied here, it lets the Log::contains checks
        // see just what the running test caused.
        plat::core::Log::clear();
    }
    void TearDown() override {
        CTargetManager::DestroyInstance();
        CConfig::DestroyInstance();
    }

    // EXPECT and not ASSERT, because a fatal gtest assertion cannot stand in a function that
    // returns a value. The pointer is the singleton's, so it is dead after
    // CConfig::DestroyInstance.
    CConfig* Load() {
        CConfig* config = CConfig::GetInstance();
        EXPECT_EQ(config->LoadConfig(), 1);
        return config;
    }

    // The account connection's address list, where the configuration puts it.
    static std::vector<std::pair<std::string, int>> AccountList() {
        std::vector<std::pair<std::string, int>> list;
        const auto& hosts = g_NetAccount.GetAccountAddresses();
        const auto& ports = g_NetAccount.GetAccountPorts();
        // Hosts and ports are parallel lists. Stopping at the shorter one turns a mismatch into a
        // wrong list size, which the tests report, instead of a read past the end.
        for (size_t i = 0; i < hosts.size() && i < ports.size(); ++i) list.emplace_back(hosts[i], ports[i]);
        return list;
    }

    umbtest::TempDir m_dir;
};

TEST_F(ConfigTest, TargetsGiveServerKindLoginTypeAndServiceEndpoints) {
    struct Case {
        const char* target;
        int serverKind;
        int loginType;
    };
    // "qa" and "qad" choose server kind 2, "vd" and "qad" login type 0. The unknown "zz" gets 1
    // and 1, the same as "d".
    const Case cases[] = {
        {"gm", 1, 1}, {"v", 1, 1}, {"qa", 2, 1}, {"vd", 1, 0}, {"qad", 2, 0}, {"d", 1, 1}, {"i", 1, 1}, {"zz", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        umbtest::ConfigFile file;
        file.ipTarget = c.target;
        umbtest::WriteConfigTxt(m_dir.path(), file);
        CConfig* config = Load();
        EXPECT_EQ(config->m_nServerKind, c.serverKind);
        EXPECT_EQ(config->GetLoginType(), c.loginType);
        // Whatever the target, the service endpoints end up set: "gm"'s development ones are replaced.
        EXPECT_EQ(config->m_eIPTarget, IP_TARGET_CORVATINE);
        // Read from the environment, as the load does, so the expected hosts hold on a machine
        // that overrides them. The literal 11400 below does need UMB_ACCOUNT_PORT to name no other
        // port.
        const ConfigEndpoints live = ConfigEndpoints::FromEnvironment();
        EXPECT_EQ(g_NetAccount.GetPatchAddress(), live.patchAddress);
        EXPECT_EQ(g_NetAccount.GetPatchPort(), 80);
        // No acn.txt was written, so the default of four ports applies. ASSERT, because the next
        // line indexes the list.
        ASSERT_EQ(AccountList().size(), 4u);
        EXPECT_EQ(AccountList()[0], std::make_pair(live.accountHost, 11400));
        EXPECT_EQ(CConfig::GetResourcePathKey(), IP_TARGET_CORVATINE);
        // Without this the next row would get the same CConfig back, with this row's server kind
        // and login type still in it.
        CTargetManager::DestroyInstance();
        CConfig::DestroyInstance();
    }
}

TEST_F(ConfigTest, KeysSetAccountLowDeviceAndLanguageAndSkipTheRest) {
    umbtest::ConfigFile file;
    file.account = "alice";
    file.lowDevice = 1;
    file.language = "eng";
    // An empty account leaves the first one; ignored keys and their values are skipped token by token.
    file.extra = "account \"\"\nguide 1 trace 0 ping 3 ip_address 10.0.0.1\nUnknownKey\n// comment\n";
    umbtest::WriteConfigTxt(m_dir.path(), file);

    CConfig* config = Load();
    EXPECT_EQ(config->m_strAccount, "alice");
    EXPECT_TRUE(config->IsLowDevice());
    // The load also copies the flag from the file into the user defaults.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("LowDevice", false));
    // The language was named, but the edition sets it back to 0, and so does the configuration.
    EXPECT_EQ(config->GetLanguage(), 0);
    EXPECT_EQ(GetLanguage(), 0);
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "tokens skipped"));
}

TEST_F(ConfigTest, UnknownLanguageKeepsTheCodeAndIsLogged) {
    umbtest::ConfigFile file;
    file.language = "klingon";
    umbtest::WriteConfigTxt(m_dir.path(), file);
    EXPECT_EQ(Load()->GetLanguage(), 0);
    // The language is 0 after a known name too, so this log line is what tells an unknown name
    // apart.
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "is not known"));
}

TEST_F(ConfigTest, MissingFilesGiveDefaultsAndAFreshConfig) {
    CConfig* config = Load();
    EXPECT_EQ(config->m_nAccountPortCount, 4);
    EXPECT_EQ(AccountList().size(), 4u);
    EXPECT_EQ(config->GetLoginType(), 1);
    EXPECT_EQ(config->m_nKeepAliveTime, 10);
    EXPECT_EQ(config->m_strVersion, "00.00.00.00");
    EXPECT_FALSE(config->IsLowDevice());
    // A load that finds no config.txt still returns 1 and writes the file itself, with an empty
    // account.
    EXPECT_EQ(m_dir.read("config.txt"), "account \"\"\r");
}

TEST_F(ConfigTest, AccountPortCountIsReadAndCutToARange) {
    struct Case {
        const char* text; // null: no acn.txt
        int ports;
    };
    // Numbers outside 1 to 64 are cut to the nearer end: "-3" gives 1, "65" and the value too
    // large for 32 bits give 64. Text that is no number, a quoted number included, leaves the
    // default 4, while "0x3" is read as hexadecimal.
    const Case cases[] = {
        {"6", 6},   {nullptr, 4}, {"0", 1},     {"-3", 1},  {"64", 64}, {"65", 64}, {"99999999999", 64},
        {"abc", 4}, {"", 4},      {"\"7\"", 4}, {"0x3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(missing)");
        if (c.text) m_dir.write("acn.txt", c.text);
        CConfig* config = CConfig::GetInstance();
        // The result tells whether acn.txt was there, not whether it held a usable number: "abc"
        // also returns 1.
        EXPECT_EQ(config->LoadAccountNum(), c.text ? 1 : 0);
        EXPECT_EQ(config->m_nAccountPortCount, c.ports);
        // One call spreads the host over m_nAccountPortCount consecutive ports; a count of 6 gives
        // 11400 to 11405.
        config->AddIPAddress("host", 11400);
        const auto addresses = AccountList();
        // g_NetAccount outlives each row's CConfig, so the exact size also shows that no address
        // of an earlier row is left.
        ASSERT_EQ(addresses.size(), static_cast<size_t>(c.ports));
        for (int i = 0; i < c.ports; ++i) EXPECT_EQ(addresses[i].second, 11400 + i);
        CConfig::DestroyInstance();
        // The second row expects no acn.txt and would otherwise read the first row's 6. For that
        // row there is nothing to remove, and the ignored result makes this harmless.
        std::remove(m_dir.file("acn.txt").c_str());
    }
}

// The launch's LoadConfig hands the endpoints to the account connection, which until then knows only
// its built-in host on port 4412.
TEST_F(ConfigTest, LoadedEndpointsReachTheAccountConnection) {
    // This needs an account connection that no earlier load has filled.
    ASSERT_EQ(AccountList().size(), 1u);
    EXPECT_EQ(AccountList()[0].second, CNetAccount::kBuiltInAccountPort);

    m_dir.write("acn.txt", "6");
    umbtest::ConfigFile file;
    file.ipTarget = "v";
    umbtest::WriteConfigTxt(m_dir.path(), file);
    Load();
    const std::string host = ConfigEndpoints::FromEnvironment().accountHost;
    std::vector<std::pair<std::string, int>> expected;
    for (int port = 11400; port <= 11405; ++port) expected.emplace_back(host, port);
    // Comparing whole lists checks the order as well as the six entries.
    EXPECT_EQ(AccountList(), expected);
    EXPECT_EQ(g_NetAccount.GetPatchAddress(), ConfigEndpoints::FromEnvironment().patchAddress);
    EXPECT_EQ(g_NetAccount.GetPatchPort(), CConfig::kPatchPort);
}

TEST_F(ConfigTest, AddressListStopsAtTheLastPort) {
    m_dir.write("acn.txt", "64");
    CConfig* config = CConfig::GetInstance();
    config->LoadAccountNum();
    // Sixty-four ports from 65530 would run to 65593, beyond the highest port number. The list
    // ends at 65535, which leaves six.
    config->AddIPAddress("host", 65530);
    EXPECT_EQ(AccountList().size(), 6u);
    EXPECT_EQ(AccountList().back().second, 65535);
}

TEST_F(ConfigTest, SaveWritesOnlyTheAccountLineAndStoresTheFlagAndTarget) {
    CConfig* config = CConfig::GetInstance();
    config->m_strAccount = "carol";
    config->SetLowDevice(true, true);
    config->m_eIPTarget = IP_TARGET_VORN;
    config->SaveConfig();
    EXPECT_EQ(m_dir.read("config.txt"), "account \"carol\"\r");
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("LowDevice", false));
    // The same key that GetResourcePathKey reads back.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("ResourcePath", 0), IP_TARGET_VORN);

    // Read back: the account survives, the target does not (it is not kept in the file).
    CConfig::DestroyInstance();
    EXPECT_EQ(Load()->m_strAccount, "carol");
}

// A quote in the account would end the string early and let the rest of it read as further keys.
TEST_F(ConfigTest, SavedAccountCannotInjectKeys) {
    CConfig* config = CConfig::GetInstance();
    // Both quotes, the carriage return and the line feed are dropped on saving, while the spaces
    // stay. That is why "eng" and "ip_target" run together in the expected account.
    config->m_strAccount = "eve\" low_device 1 language \"eng\r\nip_target qad";
    config->SaveConfig();
    // The flag can also come from the user defaults. With false stored there, a true after the
    // load could have come from the file alone.
    UserDefault::getInstance()->setBoolForKey("LowDevice", false);
    CConfig::DestroyInstance();

    config = Load();
    EXPECT_EQ(config->m_strAccount, "eve low_device 1 language engip_target qad");
    EXPECT_FALSE(config->IsLowDevice());
    // An "ip_target qad" read as a key would have made this 0.
    EXPECT_EQ(config->GetLoginType(), 1);
}

TEST_F(ConfigTest, AccountNeverReachesTheLogOrTheUserDefaults) {
    umbtest::ConfigFile file;
    file.account = "secret-account-name";
    // Unknown tokens make the loader write to the log, one of the places where the account could
    // slip out.
    file.extra = "bogus tokens here";
    umbtest::WriteConfigTxt(m_dir.path(), file);
    CConfig* config = Load();
    // The added quote gives SaveConfig a character to drop, so that path is searched for leaks
    // too.
    config->m_strAccount += "\"";
    config->SaveConfig();
    for (const plat::core::LogEntry& entry : plat::core::Log::entries())
        EXPECT_EQ(entry.text.find("secret-account-name"), std::string::npos) << entry.text;
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->dump().find("secret-account-name"), std::string::npos);
    for (const std::string& line : store->operationLog())
        EXPECT_EQ(line.find("secret-account-name"), std::string::npos) << line;
}

TEST_F(ConfigTest, StoredResourcePathKey) {
    EXPECT_EQ(CConfig::GetResourcePathKey(), IP_TARGET_CORVATINE); // nothing stored
    UserDefault::getInstance()->setIntegerForKey("ResourcePath", 0);
    // A stored 0 counts as nothing stored.
    EXPECT_EQ(CConfig::GetResourcePathKey(), IP_TARGET_CORVATINE);
    CConfig::GetInstance()->SetResourcePathKey(IP_TARGET_GLIMMEROX);
    EXPECT_EQ(CConfig::GetResourcePathKey(), IP_TARGET_GLIMMEROX);
}

TEST_F(ConfigTest, LowDeviceComesBackFromTheUserDefaults) {
    UserDefault::getInstance()->setBoolForKey("LowDevice", true);
    umbtest::WriteConfigTxt(m_dir.path(), {});
    EXPECT_TRUE(Load()->IsLowDevice());
}

// Before the start-up sets the resource root the files come from the host's resource folder; once the
// root is set, from under it.
TEST_F(ConfigTest, FilesAreFoundInTheHostFolderThenUnderTheResourceRoot) {
    umbtest::ConfigFile file;
    file.account = "host-folder";
    umbtest::WriteConfigTxt(m_dir.path(), file);
    EXPECT_EQ(CConfig::GetConfigFilePath("config.txt"), m_dir.file("config.txt"));
    EXPECT_EQ(Load()->m_strAccount, "host-folder");
    // Both singletons go, so that the next Load reads a file again. The two folders hold different
    // accounts, and the name that comes back tells which file was used.
    CTargetManager::DestroyInstance();
    CConfig::DestroyInstance();

    umbtest::TempDir root;
    file.account = "resource-root";
    umbtest::WriteConfigTxt(root.path(), file);
    SetResourcePath(root.path().c_str());
    EXPECT_EQ(Load()->m_strAccount, "resource-root");
}

TEST_F(ConfigTest, LoadMakesTheEditionObjectsFromTheTargetAndLoginType) {
    umbtest::ConfigFile file;
    file.ipTarget = "qad"; // login type 0
    umbtest::WriteConfigTxt(m_dir.path(), file);
    EXPECT_EQ(Load()->GetLoginType(), 0);
    CTargetManager* manager = CTargetManager::GetInstance();
    EXPECT_EQ(manager->GetConnectManagerName(), "CConnectCorvatine");
    EXPECT_EQ(manager->GetIntroWindowName(), "CWndIntroNone");
    EXPECT_EQ(manager->GetSDKName(), "CTargetSDK");
    ASSERT_NE(CTargetPlatform::GetInstance(), nullptr);

    // The resource root is the platform's writable folder and "/Resource".
    ASSERT_NE(CTargetPlatform_Android::m_pInstance, nullptr);
    CTargetPlatform_Android::m_pInstance->m_strDevicePath = "/data/app";
    EXPECT_EQ(CConfig::GetInstance()->GetResourcePath(), "/data/app/Resource");
}

TEST_F(ConfigTest, EndpointsComeFromTheEnvironment) {
    setenv("UMB_ACCOUNT_HOST", "account.test.invalid", 1);
    setenv("UMB_PATCH_ADDRESS", "patch.test.invalid/p", 1);
    Load();
    EXPECT_EQ(AccountList().at(0).first, "account.test.invalid");
    EXPECT_EQ(g_NetAccount.GetPatchAddress(), "patch.test.invalid/p");
    // An empty variable counts as one that is not set.
    setenv("UMB_ACCOUNT_HOST", "", 1); // empty: the default again
    EXPECT_EQ(ConfigEndpoints::FromEnvironment().accountHost, "account.umbrafel.example");
    // The environment belongs to the process, so values left behind would reach later tests.
    unsetenv("UMB_ACCOUNT_HOST");
    unsetenv("UMB_PATCH_ADDRESS");

    // The first account port: a port number, else the default with a log line.
    const struct {
        const char* value;
        int port;
    } ports[] = {{"40123", 40123}, {"1", 1},        {"65535", 65535}, {"0", 11400},
                 {"65536", 11400}, {"12ab", 11400}, {"-5", 11400},    {"", 11400}};
    // A bad port falls back to 11400 and is not cut to the nearest limit as the port count is:
    // 65536 does not become 65535. "12ab" is refused whole, not read as 12.
    for (const auto& c : ports) {
        SCOPED_TRACE(c.value);
        setenv("UMB_ACCOUNT_PORT", c.value, 1);
        EXPECT_EQ(ConfigEndpoints::FromEnvironment().accountPort, c.port);
    }
    setenv("UMB_ACCOUNT_PORT", "40123", 1);
    // CConfig still exists from the first Load, so this also shows that a repeated load puts the
    // new port at the head of the list.
    Load();
    EXPECT_EQ(AccountList().at(0).second, 40123);
    unsetenv("UMB_ACCOUNT_PORT");
}

TEST_F(ConfigTest, MalformedFilesAreReadWithoutHarm) {
    // The explicit lengths keep the zero bytes inside the strings; a plain literal would end at
    // the first one.
    const std::string texts[] = {
        std::string("\xff\xfe", 2) + std::string("a\0c\0", 4), // UTF-16 text
        std::string("account \"unterminated"),                 // string running to the end
        std::string("low_device"),                             // key without a value
        std::string("language"),                               //
        std::string(5000, 'x'),                                // a token longer than the scanner holds
        std::string("\x80\x81\xfe\x00\x01 account", 12),       // binary
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 24));
        m_dir.write("config.txt", text);
        // The same bytes serve as acn.txt, so the account count reader meets them as well.
        // Whatever it makes of them, the count has to stay in its range.
        m_dir.write("acn.txt", text);
        CConfig* config = Load();
        EXPECT_GE(config->m_nAccountPortCount, 1);
        EXPECT_LE(config->m_nAccountPortCount, CConfig::kMaxAccountPorts);
        CTargetManager::DestroyInstance();
        CConfig::DestroyInstance();
    }
}

} // namespace
