// Arbitrary bytes as the gift-box file or the battle-match file, read as the game data open reads
// them, then looked up. The first byte picks the file; the rest is written under a resource root of
// this run.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "pvp/BattleMatchMgr.h"

namespace {

const std::string& Root() {
    static const std::string root = [] {
        const std::string made = fuzzsupport::MakeScratchFolder("fuzz_box_tables");
        std::error_code ec;
        std::filesystem::create_directories(made + "/configure", ec);
        return made;
    }();
    return root;
}

void WriteTable(const char* name, const uint8_t* data, size_t size) {
    fuzzsupport::WriteFile(Root() + "/" + name, data, size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    SetResourcePath(Root().c_str());
    const bool giftBox = (data[0] & 1) == 0;
    if (giftBox) {
        WriteTable("configure/propgiftbox.dat", data + 1, size - 1);
        prj.LoadPropLevelUpBox();
        for (int key : {-1, 0, 1, 2, 255, 100000}) {
            prj.GetPropLevelUpBox(key, key & 0xFF);
            prj.GetPropGiftBox(key);
        }
        volatile int boxes = prj.GetLevelUpBoxCount() + prj.GetGiftBoxCount();
        (void)boxes;
    } else {
        WriteTable("configure/propbattlematch.dat", data + 1, size - 1);
        g_BattleMatchMgr.LoadPropBattleMatch();
        volatile size_t seen = g_BattleMatchMgr.GetRewards().size();
        for (int index : {-1, 0, 12, 13}) seen = seen + static_cast<size_t>(g_BattleMatchMgr.GetSetting(index));
        for (const auto& row : g_BattleMatchMgr.GetRewards()) seen = seen + row->m_strName.size();
        (void)seen;
    }
    return 0;
}
