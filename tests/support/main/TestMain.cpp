// The main of every test program: each test starts from the state of a fresh process, so a program
// passes run whole and in any order (--gtest_shuffle) as well as one test per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "app/FloorsInstall.h"
#include "support/ImageFixtures.h"
#include "support/ProcessState.h"
#include "support/TempDir.h"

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
    // Each program writes its pictures and files under a folder of its own (::testing::TempDir() reads
    // TEST_TMPDIR), so that a test and its program's whole run, side by side in a parallel run, never
    // remove or overwrite each other's files; the folder goes when the program exits.
    static umbtest::TempDir* const files = new umbtest::TempDir;
    ::setenv("TEST_TMPDIR", files->path().c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    // Each test writes its own sample folder: its pictures are written fast.
    umbtest::WriteFastPngs(true);
    // Every floor's handlers, windows, listeners and services, as the start-up installs them.
    InstallFloors();
    umbtest::NoteProcessState();
    ::testing::UnitTest::GetInstance()->listeners().Append(new RestoreAfterEachTest);
    return RUN_ALL_TESTS();
}
