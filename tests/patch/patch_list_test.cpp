/*
 * Checks the patch list from text to disk: CPatchListReader turns tab-separated lines into a
 * PatchFileList keyed by directory plus name, and FormatPatchListLine turns an entry back into
 * such a line. The plain tests work on strings in memory through ReadText. The PatchListFiles
 * tests give a CFTP_Update real files under a resource root, with other files beside that root to
 * show what must stay untouched. There, crc.txt is appended to and read back, so the rule that the
 * last line of a key wins carries through to the download and deletion decisions.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "patch/PatchList.h"
#include "patch_fixture.h"

namespace {

using patchtest::PatchFixture;

// Feeds the whole text in one piece and then calls Finish, which a last line without a newline
// needs before it becomes an entry. The refusal count is written only when the caller passes a
// pointer.
PatchFileList ReadText(const std::string& text, int* refused = nullptr) {
    PatchFileList list;
    CPatchListReader reader(&list, "test");
    reader.Feed(text.data(), text.size());
    reader.Finish();
    if (refused) *refused = reader.GetRefusedCount();
    return list;
}

std::string Hex(const strFileInfo& entry) {
    return DigestToHex(entry.digest);
}

// Hex form of an all-zero digest, which is what the "0" column reads as. Missing digits also read
// as zero, so the short digests below are padded with the same character.
const std::string kZeros(64, '0');

TEST(PatchListReader, ColumnsDigestsAndNumbers) {
    struct Case {
        const char* what;
        std::string text;
        std::string key, dir, name, digest;
        uint64_t size;
        uint32_t date, time;
    };
    // The second half is upper case on purpose: the expected digests are all lower case, so the
    // round trip through Hex shows that both cases read as the same bytes.
    const std::string full = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";
    // Short digests are read in pairs and padded: "abc" gives the bytes ab and 0c, and "7zzz"
    // gives 07 for "7z" and 00 for "zz". Numbers stop at the first character that is no digit, so
    // "12ab" is 12, while "x" and "-3" are 0. None of these oddities refuses the line.
    const Case cases[] = {
        {"six columns", "data/\ta.res\t" + full + "\t1234\t20240105\t101500\n", "data/a.res", "data/", "a.res",
         "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1234, 20240105, 101500},
        {"four columns, no date", "\tb.res\t0\t7\n", "b.res", "", "b.res", kZeros, 7, 0, 0},
        {"\"0\" is an all-zero digest", "\tc\t0\t1\t2\t3\n", "c", "", "c", kZeros, 1, 2, 3},
        {"longer digests fill 32 bytes", "\td\t" + full + "77\t1\n", "d", "", "d",
         "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1, 0, 0},
        {"an odd last digit is read alone", "\te\tabc\t1\n", "e", "", "e", "ab0c" + std::string(60, '0'), 1, 0, 0},
        {"a non-hex pair reads its leading digits", "\tf\t7zzz\t1\n", "f", "", "f", "0700" + std::string(60, '0'), 1, 0,
         0},
        {"non-numeric columns give 0", "\tg\t0\tx\t-3\t12ab\n", "g", "", "g", kZeros, 0, 0, 12},
        {"sizes beyond 4 GiB", "\th\t0\t5000000000\n", "h", "", "h", kZeros, 5000000000ull, 0, 0},
        {"a seventh column is dropped", "\ti\t0\t9\t1\t2\textra\tmore\n", "i", "", "i", kZeros, 9, 1, 2},
        {"\\r\\n line ends", "\tj\t0\t5\t6\t7\r\n", "j", "", "j", kZeros, 5, 6, 7},
        {"a last line without newline", "\tk\t0\t3", "k", "", "k", kZeros, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at -1, a value no count can have, so the check for 0 proves that ReadText wrote
        // it.
        int refused = -1;
        const PatchFileList list = ReadText(c.text, &refused);
        EXPECT_EQ(refused, 0);
        ASSERT_EQ(list.size(), 1u);
        const auto& [key, entry] = *list.begin();
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(entry.strDir, c.dir);
        EXPECT_EQ(entry.strName, c.name);
        EXPECT_EQ(Hex(entry), c.digest);
        EXPECT_EQ(entry.nSize, c.size);
        EXPECT_EQ(entry.nDate, c.date);
        EXPECT_EQ(entry.nTime, c.time);
    }
}

TEST(PatchListReader, TheLastLineOfAKeyWins) {
    const std::string digest(64, 'a');
    // Listed with a digest, then marked "0" by the client while it fetches the file again.
    PatchFileList list = ReadText("d/\tx\t" + digest + "\t10\n\ty\t0\t1\nd/\tx\t0\t12\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Hex(list["d/x"]), kZeros);
    EXPECT_EQ(list["d/x"].nSize, 12u);
    // Directory and name are joined: the same key split otherwise is the same file.
    list = ReadText("d/\tx\t0\t1\n\td/x\t" + digest + "\t2\n");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list["d/x"].nSize, 2u);
    // The later line replaces the whole entry, including how the path was split: its directory
    // column is empty, so the "d/" of the first line is gone.
    EXPECT_EQ(list["d/x"].strDir, "");
}

TEST(PatchListReader, LinesOfAnyLengthAreReadWhole) {
    // A seventh column far longer than any buffer, then a line of its own.
    const std::string text = "\ta\t0\t1\t2\t3\t" + std::string(100000, 'z') + "\n\tb\t0\t4\n";
    // One byte at a time, small pieces, and everything at once: a line may be cut at any point
    // between two Feed calls, even inside a column, and the result has to be the same. The last
    // piece is shortened to what is left of the text.
    for (size_t piece : {size_t{1}, size_t{7}, size_t{511}, text.size()}) {
        SCOPED_TRACE(piece);
        PatchFileList list;
        CPatchListReader reader(&list, "test");
        for (size_t at = 0; at < text.size(); at += piece)
            reader.Feed(text.data() + at, std::min(piece, text.size() - at));
        reader.Finish();
        EXPECT_EQ(reader.GetRefusedCount(), 0);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_EQ(list["a"].nTime, 3u);
        EXPECT_EQ(list["b"].nSize, 4u);
    }
    // A name too long to keep refuses only its own line.
    int refused = 0;
    // The 5000-character name is counted as refused, and reading resumes at the next line, so "c"
    // is still listed.
    const PatchFileList list = ReadText("\t" + std::string(5000, 'n') + "\t0\t1\n\tc\t0\t2\n", &refused);
    EXPECT_EQ(refused, 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.begin()->first, "c");
}

TEST(PatchListReader, RefusesEntriesThatAreNoSafeRelativePath) {
    // The check covers the joined path as well as the columns: "a/.." with "/b" is refused as
    // "a/../b", though neither column alone starts with "..". Conversely "a/.." with "b" joins to
    // the harmless looking "a/..b" and is refused for its directory. Backslashes count as
    // separators here too. The line with a NUL byte is built with its length of 14, since a plain
    // C string would end at the NUL.
    const std::string hostile[] = {
        "\t../escape.res\t0\t1\n",
        "../\tescape.res\t0\t1\n",
        "a/..\t/b\t0\t1\n",
        "\t/etc/passwd\t0\t1\n",
        "\\\tx\t0\t1\n",
        "\ta//b\t0\t1\n",
        "./\tb\t0\t1\n",
        "a/.\t/b\t0\t1\n",
        "dir/\t\t0\t1\n", // no name
        "a line without tabs\n",
        std::string("\tnul\0byte\t0\t1\n", 14),
        "\tbell\x07\t0\t1\n",
        "\tbad\r\rname\t0\t1\n",
        "\ta\\..\\..\\x\t0\t1\n",
        "\tcrc.txt\t0\t1\n", // the patcher's own files
        "\tCRC_SERVER.TXT\t0\t1\n",
        "\tcrc_resume.txt\t0\t1\n",
        "\thttpErrorLog__x__.txt\t0\t1\n",
        "\tbig\t0\t18446744073709551616\n", // 2^64
        "\tlate\t0\t1\t4294967296\t0\n",    // a date beyond 32 bits
        "a/..\tb\t0\t1\n",                  // the directory itself leaves its folder
    };
    for (const std::string& line : hostile) {
        SCOPED_TRACE(line);
        // Emptied for each line, so that the refusal message found below cannot come from an
        // earlier case.
        plat::core::Log::clear();
        int refused = 0;
        // A good line follows the refused one: the refusal must cost only its own line. The second
        // call reads the refused line alone and leaves the count from this one as it is.
        EXPECT_TRUE(ReadText(line + "\tok\t0\t1\n", &refused).count("ok"));
        EXPECT_EQ(ReadText(line).size(), 0u);
        EXPECT_EQ(refused, 1);
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "line 1 refused"));
    }
    // Blank lines are no entries and no refusals.
    int refused = -1;
    EXPECT_EQ(ReadText("\n\r\n\n", &refused).size(), 0u);
    EXPECT_EQ(refused, 0);
    // Near misses that must pass: ".." only matters as a whole path component, so "a..b" and "..."
    // are ordinary names. A leading dot, backslashes between folders and non-ASCII bytes are
    // accepted as well.
    for (const char* key : {"a..b/c", "...", ".hidden/x", "sprite\\npc\\a.bin", "한글/파일.res"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ReadText(std::string("\t") + key + "\t0\t1\n").size(), 1u);
    }
}

TEST(PatchListLine, DigestsPrintAsLowerCaseHexOrZero) {
    strFileInfo entry;
    entry.strDir = "data/";
    entry.strName = "a.res";
    entry.nSize = 5000000000ull;
    // Gives 32 different bytes from 1 to 31 * 8 + 1 = 249, so a swapped or dropped byte would
    // show. The first two, 01 and 09, also check that leading zeros are printed.
    for (unsigned i = 0; i < strFileInfo::DIGEST_SIZE; ++i) entry.digest[i] = static_cast<unsigned char>(i * 8 + 1);
    const std::string hex = "0109111921293139414951596169717981899199a1a9b1b9c1c9d1d9e1e9f1f9";
    EXPECT_EQ(FormatPatchListLine(entry, false), "data/\ta.res\t" + hex + "\t5000000000\n");
    // The flag writes "0" in place of the digest and keeps the size, which is how a file is marked
    // as not yet installed.
    EXPECT_EQ(FormatPatchListLine(entry, true), "data/\ta.res\t0\t5000000000\n");
    // What is written reads back as it was.
    const PatchFileList list = ReadText(FormatPatchListLine(entry, false));
    ASSERT_EQ(list.count("data/a.res"), 1u);
    EXPECT_EQ(Hex(list.at("data/a.res")), hex);
    EXPECT_EQ(list.at("data/a.res").nSize, 5000000000ull);
}

using PatchListFiles = PatchFixture;

TEST_F(PatchListFiles, ReadAndAppendUnderTheResourceRoot) {
    // CRC_Read takes a name relative to the resource root, while CRC_Update takes the full path,
    // hence Root() in the calls below.
    CFTP_Update patcher(m_pScreen);
    PatchFileList list;
    EXPECT_FALSE(patcher.CRC_Read("crc.txt", &list)) << "a missing list";
    Write("crc.txt", "");
    EXPECT_TRUE(patcher.CRC_Read("crc.txt", &list)) << "an empty list reads";
    EXPECT_TRUE(list.empty());

    strFileInfo entry;
    entry.strName = "a.res";
    entry.nSize = 3;
    sha256("abc", entry.digest);
    // Two appends for one key, first marked "0" and then with its digest. Both lines stay in the
    // file, and reading it back yields the digest because the later line wins.
    EXPECT_TRUE(patcher.CRC_Update(Root("crc.txt"), entry, true));
    EXPECT_TRUE(patcher.CRC_Update(Root("crc.txt"), entry, false));
    EXPECT_EQ(Read("crc.txt"), "\ta.res\t0\t3\n\ta.res\t" + sha256String("abc") + "\t3\n");
    ASSERT_TRUE(patcher.CRC_Read("crc.txt", &list));
    EXPECT_EQ(Hex(list["a.res"]), sha256String("abc"));
    EXPECT_FALSE(patcher.CRC_Update(m_dir.file("outside.txt"), entry, false)) << "only under the root";
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("outside.txt")));
}

TEST_F(PatchListFiles, AFileCountsAsPresentOnlyWhenItsBytesAreDigested) {
    CFTP_Update patcher(m_pScreen);
    // Without a check that the file could really be read, this entry would match a missing file in
    // both size and digest, and the file would never be fetched.
    strFileInfo empty; // size 0, digest "0": what a missing file's failed digest looks like
    empty.strName = "missing.res";
    EXPECT_FALSE(patcher.CheckSameFile("missing.res", &empty));
    std::filesystem::create_directories(Root("folder.res"));
    EXPECT_FALSE(patcher.CheckSameFile("folder.res", &empty)) << "a folder is no file";

    strFileInfo entry;
    entry.nSize = 3;
    sha256("abc", entry.digest);
    Write("a.res", "abc");
    EXPECT_TRUE(patcher.CheckSameFile("a.res", &entry));
    Write("a.res", "abd");
    EXPECT_FALSE(patcher.CheckSameFile("a.res", &entry)) << "same size, other bytes";
    Write("a.res", "abcd");
    EXPECT_FALSE(patcher.CheckSameFile("a.res", &entry)) << "other size";
    // The counterpart of the missing file: size 0 is a match once the digest is the SHA-256 of no
    // bytes, which is not all zeros.
    Write("zero.res", "");
    strFileInfo zero;
    sha256("", zero.digest);
    EXPECT_TRUE(patcher.CheckSameFile("zero.res", &zero)) << "an empty file has the empty digest";
}

TEST_F(PatchListFiles, TheDifferenceFetchesChangesAndDeletesOnlyWithdrawnFilesInsideTheRoot) {
    CFTP_Update patcher(m_pScreen);
    // Puts the whole key into the name and leaves the directory empty, so the entry's joined path
    // equals its map key.
    auto entry = [](const std::string& key, const std::string& bytes) {
        strFileInfo e;
        e.strName = key;
        e.nSize = bytes.size();
        sha256(bytes, e.digest);
        return e;
    };
    Write("same.res", "same");
    // The file has 7 bytes while both lists say 8 ("resized!"). Comparing the lists alone would
    // find no change, so this covers the look at the device's own copy. missing.res does the same
    // for a file that is not there at all.
    Write("resized.res", "resized"); // digest as listed, but the device's copy has another size
    Write("changed.res", "old");
    Write("withdrawn.res", "gone");
    std::filesystem::create_directories(Root("withdrawn_folder"));
    m_dir.write("outside.res", "not the patcher's");
    patcher.m_mapLocal = {
        {"same.res", entry("same.res", "same")},           {"resized.res", entry("resized.res", "resized!")},
        {"changed.res", entry("changed.res", "old")},      {"missing.res", entry("missing.res", "")},
        {"withdrawn.res", entry("withdrawn.res", "gone")}, {"withdrawn_folder", entry("withdrawn_folder", "")}};
    patcher.m_mapServer = {{"same.res", entry("same.res", "same")},
                           {"resized.res", entry("resized.res", "resized!")},
                           {"changed.res", entry("changed.res", "new")},
                           {"missing.res", entry("missing.res", "")},
                           {"new.res", entry("new.res", "new")}};
    // A hostile local entry never reaches the list: the reader refuses it.
    Write("crc.txt", "\t../outside.res\t0\t17\n");
    PatchFileList read;
    ASSERT_TRUE(patcher.CRC_Read("crc.txt", &read));
    EXPECT_TRUE(read.empty());
    // Emptied again so that the exact comparison further down sees only the lines SetDownList
    // appends.
    Write("crc.txt", "");

    patcher.SetDownList(CFTP_Update::CHECK_FETCH_DIFFERENCE);
    std::vector<std::string> keys;
    for (const auto& [key, e] : patcher.m_mapDownload) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"changed.res", "missing.res", "new.res", "resized.res"}));
    // In key order: changed.res 3, missing.res 0, new.res 3 and resized.res 8 bytes, 14 in all.
    // The sizes are those of the server's entries.
    EXPECT_EQ(CFTP_Update::GetTotalFileSize(&patcher.m_mapDownload), 3u + 0u + 3u + 8u);

    // Withdrawn entries are appended with the digest "0", so a later read of the list no longer
    // takes them as installed. The folder gets its line too, although it stays on disk.
    EXPECT_EQ(Read("crc.txt"), "\twithdrawn.res\t0\t4\n\twithdrawn_folder\t0\t0\n");
    EXPECT_FALSE(Exists("withdrawn.res")) << "deleted with the difference";
    EXPECT_TRUE(std::filesystem::is_directory(Root("withdrawn_folder"))) << "folders are never deleted";
    EXPECT_TRUE(Exists("same.res"));
    EXPECT_TRUE(Exists("changed.res")) << "replaced by the download, not deleted beforehand";
    EXPECT_EQ(m_dir.read("outside.res"), "not the patcher's");

    // Takes all five server entries, including same.res, which the difference left out.
    patcher.SetDownList(CFTP_Update::CHECK_FETCH_ALL);
    EXPECT_EQ(patcher.m_mapDownload.size(), patcher.m_mapServer.size());
}

TEST(PatchTotals, ByteCountsAre64Bit) {
    PatchFileList list;
    for (int i = 0; i < 3; ++i) {
        strFileInfo e;
        e.strName = std::to_string(i);
        // Each size fits in 32 bits, but the sum of 9000000000 is above 4294967295, so a 32-bit
        // total would wrap.
        e.nSize = 3000000000ull;
        list[e.strName] = e;
    }
    EXPECT_EQ(CFTP_Update::GetTotalFileSize(&list), 9000000000ull);
}

TEST_F(PatchListFiles, OperationsNoStepCalls) {
    CFTP_Update patcher(m_pScreen);
    Write("version.txt", "1.2.3\nrest");
    Write("versionserver.txt", "1.2.3\nother");
    EXPECT_EQ(patcher.GetVersion("version.txt"), "1.2.3\n");
    EXPECT_EQ(patcher.GetVersion("none.txt"), "");
    // True although the files differ after their first line: only the line that GetVersion
    // returns, newline included, takes part in the comparison.
    EXPECT_TRUE(patcher.VersionCompare());
    Write("versionserver.txt", "1.2.4\n");
    EXPECT_FALSE(patcher.VersionCompare());

    Write("c.bin", "123456789");
    EXPECT_EQ(static_cast<uint32_t>(patcher.GetFileCRC("c.bin")), 0xCBF43926u); // the check value of CRC-32
    EXPECT_EQ(patcher.GetFileCRC("none.bin"), 0);

    patcher.FileRemoveErrorSet("a.res");
    const auto messages = m_pScreen->TakeStageMsgs();
    // Has to be an ASSERT: the lines below index the first message, which must exist.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].nCode, -2000);
    EXPECT_EQ(messages[0].nDetail, -2000);
    EXPECT_EQ(messages[0].strName, "a.res");

    // Mode 775 for the tree; a link and what it points at outside are left alone.
    Write("sub/f.res", "x");
    m_dir.write("outside.txt", "x");
    // Set to 600 before the call so that a change would show. Changing the mode through the link
    // would turn this file into 775, since setting permissions on a path follows symbolic links by
    // default.
    std::filesystem::permissions(m_dir.file("outside.txt"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(m_dir.file("outside.txt"), Root("link"));
    patcher.PermissionDir();
    const auto mode = [](const std::string& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
    };
    EXPECT_EQ(mode(Root("sub/f.res")), static_cast<std::filesystem::perms>(0775));
    EXPECT_EQ(mode(Root("sub")), static_cast<std::filesystem::perms>(0775));
    EXPECT_EQ(mode(m_dir.file("outside.txt")), static_cast<std::filesystem::perms>(0600));
}

} // namespace
