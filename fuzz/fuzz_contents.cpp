// Arbitrary bytes through the content unlock table and the game settings. The first byte picks the
// reader, the rest is the file, read as the game data open reads it (armed, through the base Load).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/ContentsOpenMgr.h"
#include "app/GameConfig.h"
#include "resource/ResourcePath.h"
#include "ui/WndAlert.h"
#include "world/User2D.h"

namespace {

const std::string& Root() {
    static const std::string root = [] {
        char pattern[] = "/tmp/fuzz_contents-XXXXXX";
        const char* dir = mkdtemp(pattern);
        std::string path = dir ? dir : "/tmp";
        std::error_code ec;
        std::filesystem::create_directories(path + "/configure", ec);
        SetResourcePath(path.c_str());
        return path;
    }();
    return root;
}

template <class Table> Table* LoadWhole(const uint8_t* data, size_t size, const char* name) {
    const std::string path = Root() + "/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    Table* table = Table::GetInstance();
    table->SetFileName(name);
    table->Load();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t kind = data[0] % 2;
    ++data;
    --size;
    if (kind == 0) {
        static CUser2D user;
        user.SetLevel(30);
        user.ApplyActiveObj();
        CContentsOpenMgr* table = LoadWhole<CContentsOpenMgr>(data, size, "configure/propcontentsopen.dat");
        for (int index : {-1, 0, 1, 2, 12, 255, 256, 100000}) {
            table->GetContentsOpenInfo(index);
            table->IsOpen(index, true);
        }
        CWndAlert::DestroyInstance(); // the box keeps every message it was given
    } else {
        LoadWhole<CGameConfig>(data, size, "configure/gameconfig.dat")->GetSoulChargeCountMax();
    }
    return 0;
}
