/*
 * Runs the patch screen against a real nginx process and judges it by the server's access log and
 * by the files left on the device. Publish writes the patch folder under the web root,
 * RunNewAttempt performs a whole patch, and ExpectDeviceHolds compares the result with what was
 * published. The single test chains three attempts on the same device folder and log: a full
 * patch, one with nothing to do and one with a changed pack. Each step therefore relies on the
 * state left by the one before.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "patch_fixture.h"
#include "support/NginxServer.h"
#include "support/PackWriter.h"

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
        // 12 is the length of " connection=". The value runs to the next space, so " connection=7
        // " gives "7"; with no space after it, substr stops at the end of the line.
        if (at != std::string::npos) connections.insert(line.substr(at + 12, line.find(' ', at + 12) - at - 12));
    }
    return connections;
}

class PatchNginxTest : public patchtest::PatchFixture {
protected:
    void SetUp() override {
        PatchFixture::SetUp();
        m_strFolder = m_www.path() + "/aos/" + kVersion;
        // Nobody is there to answer a question during these attempts, so asking first is switched
        // off.
        m_pScreen->m_bAskFirst = false;
    }

    void Publish(const std::vector<PatchFile>& files) {
        ASSERT_TRUE(umbtest::WritePatchFolder(m_strFolder, files));
    }
    // Besides the bytes of each file, the kept list must equal the published one and both working
    // lists must be gone, which tells a finished patch from one that stopped halfway.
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

    patchtest::Attempt attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode << " " << attempt.failure().strName;
    ExpectDeviceHolds(files);
    // One HEAD and one GET for each file: a second GET would mean that a body was fetched again.
    for (const PatchFile& file : files) {
        EXPECT_EQ(RequestsFor(nginx.accessLog(), base + file.key(), "HEAD"), 1u) << file.key();
        EXPECT_EQ(RequestsFor(nginx.accessLog(), base + file.key()), 1u) << file.key();
    }
    // Headers alone, then the body, on one kept-alive connection for the whole patch.
    EXPECT_EQ(Connections(nginx.accessLog()).size(), 1u) << nginx.accessLog();

    // The same list again: nothing is fetched but the list.
    const std::string before = nginx.accessLog();
    attempt = RunNewAttempt();
    ASSERT_TRUE(attempt.complete) << attempt.failure().nCode;
    // The log goes on growing through the test, so cutting off its earlier length leaves the
    // requests of this attempt alone.
    const std::string second = nginx.accessLog().substr(before.size());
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
    const std::string third = nginx.accessLog().substr(beforeChange.size());
    // The pack kept its name and changed its bytes, so the name picks out the one file that may be
    // fetched; the others must come from the device.
    for (const PatchFile& file : files)
        EXPECT_EQ(RequestsFor(third, base + file.key()), file.name == files[1].name ? 1u : 0u) << file.key();
    ExpectDeviceHolds(files);
    // Counts the files of this attempt, not those of the whole list.
    EXPECT_EQ(m_pScreen->m_nFileCount, 1);
}

} // namespace
