/*
 * Runs CLogText against a temporary resource folder: lines go in through its static calls, and the
 * tests read back both the captured Android log and the files under "log". The switches, the
 * current file name and the clock are shared by the whole process, so the fixture sets the
 * switches and the clock before each test. Tests that read the current file call
 * SetApplicationName first, which makes the folder, names the file and turns file output on. The
 * later tests cover overlong lines, threads, rotation of one file and the cap on the whole folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "support/TempDir.h"

using plat::core::Clock;
using plat::core::Log;

namespace {

class LogTextTest : public ::testing::Test {
protected:
    // The stepped clock stands at a known minute, which keeps the expected file names constant.
    // The current file name is not reset here and carries over from test to test.
    void SetUp() override {
        SetResourcePath(m_dir.path().c_str());
        CLogText::m_bLogEnable = true;
        CLogText::m_bWriteFile = false;
        Log::clear();
        Clock::useStepped(1741010700LL * 1000000); // 14:05 UTC, 3 March 2025
    }
    // The clock mode is process-wide, so the stepped clock must not outlive the test.
    void TearDown() override { Clock::useReal(); }

    std::string LogFile(const std::string& name) const { return m_dir.read("log/" + name); }

    umbtest::TempDir m_dir;
};

} // namespace

// Holds only while nothing in the process has called SetApplicationName, as SetUp leaves the name
// alone; this test has to run before those that name the file.
TEST_F(LogTextTest, CurrentFileIsLogmobileUntilNamed) {
    EXPECT_EQ(CLogText::GetLogFile(), "logmobile.txt");
}

// 14:05 plus nine hours gives 23-5, without zero padding. 16:30 gives 25, which wraps to 1 while
// the day stays 3, and 23:59 gives 8-59, still dated 31 December.
TEST_F(LogTextTest, ApplicationNameComesFromTheWallClockWithTheHourShiftedByNine) {
    struct Case {
        int64_t utcSeconds;
        const char* name;
    };
    const Case cases[] = {
        {1741010700, "log-25-3-3-23-5.txt"},   // 14:05 UTC
        {1741019400, "log-25-3-3-1-30.txt"},   // 16:30 UTC: the hour wraps, the date does not
        {1767225540, "log-25-12-31-8-59.txt"}, // 23:59 UTC on the last day of the year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock::setWallMicros(c.utcSeconds * 1000000);
        // Cleared in each round, so that the check below sees SetApplicationName itself switch
        // file output on.
        CLogText::m_bWriteFile = false;
        CLogText::SetApplicationName();
        EXPECT_EQ(CLogText::GetLogFile(), c.name);
        EXPECT_TRUE(CLogText::m_bWriteFile);
    }
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.file("log")));
}

TEST_F(LogTextTest, LinesGoToTheAndroidLogAndToTheFileOnceEnabled) {
    // Sent while m_bWriteFile is still false, so it must show up in the Android log alone.
    CLogText::LogMobile(plat::core::kError, "before %d", 1);
    CLogText::SetApplicationName();
    CLogText::LogMobile(plat::core::kDebug, "after %s", "x");
    CLogText::LogFileMobile("profile", "report %d", 7);

    bool sawBefore = false;
    for (const auto& line : Log::entries()) {
        EXPECT_EQ(line.tag, "QUORINHALLS");
        if (line.text == "before 1") {
            sawBefore = true;
            EXPECT_EQ(line.priority, 6);
        }
        if (line.text == "report 7") { EXPECT_EQ(line.priority, 3); }
    }
    EXPECT_TRUE(sawBefore);
    EXPECT_TRUE(Log::contains("QUORINHALLS", "after x"));

    std::string current = LogFile("log-25-3-3-23-5.txt");
    EXPECT_EQ(current.find("before"), std::string::npos);
    EXPECT_NE(current.find("after x\n"), std::string::npos);
    // Compared whole: the named file holds the report and nothing else, neither an opening line
    // nor a line sent to the current file.
    EXPECT_EQ(LogFile("profile.txt"), "report 7\n");
}

TEST_F(LogTextTest, DisabledLogWritesNothingButForcedLinesStillGoEverywhere) {
    CLogText::SetApplicationName();
    // Drops whatever naming the file put in the log, so that the count below is of the forced
    // lines alone.
    Log::clear();
    CLogText::m_bLogEnable = false;
    CLogText::LogMobile(plat::core::kDebug, "quiet");
    CLogText::LogFileMobile("profile", "quiet");
    CLogText::LogForceMobile("forced %d", 2);
    // With both switches off, the second forced line must still reach the file, directly after the
    // first.
    CLogText::m_bWriteFile = false;
    CLogText::LogForceMobile("forced %d", 3);

    auto lines = Log::entries();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "forced 2");
    EXPECT_EQ(lines[0].priority, 3);
    EXPECT_EQ(lines[1].text, "forced 3");
    std::string file = LogFile(CLogText::GetLogFile());
    EXPECT_EQ(file.find("quiet"), std::string::npos);
    EXPECT_NE(file.find("forced 2\nforced 3\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("log/profile.txt")));
}

TEST_F(LogTextTest, OverlongLineIsCutInTheFileAndWholeInTheAndroidLog) {
    CLogText::SetApplicationName();
    std::string longText(5000, 'q');
    CLogText::LogMobile(plat::core::kDebug, "%s", longText.c_str());
    std::string file = LogFile(CLogText::GetLogFile());
    ASSERT_GE(file.size(), 2048u);
    // The 5000 characters are cut to 2047, which with the line end makes 2048 bytes. Taking one
    // byte more brings in the line end before them, which shows that the cut line starts on a line
    // of its own.
    EXPECT_EQ(file.substr(file.size() - 2049), "\n" + std::string(2047, 'q') + "\n");
    EXPECT_TRUE(Log::contains("QUORINHALLS", longText));
}

TEST_F(LogTextTest, FileThatCannotBeOpenedIsSkipped) {
    // No "log" folder was made: the file line is dropped, the Android line is kept.
    CLogText::m_bWriteFile = true;
    CLogText::LogMobile(plat::core::kDebug, "no folder");
    EXPECT_TRUE(Log::contains("QUORINHALLS", "no folder"));
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("log")));
}

TEST_F(LogTextTest, MillisecondClockReadsThePlatformWallClock) {
    // The rest below a millisecond is dropped: 456 microseconds vanish from the first reading, and
    // half a second more turns 123 into 623.
    Clock::setWallMicros(1741010700123456LL);
    EXPECT_EQ(timeGetTime(), 1741010700123ULL);
    Clock::advance(0.5);
    EXPECT_EQ(timeGetTime(), 1741010700623ULL);
}

// Thread and line numbers are printed at a fixed width, so every whole line has the same length.
// Two lines run together would fail the length check and leave the count below 4 x 100.
TEST_F(LogTextTest, LinesOfSeveralThreadsStayWhole) {
    CLogText::SetApplicationName();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int n = 0; n < 100; ++n)
                CLogText::LogMobile(plat::core::kDebug, "thread %d line %03d %s", t, n, "payload");
        });
    for (auto& thread : threads) thread.join();

    std::istringstream file(LogFile(CLogText::GetLogFile()));
    int whole = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("thread ", 0) != 0) continue;
        EXPECT_EQ(line.size(), std::string("thread 0 line 000 payload").size()) << line;
        ++whole;
    }
    EXPECT_EQ(whole, 400);
}

// A log written past its cap goes on in a new file, the full one kept beside it: no file passes the
// cap, at most two are kept, and no line is lost at a rotation.
TEST_F(LogTextTest, AFileIsRotatedAtItsCapKeepingThePreviousOne) {
    CLogText::SetApplicationName();
    const std::string payload(2000, 'p');
    // A line is 11 characters of head, 2000 of payload and the line end, 2012 bytes in all. The
    // checks below find line n by multiplying with this, which holds while the number fits five
    // digits.
    const size_t lineBytes = std::string("line 00000 ").size() + payload.size() + 1;
    const size_t lines = 2 * CLogText::kMaxFileBytes / lineBytes + 100; // two rotations
    for (size_t n = 0; n < lines; ++n) CLogText::LogMobile(plat::core::kDebug, "line %05zu %s", n, payload.c_str());

    const std::string name = CLogText::GetLogFile();
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.file("log")))
        kept.push_back(entry.path().filename().string());
    std::sort(kept.begin(), kept.end());
    // Each rotation uses the same ".1" name, so the second one pushes out the oldest file instead
    // of adding a third.
    EXPECT_EQ(kept, (std::vector<std::string>{name, name + ".1"}));
    const std::string current = LogFile(name), previous = LogFile(name + ".1");
    EXPECT_LE(current.size(), CLogText::kMaxFileBytes);
    EXPECT_LE(previous.size(), CLogText::kMaxFileBytes);
    // The two files end with the last line and hold the lines before it without a gap.
    const std::string both = previous + current;
    // The bytes kept divided by the line length give the number of surviving lines, and what is
    // missing from the total went with the dropped file. A remainder would mean a cut line or one
    // of another length.
    const size_t first = lines - both.size() / lineBytes;
    ASSERT_EQ(both.size() % lineBytes, 0u);
    for (size_t n = first; n < lines; ++n) {
        char head[16];
        std::snprintf(head, sizeof head, "line %05zu ", n);
        ASSERT_EQ(both.compare((n - first) * lineBytes, 11, head), 0) << n;
    }
    EXPECT_GT(lines - first, CLogText::kMaxFileBytes / lineBytes) << "a whole file's lines are kept";
}

// Every start names a new log: the folder keeps the newest files within its cap across starts, the
// oldest going first, each prune in one line.
TEST_F(LogTextTest, TheFolderKeepsTheNewestLogsWithinItsCapAcrossStarts) {
    constexpr size_t kStartBytes = 3u << 20; // what one start logged, its kept half included
    const auto firstChange = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::vector<std::string> started;
    for (int start = 0; start < 9; ++start) {
        SCOPED_TRACE(start);
        Clock::advance(60); // a minute later: a new name
        const size_t logged = Log::written();
        CLogText::SetApplicationName();
        const std::string name = CLogText::GetLogFile();
        started.push_back(name);
        // The files of the starts before it, newest first, as long as they fit the cap.
        std::vector<std::string> expected;
        unsigned long long kept = 0;
        // Starts at the file before the current one, which both lists leave out, and stops at the
        // first file that would take the sum over the cap.
        for (size_t n = started.size() - 1; n-- > 0 && kept + kStartBytes <= CLogText::kMaxFolderBytes;) {
            expected.push_back(started[n]);
            kept += kStartBytes;
        }
        std::vector<std::string> there;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir.file("log")))
            if (entry.path().filename() != name) there.push_back(entry.path().filename().string());
        std::sort(there.begin(), there.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(there, expected);
        size_t pruned = 0;
        for (const auto& entry : Log::entriesSince(logged))
            if (entry.text.find("old log files") != std::string::npos) ++pruned;
        // Five earlier files of 3 MiB fit the cap and six do not, so the seventh start is the
        // first to prune. Each start after it finds six again and drops one.
        EXPECT_EQ(pruned, started.size() > 6 ? 1u : 0u);
        // This start's log, last changed at its own minute.
        m_dir.write("log/" + name, std::string(kStartBytes, 'l'));
        // The files are all written within moments of real time, so their change times are set by
        // hand, a minute apart. The names do not sort by age: as text, 23-10 comes before 23-6.
        std::filesystem::last_write_time(m_dir.file("log/" + name), firstChange + std::chrono::minutes(start));
    }
}
