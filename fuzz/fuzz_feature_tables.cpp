// Arbitrary bytes through the feature tables' readers. The first byte picks the table (see kTables),
// the rest is its file, loaded through the whole-file load as the game-data open does; then every
// lookup of the table is asked about ids around the edges.
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "data/PropAchievement.h"
#include "data/PropCashItem.h"
#include "data/PropCharacterTitle.h"
#include "data/PropConstellation.h"
#include "data/PropDestroyedSanctuary.h"
#include "data/PropGuild.h"
#include "data/PropInfinityTower.h"
#include "data/PropLevelTable.h"
#include "data/PropRelics.h"
#include "resource/ResourcePath.h"

namespace {

const int kIds[] = {-1, 0, 1, 2, 3, 7, 255, 65535, 131071};

// The resource root of this run.
const std::string& Root() {
    static const std::string root = [] {
        const std::string made = fuzzsupport::MakeScratchFolder("fuzz_feature_tables");
        std::filesystem::create_directories(made + "/configure");
        SetResourcePath(made.c_str());
        return made;
    }();
    return root;
}

// The input as the table's file under the root, loaded whole.
template <class Table> Table* Load(const uint8_t* data, size_t size, const char* name) {
    fuzzsupport::WriteFile(Root() + "/" + name, data, size);
    Table* table = Table::GetInstance();
    table->SetFileName(name);
    table->Load();
    return table;
}

struct TableCase {
    void (*run)(const uint8_t* data, size_t size);
};

const TableCase kTables[] = {
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropCashItem>(d, n, "configure/propcoinitem.dat");
        for (int id : kIds) t->GetCashItemPrice(id, true), t->GetCashItemPrice(id, id), t->GetPropTimeEvent(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropLevelTable>(d, n, "configure/propleveltable.dat");
        for (int id : kIds) t->GetPropLevelTable(id), t->GetPropQuestReward(id), t->GetCostDecomposing(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropGuild>(d, n, "configure/propguild.dat");
        for (int id : kIds) {
            t->GetPropGuild(id);
            t->GetPropGuildAttend(id);
            t->GetGuildMission(id);
            t->IsUseContent(id, id);
            t->GetAuth(id);
        }
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropDestroyedSanctuary>(d, n, "configure/propintegrationreward.dat");
        for (int id : kIds) {
            t->GetUseSoul(t->GetPropDestroyedSanctuary(id));
            t->IsFingerDestroyedSanctuaryZone(static_cast<unsigned>(id));
            t->IsInfinityTowerZone(id);
            t->GetDestroyedSanctuary(id, id);
            t->GetRewardOpen(id);
            t->GetRewardList(id, id, id);
        }
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropCharacterTitle>(d, n, "configure/propcharactertitle.dat");
        for (int id : kIds) t->GetCharacterTitle(id), t->GetTitleColor(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropConstellation>(d, n, "configure/propconstellation.dat");
        for (int id : kIds) t->IsRandomModifValue(id, id % 4, id % 6);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropAchievement>(d, n, "configure/propachievement.dat");
        for (int id : kIds) t->GetPropAchievement(id), t->GetPropAchievementSubkey(id), t->GetPropAchievementLevel(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropRelics>(d, n, "configure/proprelics.dat");
        for (int id : kIds) t->GetPropRelics(id), t->GetPropRelicsAltar(id), t->GetRelicsSlotOpenLevel(id);
    }},
    {[](const uint8_t* d, size_t n) {
        auto* t = Load<CPropInfinityTower>(d, n, "configure/propinfinitytower.dat");
        for (int id : kIds) t->GetPropInfiniteTopSkill(id);
    }},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t kind = data[0] % (sizeof kTables / sizeof kTables[0]);
    kTables[kind].run(data + 1, size - 1);
    return 0;
}
