/*
 * Splits paths into their parts, and writes and reads binary files with typed values and
 * length-prefixed strings. Several tests write a small file, let the writer go out of scope, and
 * then compare the raw bytes or read them back through the same class. All typed calls move one
 * file position, so reads have to follow the order of the writes. A read that cannot be satisfied
 * gives 0, -1, null or an empty string, which means that a returned zero alone does not tell a
 * stored zero from a file that is too short.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/FileIO.h"
#include "support/TempDir.h"

TEST(SplitPath, DriveDirectoryNameExtension) {
    struct Case {
        const char* path;
        const char *drive, *dir, *name, *ext;
    };
    // In every case the four parts joined in order give the path back, so nothing is lost or
    // added. A name that starts with its only dot is all extension.
    const Case cases[] = {
        {"a/b/c.txt", "", "a/b/", "c", ".txt"},
        {"C:x.y", "C:", "", "x", ".y"},
        {"dir/file", "", "dir/", "file", ""},
        {"/r/configure/guiform.dat", "", "/r/configure/", "guiform", ".dat"},
        {"a.b/c", "", "a.b/", "c", ""}, // a dot in a directory is no extension
        {"a/b.c.d", "", "a/", "b.c", ".d"},
        {"dir/", "", "dir/", "", ""},
        {"", "", "", "", ""},
        {"a\\b.txt", "", "", "a\\b", ".txt"}, // only "/" separates
        {"a/b:c.d", "", "a/", "b", ":c.d"},   // a ":" ends the examined part
        {".hidden", "", "", "", ".hidden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        char drive[64], dir[64], name[64], ext[64];
        _splitpath(c.path, drive, dir, name, ext);
        EXPECT_STREQ(drive, c.drive);
        EXPECT_STREQ(dir, c.dir);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(ext, c.ext);
    }
    char name[16];
    // Parts that are not wanted may be passed as null.
    _splitpath("x/y.z", nullptr, nullptr, name, nullptr);
    EXPECT_STREQ(name, "y");
}

TEST(FileIO, OpenCloseAndNames) {
    umbtest::TempDir dir;
    dir.write("guiform.dat", "x");
    CFileIO file;
    // Close returns 1 when it closed a file and 0 when none was open, so a repeated call does no
    // harm.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_TRUE(file.Open(dir.file("guiform.dat").c_str(), "rb"));
    EXPECT_STREQ(file.GetFileName(), "guiform.dat");
    EXPECT_EQ(file.GetFilePath(), dir.file("guiform.dat"));
    EXPECT_EQ(file.Close(), 1);
    EXPECT_EQ(file.Close(), 0);

    EXPECT_FALSE(file.Open(dir.file("missing.dat").c_str(), "rb"));
    // An empty name fails before the file system is asked ("wb" would otherwise create something).
    EXPECT_FALSE(file.Open((dir.path() + "/sub/").c_str(), "wb"));

    // Names and paths of any length are kept whole.
    std::string longName(300, 'n');
    std::string longPath = dir.path() + "/" + std::string(400, 'd') + "/" + longName + ".dat";
    // The open fails, yet path and name are still recorded, so a caller can report what it tried
    // to open.
    EXPECT_FALSE(file.Open(longPath.c_str(), "rb"));
    EXPECT_EQ(file.GetFilePath(), longPath);
    EXPECT_EQ(file.GetFileName(), longName + ".dat");

    CFileIO opened(dir.file("guiform.dat").c_str(), "rb");
    EXPECT_EQ(opened.GetC(), 'x');
}

TEST(FileIO, ADirectoryHasNoLengthAndNoContents) {
    // fopen opens a directory for reading; its end offset is a huge number that must not be taken as a
    // length to allocate.
    umbtest::TempDir dir;
    // Writing a file into it is what creates the directory.
    dir.write("sub/x.dat", "x");
    CFileIO file;
    if (!file.Open((dir.path() + "/sub").c_str(), "rb")) GTEST_SKIP() << "this system refuses to open it";
    EXPECT_EQ(file.GetLength(), 0);
    EXPECT_EQ(file.Read(), nullptr);
}

TEST(FileIO, TypedWritesAndReadsAreLittleEndian) {
    umbtest::TempDir dir;
    const std::string path = dir.file("t.bin");
    {
        // The inner block destroys the writer before the file is compared, so that no bytes are
        // still waiting in a buffer.
        CFileIO out;
        ASSERT_TRUE(out.Open(path.c_str(), "wb"));
        // Typed writes return 1 for one item whatever its size, while Write and PutString return
        // the number of bytes.
        EXPECT_EQ(out.PutByte(0xC8), 1);
        EXPECT_EQ(out.PutWord(0x1234), 1);
        EXPECT_EQ(out.PutDWord(0x1122334455667788ul), 1); // 4 bytes
        EXPECT_EQ(out.PutULongLong(0x0102030405060708ull), 1);
        EXPECT_EQ(out.Write("\xFF\xFF", 2), 2);
        EXPECT_EQ(out.PutString("txt"), 3);
    }
    // 1 + 2 + 4 + 8 + 2 + 3 = 20 bytes, low byte first. PutDWord kept the low half of its
    // argument, 0x55667788, and PutString added neither a length nor a terminator.
    EXPECT_EQ(dir.read("t.bin"), std::string("\xC8\x34\x12\x88\x77\x66\x55\x08\x07\x06\x05\x04\x03\x02\x01"
                                             "\xFF\xFFtxt",
                                             20));

    CFileIO in;
    ASSERT_TRUE(in.Open(path.c_str(), "rb"));
    EXPECT_EQ(in.GetByte(), 0xC8);
    EXPECT_EQ(in.GetWord(), 0x1234);
    EXPECT_EQ(in.GetDWord(), 0x55667788ul);
    EXPECT_EQ(in.GetULongLong(), 0x0102030405060708ull);
    EXPECT_EQ(in.GetC(), -1); // a 0xFF byte reads like the end of the file
    EXPECT_EQ(in.GetChar(), -1);
    // 1 + 2 + 4 + 8 bytes of numbers and the two 0xFF bytes. The position shows that the -1
    // results were real bytes and not the end.
    EXPECT_EQ(in.Tell(), 17);

    // The length is the whole file and puts the position back at the start.
    EXPECT_EQ(in.GetLength(), 20);
    EXPECT_EQ(in.Tell(), 0);
    // 0xC8 is 200, and as a signed byte 200 - 256 = -56.
    EXPECT_EQ(in.GetChar(), -56);
    // Counts back from the end to offset 17, the start of "txt".
    EXPECT_EQ(in.Seek(-3, 2), 0);
    EXPECT_EQ(in.GetShort(), 0x7874); // "tx"
    EXPECT_EQ(in.GetInt(), 0);        // past the end: 0
    EXPECT_EQ(in.Seek(-1, 0), -1);

    // Returns the whole file although the position is near its end. The buffer comes from new[]
    // and belongs to the caller; its length is not returned, so the test supplies it.
    char* whole = in.Read();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(std::string(whole, 20), dir.read("t.bin"));
    delete[] whole;

    dir.write("empty", "");
    CFileIO empty;
    ASSERT_TRUE(empty.Open(dir.file("empty").c_str(), "rb"));
    EXPECT_EQ(empty.Read(), nullptr);
    EXPECT_EQ(empty.GetC(), -1);
}

TEST(FileIO, TypedReadsNearTheEndGiveZeroAndDoNotMove) {
    umbtest::TempDir dir;
    // No byte is zero, and the byte at offset k is 0x11 * (k + 1). A 0 from a read therefore means
    // that it was refused, not that it found zeros.
    dir.write("t.bin", std::string("\x11\x22\x33\x44\x55\x66\x77", 7));
    CFileIO in;
    ASSERT_TRUE(in.Open(dir.file("t.bin").c_str(), "rb"));

    struct Case {
        const char* name;
        long at; // where the read starts
        unsigned long long (*read)(CFileIO&);
        unsigned long long want; // 0: too few bytes left
        long after;
    };
    // Signed results pass through the unsigned type of the same width first, or a set top bit
    // would spread over all 64 bits. Reading an int at offset 3 takes 44 55 66 77, low byte first:
    // 0x77665544.
    const Case cases[] = {
        {"word, 1 left", 6, [](CFileIO& f) -> unsigned long long { return f.GetWord(); }, 0, 6},
        {"short, 1 left", 6, [](CFileIO& f) -> unsigned long long { return static_cast<uint16_t>(f.GetShort()); }, 0,
         6},
        {"int, 3 left", 4, [](CFileIO& f) -> unsigned long long { return static_cast<uint32_t>(f.GetInt()); }, 0, 4},
        {"unsigned, 3 left", 4, [](CFileIO& f) -> unsigned long long { return f.GetUnsigned(); }, 0, 4},
        {"dword, 1 left", 6, [](CFileIO& f) -> unsigned long long { return f.GetDWord(); }, 0, 6},
        {"long, 2 left", 5, [](CFileIO& f) -> unsigned long long { return static_cast<uint32_t>(f.GetLong()); }, 0, 5},
        {"float, 3 left", 4, [](CFileIO& f) -> unsigned long long { return f.GetFloat() == 0.0f ? 0 : 1; }, 0, 4},
        {"double, 7 left", 0, [](CFileIO& f) -> unsigned long long { return f.GetDouble() == 0.0 ? 0 : 1; }, 0, 0},
        {"u64, 7 left", 0, [](CFileIO& f) -> unsigned long long { return f.GetULongLong(); }, 0, 0},
        {"byte, none left", 7, [](CFileIO& f) -> unsigned long long { return f.GetByte(); }, 0, 7},
        {"int, exactly 4 left", 3, [](CFileIO& f) -> unsigned long long { return static_cast<uint32_t>(f.GetInt()); },
         0x77665544, 7},
        {"word, exactly 2 left", 5, [](CFileIO& f) -> unsigned long long { return f.GetWord(); }, 0x7766, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(in.Seek(c.at, 0), 0);
        EXPECT_EQ(c.read(in), c.want);
        EXPECT_EQ(in.Tell(), c.after);
        // At offset 7 nothing is left to look at; before that, the next byte proves that a refused
        // read consumed nothing.
        if (c.after < 7) {
            EXPECT_EQ(in.GetByte(), 0x11 * (c.after + 1)); // the bytes left are still there
        }
    }
}

TEST(FileIO, StringPrefixMatchesTheArchive) {
    struct Case {
        unsigned length;
        bool wide;
        std::string prefix;
    };
    // Each size of length field escapes to the next when it is full: one byte up to 254, then FF
    // and two bytes, then FF FF and four, then four more FF and eight. 0xFFFE would fit two bytes,
    // but FF FE FF marks a wide string, so it moves to the four-byte form. Literals with zero
    // bytes need their explicit size.
    const Case cases[] = {
        {254, false, "\xFE"},
        {255, false, std::string("\xFF\xFF\x00", 3)},
        {0xFFFD, false, "\xFF\xFD\xFF"},
        {0xFFFE, false, std::string("\xFF\xFF\xFF\xFE\xFF\x00\x00", 7)},
        {0xFFFFFFFFu, false, std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00\x00\x00\x00", 15)},
        {3, true, "\xFF\xFE\xFF\x03"},
    };
    umbtest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string path = dir.file("p.bin");
        {
            CFileIO out(path.c_str(), "wb");
            out.WriteStringLength(c.length, c.wide);
        }
        EXPECT_EQ(dir.read("p.bin"), c.prefix);
        CFileIO in(path.c_str(), "rb");
        int width = 0;
        EXPECT_EQ(in.ReadStringLength(width), c.length);
        // The width is the number of bytes per character, 4 for wide strings.
        EXPECT_EQ(width, c.wide ? 4 : 1);
    }
}

TEST(FileIO, StringReaders) {
    umbtest::TempDir dir;
    const std::string path = dir.file("s.bin");
    {
        CFileIO out(path.c_str(), "wb");
        out.WriteString("a\xF0\x9F\x98\x80z");
        out.WriteString("hello");
        out.WriteStringLength(1, true);
        out.PutDWord('w');
        out.WriteString("abc");
        out.PutByte(200); // a length far past the end of the file
        out.PutByte('q');
    }
    CFileIO in(path.c_str(), "rb");
    // The four-byte character is left out on reading; the file does hold all 6 bytes, as the
    // position checked below shows.
    EXPECT_EQ(in.GetString(), "az");
    char buf[6];
    // "hello" and its terminator fill the six bytes exactly.
    EXPECT_EQ(in.ReadString(buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(in.GetString(), ""); // wide: only the prefix is read
    // Prefix and 6 bytes, prefix and 5 bytes, then the 4-byte wide prefix. The wide text itself is
    // still ahead, so the caller has to read it before going on.
    EXPECT_EQ(in.Tell(), 1 + 6 + 1 + 5 + 4);
    EXPECT_EQ(in.GetDWord(), static_cast<unsigned long>('w'));
    char small[3];
    EXPECT_EQ(in.ReadString(small, sizeof small), -1); // "abc" does not fit: nothing written past the buffer
    EXPECT_STREQ(small, "");
    // Moves on from the current position over the three bytes of "abc", which brings the prefix
    // 200 next.
    EXPECT_EQ(in.Seek(3, 1), 0);
    EXPECT_EQ(in.GetString(), "");
}
