#include <gtest/gtest.h>

#include <string>

#include "data/ProjectTables.h"
#include "data/PropBase.h"

namespace {

CPropBase* NoTable() {
    return nullptr;
}

void NoStep() {}

// The tables of the floors above register under their files when the library loads; a later registration
// of a taken name, or a null one, must leave what the open finds unchanged.
TEST(ProjectTables, TheFirstRegistrationOfANameStays) {
    for (const char* file : {"configure/gameconfig.dat", "configure/sprite.dat", "configure/propguild.dat",
                             "configure/propemoji.dat", "configure/propcontentsopen.dat"}) {
        SCOPED_TRACE(file);
        const CProjectTables::Instance registered = CProjectTables::FindTable(file);
        ASSERT_NE(registered, nullptr);
        EXPECT_NE(registered(), nullptr);
        EXPECT_FALSE(CProjectTables::AddTable(file, &NoTable));
        EXPECT_EQ(CProjectTables::FindTable(file), registered);
    }
    for (const char* step : {CProjectTables::kBattleMatchStep, CProjectTables::kWorldConfigStep}) {
        SCOPED_TRACE(step);
        const CProjectTables::Step registered = CProjectTables::FindStep(step);
        ASSERT_NE(registered, nullptr);
        EXPECT_FALSE(CProjectTables::AddStep(step, &NoStep));
        EXPECT_EQ(CProjectTables::FindStep(step), registered);
    }
}

TEST(ProjectTables, UnknownOrNullRegistrationsFindNothing) {
    EXPECT_EQ(CProjectTables::FindTable("configure/no such table.dat"), nullptr);
    EXPECT_FALSE(CProjectTables::AddTable("configure/no such table.dat", nullptr));
    EXPECT_EQ(CProjectTables::FindTable("configure/no such table.dat"), nullptr);
    EXPECT_EQ(CProjectTables::FindStep("no such step"), nullptr);
    EXPECT_FALSE(CProjectTables::AddStep("no such step", nullptr));
    EXPECT_EQ(CProjectTables::FindStep("no such step"), nullptr);
}

} // namespace
