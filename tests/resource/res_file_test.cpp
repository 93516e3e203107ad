#include "resource/ResFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "pack_fixture.h"
#include "shell/FileHooks.h"

using umbtest::PackEntry;
using umbtest::PackSpec;

namespace {

class ResFileTest : public PackTest {
protected:
    void SetUp() override {
        PackTest::SetUp();
        // Bytes chosen so typed reads have known values: 02 (a bool of 2), a word, an int, a double.
        m_typed = std::string("\x02\x34\x12\x78\x56\x34\x12", 7);
        double d = 2.5;
        m_typed.append(reinterpret_cast<const char*>(&d), 8);
        m_typed += "tail";
        PackSpec spec;
        spec.entries = {{"pad/first.bin", std::string(100, 'p'), false, false}, // puts the others at an offset
                        {"t/typed_plain.bin", m_typed, false, false},
                        {"t/typed_zlib.bin", m_typed, true, false},
                        {"big/zlib.bin", umbtest::CompressibleBytes(70000), true, false},
                        {"big/plain.bin", umbtest::CompressibleBytes(70000, 7), false, false}};
        m_pack = WritePack("data00_00_0000.res", spec);
        ASSERT_TRUE(CResFile::m_resources.AddResource(m_pack.c_str()));
    }

    std::string m_typed;
    std::string m_pack;
};

TEST_F(ResFileTest, ServesZlibAndStoredEntriesWhole) {
    struct Case {
        const char* key;
        std::string expected;
        bool inMemory;
    };
    const Case cases[] = {
        {"big/zlib.bin", umbtest::CompressibleBytes(70000), true},
        {"big/plain.bin", umbtest::CompressibleBytes(70000, 7), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        CResFile file;
        ASSERT_TRUE(file.Open(Root(c.key).c_str(), "rb"));
        EXPECT_TRUE(file.IsInPack());
        EXPECT_EQ(file.IsInMemory(), c.inMemory);
        EXPECT_EQ(file.GetLength(), 70000);
        EXPECT_EQ(file.Tell(), 0);
        EXPECT_STREQ(file.GetFileName(), c.inMemory ? "zlib.bin" : "plain.bin");
        std::unique_ptr<char[]> whole(file.Read());
        ASSERT_NE(whole, nullptr);
        EXPECT_EQ(std::string(whole.get(), 70000), c.expected);
        EXPECT_EQ(file.Read(whole.get(), 1), 0) << "nothing is left after the whole entry";
        EXPECT_EQ(file.Close(), 1);
        EXPECT_FALSE(file.IsInPack());
    }
}

TEST_F(ResFileTest, ReadsAndSeeksStayInsideTheEntry) {
    for (const char* key : {"t/typed_plain.bin", "t/typed_zlib.bin"}) {
        SCOPED_TRACE(key);
        CResFile file;
        ASSERT_TRUE(file.Open(Root(key).c_str(), "rb"));
        const int size = static_cast<int>(m_typed.size());
        EXPECT_EQ(file.GetLength(), size);

        // Seek and tell are relative to the entry, wherever it lies in the pack.
        file.Seek(10, 0);
        EXPECT_EQ(file.Tell(), 10);
        file.Seek(-3, 1);
        EXPECT_EQ(file.Tell(), 7);
        file.Seek(-4, 2);
        EXPECT_EQ(file.Tell(), size - 4);
        char buf[64];
        EXPECT_EQ(file.Read(buf, sizeof(buf)), 4) << "a read stops at the entry end";
        EXPECT_EQ(std::string(buf, 4), "tail");

        // At the end: typed reads give 0 and do not move, GetC gives -1.
        EXPECT_EQ(file.GetInt(), 0);
        EXPECT_EQ(file.GetULongLong(), 0u);
        EXPECT_EQ(file.GetC(), -1);
        EXPECT_EQ(file.Tell(), size);

        // Seeks past either end land on it; an unknown whence does not move.
        file.Seek(1000, 0);
        EXPECT_EQ(file.Tell(), size);
        file.Seek(-1000, 1);
        EXPECT_EQ(file.Tell(), 0);
        EXPECT_EQ(file.Seek(0, 7), -1);
        EXPECT_EQ(file.Tell(), 0);

        // Three bytes left of a four-byte read: nothing is read.
        file.Seek(size - 3, 0);
        EXPECT_EQ(file.GetDWord(), 0u);
        EXPECT_EQ(file.Tell(), size - 3);
    }
}

TEST_F(ResFileTest, TypedReadsMatchTheBytesInBothModes) {
    struct Case {
        const char* key;
        unsigned char boolOfTwo; // an inflated entry answers a truth value, a plain one the byte
    };
    for (const Case& c : {Case{"t/typed_plain.bin", 2}, Case{"t/typed_zlib.bin", 1}}) {
        SCOPED_TRACE(c.key);
        CResFile file;
        ASSERT_TRUE(file.Open(Root(c.key).c_str(), "rb"));
        EXPECT_EQ(file.GetBool(), c.boolOfTwo);
        EXPECT_EQ(file.GetWord(), 0x1234);
        EXPECT_EQ(file.GetInt(), 0x12345678);
        EXPECT_EQ(file.GetDouble(), 2.5);
        EXPECT_EQ(file.GetByte(), 't');
        EXPECT_EQ(file.GetChar(), 'a');
        file.Seek(1, 0);
        EXPECT_EQ(file.GetShort(), 0x1234);
        EXPECT_EQ(file.GetLong(), 0x12345678);
        file.Seek(0, 0);
        EXPECT_EQ(file.GetULongLong(), 0x0012345678123402ull);
    }
}

TEST_F(ResFileTest, UnindexedPathsAreLooseFilesAndPathsAtTheRootArePlain) {
    WriteBytes("loose/only.txt", "loose bytes");
    EXPECT_EQ(ReadResource(Root("loose/only.txt")), "loose bytes");
    EXPECT_FALSE(CResFile::IsMapResFileExist(Root("loose/only.txt").c_str()));
    EXPECT_TRUE(CResFile::IsMapResFileExist(Root("big/zlib.bin").c_str()));
    EXPECT_EQ(ReadResource(Root("loose/none.txt")), "<fail>");

    // A path outside the root is never looked up, even when its tail looks like a key.
    CResFile outside;
    EXPECT_FALSE(outside.Open((m_dir.path() + "_elsewhere/big/zlib.bin").c_str(), "rb"));

    // A path no longer than the root opens the plain file system object.
    CResFile root;
    EXPECT_FALSE(root.Open(GetResourcePath(), "rb"));
    EXPECT_FALSE(root.IsInPack());
}

TEST_F(ResFileTest, AnIndexedEntryWhosePackIsGoneDoesNotFallBack) {
    // The zlib entry, read once, has the index keep its pack file open; the deleted pack must not be
    // served from that kept file.
    ASSERT_EQ(ReadResource(Root("big/zlib.bin")), umbtest::CompressibleBytes(70000));
    for (const char* key : {"big/plain.bin", "big/zlib.bin"}) WriteBytes(key, "a loose copy");
    std::filesystem::remove(m_pack);
    for (const char* key : {"big/plain.bin", "big/zlib.bin"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ReadResource(Root(key)), "<fail>");
    }
}

TEST_F(ResFileTest, APackReplacedAndIndexedAgainIsReadFromItsNewFile) {
    // The zlib entry is read once, which keeps the pack file open in the index.
    ASSERT_EQ(ReadResource(Root("big/zlib.bin")), umbtest::CompressibleBytes(70000));
    // A new download under the same name: another file, with the entry elsewhere and other bytes.
    std::filesystem::remove(m_pack);
    PackSpec spec;
    spec.entries = {{"pad/other.bin", std::string(5000, 'q'), false, false},
                    {"big/zlib.bin", umbtest::CompressibleBytes(60000, 3), true, false}};
    WritePack("data00_00_0000.res", spec);
    ASSERT_TRUE(CResFile::m_resources.AddResource(m_pack.c_str()));
    EXPECT_EQ(ReadResource(Root("big/zlib.bin")), umbtest::CompressibleBytes(60000, 3));
}

TEST_F(ResFileTest, AFailedInflateLeavesTheFileClosed) {
    // Damage the zlib stream of one entry in place; the index stays valid.
    PackSpec spec;
    spec.entries = {{"bad/zlib.bin", umbtest::CompressibleBytes(5000), true, false}};
    umbtest::PackLayout layout = umbtest::BuildPackLayout(spec);
    for (size_t i = 2; i < 40; ++i) layout.bytes[layout.dataAt[0] + i] ^= 0x55;
    WriteBytes("damaged.res", layout.bytes);
    ASSERT_TRUE(CResFile::m_resources.AddResource(Root("damaged.res").c_str()));

    CResFile file;
    EXPECT_FALSE(file.Open(Root("bad/zlib.bin").c_str(), "rb"));
    EXPECT_FALSE(file.IsInPack());
    EXPECT_EQ(file.Read(nullptr, 0), 0);
    EXPECT_TRUE(Logged("bad/zlib.bin"));

    // Without a hook nothing is inflated at all.
    CResFile::Uncompress = nullptr;
    EXPECT_EQ(ReadResource(Root("big/zlib.bin")), "<fail>");
    EXPECT_EQ(ReadResource(Root("big/plain.bin")), umbtest::CompressibleBytes(70000, 7));
}

TEST_F(ResFileTest, StringsReadThroughTheEntry) {
    // A prefixed string as the data tables store it: one length byte, then the bytes.
    PackSpec spec;
    spec.entries = {{"s/plain.dat",
                     std::string("\x05hello\x03"
                                 "abc",
                                 10),
                     false, false},
                    {"s/zlib.dat",
                     std::string("\x05hello\x03"
                                 "abc",
                                 10),
                     true, false}};
    ASSERT_TRUE(CResFile::m_resources.AddResource(WritePack("strings.res", spec).c_str()));
    for (const char* key : {"s/plain.dat", "s/zlib.dat"}) {
        SCOPED_TRACE(key);
        CResFile file;
        ASSERT_TRUE(file.Open(Root(key).c_str(), "rb"));
        EXPECT_EQ(file.GetString(), "hello");
        EXPECT_EQ(file.GetString(), "abc");
        EXPECT_EQ(file.GetString(), "") << "past the end";
    }
}

TEST_F(ResFileTest, EngineLoadsGoThroughThePacks) {
    WriteBytes("loose/only.txt", "loose bytes");
    InstallResourceFileHooks();
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    EXPECT_EQ(files->getStringFromFile("big/plain.bin"), umbtest::CompressibleBytes(70000, 7));
    EXPECT_EQ(files->getStringFromFile("big\\zlib.bin"), umbtest::CompressibleBytes(70000));
    EXPECT_EQ(files->getStringFromFile("loose/only.txt"), "loose bytes");
    EXPECT_EQ(files->getStringFromFile(Root("loose/only.txt")), "loose bytes");
    EXPECT_TRUE(files->getDataFromFile("loose/none.txt").empty());
    files->setDataReader(nullptr);
    files->setPathMaker(nullptr);
}

TEST_F(ResFileTest, NamesThatLeaveTheRootAreMissingForReadsAndWrites) {
    // A folder beside the root, and the names that would reach it from inside the root.
    umbtest::TempDir beside;
    beside.write("secret.txt", "outside");
    const std::string up = "../" + std::filesystem::path(beside.path()).filename().string() + "/";
    InstallResourceFileHooks();
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    for (const std::string& name :
         {up + "secret.txt", "big/../" + up + "secret.txt", Root(up + "secret.txt"), beside.file("secret.txt")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files->fullPathForFilename(name), "");
        EXPECT_TRUE(files->getDataFromFile(name).empty());
        plat::files::Data data;
        EXPECT_FALSE(GetData(name, data));
    }
    EXPECT_EQ(files->getStringFromFile(Root("big/plain.bin")), umbtest::CompressibleBytes(70000, 7))
        << "a path the client made stands as it is";
    files->setDataReader(nullptr);
    files->setPathMaker(nullptr);

    CResFile read;
    EXPECT_FALSE(read.Open(Root(up + "secret.txt").c_str(), "rb"));
    CFileIO write;
    EXPECT_FALSE(write.Open(Root(up + "new.txt").c_str(), "wb"));
    EXPECT_FALSE(std::filesystem::exists(beside.file("new.txt")));
    EXPECT_TRUE(Logged("leaves the resource root"));
}

// Many small zlib entries back to back, as a sprite's frames lie: reads in pack order are served from
// what the thread read ahead, which must never give bytes of another entry, another file or a freed
// index.
class PackReadAheadTest : public PackTest {
protected:
    static constexpr int kEntries = 120; // about three windows of stored bytes

    static std::string Key(int i) { return "frame/" + std::to_string(i) + ".bin"; }
    // Version 1 and 2 hold other bytes; version 10 + n holds runs of one letter, which deflate to the
    // same length whatever the letter, so entries of versions 10 and 11 lie at the same offsets.
    static std::string Frame(int i, uint32_t version) {
        const size_t size = 3000 + 37 * static_cast<size_t>(i);
        if (version >= 10) return std::string(size, static_cast<char>('a' + version - 10));
        return umbtest::CompressibleBytes(size, version * 1000 + i);
    }
    static PackSpec Spec(uint32_t version) {
        PackSpec spec;
        for (int i = 0; i < kEntries; ++i) spec.entries.push_back({Key(i), Frame(i, version), true, false});
        return spec;
    }
    std::string Write(uint32_t version) { return WritePack("data01_00_0000.res", Spec(version)); }
    // The entries in the given order; the indexes of those not served as `version` holds them.
    std::vector<int> Wrong(const std::vector<int>& order, uint32_t version) {
        std::vector<int> wrong;
        for (int i : order)
            if (ReadResource(Root(Key(i))) != Frame(i, version)) wrong.push_back(i);
        return wrong;
    }
    static std::vector<int> InOrder(int first = 0, int last = kEntries) {
        std::vector<int> order;
        for (int i = first; i < last; ++i) order.push_back(i);
        return order;
    }
};

TEST_F(PackReadAheadTest, EntriesAreServedWholeInAnyOrder) {
    ASSERT_TRUE(CResFile::m_resources.AddResource(Write(1).c_str()));
    std::vector<int> backwards = InOrder(), scattered, alternating;
    std::reverse(backwards.begin(), backwards.end());
    for (int i = 0; i < kEntries; ++i) scattered.push_back(i * 53 % kEntries);
    for (int i = 0; i + 1 < kEntries; i += 2) alternating.insert(alternating.end(), {i + 1, i});
    // In order runs through several windows and ends with the last bytes of the file.
    for (const auto& order : {InOrder(), backwards, scattered, alternating, InOrder()})
        EXPECT_EQ(Wrong(order, 1), std::vector<int>());
}

TEST_F(PackReadAheadTest, APackWrittenAgainAndIndexedAgainIsReadFromItsNewBytes) {
    // The patcher writes a pack over the old one in place; a pack may also come as a new file. Either
    // way the entries keep their offsets here, so only the read-ahead's bookkeeping tells old bytes
    // from new.
    ASSERT_EQ(umbtest::BuildPackLayout(Spec(10)).dataAt, umbtest::BuildPackLayout(Spec(11)).dataAt);
    for (bool inPlace : {true, false}) {
        for (bool freeFirst : {false, true}) {
            SCOPED_TRACE(std::string(inPlace ? "in place" : "new file") + (freeFirst ? ", index freed" : ""));
            CResFile::FreeResource();
            const std::string pack = Write(10);
            ASSERT_TRUE(CResFile::m_resources.AddResource(pack.c_str()));
            ASSERT_EQ(Wrong(InOrder(0, 4), 10), std::vector<int>()); // what follows is now read ahead
            if (!inPlace) std::filesystem::remove(pack);
            Write(11);
            if (freeFirst) CResFile::FreeResource();
            ASSERT_TRUE(CResFile::m_resources.AddResource(pack.c_str()));
            EXPECT_EQ(Wrong(InOrder(4, 8), 11), std::vector<int>());
            EXPECT_EQ(Wrong(InOrder(0, 4), 11), std::vector<int>());
        }
    }
}

TEST_F(PackReadAheadTest, ADeletedPackIsNotReadAgain) {
    const std::string pack = Write(1);
    ASSERT_TRUE(CResFile::m_resources.AddResource(pack.c_str()));
    ASSERT_EQ(Wrong(InOrder(0, 3), 1), std::vector<int>());
    std::filesystem::remove(pack);
    // What this thread read ahead of the pack while it was there is served as it was read; nothing
    // is read from the deleted file again, and an entry served is not held for a second read.
    EXPECT_EQ(ReadResource(Root(Key(3))), Frame(3, 1));
    for (int i : {3, kEntries - 1, 0}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ReadResource(Root(Key(i))), "<fail>");
    }
}

TEST_F(PackReadAheadTest, ThreadsReadingTheSamePackEachGetTheirEntries) {
    ASSERT_TRUE(CResFile::m_resources.AddResource(Write(1).c_str()));
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            // Each thread in its own order, so they read ahead over different parts of the pack.
            std::vector<int> order;
            for (int i = 0; i < kEntries; ++i)
                order.push_back(t % 2 ? (i + 30 * t) % kEntries : i * (2 * t + 1) % kEntries);
            for (int round = 0; round < 3; ++round) wrong += static_cast<int>(Wrong(order, 1).size());
        });
    }
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
