/*
 * Checks the small text file in which CScript::SaveDisconnectLog keeps the reason and time of a
 * disconnect. The time comes from the stepped wall clock, corrected by the server offset and zone
 * bias, and is written as fourteen digits. The tests cover the exact text, replacement of an older
 * record, a missing folder and reading the record back with CScanner.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ResourcePath.h"
#include "core/ServerClock.h"
#include "data/Script.h"
#include "platform/core/clock.h"
#include "resource/Scanner.h"
#include "support/TempDir.h"

using plat::core::Clock;

namespace {

// The platform clock is set in microseconds.
constexpr int64_t kSecond = 1000000;

} // namespace

// The offset and the bias are both subtracted: 09:30:05 less 5 seconds is 09:30:00, and less -540
// minutes is 18:30:00. In the last case -0.5 gives 23:59:59.5, which is cut and not rounded into
// the year 2000.
TEST(DisconnectLog, RecordsReasonAndGameClockTime) {
    struct Case {
        const char* name;
        int64_t wallSeconds;
        double serverOffset; // client real time minus server time
        int zoneBias;        // minutes
        int reason;
        const char* expected;
    };
    const Case cases[] = {
        {"15 March 2024 09:30:05", 1710495005, 0, 0, 6, "disconnect_id 6\ndisconnect_time 20240315093005"},
        {"leading zeros", 1704164645, 0, 0, 7, "disconnect_id 7\ndisconnect_time 20240102030405"},
        {"server offset and zone", 1710495005, 5.0, -540, 2, "disconnect_id 2\ndisconnect_time 20240315183000"},
        {"fractions of a second drop", 946684799, -0.5, 0, 1, "disconnect_id 1\ndisconnect_time 19991231235959"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        umbtest::TempDir dir;
        SetResourcePath(dir.path().c_str());
        Clock::useStepped(c.wallSeconds * kSecond);
        SetServerTimeOffset(c.serverOffset);
        SetServerTimeZoneBias(c.zoneBias);
        CScript::SaveDisconnectLog(c.reason);
        EXPECT_EQ(dir.read("disconnect_log.txt"), c.expected);
    }
    // Both values are global, and the next test counts on their being zero.
    SetServerTimeOffset(0);
    SetServerTimeZoneBias(0);
}

TEST(DisconnectLog, LaterRecordReplacesTheEarlierOne) {
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    Clock::useStepped(1710495005 * kSecond);
    // The first record is the longer one, so any of its bytes left behind would show after the
    // second.
    CScript::SaveDisconnectLog(1234567);
    Clock::advance(1.0);
    CScript::SaveDisconnectLog(2);
    EXPECT_EQ(dir.read("disconnect_log.txt"), "disconnect_id 2\ndisconnect_time 20240315093006");
}

TEST(DisconnectLog, UnwritableFolderWritesNothing) {
    umbtest::TempDir dir;
    SetResourcePath(dir.file("missing/folder").c_str());
    CScript::SaveDisconnectLog(7); // no file, no crash
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing/folder/disconnect_log.txt")));
}

// The game connection reads the file back at the next zone entry with the token scanner, taking the
// token after each key word; the record must come out whole that way.
TEST(DisconnectLog, ReadsBackAsTheTokenAfterEachKey) {
    umbtest::TempDir dir;
    SetResourcePath(dir.path().c_str());
    SetServerTimeOffset(0);
    SetServerTimeZoneBias(0);
    Clock::useStepped(1704164645 * kSecond);
    CScript::SaveDisconnectLog(6);

    CScanner scanner(false);
    ASSERT_TRUE(scanner.Load_FileIO(MakePath("disconnect_log.txt").c_str(), true));
    std::string id, time;
    // Two passes take a key with its value each, and the third meets the end, which IsFinished
    // reports only after a read has run into it. The bound keeps a scanner that never finishes
    // from hanging the test.
    for (int guard = 0; guard < 16; ++guard) {
        const std::string token = scanner.GetToken(false);
        if (scanner.IsFinished()) break;
        if (token == "disconnect_id") id = scanner.GetToken(false);
        if (token == "disconnect_time") time = scanner.GetToken(false);
    }
    EXPECT_EQ(id, "6");
    EXPECT_EQ(time, "20240102030405");
    // Shows that the loop left at the end of the file and not by running out of passes.
    EXPECT_EQ(scanner.GetTokenKind(), TOKEN_FINISHED);
}
