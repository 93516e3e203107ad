/*
 * Runs the patcher's attempts against a scripted HTTP server on loopback and compares its report,
 * the files left on the device and the requests the server saw. A test puts files and lists into
 * the device root, scripts one answer or a sequence of answers per request path, then runs an
 * attempt through the fixture or drives the patcher itself. Three lists carry the state between
 * attempts: crc.txt is what the device holds, crc_server.txt the list just fetched, and
 * crc_resume.txt the digests that unfinished files were meant to have. The screen object collects
 * counts, byte totals and the completion flag, and outlives a single attempt, so tables of cases
 * replace it between rows. The last tests check address building, header dates and failure texts
 * without a transfer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <set>

#include "patch_fixture.h"
#include "support/HttpTestServer.h"

namespace {

using patchtest::Attempt;
using umbtest::HttpTestServer;
using umbtest::PatchFile;
using Answer = HttpTestServer::Answer;

// A patch server on loopback, scripted per file.
class PatchDownloadTest : public patchtest::PatchFixture {
protected:
    // The base set-up has to run first, because m_pScreen is used here without being set here. The
    // server's port is known only at run time, so the address is put together for each test.
    void SetUp() override {
        PatchFixture::SetUp();
        UseServer("127.0.0.1:" + std::to_string(m_server.port()));
        // With the question on, an attempt that has something to fetch ends at REPORT_ASK_FIRST
        // before any transfer; tests about the question turn it on again.
        m_pScreen->m_bAskFirst = false;
    }

    // The request path of a key under the version's folder, used both to script an answer and to
    // count requests, so the two can't drift apart. An empty key gives the folder itself, which is
    // what the connect step asks for.
    static std::string Target(const std::string& key) { return std::string("/aos/") + kVersion + "/" + key; }

    // Serves the files (ranges honoured) and their list.
    void Serve(const std::vector<PatchFile>& files, const std::string& listName = "crc.txt") {
        // Scripts one answer per file and then the list. A test that wants one of them to
        // misbehave calls m_server.answer for that path after Serve, as the later answer replaces
        // the earlier one.
        for (const PatchFile& file : files) {
            Answer answer;
            answer.body = file.bytes;
            answer.honourRange = true;
            m_server.answer(Target(file.key()), answer);
        }
        m_server.answer(Target(listName), 200, umbtest::PatchList(files));
    }
    // The device holds the files and lists them in its crc.txt.
    void Install(const std::vector<PatchFile>& files) {
        // Files and list are written from the same data, so the device looks like one whose last
        // patch completed; a server list made from the same files then counts as identical.
        for (const PatchFile& file : files) Write(file.key(), file.bytes);
        Write("crc.txt", umbtest::PatchList(files));
    }
    // Counts header and body requests alike: a file that was fetched once gives 2, a file that was
    // skipped gives 0.
    size_t Requests(const std::string& key) const { return m_server.requestsFor(Target(key)).size(); }
    // The temporary file a transfer of the key writes.
    static std::string Part(const std::string& key) { return key + kPatchPartSuffix; }
    // A fresh device and screen for the next case of a table.
    void ResetDevice() {
        // The screen is a singleton that keeps its totals and completion flag, so it is destroyed
        // along with the files, and m_pScreen must be read again or it would point at the
        // destroyed object. The new screen needs the question turned off once more. The server is
        // left alone: its answers and its record of requests carry over into the next case.
        std::filesystem::remove_all(Root());
        std::filesystem::create_directories(Root());
        CFTP_Loading::DestroyInstance();
        CFTP_Loading::CreateObject();
        m_pScreen = CFTP_Loading::GetInstance();
        m_pScreen->m_bAskFirst = false;
    }
    // The last two values stay zero; the test that needs a listed date and time sets them on the
    // result itself.
    static PatchFile File(const std::string& dir, const std::string& name, const std::string& bytes) {
        return PatchFile{dir, name, bytes, 0, 0};
    }
    // Repeatable content in which a misplaced piece shows. Without the i >> 8 term the pattern
    // would repeat every 256 bytes, since 256 * 7 is a multiple of 256; with it, seed 'b' (98)
    // gives 98 at offset 0 and 99 at offset 256. Different seeds differ at each offset, so old and
    // new versions share no byte in the same place.
    static std::string Bytes(size_t size, char seed) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + (i >> 8));
        return bytes;
    }

    HttpTestServer m_server;
};

// Calls VersionCheck alone, so it is the decision that is tested and no file is transferred.
TEST_F(PatchDownloadTest, CheckOutcomesFromTheTwoLists) {
    const std::vector<PatchFile> files = {File("", "a.res", "aaa"), File("d/", "b.res", "bbbb")};
    struct Case {
        const char* what;
        bool localList;
        std::string localText;
        int status;
        std::string serverText;
        int outcome;
        int error;
    };
    const std::string list = umbtest::PatchList(files);
    // A missing local list and an empty one are different cases: the first fetches everything, the
    // second fetches the difference. Two empty lists count as the same, so equality is decided
    // ahead of the empty-list outcome. A failed HTTP status is reported as 1000 plus the status,
    // so 500 becomes 1500.
    const Case cases[] = {
        {"identical lists", true, list, 200, list, CFTP_Update::CHECK_SAME_LISTS, 0},
        {"no local list", false, "", 200, list, CFTP_Update::CHECK_FETCH_ALL, 0},
        {"the lists differ", true, umbtest::PatchListLine(files[0]), 200, list, CFTP_Update::CHECK_FETCH_DIFFERENCE, 0},
        {"an empty local list", true, "", 200, list, CFTP_Update::CHECK_FETCH_DIFFERENCE, 0},
        {"an empty server list", true, list, 200, "", CFTP_Update::CHECK_LIST_EMPTY, 0},
        {"a server list of refused lines only", true, list, 200, "\t../x\t0\t1\n", CFTP_Update::CHECK_LIST_EMPTY, 0},
        {"both lists empty", true, "", 200, "", CFTP_Update::CHECK_SAME_LISTS, 0},
        {"the list fetch fails", true, list, 500, "oops", CFTP_Update::CHECK_LIST_FETCH_FAILED, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDevice();
        // The device holds the files, as what it lists of them.
        if (c.localList) Write("crc.txt", c.localText);
        for (const PatchFile& file : files) Write(file.key(), file.bytes);
        m_server.answer(Target("crc.txt"), c.status, c.serverText);
        auto patcher = MakePatcher();
        ASSERT_EQ(patcher->ConnectFTPServer(), 0);
        // Starts at a value no row expects, so the rows that expect 0 also prove that VersionCheck
        // writes the error on success.
        int error = -1;
        EXPECT_EQ(patcher->VersionCheck(error), c.outcome);
        EXPECT_EQ(error, c.error);
    }

    // A low-end device asks for its own list.
    ResetDevice();
    // Set before the patcher is made. The device was just reset and has no local list, which is
    // why the outcome below is CHECK_FETCH_ALL.
    CConfig::GetInstance()->SetLowDevice(true);
    m_server.answer(Target("crc_low.txt"), 200, list);
    auto patcher = MakePatcher();
    ASSERT_EQ(patcher->ConnectFTPServer(), 0);
    int error = -1;
    EXPECT_EQ(patcher->VersionCheck(error), CFTP_Update::CHECK_FETCH_ALL);
    EXPECT_EQ(Requests("crc_low.txt"), 1u);
    // The configuration is a singleton, so the flag would otherwise reach later tests and make
    // them ask for crc_low.txt.
    CConfig::GetInstance()->SetLowDevice(false);
}

TEST_F(PatchDownloadTest, IdenticalListsCompleteWithoutATransferOrAQuestion) {
    const std::vector<PatchFile> files = {File("", "a.res", "aaa"), File("d/", "b.res", "bbbb")};
    Install(files);
    // A resume list left by an earlier attempt: the completion has to remove it even when there is
    // nothing to transfer.
    Write("crc_resume.txt", umbtest::PatchListLine(files[0]));
    Serve(files);
    // The question is on to show that it depends on there being something to fetch: identical
    // lists complete without it.
    m_pScreen->m_bAskFirst = true;

    const Attempt attempt = RunNewAttempt();
    EXPECT_TRUE(attempt.complete);
    EXPECT_FALSE(attempt.reported(CFTP_Update::REPORT_ASK_FIRST));
    EXPECT_EQ(Requests("a.res"), 0u);
    EXPECT_EQ(Requests("d/b.res"), 0u);
    EXPECT_EQ(m_pScreen->m_nFileCount, 0);
    EXPECT_EQ(Read("crc.txt"), umbtest::PatchList(files));
    EXPECT_FALSE(Exists("crc_server.txt"));
    EXPECT_FALSE(Exists("crc_resume.txt"));
}

TEST_F(PatchDownloadTest, WithoutALocalListEveryFileIsFetchedUnlessItIsAlreadyThere) {
    // One file for each state on the device: already right, present with other content, and absent
    // in a folder that doesn't exist yet.
    const std::vector<PatchFile> files = {File("", "present.res", "present"), File("d/", "stale.res", "new bytes"),
                                          File("d/e/", "missing.res", Bytes(5000, 'm'))};
    Serve(files);
    Write("present.res", "present");
    Write("d/stale.res", "old bytes");

    const Attempt attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    EXPECT_EQ(Requests("present.res"), 0u) << "a matching file is counted without a transfer";
    EXPECT_EQ(Requests("d/stale.res"), 2u) << "its headers, then its body";
    EXPECT_EQ(Read("d/stale.res"), "new bytes");
    EXPECT_EQ(Read("d/e/missing.res"), files[2].bytes);
    EXPECT_EQ(Read("crc.txt"), umbtest::PatchList(files)) << "the server list became the local one";
    EXPECT_EQ(m_pScreen->m_nFileCount, 3);
    // The 7 bytes of present.res count as done although they were not transferred, so the gauge
    // still reaches its total: 7 + 9 + 5000 = 5016 on both sides.
    EXPECT_EQ(m_pScreen->m_nBytesDone, 7u + 9u + 5000u);
    EXPECT_EQ(m_pScreen->m_nTotalBytes, 7u + 9u + 5000u);
    unsigned char last[32];
    // The digest belongs to d/stale.res although d/e/missing.res comes last in the list, so
    // transfers don't follow the list's order. In key order d/e/missing.res comes before
    // d/stale.res. The file that matched and wasn't transferred leaves the digest as it was.
    m_pScreen->GetLastDoneDigest(last);
    EXPECT_EQ(DigestToHex(last), sha256String(files[1].bytes)) << "the last file that was transferred";
}

TEST_F(PatchDownloadTest, AnEmptyServerListChangesNothingOnTheDevice) {
    const std::vector<PatchFile> files = {File("", "a.res", "aaa")};
    Install(files);
    // A successful answer with no content. Taken at its word it would withdraw every file of the
    // device, so it has to end the attempt with a report of its own.
    m_server.answer(Target("crc.txt"), 200, "");

    const Attempt attempt = RunNewAttempt();
    EXPECT_FALSE(attempt.complete);
    EXPECT_EQ(attempt.failure().nCode, CFTP_Update::REPORT_LIST_EMPTY);
    EXPECT_EQ(attempt.failure().nDetail, 0);
    EXPECT_EQ(Read("a.res"), "aaa");
    EXPECT_EQ(Read("crc.txt"), umbtest::PatchList(files));
}

TEST_F(PatchDownloadTest, ANotFoundFileIsReportedAndItsAnswerKeptInAnErrorLog) {
    const std::vector<PatchFile> files = {File("sub/", "a.res", "aaa")};
    Serve(files);
    m_server.answer(Target("sub/a.res"), 404, "<html>no such file</html>");

    const Attempt attempt = RunNewAttempt();
    EXPECT_FALSE(attempt.complete);
    // HTTP failures are reported as 1000 plus the status, which keeps them apart from curl's small
    // result codes such as 28 and from the patcher's own codes.
    EXPECT_EQ(attempt.failure().nCode, 1404);
    EXPECT_EQ(attempt.failure().nDetail, 1404);
    EXPECT_EQ(attempt.failure().strName, "sub/a.res");
    EXPECT_FALSE(Exists("sub/a.res"));
    // The separator in the key becomes an underscore in the log's name, so the answer of sub/a.res
    // lands in one file in the root and needs no folder.
    EXPECT_EQ(Read("httpErrorLog__sub_a.res__.txt"), "<html>no such file</html>");
    EXPECT_TRUE(Logged("HTTP status 404"));
    EXPECT_EQ(Read("crc.txt"), "sub/\ta.res\t0\t3\n") << "the file is marked as not verified";
    // The digest that was replaced by 0 in crc.txt is kept here. The next attempt compares it with
    // the server's list to decide whether a partial file may be continued.
    EXPECT_EQ(Read("crc_resume.txt"), "sub/\ta.res\t" + sha256String("aaa") + "\t3\n");
}

TEST_F(PatchDownloadTest, AFileWithTheWrongDigestIsDeletedAndReported) {
    const std::vector<PatchFile> files = {File("", "ok.res", "fine"), File("", "wrong.res", "listed")};
    Serve(files);
    // Six bytes as listed, so the size test passes and only the digest can tell the difference.
    m_server.answer(Target("wrong.res"), 200, "LISTED"); // the same size, other bytes

    const Attempt attempt = RunNewAttempt();
    EXPECT_FALSE(attempt.complete);
    EXPECT_EQ(attempt.failure().nCode, CFTP_Update::REPORT_DOWNLOAD_FAILED);
    // Wrong content gets the same detail as a server copy older than its list: both are reported
    // as a server that isn't ready yet.
    EXPECT_EQ(attempt.failure().nDetail, CFTP_Update::DETAIL_SERVER_NOT_READY);
    EXPECT_EQ(attempt.failure().strName, "wrong.res");
    EXPECT_FALSE(Exists("wrong.res"));
    EXPECT_EQ(Read("ok.res"), "fine");
    EXPECT_TRUE(Logged("failed its size and digest test"));
}

TEST_F(PatchDownloadTest, AnInterruptedFileContinuesOnlyWhileItsDigestIsTheSame) {
    const PatchFile file = File("d/", "big.res", Bytes(20000, 'b'));
    struct Case {
        const char* what;
        bool sameDigest;
        const char* range; // of the body request; "" for none
    };
    const Case cases[] = {{"the same digest", true, "bytes=8000-"}, {"another digest", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDevice();
        m_server.forget(Target(file.key()));
        Serve({file});
        // An interrupted transfer is made of three things that must agree: the temporary file with
        // 8000 of 20000 bytes, a crc.txt line with digest 0, and a crc_resume.txt line with the
        // digest the bytes were meant for. In the second case only that digest tells that the 8000
        // bytes belong to another version.
        const std::string partial = c.sameDigest ? file.bytes.substr(0, 8000) : Bytes(8000, 'o');
        Write(Part(file.key()), partial);
        PatchFile earlier = file;
        if (!c.sameDigest) earlier.bytes = "an older version";
        Write("crc.txt", "d/\tbig.res\t0\t20000\n");
        Write("crc_resume.txt", umbtest::PatchListLine(earlier));
        // The server's record spans both cases of the table, so the count is taken from here on.
        const size_t before = m_server.requests().size();

        const Attempt attempt = RunNewAttempt();
        ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
        EXPECT_EQ(Read(file.key()), file.bytes);
        EXPECT_FALSE(Exists(Part(file.key())));
        const auto requests = m_server.requests();
        ASSERT_GE(requests.size(), before + 2);
        // With a single file in the list, the last request of the attempt is the one for its body;
        // the header request before it is not the one whose range matters.
        const auto& body = requests.back();
        EXPECT_EQ(body.target, Target(file.key()));
        const auto range = body.headers.find("range");
        EXPECT_EQ(range == body.headers.end() ? std::string() : range->second, c.range);
    }
}

TEST_F(PatchDownloadTest, AServerThatIgnoresTheRangeMakesTheFileStartAgainNextTime) {
    const PatchFile file = File("", "big.res", Bytes(20000, 'r'));
    Serve({file});
    Answer whole;
    // The server answers a range request with all 20000 bytes from the start. Added to the 5000
    // already there they would give a file of 25000 bytes, so the attempt has to end and drop the
    // temporary file instead.
    whole.body = file.bytes; // ranges are not honoured
    m_server.answer(Target(file.key()), whole);
    Write(Part(file.key()), file.bytes.substr(0, 5000));
    Write("crc.txt", "\tbig.res\t0\t20000\n");
    Write("crc_resume.txt", umbtest::PatchListLine(file));

    const Attempt first = RunNewAttempt();
    EXPECT_EQ(first.failure().nDetail, CFTP_Update::DETAIL_SERVER_NOT_READY);
    EXPECT_FALSE(Exists(Part(file.key()))) << "the partial file was not continued and is gone";
    EXPECT_FALSE(Exists(file.key()));

    // Nothing is left to continue, so this attempt asks for the whole file, which the same server
    // can deliver.
    const Attempt second = RunNewAttempt();
    ASSERT_TRUE(second.complete) << second.failure().nCode;
    EXPECT_EQ(Read(file.key()), file.bytes);
}

TEST_F(PatchDownloadTest, FourStallsGiveThreeRestartsAndThenTheTimeOut) {
    // A stall is given up after one second instead of the usual wait. It has to be set before the
    // attempt makes its patcher.
    m_nLowSpeedTime = 1;
    const PatchFile file = File("", "slow.res", Bytes(4000, 's'));
    Serve({file});
    // Each time its headers come whole; its body stops after the status line and headers.
    Answer headers;
    headers.body = file.bytes;
    Answer stall;
    stall.kind = Answer::Kind::StallAfterHead;
    stall.body = file.bytes;
    // Answers are used up in order, one per request. Each try takes two, the headers and then the
    // body, so four tries need eight answers.
    m_server.answerSequence(Target(file.key()), {headers, stall, headers, stall, headers, stall, headers, stall});

    const Attempt attempt = RunNewAttempt();
    // 28 is curl's code for a time-out. The first three lead to a restart and only the fourth
    // comes out as the report.
    EXPECT_EQ(attempt.failure().nCode, 28);
    EXPECT_EQ(attempt.failure().nDetail, 28);
    EXPECT_EQ(attempt.failure().strName, "slow.res");
    const auto requests = m_server.requestsFor(Target(file.key()));
    EXPECT_EQ(requests.size(), 8u) << "four times its headers and its body";
    for (const auto& request : requests) EXPECT_EQ(request.headers.count("range"), 0u) << "each restart is whole";
}

// A server that keeps above the stall rule (2 bytes a second) but would take the file far longer than
// its time limit (the grace and its bytes at the slowest rate): each transfer ends as a stall at the
// limit, the file restarts three times and the fourth time-out is reported.
TEST_F(PatchDownloadTest, ASlowDripEndsAtItsTimeLimitAndRestartsThreeTimes) {
    const PatchFile file = File("", "drip.res", Bytes(400, 'd'));
    Serve({file});
    // One byte every 500 ms is 2 bytes a second, so the 400 bytes would take 200 seconds: too
    // steady to count as a stall, far too slow for the limit.
    m_server.answer(Target(file.key()), patchtest::Trickling(file.bytes, 1, std::chrono::milliseconds(500)));

    auto patcher = MakePatcher();
    // The limit is the grace plus the time the bytes take at the slowest accepted rate, in
    // milliseconds. No bytes leave just the grace, and ten seconds' worth of bytes add 10 * 1000.
    EXPECT_EQ(patcher->TransferTimeLimitMs(0), CFTP_Update::kDefaultTransferGrace * 1000);
    EXPECT_EQ(patcher->TransferTimeLimitMs(CFTP_Update::kDefaultMinBytesPerSecond * 10),
              (CFTP_Update::kDefaultTransferGrace + 10) * 1000);
    patcher->SetTransferTimeLimit(60, 1);
    EXPECT_EQ(patcher->TransferTimeLimitMs(UINT64_MAX), LONG_MAX) << "a hostile size is held within a long";
    patcher->SetTransferTimeLimit(1, 1000); // 1 s, and the 400 bytes at 1,000 a second
    // 1 s of grace is 1000 ms, and 400 bytes at 1000 a second add 400 ms.
    ASSERT_EQ(patcher->TransferTimeLimitMs(file.bytes.size()), 1400);
    const size_t logged = plat::core::Log::written();
    const auto started = std::chrono::steady_clock::now();
    const Attempt attempt = Run(*patcher);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(attempt.failure().nCode, 28);
    EXPECT_EQ(attempt.failure().nDetail, 28);
    EXPECT_EQ(attempt.failure().strName, "drip.res");
    EXPECT_EQ(m_server.requestsFor(Target(file.key())).size(), 8u) << "four times its headers and its body";
    // curl judges its limit in whole milliseconds from a clock reading of its own: a few short of it.
    EXPECT_GE(took, std::chrono::milliseconds(4 * (1400 - 5))) << "each transfer ran to its limit";
    // Counts the log entries of this attempt only, from the mark taken before it ran. Four of them
    // show that the time limit ended each try and not the rule against stalls.
    size_t stalls = 0;
    for (const plat::core::LogEntry& entry : plat::core::Log::entriesSince(logged))
        if (entry.text.find("is not done within 1400 ms") != std::string::npos) ++stalls;
    EXPECT_EQ(stalls, 4u);
    EXPECT_FALSE(Exists(file.key()));
}

TEST_F(PatchDownloadTest, BrokenAnswersAreReportedWithTheirTransferResult) {
    const PatchFile file = File("", "cut.res", Bytes(1000, 'c'));
    struct Case {
        const char* what{};
        Answer answer;
        int code{};
    };
    Answer truncated;
    truncated.body = file.bytes;
    truncated.truncateAt = 300;
    Answer closed;
    closed.kind = Answer::Kind::CloseWithoutReply;
    // Both numbers are curl's: 18 for a body shorter than its announced length, 52 for a
    // connection closed without any reply. Neither is a time-out, and both are passed on
    // unchanged.
    const Case cases[] = {{"a truncated body", truncated, 18}, {"a connection closed unanswered", closed, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDevice();
        Serve({file});
        m_server.answer(Target(file.key()), c.answer);
        const Attempt attempt = RunNewAttempt();
        EXPECT_EQ(attempt.failure().nCode, c.code);
        EXPECT_EQ(attempt.failure().strName, file.key());
        // The digest is 0 after either failure, so the next check sees a difference from the
        // server's list and asks for the file again.
        EXPECT_EQ(Read("crc.txt"), "\tcut.res\t0\t1000\n");
    }
}

TEST_F(PatchDownloadTest, AZeroLengthListedFileIsCreated) {
    // A file without content has no body bytes whose arrival could create it, nor its folder, so
    // creating it has to work apart from writing.
    const std::vector<PatchFile> files = {File("empty/", "zero.res", ""), File("", "one.res", "1")};
    Serve(files);
    const Attempt attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    ASSERT_TRUE(Exists("empty/zero.res"));
    EXPECT_EQ(std::filesystem::file_size(Root("empty/zero.res")), 0u);
}

TEST_F(PatchDownloadTest, AServerNotGivenTheNewFileYetStopsThePatch) {
    PatchFile file = File("", "a.res", "new bytes");
    file.date = 20240105;
    file.time = 101500;
    struct Case {
        const char* lastModified; // "" for none
        bool fetched;
    };
    // A copy is refused only if its date is not later than the listed one and its time is earlier.
    // 10:14:00 reads as 101400, below 101500, so it is refused on 20240105 and on 20240104;
    // 11:00:00 reads as 110000 and passes even on the 4th. With no readable date the test is left
    // out and the digest alone decides.
    const Case cases[] = {
        {"Fri, 05 Jan 2024 10:14:00 GMT", false}, // same date, earlier time: the server's copy is older
        {"Thu, 04 Jan 2024 10:14:00 GMT", false}, // earlier date and time
        {"Sat, 06 Jan 2024 09:00:00 GMT", true},  // a later date
        {"Thu, 04 Jan 2024 11:00:00 GMT", true},  // an earlier date, but a later time: compared one by one
        {"Fri, 05 Jan 2024 10:15:00 GMT", true},  // the same stamp
        {"", true},
        {"yesterday", true}, // no HTTP date: no test
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastModified);
        ResetDevice();
        m_server.answer(Target("crc.txt"), 200, umbtest::PatchList({file}));
        Answer answer;
        answer.body = file.bytes;
        // An empty text sends no Last-Modified header at all, which is a different case from one
        // that can't be read.
        if (*c.lastModified) answer.headers = {{"Last-Modified", c.lastModified}};
        m_server.answer(Target(file.key()), answer);
        const Attempt attempt = RunNewAttempt();
        EXPECT_EQ(attempt.complete, c.fetched);
        if (!c.fetched) {
            EXPECT_EQ(attempt.failure().nCode, CFTP_Update::REPORT_DOWNLOAD_FAILED);
            EXPECT_EQ(attempt.failure().nDetail, CFTP_Update::DETAIL_SERVER_NOT_READY);
            EXPECT_EQ(attempt.failure().strName, "a.res");
            EXPECT_FALSE(Exists("a.res"));
        }
    }
}

TEST_F(PatchDownloadTest, TheQuestionComesFirstAndTheGaugeGoesOnAcrossAttempts) {
    const std::vector<PatchFile> files = {File("", "a.res", Bytes(1000, 'a')), File("", "b.res", Bytes(2000, 'b')),
                                          File("", "c.res", Bytes(4000, 'c'))};
    Serve(files);
    // c.res fails on purpose: two files finish and one stays open, so the last attempt has
    // something to carry on from.
    m_server.answer(Target("c.res"), 503, "busy");
    m_pScreen->m_bAskFirst = true;
    // The device holds a file the new list no longer names.
    Install({File("", "gone.res", "withdrawn by the new list")});

    Attempt attempt = RunNewAttempt();
    EXPECT_EQ(attempt.failure().nCode, CFTP_Update::REPORT_ASK_FIRST);
    EXPECT_EQ(attempt.failure().nDetail, -1);
    EXPECT_EQ(m_pScreen->m_nFileCount, 3);
    // 1000 + 2000 + 4000. The total is known before the question, so the player can be shown the
    // size.
    EXPECT_EQ(m_pScreen->m_nTotalBytes, 7000u);
    EXPECT_EQ(Requests("a.res"), 0u) << "nothing is fetched before the player agrees";
    EXPECT_FALSE(Exists("gone.res")) << "deleted when the download list is made, before the question";

    // "시작": no more question, and the player's consent.
    m_pScreen->m_bAskFirst = false;
    m_pScreen->m_bConsent = true;
    attempt = RunNewAttempt();
    EXPECT_EQ(attempt.failure().nCode, 1503);
    // a.res and b.res, 1000 + 2000. The bytes of the finished files stay counted when the attempt
    // fails on c.res.
    EXPECT_EQ(m_pScreen->m_nBytesDone, 3000u);

    m_server.answer(Target("c.res"), 200, files[2].bytes);
    attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    EXPECT_EQ(m_pScreen->m_nFileCount, 1) << "only the file the last attempt did not finish";
    // The 3000 bytes finished earlier plus the 4000 still to fetch. The file count starts afresh
    // with each attempt while the byte gauge goes on.
    EXPECT_EQ(m_pScreen->m_nTotalBytes, 7000u) << "the finished bytes stay in the total";
    EXPECT_EQ(m_pScreen->m_nBytesDone, 7000u);
    EXPECT_EQ(Requests("a.res"), 2u) << "fetched once";
    // Exactly one event although two attempts ran after the consent, so a repeated attempt must
    // not send it again.
    EXPECT_EQ(m_publisher.Events(), std::vector<std::string>{"SendTrackingPrivacyComplete"});
}

TEST_F(PatchDownloadTest, WithoutConsentNoTrackingEventIsSent) {
    Serve({File("", "a.res", "a")});
    ASSERT_TRUE(RunNewAttempt().complete);
    EXPECT_TRUE(m_publisher.Events().empty());
}

TEST_F(PatchDownloadTest, HostileEntriesAreSkippedAndNothingLeavesTheRoot) {
    // The folder and victim.txt lie in the temporary directory beside the device root, so both can
    // be reached from it only by ".." or by a link.
    const std::filesystem::path outside = std::filesystem::path(m_dir.path()) / "outside";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directory_symlink(outside, Root("linked"));
    m_dir.write("victim.txt", "keep me");

    std::string list = umbtest::PatchList({File("", "good.res", "good")});
    // Four ways to name a place a key must not reach: ".." in the name, ".." as the folder, an
    // absolute path, and a "." folder inside the path. Each line is refused by itself, and
    // good.res from the same list is still fetched.
    list += "\t../victim.txt\t0\t3\n";
    list += "../\tvictim.txt\t0\t3\n";
    list += "\t/tmp/abs.res\t0\t3\n";
    list += "a/./\tb.res\t0\t3\n";
    m_server.answer(Target("crc.txt"), 200, list);
    m_server.answer(Target("good.res"), 200, "good");
    // The device's own list names a file outside the root that the server no longer lists.
    Write("crc.txt", "\t../victim.txt\t0\t7\n");

    Attempt attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    EXPECT_EQ(Read("good.res"), "good");
    EXPECT_EQ(m_dir.read("victim.txt"), "keep me");
    EXPECT_TRUE(Logged("refused"));
    for (const auto& request : m_server.requests()) EXPECT_EQ(request.target.find(".."), std::string::npos);

    // A folder inside the root that links outside it: the file is refused before anything is written.
    m_pScreen->m_bUpdateComplete = false;
    for (const char* dir : {"linked/", "linked/deeper/"}) {
        SCOPED_TRACE(dir);
        m_pScreen->m_bUpdateComplete = false;
        m_server.answer(Target("crc.txt"), 200, umbtest::PatchList({File(dir, "x.res", "x")}));
        m_server.answer(Target(std::string(dir) + "x.res"), 200, "x");
        attempt = RunNewAttempt();
        // 23 is curl's write error: the key itself is well formed and passes the list's checks, so
        // the refusal comes only when the file is about to be opened. The second folder shows that
        // nothing is created behind the link either.
        EXPECT_EQ(attempt.failure().nCode, 23);
        EXPECT_EQ(attempt.failure().strName, std::string(dir) + "x.res");
        EXPECT_TRUE(std::filesystem::is_empty(outside)) << "no file and no folder made outside the root";
    }
}

TEST_F(PatchDownloadTest, KeysAreEscapedInTheAddress) {
    const PatchFile file = File("sound/", "bgm 01#%1.ogg", "music");
    m_server.answer(Target("crc.txt"), 200, umbtest::PatchList({file}));
    // Space, '#' and '%' are escaped as %20, %23 and %25. A bare '#' would end the path as a
    // fragment, and "%1." would be read as a broken escape. On the device the file keeps its key
    // unescaped.
    m_server.answer(Target("sound/bgm%2001%23%251.ogg"), 200, "music");
    const Attempt attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    EXPECT_EQ(Read("sound/bgm 01#%1.ogg"), "music");
}

TEST_F(PatchDownloadTest, AServerThatDoesNotAnswerEndsTheConnectStep) {
    m_nLowSpeedTime = 1;
    Answer stall;
    stall.kind = Answer::Kind::Stall;
    // The connect step asks for the version's folder before the list, so leaving that one path
    // unanswered is enough to end the attempt there, with curl's time-out code.
    m_server.answer(Target(""), stall);
    Attempt attempt = RunNewAttempt();
    EXPECT_EQ(attempt.failure().nCode, CFTP_Update::REPORT_CONNECT_FAILED);
    EXPECT_EQ(attempt.failure().nDetail, 28);

    // A port that was just in use and is now closed: the connection is refused at once, curl's
    // code 7, instead of timing out. The port is read while the server still runs.
    HttpTestServer closed;
    const uint16_t port = closed.port();
    closed.stop();
    UseServer("127.0.0.1:" + std::to_string(port));
    attempt = RunNewAttempt();
    EXPECT_EQ(attempt.failure().nCode, CFTP_Update::REPORT_CONNECT_FAILED);
    EXPECT_EQ(attempt.failure().nDetail, 7);

    UseServer("ftp://127.0.0.1:" + std::to_string(m_server.port()));
    attempt = RunNewAttempt();
    EXPECT_EQ(attempt.failure().nCode, CFTP_Update::REPORT_CONNECT_FAILED);
    EXPECT_TRUE(Logged("a scheme other than http and https"));
}

TEST_F(PatchDownloadTest, ProgressIsReadWhileAFileTricklesAndClosingWaitsForTheThread) {
    const PatchFile file = File("", "trickle.res", Bytes(64 * 1024, 't'));
    Serve({file});
    Answer trickle;
    trickle.body = file.bytes;
    trickle.trickleBytes = 4096;
    trickle.trickleEvery = std::chrono::milliseconds(40);
    // The header request takes the first, empty answer and the body the second. 65536 bytes in
    // pieces of 4096 every 40 ms are 16 pieces, about 640 ms in which progress can be watched.
    m_server.answerSequence(Target(file.key()), {Answer{}, trickle});

    auto patcher = MakePatcher();
    // The steps that an attempt normally runs are taken one by one here, so that the test can look
    // at the patcher while its thread is at work.
    patcher->m_nConnectState = CFTP_Update::CONNECT_START;
    patcher->CreateConnectThread();
    bool download = false;
    ASSERT_TRUE(umbtest::waitUntil([&] {
        // Taking the messages removes them from the screen, so the flag keeps what an earlier poll
        // has seen.
        for (const auto& m : m_pScreen->TakeStageMsgs()) download = download || m.nMsg == CFTP_Loading::STAGE_DOWNLOAD;
        return download;
    }));
    patcher->CloseConnectThread();
    patcher->CreateDownloadThread();
    ASSERT_TRUE(umbtest::waitUntil([&] {
        const uint64_t received = patcher->GetBytesReceived();
        // Strictly between nothing and everything: a counter that jumped from 0 to the full size
        // at the end would not pass.
        return patcher->GetTotalAnnounced() == file.bytes.size() && received > 0 && received < file.bytes.size();
    })) << "the progress counter moves while the body arrives";
    unsigned char digest[32];
    patcher->GetCurrentDigest(digest);
    EXPECT_EQ(DigestToHex(digest), sha256String(file.bytes));
    EXPECT_EQ(patcher->GetCurrentFile(), "trickle.res");

    // Releasing the handle from the main thread first waits for the transfer thread to end.
    EXPECT_EQ(patcher->CloseFTPServer(), 1);
    EXPECT_FALSE(patcher->IsDownloadThreadRunning());
    EXPECT_TRUE(m_pScreen->m_bUpdateComplete);
    EXPECT_EQ(Read(file.key()), file.bytes);
}

TEST_F(PatchDownloadTest, OffsetsAndTotalsBeyondFourGibibytes) {
    // Both sizes lie above 4294967296, the limit of 32 bits: 5 GiB is 5368709120 and 4.5 GiB is
    // 4831838208. Cut to 32 bits they would become 1 GiB and 0.5 GiB, and the total or the range
    // below would show it.
    const uint64_t size = 5ull << 30;
    const uint64_t partial = (9ull << 30) / 2;
    // It has the form of a digest and appears in both lists, which is all that continuing needs.
    // The server sends no content, so no digest is worked out to compare with it.
    const std::string digest(64, 'a');
    const std::string line = "\thuge.res\t" + digest + "\t" + std::to_string(size) + "\n";
    m_server.answer(Target("crc.txt"), 200, line);
    m_server.answer(Target("huge.res"), 503, "");
    Write("crc_resume.txt", line);
    Write("crc.txt", "");
    {
        std::FILE* file = std::fopen(Root(Part("huge.res")).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
        std::filesystem::resize_file(Root(Part("huge.res")), partial); // sparse: no disk is used
    }

    const Attempt attempt = RunNewAttempt();
    EXPECT_EQ(attempt.failure().nCode, 1503);
    EXPECT_EQ(m_pScreen->m_nTotalBytes, size);
    const auto requests = m_server.requestsFor(Target("huge.res"));
    // The headers and the body. The 503 to the first doesn't end the transfer; the second is still
    // sent and carries the range.
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_EQ(requests[1].headers.count("range"), 1u);
    EXPECT_EQ(requests[1].headers.at("range"), "bytes=" + std::to_string(partial) + "-");
    EXPECT_EQ(std::filesystem::file_size(Root(Part("huge.res"))), partial) << "an error answer leaves the partial file";
    EXPECT_FALSE(Exists("huge.res"));
}

// A hostile or broken server against a device that holds good files: whatever the server does, the
// report names the fault, the good files stay whole, nothing past a listed size is written, and a
// withdrawn file goes only with a list that could be read whole.
TEST_F(PatchDownloadTest, HostileServersNeitherFillTheDeviceNorCostItsGoodFiles) {
    const PatchFile keep = File("", "keep.res", "keep these bytes");
    // The old and the new good.res share a key but differ in size and in each byte, so reading the
    // live file tells for certain which version is there.
    const PatchFile oldGood = File("", "good.res", Bytes(2000, 'o'));
    const PatchFile gone = File("", "gone.res", "withdrawn by the new list");
    const PatchFile newGood = File("", "good.res", Bytes(3000, 'n'));
    const std::string list = umbtest::PatchList({keep, newGood});
    const std::string part = Part("good.res");

    struct Case {
        const char* what;
        Answer file;      // the answer for good.res
        Answer listed;    // the answer for the list
        int code, detail; // the report; 0 for a patch that completes
        std::set<std::string> files;
        size_t partBytes; // of the temporary file left, when `files` has it
    };
    auto answerOf = [](const std::string& body) {
        Answer a;
        a.body = body;
        return a;
    };
    const Answer listAnswer = answerOf(list);
    Answer oversizeLength = answerOf(newGood.bytes + Bytes(5000, 'x'));
    // Ten times the listed 3000 bytes with no announced length: the excess can't be seen from the
    // headers and has to be noticed while the body arrives.
    Answer oversizeStream = answerOf(Bytes(30000, 'x'));
    oversizeStream.announceLength = false;
    Answer stall = answerOf(newGood.bytes);
    stall.kind = Answer::Kind::StallAfterHead;
    stall.sentBeforeStall = 1000;
    Answer reset = answerOf(newGood.bytes);
    reset.truncateAt = 1000;
    reset.resetAtCut = true;
    // Cut right after the line of keep.res, what arrives is a well-formed shorter list. Believing
    // it would drop good.res from the patch and withdraw it from the device.
    Answer cutAtLineEnd = listAnswer;
    cutAtLineEnd.truncateAt = umbtest::PatchListLine(keep).size();
    Answer cutAtLineEndNoLength = cutAtLineEnd;
    cutAtLineEndNoLength.announceLength = false;
    // Complete, yet refused as well: without an announced length it can't be told from the list
    // cut at a line end.
    Answer wholeNoLength = listAnswer;
    wholeNoLength.announceLength = false;
    Answer cutInLine = listAnswer;
    cutInLine.truncateAt = list.size() - 10;
    Answer cutInLineNoLength = cutInLine;
    cutInLineNoLength.announceLength = false;
    std::string huge;
    while (huge.size() <= CFTP_Update::kMaxListBytes) huge += umbtest::PatchListLine(File("huge/", "f.res", "f"));
    Answer hugeList = answerOf(huge);
    Answer hugeStream = hugeList;
    hugeStream.announceLength = false;

    // A list that was read whole withdraws gone.res at once; one that could not be read changes nothing.
    const std::set<std::string> untouched = {"keep.res", "good.res", "gone.res"};
    const std::set<std::string> listed = {"keep.res", "good.res"};
    const std::set<std::string> withPart = {"keep.res", "good.res", part};
    // Codes 18, 28, 56 and 63 are curl's: a body cut short, a time-out, a failed receive and a
    // size limit passed. A stall or a reset keeps the temporary file for the next attempt; an
    // oversize body or a wrong digest leaves none. Where the list itself fails, the report is
    // REPORT_LIST_FETCH_FAILED and the cause moves into the detail.
    const Case cases[] = {
        {"a good patch", answerOf(newGood.bytes), listAnswer, 0, 0, listed, 0},
        {"oversize with a length", oversizeLength, listAnswer, 63, 63, listed, 0},
        {"oversize without a length", oversizeStream, listAnswer, 63, 63, listed, 0},
        {"a wrong digest over a good file", answerOf(Bytes(3000, 'w')), listAnswer, CFTP_Update::REPORT_DOWNLOAD_FAILED,
         CFTP_Update::DETAIL_SERVER_NOT_READY, listed, 0},
        {"a stall over a good file", stall, listAnswer, 28, 28, withPart, 1000},
        {"a reset over a good file", reset, listAnswer, 56, 56, withPart, 1000},
        {"a list cut at a line end", answerOf(newGood.bytes), cutAtLineEnd, CFTP_Update::REPORT_LIST_FETCH_FAILED, 18,
         untouched, 0},
        {"a list cut at a line end, no length", answerOf(newGood.bytes), cutAtLineEndNoLength,
         CFTP_Update::REPORT_LIST_FETCH_FAILED, CFTP_Update::DETAIL_LIST_UNBOUNDED, untouched, 0},
        {"a whole list, no length", answerOf(newGood.bytes), wholeNoLength, CFTP_Update::REPORT_LIST_FETCH_FAILED,
         CFTP_Update::DETAIL_LIST_UNBOUNDED, untouched, 0},
        {"a list cut inside a line", answerOf(newGood.bytes), cutInLine, CFTP_Update::REPORT_LIST_FETCH_FAILED, 18,
         untouched, 0},
        {"a list cut inside a line, no length", answerOf(newGood.bytes), cutInLineNoLength,
         CFTP_Update::REPORT_LIST_FETCH_FAILED, CFTP_Update::DETAIL_LIST_UNBOUNDED, untouched, 0},
        {"a huge list", answerOf(newGood.bytes), hugeList, CFTP_Update::REPORT_LIST_FETCH_FAILED, 63, untouched, 0},
        {"a huge list, no length", answerOf(newGood.bytes), hugeStream, CFTP_Update::REPORT_LIST_FETCH_FAILED, 63,
         untouched, 0},
    };
    m_nLowSpeedTime = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDevice();
        Install({keep, oldGood, gone});
        m_server.answer(Target("crc.txt"), c.listed);
        m_server.answer(Target("good.res"), c.file);
        m_server.answer(Target("keep.res"), answerOf(keep.bytes));

        auto patcher = MakePatcher();
        patcher->m_nTimeoutRetries = 3; // the first time-out is reported: no restarts
        const Attempt attempt = Run(*patcher);
        EXPECT_EQ(attempt.complete, c.code == 0);
        EXPECT_EQ(attempt.failure().nCode, c.code);
        EXPECT_EQ(attempt.failure().nDetail, c.detail);

        std::set<std::string> files;
        for (const auto& item : std::filesystem::recursive_directory_iterator(Root())) {
            const std::string name = item.path().lexically_relative(Root()).string();
            // The patcher's own lists all begin with "crc" and vary with the outcome, so they are
            // left out and only content files and temporary files are compared.
            if (item.is_regular_file() && name.rfind("crc", 0) != 0) files.insert(name);
        }
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(Read("keep.res"), keep.bytes);
        EXPECT_EQ(Read("good.res"), c.code == 0 ? newGood.bytes : oldGood.bytes) << "the good file is whole";
        if (c.files.count(part)) {
            // An upper bound and not an exact size, as fewer bytes than the server sent may have
            // been received or written when the transfer broke off.
            EXPECT_LE(std::filesystem::file_size(Root(part)), c.partBytes) << "no more than the server sent";
            EXPECT_LE(std::filesystem::file_size(Root(part)), newGood.bytes.size()) << "within its listed size";
        }
        if (c.code == 0) { EXPECT_EQ(Read("crc.txt"), list); }
    }
}

// A stalled transfer leaves its temporary file; the next attempt continues it, and the live file
// changes only once the whole new version is verified.
TEST_F(PatchDownloadTest, TheNextAttemptContinuesTheTemporaryFileNeverTheLiveOne) {
    const PatchFile oldGood = File("", "good.res", Bytes(2000, 'o'));
    const PatchFile newGood = File("", "good.res", Bytes(30000, 'n'));
    Install({oldGood});
    m_server.answer(Target("crc.txt"), 200, umbtest::PatchList({newGood}));
    Answer stall;
    stall.kind = Answer::Kind::StallAfterHead;
    stall.body = newGood.bytes;
    stall.sentBeforeStall = 12000;
    // Serves both header requests and the continued body. The sequence below holds three answers
    // for four requests, as its last one goes on being used.
    Answer rest;
    rest.body = newGood.bytes;
    rest.honourRange = true;
    // Each file request of an attempt is its HEAD, then its GET.
    m_server.answerSequence(Target("good.res"), {rest, stall, rest});

    m_nLowSpeedTime = 1;
    auto patcher = MakePatcher();
    patcher->m_nTimeoutRetries = 3;
    Attempt attempt = Run(*patcher);
    EXPECT_EQ(attempt.failure().nCode, 28);
    EXPECT_EQ(Read("good.res"), oldGood.bytes);
    ASSERT_TRUE(Exists(Part("good.res")));
    // Read from the disk and not taken as 12000, since the range must match what was really
    // written.
    const auto kept = std::filesystem::file_size(Root(Part("good.res")));
    EXPECT_GT(kept, 0u);

    attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    EXPECT_EQ(Read("good.res"), newGood.bytes);
    EXPECT_FALSE(Exists(Part("good.res")));
    const auto requests = m_server.requestsFor(Target("good.res"));
    ASSERT_FALSE(requests.empty());
    // The request must start exactly at the kept size: lower would repeat bytes, higher would
    // leave a gap.
    ASSERT_EQ(requests.back().headers.count("range"), 1u);
    EXPECT_EQ(requests.back().headers.at("range"), "bytes=" + std::to_string(kept) + "-");
}

// Refused lines of the server's list are counted and the completion says so; a list of a million
// refused lines writes a handful of log lines, not a million.
TEST_F(PatchDownloadTest, RefusedListLinesAreCountedAndTheirLoggingIsBounded) {
    const PatchFile good = File("", "good.res", "good");
    struct Case {
        const char* what;
        int refusedLines;
    };
    const Case cases[] = {{"three refused lines", 3}, {"a million refused lines", 1000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDevice();
        // The one good line stands first, so the attempt still has a file to fetch and completes
        // in spite of the lines refused after it.
        std::string list = umbtest::PatchListLine(good);
        for (int i = 0; i < c.refusedLines; ++i) list += "/\n"; // no file name
        m_server.answer(Target("crc.txt"), 200, list);
        m_server.answer(Target("good.res"), 200, good.bytes);
        const size_t before = plat::core::Log::written();
        const Attempt attempt = RunNewAttempt();
        ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
        EXPECT_EQ(Read("good.res"), good.bytes);
        EXPECT_EQ(m_pScreen->m_nRefusedLines, c.refusedLines);
        EXPECT_TRUE(
            Logged("complete, but " + std::to_string(c.refusedLines) + " lines of the server's list were refused"));
        // The same bound holds for 3 refused lines and for 1000000, so the number of log entries
        // must not grow with the list.
        EXPECT_LT(plat::core::Log::written() - before, 40u) << "log lines of the whole attempt";
    }
}

TEST(PatchAddresses, TheSettingMayCarryItsScheme) {
    struct Case {
        const char* address;
        const char* base;
    };
    const Case cases[] = {
        {"cdn.example/live", "http://cdn.example/live/aos/2.1/"},
        {"cdn.example/", "http://cdn.example/aos/2.1/"},
        {"https://cdn.example", "https://cdn.example/aos/2.1/"},
        {"HTTP://cdn.example:8080", "HTTP://cdn.example:8080/aos/2.1/"},
        {"ftp://cdn.example", ""},
        {"file:///etc", ""},
        {"", "http:///aos/2.1/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(CFTP_Update::MakeBaseAddress(c.address, "2.1"), c.base);
    }
    // A backslash becomes a separator, and separators are not escaped. Other characters are
    // escaped byte by byte, so the Korean letter gives three escapes for its three UTF-8 bytes.
    // Letters, digits and "-._~" stay as they are.
    EXPECT_EQ(CFTP_Update::EscapeRemoteName("a\\b/c d%e.res"), "a/b/c%20d%25e.res");
    EXPECT_EQ(CFTP_Update::EscapeRemoteName("한"), "%ED%95%9C");
    EXPECT_EQ(CFTP_Update::EscapeRemoteName("a//b/"), "a//b/") << "empty folders and a last separator stay";
    EXPECT_EQ(CFTP_Update::EscapeRemoteName("Az09-._~?#&+"), "Az09-._~%3F%23%26%2B");
    EXPECT_EQ(CFTP_Update::EscapeRemoteName(std::string("a\0b", 3)), "a%00b") << "a zero byte is escaped, not an end";
}

TEST(PatchHeaders, LastModifiedIsReadAsDateAndTime) {
    struct Case {
        std::vector<std::string> lines;
        uint32_t date, time;
    };
    // Date and time are packed as decimal digits: 6 November 1994 gives 19941106 and 08:49:37
    // gives 84937, without its leading zero. With two such headers the first counts, and a second
    // of 60 is accepted.
    const Case cases[] = {
        {{"HTTP/1.1 200 OK\r\n", "Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT\r\n"}, 19941106, 84937},
        {{"Last-Modified: Wed, 31 Dec 2025 23:59:60 GMT\r\n", "Last-Modified: Thu, 01 Jan 2026 00:00:00 GMT\r\n"},
         20251231,
         235960},
        {{"last-modified: Sun, 06 Nov 1994 08:49:37 GMT\r\n"}, 7, 9}, // lower case is not read
        {{"Last-Fetched: Sun, 06 Nov 1994 08:49:37 GMT\r\n"}, 7, 9},
        {{"Last-Modified: Sun, 32 Nov 1994 08:49:37 GMT\r\n"}, 7, 9},
        {{"Last-Modified: Sun, 06 Nox 1994 08:49:37 GMT\r\n"}, 7, 9},
        {{"Last-Modified: Sun, 06 Nov 1994 08:49\r\n"}, 7, 9},
        {{"Last-Modified:\r\n"}, 7, 9},
        {{"Last"}, 7, 9},
        {{}, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? std::string("none") : c.lines.back());
        CHttpHeaders headers;
        for (const std::string& line : c.lines) headers.addHeader(line);
        // Start values that no header here produces. A row expecting 7 and 9 shows that an
        // unreadable header changes neither: a time without seconds leaves the date untouched too,
        // although the date could be read.
        uint32_t date = 7, time = 9;
        CFTP_Update::FileHeaderDateGet(&headers, date, time);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
    }
}

TEST_F(PatchDownloadTest, FailureTexts) {
    auto patcher = MakePatcher();
    // The three kinds of code take different texts: from 1404 the 1000 is taken off again to show
    // the status, 28 has a text for the player, and 3 falls back to curl's own wording. The
    // negative code below is the patcher's own.
    EXPECT_EQ(patcher->TextErrorCode(1404), "HTTP Status Code : 404");
    EXPECT_EQ(patcher->TextErrorCode(28), "(code:28) 연결이 지연되어 종료되었습니다. 네트워크 상태를 확인해주세요.\n");
    EXPECT_EQ(patcher->TextErrorCode(3), "(code:3) URL using bad/illegal format or missing URL");
    EXPECT_EQ(patcher->TextErrorCode(-2001),
              "(code:-2001)패치 서버 동기화 중입니다.\n잠시 후에 다시 시도하여 주십시오.\n");
}

} // namespace
