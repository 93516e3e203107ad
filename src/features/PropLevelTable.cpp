/*
 * Loads two lists indexed by character level, the level rows and the quest rewards, and works out
 * the dismantling cost from the first.
 */
#include "features/PropLevelTable.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropLevelTable)

namespace {
constexpr const char* kName = "propleveltable";
} // namespace

void CPropLevelTable::Load(CAr& ar) {
    Clear();
    const short rows = ar.GetShort();
    // A negative row count is treated as 0, so it cannot turn into a huge unsigned size.
    const unsigned slots = rows > 0 ? static_cast<unsigned>(rows) : 0;
    // 28 is the packed size in the file, 4 + 8 + 3 x 4 + 4, which can differ from sizeof because
    // of padding.
    const unsigned levels = BoundedCount(ar, slots, 28, kName);
    m_vecLevel.assign(slots, PropLevelTable());
    for (unsigned i = 0; i < levels; ++i) {
        PropLevelTable row;
        row.level = ar.GetInt();
        row.value = ar.GetUInt64();
        row.valueA = ar.GetInt();
        row.valueB = ar.GetInt();
        row.valueC = ar.GetInt();
        row.decompositionCost = ar.GetInt();
        PlaceAt(m_vecLevel, row.level, row, kName);
    }
    const TableHead head = ReadHead(ar, sizeof(PropQuestReward::values), kName);
    m_vecQuestReward.assign(head.size, PropQuestReward());
    for (unsigned i = 0; i < head.count; ++i) {
        PropQuestReward row;
        for (int& value : row.values) value = ar.GetInt();
        PlaceAt(m_vecQuestReward, row.values[PropQuestReward::kLevel], row, kName);
    }
}

int CPropLevelTable::GetCostDecomposing(int level) const {
    const PropLevelTable* row = GetPropLevelTable(level);
    // A float holds whole numbers exactly only up to 16777216, so a cost of 16777217 comes out as
    // 16777216.
    return row ? static_cast<int>(static_cast<float>(row->decompositionCost)) : 0;
}

// ---- Installed by the floor list.
void InstallPropLevelTable() {
    AddProjectTable<CPropLevelTable>("configure/propleveltable.dat");
}
