/*
 * Loads the level packages of one language sheet and finds them by key and step. Load fills
 * m_vecPackage first and then builds m_mapKey, whose groups hold pointers into that vector, so the
 * two must be cleared and rebuilt together.
 */
#include "features/PropLevelPackage.h"

#include "core/Ar.h"
#include "data/ProjectTables.h"

IMPLEMENT_PROP_INSTANCE(CPropLevelPackage)

void CPropLevelPackage::Load(CAr& ar) {
    ClearData();
    ReadLanguageSheets(
        ar, 8, "proplevelpackage", [this] { ClearData(); },
        [this](CAr& in, bool keep) {
            // A row is read in full even when keep is false, because the next row starts where
            // this one ends.
            PropLevelPackage package;
            package.packageKey = in.GetInt();
            package.step = in.GetByte();
            package.value = in.GetWord();
            // Each reward takes 16 bytes, four ints.
            const unsigned rewards = BoundedCount(in, in.GetByte(), 16, "proplevelpackage");
            AppendRows(in, rewards, package.rewards, [](CAr& a, RewardPackageInfo& r) {
                for (int& value : r.values) value = a.GetInt();
            });
            if (keep) m_vecPackage.push_back(std::move(package));
        });
    // The list is complete: the pointers of the key index are taken once it no longer grows.
    for (PropLevelPackage& package : m_vecPackage) m_mapKey[package.packageKey].packages.push_back(&package);
}

// The map narrows the search to one key and the step then decides; with duplicates the first in
// list order wins.
const PropLevelPackage* CPropLevelPackage::GetPropLevelPackage(int key, int step) const {
    const LevelPackageItem* group = GetLevelPackageItem(key);
    if (!group) return nullptr;
    return FindFirst(group->packages,
                     [key, step](const PropLevelPackage& p) { return p.packageKey == key && p.step == step; });
}

// ---- Installed by the floor list.
void InstallPropLevelPackage() {
    AddProjectTable<CPropLevelPackage>("configure/proplevelpackage.dat");
}
