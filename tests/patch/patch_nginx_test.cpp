#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <sstream>

#include "patch_fixture.h"
#include "support/NginxServer.h"
#include "support/PackWriter.h"
#include "support/Wait.h"

namespace {

using umbtest::PatchFile;

// How many requests of the access log asked for the path with the method.
size_t RequestsFor(const std::string& log, const std::string& path, const char* method = "GET") {
    std::istringstream lines(log);
    size_t count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"" + std::string(method) + " " + path + " ") != std::string::npos) ++count;
    return count;
}

// The connections the log's requests came on.
std::set<std::string> Connections(const std::string& log) {
    std::istringstream lines(log);
    std::set<std::string> connections;
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(" connection=");
        if (at != std::string::npos) connections.insert(line.substr(at + 12, line.find(' ', at + 12) - at - 12));
    }
    return connections;
}

// nginx writes a request's log line after it has sent the response, so a client may be done before
// the line is there: the log is read again until it shows what the test waits for, or the time-out.
std::string LogOnceItShows(const umbtest::NginxServer& nginx, const std::function<bool(const std::string&)>& shows) {
    std::string log;
    umbtest::waitUntil(
        [&] {
            log = nginx.accessLog();
            return shows(log);
        },
        std::chrono::seconds(30));
    return log;
}

class PatchNginxTest : public patchtest::PatchFixture {
protected:
    void SetUp() override {
        PatchFixture::SetUp();
        m_strFolder = m_www.path() + "/aos/" + kVersion;
        m_pScreen->m_bAskFirst = false;
    }

    void Publish(const std::vector<PatchFile>& files) { ASSERT_TRUE(umbtest::WritePatchFolder(m_strFolder, files)); }
    void ExpectDeviceHolds(const std::vector<PatchFile>& files) {
        for (const PatchFile& file : files) EXPECT_EQ(Read(file.key()), file.bytes) << file.key();
        EXPECT_EQ(Read("crc.txt"), umbtest::PatchList(files));
        EXPECT_FALSE(Exists("crc_server.txt"));
        EXPECT_FALSE(Exists("crc_resume.txt"));
    }

    umbtest::TempDir m_www;
    std::string m_strFolder;
};

TEST_F(PatchNginxTest, AFullPatchThenNothingToDoThenOneChangedFile) {
    std::vector<PatchFile> files = umbtest::SamplePatchFiles();
    Publish(files);
    umbtest::NginxServer nginx(m_www.path());
    ASSERT_TRUE(nginx.running()) << nginx.error();
    UseServer(nginx.address());
    const std::string base = std::string("/aos/") + kVersion + "/";
    // The transfers are judged on what nginx logged, not on how fast a loaded machine carried them.
    m_nLowSpeedTime = 60;

    patchtest::Attempt attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode << " " << attempt.failure().strName;
    ExpectDeviceHolds(files);
    const std::string first = LogOnceItShows(nginx, [&](const std::string& log) {
        for (const PatchFile& file : files)
            if (RequestsFor(log, base + file.key(), "HEAD") == 0 || RequestsFor(log, base + file.key()) == 0)
                return false;
        return true;
    });
    for (const PatchFile& file : files) {
        EXPECT_EQ(RequestsFor(first, base + file.key(), "HEAD"), 1u) << file.key();
        EXPECT_EQ(RequestsFor(first, base + file.key()), 1u) << file.key();
    }
    // Headers alone, then the body, on one kept-alive connection for the whole patch.
    EXPECT_EQ(Connections(first).size(), 1u) << first;

    // The same list again: nothing is fetched but the list.
    const std::string before = nginx.accessLog();
    attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    const std::string second = LogOnceItShows(nginx, [&](const std::string& log) {
                                   return RequestsFor(log.substr(before.size()), base + "crc.txt") > 0;
                               }).substr(before.size());
    EXPECT_EQ(RequestsFor(second, base + "crc.txt"), 1u);
    for (const PatchFile& file : files) EXPECT_EQ(RequestsFor(second, base + file.key()), 0u) << file.key();
    ExpectDeviceHolds(files);

    // One pack changes on the server.
    files[1].bytes = umbtest::BuildPack([] {
        umbtest::PackSpec pack;
        pack.entries = {{"sample/words.txt", "a new edition of the words\n"}};
        return pack;
    }());
    Publish(files);
    const std::string beforeChange = nginx.accessLog();
    attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    const std::string third = LogOnceItShows(nginx, [&](const std::string& log) {
                                  return RequestsFor(log.substr(beforeChange.size()), base + files[1].key()) > 0;
                              }).substr(beforeChange.size());
    for (const PatchFile& file : files)
        EXPECT_EQ(RequestsFor(third, base + file.key()), file.name == files[1].name ? 1u : 0u) << file.key();
    ExpectDeviceHolds(files);
    EXPECT_EQ(m_pScreen->m_nFileCount, 1);
}

} // namespace
