/*
 * Tests the index that maps resource keys to places inside pack files. Packs are written under the
 * fixture's temporary root, added to an index one by one or by a scan, and then looked up by key
 * or read back through CResFile. Most tests use an index of their own, while the numbered scans
 * and the thread test work on the global one, which the fixture empties before and after each
 * test. Where packs share a key, the content read back tells which pack was indexed last.
 */
#include "resource/Resources.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "pack_fixture.h"
#include "platform/core/log.h"

using umbtest::PackEntry;
using umbtest::PackKind;
using umbtest::PackSpec;

namespace {

// A missing key is reported without ending the test, which then goes on with the record that was
// zeroed here.
RESOURCE Find(const CResources& index, const std::string& key, std::string* pack = nullptr) {
    RESOURCE record{};
    EXPECT_TRUE(index.FindResource(key, record, pack)) << key;
    return record;
}

using ResourcesTest = PackTest;

TEST_F(ResourcesTest, BothPackKindsIndexTheirEntries) {
    struct Case {
        const char* name;
        PackKind kind;
        uint16_t version;
        bool compressed;
    };
    // Only the version 1 pack gets a compressed entry; the version 0 index has no field for a
    // stored size.
    const Case cases[] = {
        {"RES version 1, stored and zlib", PackKind::Res, 1, true},
        {"RES version 0 (7 skipped index bytes, no stored sizes)", PackKind::Res, 0, false},
        {"old kind", PackKind::Old, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PackSpec spec;
        spec.kind = c.kind;
        spec.version = c.version;
        spec.entries = {{"config_ui/guiform.dat", "plain bytes", false, false},
                        {"sprite/npc/a.bin", umbtest::CompressibleBytes(3000), c.compressed, false},
                        {"withdrawn.txt", "gone", false, true}};
        // The layout gives the offset of each entry's data along with the bytes, so the records
        // are checked against where the data really lies.
        const umbtest::PackLayout layout = umbtest::BuildPackLayout(spec);
        const std::string path = Root("pack.res");
        WriteBytes("pack.res", layout.bytes);

        CResources index;
        ASSERT_TRUE(index.AddResource(path.c_str()));
        // Three entries are written, but the withdrawn one is left out of the index.
        EXPECT_EQ(index.GetResourceCount(), 2u);
        EXPECT_FALSE(index.IsExistResource("withdrawn.txt"));

        std::string pack;
        RESOURCE plain = Find(index, "config_ui/guiform.dat", &pack);
        EXPECT_EQ(pack, path);
        // A record names its pack by number, and the index turns that number back into the path.
        EXPECT_EQ(index.GetResFileName(plain.nPack), path);
        // The unary plus hands the macro a copy of the value instead of a reference to the
        // record's field.
        EXPECT_EQ(+plain.nOffset, layout.dataAt[0]);
        EXPECT_EQ(+plain.nSize, 11u);
        // A stored size of 0 marks an entry kept uncompressed; the zlib entry below must have
        // another value.
        EXPECT_EQ(+plain.nStoredSize, 0u);

        RESOURCE second = Find(index, "sprite/npc/a.bin");
        EXPECT_EQ(+second.nOffset, layout.dataAt[1]);
        EXPECT_EQ(+second.nSize, 3000u);
        EXPECT_EQ(+second.nStoredSize != 0, c.compressed);
        EXPECT_EQ(ReadResource(Root("sprite/npc/a.bin"), &index), umbtest::CompressibleBytes(3000));
    }
}

TEST_F(ResourcesTest, MalformedPacksAreRefusedWhole) {
    for (umbtest::PackDamage damage : umbtest::AllPackDamages()) {
        SCOPED_TRACE(umbtest::PackDamageName(damage));
        // Cleared in each round, so that the message for an earlier damage can't satisfy the check
        // below.
        plat::core::Log::clear();
        WriteBytes("bad.res", umbtest::BuildDamagedPack(damage));
        CResources index;
        EXPECT_FALSE(index.AddResource(Root("bad.res").c_str()));
        // A refused pack must leave no entry behind, not even one that stands before the damaged
        // place.
        EXPECT_TRUE(index.IsEmpty());
        EXPECT_TRUE(Logged("bad.res")) << "a refused pack is logged";
    }
    // What is not there cannot be opened; that is not logged.
    CResources index;
    // The loop above left its refusals in the log, which must be empty for the last check to mean
    // anything.
    plat::core::Log::clear();
    EXPECT_FALSE(index.AddResource(Root("missing.res").c_str()));
    EXPECT_TRUE(plat::core::Log::entries().empty());
}

TEST_F(ResourcesTest, IndexParserNeverReadsPastItsBytes) {
    PackSpec spec;
    spec.entries = {{"a.txt", "aaaa", false, false}, {"dir/b.txt", umbtest::CompressibleBytes(100), true, false}};
    const umbtest::PackLayout layout = umbtest::BuildPackLayout(spec);
    // The index block ends where the data of the first entry begins.
    const size_t indexSize = layout.dataAt[0] - layout.indexAt;
    // One vector serves all the cuts, so the count of 2 at the end also shows that entries from
    // failed parses don't pile up.
    std::vector<PackIndexEntry> entries;
    // Each cut copy sits in its own heap block, so a read past its end is caught by the sanitizer.
    for (size_t cut = 0; cut <= indexSize; ++cut) {
        SCOPED_TRACE(cut);
        // A cut of 0 still allocates one byte, which gives the parser a real pointer with a length
        // of 0.
        std::unique_ptr<unsigned char[]> copy(new unsigned char[cut > 0 ? cut : 1]);
        std::memcpy(copy.get(), layout.bytes.data() + layout.indexAt, cut);
        const bool ok = CResources::ParseIndex(copy.get(), cut, 1, layout.bytes.size(), entries);
        // Only the full block parses; losing even its last byte must make the parser refuse it.
        EXPECT_EQ(ok, cut == indexSize);
        if (ok) {
            ASSERT_EQ(entries.size(), 2u);
            EXPECT_EQ(entries[1].name, "dir/b.txt");
            EXPECT_EQ(entries[1].size, 100u);
        }
    }
}

TEST_F(ResourcesTest, IosMarkIsCutAndTheLastIndexedPackWins) {
    PackSpec ios, plain;
    // The mark is cut in either case while the rest of the name keeps its case: the keys become
    // "ui/a.png" and "UI/Cap.png". The first then collides with the entry of the plain pack.
    ios.entries = {{"ui_ios/a.png", "from ios", false, false}, {"UI_IOS/Cap.png", "caps", false, false}};
    plain.entries = {{"ui/a.png", "from plain", false, false}};
    const std::string iosPath = WritePack("ios.res", ios);
    const std::string plainPath = WritePack("plain.res", plain);

    CResources index;
    ASSERT_TRUE(index.AddResource(iosPath.c_str()));
    ASSERT_TRUE(index.AddResource(plainPath.c_str()));
    EXPECT_EQ(ReadResource(Root("ui/a.png"), &index), "from plain");
    EXPECT_EQ(ReadResource(Root("UI/Cap.png"), &index), "caps");
    EXPECT_FALSE(index.IsExistResource("ui_ios/a.png"));

    // Again in the other order, after a release: the same rule.
    index.FreeResource();
    EXPECT_TRUE(index.IsEmpty());
    // The release also forgets the pack paths, so number 0 no longer names a file.
    EXPECT_EQ(index.GetResFileName(0), "");
    ASSERT_TRUE(index.AddResource(plainPath.c_str()));
    ASSERT_TRUE(index.AddResource(iosPath.c_str()));
    EXPECT_EQ(ReadResource(Root("ui/a.png"), &index), "from ios");
}

TEST_F(ResourcesTest, ReindexingAPackKeepsItsNumber) {
    PackSpec a, b;
    a.entries = {{"a.txt", "a", false, false}};
    b.entries = {{"b.txt", "b", false, false}};
    const std::string pathA = WritePack("a.res", a);
    const std::string pathB = WritePack("b.res", b);
    CResources index;
    ASSERT_TRUE(index.AddResource(pathA.c_str()));
    ASSERT_TRUE(index.AddResource(pathB.c_str()));
    ASSERT_TRUE(index.AddResource(pathA.c_str()));
    // Records refer to packs by number, so adding a.res again must reuse 0 and leave b.res at 1. A
    // new number for it would show as a path at 2.
    EXPECT_EQ(+Find(index, "a.txt").nPack, 0);
    EXPECT_EQ(+Find(index, "b.txt").nPack, 1);
    EXPECT_EQ(index.GetResFileName(2), "");
}

TEST_F(ResourcesTest, ScanFollowsPartAndGroupOrderAndStopsAtTheFirstGap) {
    auto pack = [](const std::string& tag) {
        PackSpec spec;
        // The shared key tells which pack was indexed last, and the key of its own tells whether a
        // pack was indexed at all.
        spec.entries = {{"shared.txt", tag, false, false}, {"only_" + tag + ".txt", tag, false, false}};
        return spec;
    };
    for (const char* name : {"data00_00_0000", "data00_00_0001", "data00_01_0000", "data00_03_0000", "data00_00_0003",
                             "data01_00_0000", "data05_00_0000", "data05_00_0001"})
        WritePack(std::string(name) + ".res", pack(name));

    CResFile::ScanDataPacks(GetResourcePath());
    // A gap in the first number doesn't end the scan: data02 to data04 are missing, yet data05 is
    // still found. Gaps in the second and third numbers do end their run.
    const char* indexed[] = {"data00_00_0000", "data00_00_0001", "data00_01_0000",
                             "data01_00_0000", "data05_00_0000", "data05_00_0001"};
    const char* skipped[] = {"data00_00_0003", "data00_03_0000"}; // behind a missing part, a missing group
    for (const char* name : indexed)
        EXPECT_TRUE(CResFile::IsMapResFileExist(Root(std::string("only_") + name + ".txt").c_str())) << name;
    for (const char* name : skipped)
        EXPECT_FALSE(CResFile::IsMapResFileExist(Root(std::string("only_") + name + ".txt").c_str())) << name;
    // The last pack in scan order holds the shared key, whatever the order in which the files were
    // written.
    EXPECT_EQ(ReadResource(Root("shared.txt")), "data05_00_0001");

    // The order is the same after a release and a new scan.
    CResFile::FreeResource();
    EXPECT_TRUE(CResFile::IsEmpty());
    CResFile::ScanDataPacks(GetResourcePath());
    EXPECT_EQ(ReadResource(Root("shared.txt")), "data05_00_0001");
}

// A damaged pack is refused, and the packs behind it, in its group and after, are still indexed; a
// damaged first part does not end its group either.
TEST_F(ResourcesTest, ScanRefusesADamagedPackAndGoesOn) {
    auto pack = [](const std::string& tag) {
        PackSpec contents;
        contents.entries = {{"only_" + tag + ".txt", tag, false, false}};
        return contents;
    };
    for (umbtest::PackDamage damage : umbtest::AllPackDamages()) {
        SCOPED_TRACE(umbtest::PackDamageName(damage));
        // The global index must be emptied in each round, or keys from the round before would hide
        // a pack that was not indexed this time.
        CResFile::FreeResource();
        plat::core::Log::clear();
        for (const char* name : {"data02_00_0000", "data02_00_0002", "data02_01_0001", "data03_00_0000"})
            WritePack(std::string(name) + ".res", pack(name));
        // One damaged pack sits between two good parts and the other is the first part of its
        // group, so the scan has to get past both positions.
        WriteBytes("data02_00_0001.res", umbtest::BuildDamagedPack(damage));
        WriteBytes("data02_01_0000.res", umbtest::BuildDamagedPack(damage));

        CResFile::ScanDataPacks(GetResourcePath());
        for (const char* name : {"data02_00_0000", "data02_00_0002", "data02_01_0001", "data03_00_0000"})
            EXPECT_TRUE(CResFile::IsMapResFileExist(Root(std::string("only_") + name + ".txt").c_str())) << name;
        // Four good packs with one entry each; the damaged ones add nothing.
        EXPECT_EQ(CResFile::m_resources.GetResourceCount(), 4u);
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "data02_00_0001.res refused; the scan goes on"));
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "data02_01_0000.res refused; the scan goes on"));
    }
}

TEST_F(ResourcesTest, ScanByDirectoryIndexesResFilesInNameOrder) {
    PackSpec b, a;
    a.entries = {{"k.txt", "a", false, false}};
    b.entries = {{"k.txt", "b", false, false}};
    // The extension matches in either case. The names are ordered without regard to case too:
    // a.res comes before B.RES, so "b" wins, whereas plain byte order would put "B" first and give
    // "a".
    WritePack("packs/B.RES", b);
    WritePack("packs/a.res", a);
    WriteBytes("packs/note.txt", "not a pack");
    CResources index;
    index.ScanResourceByDirectory(Root("packs/").c_str());
    // Both packs hold the same key, so it counts once, and the text file adds nothing.
    EXPECT_EQ(index.GetResourceCount(), 1u);
    EXPECT_EQ(ReadResource(Root("k.txt"), &index), "b");
}

TEST_F(ResourcesTest, FolderFilterKeepsOnlyThatExactDirectory) {
    PackSpec spec;
    spec.entries = {{"config_ui/guiform.dat", "1", false, false},
                    {"CONFIG_UI/lang.dat", "2", false, false},
                    {"config_ui/sub/x.dat", "3", false, false},
                    {"sprite/a.bin", "4", false, false}};
    const std::string path = WritePack("p.res", spec);
    CResources index;
    // The filter ignores case, but the keys keep the case they have in the pack. Subdirectories
    // are not included, so config_ui/sub stays out.
    index.AddFolderFilter("Config_UI");
    ASSERT_TRUE(index.AddResource(path.c_str()));
    EXPECT_TRUE(index.IsExistResource("config_ui/guiform.dat"));
    EXPECT_TRUE(index.IsExistResource("CONFIG_UI/lang.dat"));
    EXPECT_FALSE(index.IsExistResource("config_ui/sub/x.dat"));
    EXPECT_FALSE(index.IsExistResource("sprite/a.bin"));

    // A filter that matches nothing still indexes the pack without error.
    index.FreeResource();
    index.AddFolderFilter("nothing");
    EXPECT_TRUE(index.AddResource(path.c_str()));
    // Also shows that the earlier filter is no longer in force after the release, since it would
    // have let two entries in.
    EXPECT_TRUE(index.IsEmpty());
}

TEST_F(ResourcesTest, UnpackFlagIsReadFromRESPacksOnly) {
    PackSpec flagged, unflagged, old;
    flagged.unpack = true;
    old.kind = PackKind::Old;
    for (PackSpec* spec : {&flagged, &unflagged, &old}) spec->entries = {{"a", "b", false, false}};
    WritePack("flagged.res", flagged);
    WritePack("unflagged.res", unflagged);
    WritePack("old.res", old);
    // Five bytes that begin like a RES pack and then end; the answer for such a file is false, as
    // it is for a missing one.
    WriteBytes("short.res", "RES\x01\x01");
    struct Case {
        const char* name;
        bool expected;
    };
    for (const Case& c : {Case{"flagged.res", true}, Case{"unflagged.res", false}, Case{"old.res", false},
                          Case{"short.res", false}, Case{"missing.res", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CResources::IsUncompression(Root(c.name).c_str()), c.expected);
    }
}

TEST_F(ResourcesTest, LookupsOnOtherThreadsSurviveRebuildsOfTheIndex) {
    PackSpec spec;
    const std::string payload = umbtest::CompressibleBytes(2000);
    // One compressed and one stored entry, so both ways of reading run against the rebuilds.
    spec.entries = {{"hot.bin", payload, true, false}, {"plain.bin", payload, false, false}};
    const std::string path = WritePack("data00_00_0000.res", spec);

    // A reader keeps opening entries while the index is freed and rebuilt: every open either fails
    // (key absent at that moment) or serves the whole entry.
    std::atomic<bool> done{false};
    std::atomic<int> served{0}, wrong{0};
    std::thread reader([&] {
        while (!done.load()) {
            for (const char* key : {"hot.bin", "plain.bin"}) {
                std::string got = ReadResource(Root(key));
                // A failed open is expected while the key is absent and is not counted; content
                // that is neither whole nor a failure is wrong.
                if (got == payload)
                    ++served;
                else if (got != "<fail>")
                    ++wrong;
            }
        }
    });
    // Each round ends with the pack added, so the index is filled when the loop is done.
    for (int round = 0; round < 300; ++round) {
        CResFile::FreeResource();
        CResFile::m_resources.AddResource(path.c_str());
    }
    // Leave the index filled until the reader has been served at least once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ends at the first counted read or after 20 seconds, so a reader that is never served fails
    // the last check instead of hanging the test.
    while (served.load() == 0 && wrong.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // Must come before the join, because the reader loops until it sees the flag. The counters are
    // final only after the join.
    done = true;
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(served.load(), 0);
}

} // namespace
