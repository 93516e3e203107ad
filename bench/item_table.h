#pragma once
// The sample item table on a folder of its own, loaded once for the whole run: what the benchmarks of
// items, their records and the sales that carry them read.
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "support/ItemFixtures.h"
#include "support/TempDir.h"

namespace benchitems {

class SampleItemTable {
public:
    SampleItemTable() {
        m_dir.write("configure/propitem.dat", umbtest::items::BuildTable());
        SetResourcePath(m_dir.path().c_str());
        CPropItem::GetInstance()->SetFileName("configure/propitem.dat");
        CPropItem::GetInstance()->Load();
    }

private:
    umbtest::TempDir m_dir;
};

// The table, loaded at the first call.
inline void LoadSampleItemTable() {
    static SampleItemTable table;
}

} // namespace benchitems
