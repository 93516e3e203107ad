// config.txt and acn.txt over arbitrary bytes: each input is written as both files and read with the
// whole start-up load (port count, keys, edition objects), then everything is torn down again.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/LogText.h"
#include "edition/TargetManager.h"
#include "net/NetAccount.h"
#include "platform/files/file_utils.h"
#include "shell/Config.h"

namespace {

// One folder for the whole run, removed at exit.
struct FuzzFolder {
    std::string path;
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-config-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        plat::files::FileUtils::getInstance()->setResourceRoot(path);
        CLogText::m_bLogEnable = false;
    }
    ~FuzzFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFolder folder;
    if (folder.path.empty()) return 0;
    Write(folder.path + "/config.txt", data, size);
    Write(folder.path + "/acn.txt", data, size);

    CConfig* config = CConfig::GetInstance();
    config->LoadConfig();
    if (config->m_nAccountPortCount < 1 || config->m_nAccountPortCount > CConfig::kMaxAccountPorts) std::abort();
    if (g_NetAccount.GetAccountAddresses().size() > static_cast<size_t>(CConfig::kMaxAccountPorts)) std::abort();
    config->SaveConfig();
    CTargetManager::DestroyInstance();
    CConfig::DestroyInstance();
    return 0;
}
