// The library registers nothing while it loads: its handlers, tables, listeners and services arrive when
// a program installs its floors, and a program may install only the floors up to one of them. This
// program has its own main, which installs nothing before the tests run.
#include <gtest/gtest.h>

#include "app/FloorsInstall.h"
#include "data/ProjectTables.h"
#include "features/DataFeaturesInstall.h"

namespace {

constexpr const char* kFeatureTable = "configure/propauction.dat";

TEST(FloorsInstall, NothingBeforeTheFloorsThenEachFloorBringsItsOwn) {
    // The feature tables' floor and the world's floor register these; nothing did before main.
    EXPECT_EQ(CProjectTables::FindTable(kFeatureTable), nullptr);
    EXPECT_EQ(CProjectTables::FindStep(CProjectTables::kWorldConfigStep), nullptr);

    // The feature tables alone: their tables, not yet the world's loading step above them.
    InstallDataFeaturesFloor();
    EXPECT_NE(CProjectTables::FindTable(kFeatureTable), nullptr);
    EXPECT_EQ(CProjectTables::FindStep(CProjectTables::kWorldConfigStep), nullptr);

    // Every floor, twice: the second call adds nothing and changes nothing.
    InstallFloors();
    InstallFloors();
    EXPECT_NE(CProjectTables::FindStep(CProjectTables::kWorldConfigStep), nullptr);
    EXPECT_NE(CProjectTables::FindTable(kFeatureTable), nullptr);
}

} // namespace
