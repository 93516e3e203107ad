/*
 * Checks how resource packs become loose files under a resource root. The key check is tried alone
 * on plain strings. The direct tests build a pack in memory, write it, index it with CResources
 * and unpack it through CResFile. The worker tests post pack paths to a background thread, wait
 * for it, and then look at the disk, the log and the loading screen's byte counters. The worker
 * removes a pack after a complete unpack and otherwise keeps it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "edition/FTP_Loading.h"
#include "pack_fixture.h"
#include "platform/files/file_utils.h"
#include "resource/UncompressThreadWorker.h"

using umbtest::PackEntry;
using umbtest::PackSpec;

namespace {

using UnpackTest = PackTest;

TEST(UnpackPaths, RefusesKeysThatLeaveTheRoot) {
    // The elements are std::string because one key holds a NUL: taken from a plain literal it
    // would end there and become "a", which the second list accepts. The explicit length 3 keeps
    // the NUL and the b.
    const std::string hostile[] = {
        "../x",
        "a/../../x",
        "/etc/x",
        "..\\x",
        "a\\..\\..\\x",
        "a//b",
        "a/./b",
        "./a",
        "a/",
        "a/..",
        "..",
        ".",
        "",
        std::string("a\0b", 3),
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): split so that the escape ends before the b
        "a\x01"
        "b",
        "a\nb",
        "a\x7f",
        std::string(256, 'n'),
        "\\\\server\\share",
    };
    for (const auto& key : hostile) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(IsSafeResourceKey(key));
    }
    // Dots count only when they make up a whole "." or ".." component, so "a..b" and "..." pass. A
    // backslash passes as long as no component climbs.
    for (const char* key : {"a", "config_ui/guiform.dat", "sprite\\npc\\a.bin", "a..b/c", "...", ".hidden/x"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(IsSafeResourceKey(key));
    }
}

TEST_F(UnpackTest, WritesEveryEntryAsALooseFileAndReportsEachOne) {
    PackSpec spec;
    spec.unpack = true;
    spec.entries = {{"configure/a.dat", umbtest::CompressibleBytes(9000), true, false},
                    {"configure/sub/b.dat", "plain entry bytes", false, false},
                    {"empty.txt", "", false, false}};
    const umbtest::PackLayout layout = umbtest::BuildPackLayout(spec);
    WriteBytes("patch.res", layout.bytes);
    const std::string pack = Root("patch.res");

    CResources index;
    ASSERT_TRUE(index.AddResource(pack.c_str()));
    std::map<std::string, unsigned long> reported;
    index.SetUnCompressCallBackFunc([&](std::string path, unsigned long bytes) { reported[path] += bytes; });
    // The expected size counts bytes as they lie in the pack, from the first entry's data to the
    // end, so a compressed entry weighs its stored length and not its 9000 unpacked bytes.
    const unsigned long stored = static_cast<unsigned long>(layout.bytes.size() - layout.dataAt[0]);
    EXPECT_EQ(CResFile::GetUnCompressResSize(pack.c_str(), index), stored);

    EXPECT_TRUE(CResFile::UnCompressRes(pack.c_str(), index));
    EXPECT_EQ(ReadBytes("configure/a.dat"), umbtest::CompressibleBytes(9000));
    EXPECT_EQ(ReadBytes("configure/sub/b.dat"), "plain entry bytes");
    EXPECT_TRUE(std::filesystem::is_regular_file(Root("empty.txt")));
    // Reports are keyed by the pack's path, not by entry names, and their sum must equal the size
    // that GetUnCompressResSize gave beforehand.
    EXPECT_EQ(reported, (std::map<std::string, unsigned long>{{pack, stored}}));
}

TEST_F(UnpackTest, HostileAndBrokenEntriesAreSkippedAndReported) {
    // A folder beside the root that a link inside the root points at.
    const std::string outside =
        m_dir.path() + "/../" + std::filesystem::path(m_dir.path()).filename().string() + "_out";
    std::filesystem::create_directories(outside);
    std::filesystem::create_symlink(outside, Root("link"));

    PackSpec spec;
    // The bad entries stand between two good ones, so good/two.txt appears only if unpacking goes
    // on past each failure.
    spec.entries = {{"good/one.txt", "one", false, false},
                    {"../escape.txt", "x", false, false},
                    {"a/../../escape2.txt", "x", false, false},
                    {"link/through_link.txt", "x", false, false},
                    {"bad/zlib.bin", umbtest::CompressibleBytes(4000), true, false},
                    {"good/two.txt", "two", false, false}};
    umbtest::PackLayout layout = umbtest::BuildPackLayout(spec);
    // Entry 4 is bad/zlib.bin. Its two header bytes stay intact and the next 28 change, so the
    // damage lies in the compressed data. It stays inside this entry only if the stream is at
    // least 30 bytes long.
    for (size_t i = 2; i < 30; ++i) layout.bytes[layout.dataAt[4] + i] ^= 0x33; // breaks the zlib stream
    WriteBytes("patch.res", layout.bytes);
    CResources index;
    ASSERT_TRUE(index.AddResource(Root("patch.res").c_str()));

    EXPECT_FALSE(CResFile::UnCompressRes(Root("patch.res").c_str(), index));
    EXPECT_EQ(ReadBytes("good/one.txt"), "one");
    EXPECT_EQ(ReadBytes("good/two.txt"), "two");
    EXPECT_FALSE(std::filesystem::exists(Root("bad/zlib.bin")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() + "/../escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(outside + "/through_link.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    EXPECT_TRUE(Logged("refused the entry name \"../escape.txt\""));
    EXPECT_TRUE(Logged("bad/zlib.bin"));
    std::filesystem::remove_all(outside);
}

// The uncompress worker singleton, its thread started the way the patcher starts it.
class UncompressWorkerTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        // The loading screen object is created before the thread starts, because the worker's
        // progress ends up in its counters.
        CFTP_Loading::CreateObject();
        m_worker = CUncompressThreadWorker::GetInstance();
        ASSERT_EQ(m_worker->CreateThread(1), 1);
    }
    void TearDown() override {
        // The worker goes first, while the screen it reports to still exists.
        CUncompressThreadWorker::DestroyInstance();
        CFTP_Loading::DestroyInstance();
        PackTest::TearDown();
    }
    static PackSpec Flagged(std::vector<PackEntry> entries) {
        PackSpec spec;
        spec.unpack = true;
        spec.entries = std::move(entries);
        return spec;
    }

    CUncompressThreadWorker* m_worker = nullptr;
};

TEST_F(UncompressWorkerTest, UnpacksHandedOverPacksInOrderAndRemovesThem) {
    // Both packs carry shared.txt with different text, so its final content shows the order in
    // which they were unpacked.
    const std::string first =
        WritePack("data00_00_0000.res", Flagged({{"shared.txt", "first", false, false},
                                                 {"a/big.bin", umbtest::CompressibleBytes(50000), true, false}}));
    const std::string second = WritePack("data00_00_0001.res", Flagged({{"shared.txt", "second", true, false}}));
    m_worker->PostResourceFileName(first);
    m_worker->PostResourceFileName(second);
    // Busy from the hand-over on, unless the worker is already through both packs.
    EXPECT_TRUE(m_worker->IsUnCompress() || !std::filesystem::exists(second));

    // The thread writes and deletes files on its own, so their final state is checked after this
    // wait returns true.
    ASSERT_TRUE(m_worker->WaitUnCompress(30));
    EXPECT_FALSE(m_worker->IsUnCompressFileName(first));
    EXPECT_EQ(ReadBytes("shared.txt"), "second") << "the pack handed over last is written last";
    EXPECT_EQ(ReadBytes("a/big.bin"), umbtest::CompressibleBytes(50000));
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));

    CFTP_Loading* screen = CFTP_Loading::GetInstance();
    // Checked as well because two counters still at 0 would also be equal.
    EXPECT_GT(screen->GetUnCompressTotalSize(), 0);
    EXPECT_EQ(screen->GetUnCompressSize(), screen->GetUnCompressTotalSize());
}

TEST_F(UncompressWorkerTest, PacksThatAreNotFullyUnpackedAreKept) {
    PackSpec spec = Flagged({{"ok.txt", "fine", false, false}, {"../evil.txt", "x", false, false}});
    const std::string pack = WritePack("data01_00_0000.res", spec);
    m_worker->PostResourceFileName(pack);
    ASSERT_TRUE(m_worker->WaitUnCompress(30));
    // The good entry stays on disk even though its pack counts as failed.
    EXPECT_EQ(ReadBytes("ok.txt"), "fine");
    EXPECT_TRUE(std::filesystem::exists(pack));
    EXPECT_TRUE(Logged("not fully unpacked, kept"));
}

TEST_F(UncompressWorkerTest, UnflaggedMissingAndOutsidePacksAreLeftAlone) {
    PackSpec unflagged;
    unflagged.entries = {{"u.txt", "u", false, false}};
    const std::string plain = WritePack("data02_00_0000.res", unflagged);
    // The path begins with the root's own text: for a root /t/r it is /t/r_outside.res. A plain
    // prefix comparison would take it for a file inside the root.
    const std::string outsidePath = m_dir.path() + "_outside.res";
    ASSERT_TRUE(umbtest::WritePack(outsidePath, Flagged({{"o.txt", "o", false, false}})));

    m_worker->PostResourceFileName(Root("data09_00_0000.res")); // no file: nothing is handed over
    // Must be asked before the next post, which may make the worker busy.
    EXPECT_FALSE(m_worker->IsUnCompress());
    m_worker->PostResourceFileName(plain);
    m_worker->PostResourceFileName(outsidePath);
    ASSERT_TRUE(m_worker->WaitUnCompress(30));

    EXPECT_TRUE(std::filesystem::exists(plain));
    EXPECT_FALSE(std::filesystem::exists(Root("u.txt")));
    EXPECT_TRUE(std::filesystem::exists(outsidePath)) << "a path outside the root is never removed";
    EXPECT_FALSE(std::filesystem::exists(Root("o.txt")));
    std::filesystem::remove(outsidePath);
}

} // namespace
