/*
 * Loads constellation steps into a record block and indexes them through a map of pointers into
 * that block. The block owns the steps, so Clear drops block and map together. Load also tracks
 * the largest main, sub and level, which the lookup uses as a range check before it searches the
 * map.
 */
#include "features/PropConstellation.h"

#include <algorithm>

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropConstellation)

namespace {
constexpr const char* kName = "propconstellation";
// Main 2, sub 3, level 5 gives 20305. Keys are distinct while sub and level stay below 100.
int KeyOf(int main, int sub, int level) {
    return main * 10000 + sub * 100 + level;
}
} // namespace

void CPropConstellation::Clear() {
    m_records.Clear();
    m_mapStep.clear();
    m_nMaxMain = m_nMaxSub = m_nMaxLevel = 0;
}

void CPropConstellation::Load(CAr& ar) {
    Clear();
    const unsigned count = ReadCount(ar, 3 + 72 + 24 + 12, kName);
    // Sized once before the loop, because the map keeps the addresses of its elements.
    m_records.Reset(0, count, kName);
    for (unsigned i = 0; i < count; ++i) {
        PropConstellation scratch;
        PropConstellation* step = m_records.Element(i);
        // A row without an element is still read in full, so the next row starts at the right
        // byte, and is then dropped.
        if (!step) step = &scratch;
        step->mainNumber = ar.GetByte();
        step->subNumber = ar.GetByte();
        step->level = ar.GetByte();
        for (ItemAttrModif& effect : step->effects) {
            effect = ReadAttrModif(ar);
            if (effect.nAttribute != 0) ++step->effectCount;
        }
        for (int& value : step->values) value = ar.GetInt();
        step->name = ReadLangText(ar);
        if (step == &scratch) continue;
        m_mapStep[KeyOf(step->mainNumber, step->subNumber, step->level)] = step;
        m_nMaxMain = std::max(m_nMaxMain, step->mainNumber);
        m_nMaxSub = std::max(m_nMaxSub, step->subNumber);
        m_nMaxLevel = std::max(m_nMaxLevel, step->level);
    }
}

const PropConstellation* CPropConstellation::GetPropConstellation(int main, int sub, int level) const {
    // Level 0 is turned away here even if a row carries it.
    if (main < 0 || main > m_nMaxMain || sub < 0 || sub > m_nMaxSub || level < 1 || level > m_nMaxLevel) return nullptr;
    auto found = m_mapStep.find(KeyOf(main, sub, level));
    return found == m_mapStep.end() ? nullptr : found->second;
}

bool CPropConstellation::IsRandomModifValue(int main, int sub, int level) const {
    const PropConstellation* step = GetPropConstellation(main, sub, level);
    return step && step->effectCount > 1;
}

// ---- Installed by the floor list.
void InstallPropConstellation() {
    AddProjectTable<CPropConstellation>("configure/propconstellation.dat");
}
