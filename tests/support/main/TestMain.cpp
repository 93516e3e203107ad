// The main of every test program: each test starts from the state of a fresh process, so a program
// passes run whole and in any order (--gtest_shuffle) as well as one test per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/FloorsInstall.h"
#include "support/ProcessState.h"

namespace {

class RestoreAfterEachTest : public ::testing::EmptyTestEventListener {
    // Runs after the fixture is destroyed, so nothing of the test is left to use what goes.
    void OnTestEnd(const ::testing::TestInfo&) override { umbtest::RestoreProcessState(); }
};

} // namespace

int main(int argc, char** argv) {
    // Every program runs in UTC: a device's local time is the same on every machine that runs them.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ::testing::InitGoogleTest(&argc, argv);
    // Every floor's handlers, windows, listeners and services, as the start-up installs them.
    InstallFloors();
    umbtest::NoteProcessState();
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreAfterEachTest);
    return RUN_ALL_TESTS();
}
