#pragma once
#include <gtest/gtest.h>

#include "core/ResourcePath.h"
#include "features/PropBibleWar.h"
#include "support/FeatureTableWriter.h"
#include "support/TempDir.h"

namespace umbtest {

// The resource root at the folder and the bible-war table with two bibles, settings 1 and 2, whose buffs
// are items 5001 and 5002, and the kills a balance buff needs.
inline void LoadTwoBibles(TempDir& dir, unsigned balanceKills = 0) {
    SetResourcePath(dir.path().c_str());
    BibleWarFile file;
    file.summary.values[PropBibleWarSummary::kBalanceKills - 1] = balanceKills;
    for (int n = 1; n <= 2; ++n) {
        PropBibleSetting setting;
        setting.id = n;
        setting.bibleId = 5000 + static_cast<unsigned>(n);
        file.settings.push_back(setting);
    }
    dir.write("configure/propbiblewar.dat", BuildBibleWarFile(file));
    CPropBibleWar* table = CPropBibleWar::GetInstance();
    table->SetFileName("configure/propbiblewar.dat");
    ASSERT_TRUE(table->Load());
}

} // namespace umbtest
