/*
 * Checks the CAr archive at the level of single bytes: what each writer stores, what each reader
 * gives back, and where the position stands afterwards. Most tests are tables whose rows hold a
 * lambda and its expected bytes, run against an archive that owns its buffer, borrows one or sits
 * on a file. SetMode(1) turns a storing archive into a loading one at the start of its buffer,
 * which is how a round trip is made. A read that runs out of bytes gives zero or empty, or throws
 * the exception registered with SetException. The last tests cover room checks at the buffer's end
 * and the reuse of one archive for several records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "core/FileIO.h"
#include "platform/core/log.h"
#include "support/TempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Relies on the position standing at the end of what was written, so it has to be called before
// SetMode(1) rewinds the archive.
Bytes Written(const CAr& ar) {
    return Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
}

Bytes Cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void PutFormat(CAr& ar, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ar.PutStringFormat(format, args);
    va_end(args);
}

} // namespace

TEST(ArchiveValues, WritesEachKindAsItsLittleEndianBytesAndReadsItBack) {
    // The two directions are independent: check reads from the expected bytes in the row, not from
    // what put produced, so a mistake made the same way on both sides cannot hide.
    struct Case {
        const char* name;
        std::function<void(CAr&)> put;
        Bytes bytes;
        std::function<void(CAr&)> check; // reads the value back from a loading archive over the bytes
    };
    // Values are picked so that a wrong byte order, width or sign shows. The dword
    // 0x1122334455667788 keeps its low half, stored as 88 77 66 55 and read back as 0x55667788.
    const Case cases[] = {
        {"bool", [](CAr& a) { a.PutBool(true); }, {0x01}, [](CAr& a) { EXPECT_TRUE(a.GetBool()); }},
        {"byte", [](CAr& a) { a.PutByte(0xC8); }, {0xC8}, [](CAr& a) { EXPECT_EQ(a.GetByte(), 200); }},
        {"byte as char", [](CAr& a) { a.PutByte(0xC8); }, {0xC8}, [](CAr& a) { EXPECT_EQ(a.GetChar(), -56); }},
        {"char", [](CAr& a) { a.PutChar(-2); }, {0xFE}, [](CAr& a) { EXPECT_EQ(a.GetChar(), -2); }},
        {"short", [](CAr& a) { a.PutShort(-1); }, {0xFF, 0xFF}, [](CAr& a) { EXPECT_EQ(a.GetShort(), -1); }},
        {"word", [](CAr& a) { a.PutWord(0xFFFF); }, {0xFF, 0xFF}, [](CAr& a) { EXPECT_EQ(a.GetWord(), 65535); }},
        {"word operator",
         [](CAr& a) { a << static_cast<unsigned short>(0x1234); },
         {0x34, 0x12},
         [](CAr& a) {
             unsigned short w = 0;
             a >> w;
             EXPECT_EQ(w, 0x1234);
         }},
        {"int", [](CAr& a) { a.PutInt(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}, [](CAr& a) { EXPECT_EQ(a.GetInt(), -2); }},
        // long and unsigned long are 8 bytes here; the archive still stores 4.
        {"long", [](CAr& a) { a.PutLong(-3L); }, {0xFD, 0xFF, 0xFF, 0xFF}, [](CAr& a) { EXPECT_EQ(a.GetInt(), -3); }},
        {"dword",
         [](CAr& a) { a.PutDWord(0x1122334455667788ul); },
         {0x88, 0x77, 0x66, 0x55},
         [](CAr& a) { EXPECT_EQ(a.GetDWord(), 0x55667788ul); }},
        {"dword operator",
         [](CAr& a) { a << 0xA1B2C3D4ul; },
         {0xD4, 0xC3, 0xB2, 0xA1},
         [](CAr& a) {
             // The top bit of the stored 32 bits is set, so a signed widening to the 8-byte
             // unsigned long would give 0xFFFFFFFFA1B2C3D4 instead.
             unsigned long d = 0;
             a >> d;
             EXPECT_EQ(d, 0xA1B2C3D4ul);
         }},
        {"unsigned",
         [](CAr& a) { a.PutUnsigned(0xDEADBEEF); },
         {0xEF, 0xBE, 0xAD, 0xDE},
         [](CAr& a) { EXPECT_EQ(a.GetUnsigned(), 0xDEADBEEFu); }},
        {"float",
         [](CAr& a) { a.PutFloat(1.5f); },
         {0x00, 0x00, 0xC0, 0x3F},
         [](CAr& a) { EXPECT_EQ(a.GetFloat(), 1.5f); }},
        {"double",
         [](CAr& a) { a.PutDouble(-2.0); },
         {0, 0, 0, 0, 0, 0, 0x00, 0xC0},
         [](CAr& a) { EXPECT_EQ(a.GetDouble(), -2.0); }},
        {"int64",
         [](CAr& a) { a.PutInt64(-2); },
         {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](CAr& a) { EXPECT_EQ(a.GetInt64(), -2); }},
        {"uint64",
         [](CAr& a) { a.PutUInt64(0x0102030405060708ull); },
         {8, 7, 6, 5, 4, 3, 2, 1},
         [](CAr& a) { EXPECT_EQ(a.GetUInt64(), 0x0102030405060708ull); }},
        {"ulonglong",
         [](CAr& a) { a.PutULongLong(0x8000000000000001ull); },
         {1, 0, 0, 0, 0, 0, 0, 0x80},
         [](CAr& a) { EXPECT_EQ(a.GetULongLongWithoutLogDump(), 0x8000000000000001ull); }},
        {"id64",
         [](CAr& a) { a.PutId64(42); },
         {42, 0, 0, 0, 0, 0, 0, 0},
         [](CAr& a) { EXPECT_EQ(a.GetId64(), 42ull); }},
        {"point",
         [](CAr& a) {
             CPoint2 p(-1, 2);
             a.PutPoint(p);
         },
         {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0},
         [](CAr& a) { EXPECT_EQ(a.GetInt(), -1); }},
        {"size",
         [](CAr& a) {
             CTSize<tagSIZEI, int> s(640, 480);
             a.PutSize(s);
         },
         {0x80, 0x02, 0, 0, 0xE0, 0x01, 0, 0},
         [](CAr& a) { EXPECT_EQ(a.GetInt(), 640); }},
        {"rectangle",
         [](CAr& a) {
             CTRect<tagRECTI, int> r(1, 2, 3, -4);
             a << r;
         },
         {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF},
         [](CAr& a) {
             CTRect<tagRECTI, int> r;
             a >> r;
             EXPECT_EQ(r, (CTRect<tagRECTI, int>(1, 2, 3, -4)));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAr out;
        c.put(out);
        EXPECT_EQ(Written(out), c.bytes);
        Bytes copy = c.bytes;
        CAr in(copy.data(), static_cast<unsigned>(copy.size()), 1);
        c.check(in);
    }
}

TEST(ArchiveStrings, LengthPrefixAtEachBoundary) {
    struct Case {
        size_t length;
        bool wide;
        Bytes prefix;
    };
    // Lengths below 255 take one byte, lengths up to 65533 take FF and a word, larger ones FF FFFF
    // and a dword. The word FFFE cannot be a length because FF FE FF marks wide text, so 65534
    // already needs the dword. A wide string writes that mark and then the same ladder: 300 is
    // 0x12C, giving FF 2C 01 after it.
    const Case cases[] = {
        {0, false, {0x00}},
        {254, false, {0xFE}},
        {255, false, {0xFF, 0xFF, 0x00}},
        {65533, false, {0xFF, 0xFD, 0xFF}},
        {65534, false, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, false, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
        {3, true, {0xFF, 0xFE, 0xFF, 0x03}},
        {300, true, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}},
        {65534, true, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.wide ? " wide" : " narrow"));
        CAr ar;
        if (c.wide)
            ar.PutStringW(std::wstring(c.length, L'\xAC00').c_str());
        else
            ar.PutString(std::string(c.length, 'a').c_str());
        size_t unit = c.wide ? 4 : 1;
        ASSERT_EQ(ar.GetOffset(), c.prefix.size() + c.length * unit);
        EXPECT_EQ(Bytes(ar.GetBuffer(), ar.GetBuffer() + c.prefix.size()), c.prefix);
        if (c.wide) {
            const uint8_t* first = ar.GetBuffer() + c.prefix.size();
            EXPECT_EQ(Bytes(first, first + 4), (Bytes{0x00, 0xAC, 0x00, 0x00}));
        }

        ar.SetMode(1);
        int width = 0;
        EXPECT_EQ(ar.ReadStringLength(width), c.length);
        EXPECT_EQ(width, c.wide ? 4 : 1);
        // ReadStringLength has moved past the prefix, so the archive is rewound before the whole
        // string is read.
        ar.SetMode(1);
        if (c.wide)
            EXPECT_EQ(ar.GetStringW(), std::wstring(c.length, L'\xAC00'));
        else
            EXPECT_EQ(ar.GetString(), std::string(c.length, 'a'));
    }
}

TEST(ArchiveStrings, EightByteLengthFormIsReadWhole) {
    // FF, FFFF, FFFFFFFF, then a 64-bit length of 2^32 + 1 followed by one byte: kept in 32 bits the length
    // would read as 1 and take that byte.
    Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0x01, 0, 0, 0, 'x'};
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    int width = 0;
    EXPECT_EQ(ar.ReadStringLength(width), 0x100000001ull);
    ar.SetMode(1);
    EXPECT_EQ(ar.GetString(), "");
    EXPECT_EQ(ar.GetOffset(), 15u); // the prefix is consumed, the byte stays
}

TEST(ArchiveStrings, ReadersOfEachWidthAndTheirFailures) {
    // Armed in each row, so the results here must come without a throw, including the empty
    // strings for a width mismatch and the 0 from ReadUTF8.
    CArException guard("Packet Exception");
    struct Case {
        const char* name;
        Bytes bytes;
        std::function<void(CAr&)> read;
        // Position after the read, prefix included. A reader that refuses the characters stops
        // behind the prefix: 4 for wide text, 1 for a short narrow one.
        unsigned offsetAfter;
    };
    const Case cases[] = {
        {"GetString drops four-byte sequences",
         {6, 'a', 0xF0, 0x9F, 0x98, 0x80, 'b'},
         [](CAr& a) { EXPECT_EQ(a.GetString(), "ab"); },
         7},
        {"GetUTF8 keeps them",
         {6, 'a', 0xF0, 0x9F, 0x98, 0x80, 'b'},
         [](CAr& a) {
             EXPECT_EQ(a.GetUTF8(), "a\xF0\x9F\x98\x80"
                                    "b");
         },
         7},
        {"GetString of a wide string leaves its characters",
         {0xFF, 0xFE, 0xFF, 1, 'a', 0, 0, 0},
         [](CAr& a) { EXPECT_EQ(a.GetString(), ""); },
         4},
        {"GetUTF8 of a wide string",
         {0xFF, 0xFE, 0xFF, 1, 'a', 0, 0, 0},
         [](CAr& a) { EXPECT_EQ(a.GetUTF8(), ""); },
         4},
        {"GetStringW of a narrow string", {1, 'a'}, [](CAr& a) { EXPECT_EQ(a.GetStringW(), L""); }, 1},
        {"GetUTF8ToWide decodes", {3, 0xEA, 0xB0, 0x80}, [](CAr& a) { EXPECT_EQ(a.GetUTF8ToWide(), L"\xAC00"); }, 4},
        {"ReadString fits",
         {2, 'h', 'i'},
         [](CAr& a) {
             char buf[3] = {'x', 'x', 'x'};
             EXPECT_EQ(a.ReadString(buf, 3), buf);
             EXPECT_STREQ(buf, "hi");
         },
         3},
        {"ReadString of a wide string leaves buf",
         {0xFF, 0xFE, 0xFF, 1, 'a', 0, 0, 0},
         [](CAr& a) {
             // The old text must survive, although buf is returned just as on success.
             char buf[4] = "old";
             EXPECT_EQ(a.ReadString(buf, 4), buf);
             EXPECT_STREQ(buf, "old");
         },
         4},
        {"ReadUTF8 too long for the buffer",
         {3, 'a', 'b', 'c'},
         [](CAr& a) {
             // The text abc needs four bytes with its terminator. ReadUTF8 answers 0 even when
             // armed, while ReadString throws in the same situation.
             char buf[3] = {};
             EXPECT_EQ(a.ReadUTF8(buf, 3), 0);
         },
         1},
        {"ReadUTF8 fits",
         {2, 'a', 'b'},
         [](CAr& a) {
             char buf[3] = {};
             EXPECT_EQ(a.ReadUTF8(buf, 3), 1);
             EXPECT_STREQ(buf, "ab");
         },
         3},
        {"ReadStringW fits",
         {0xFF, 0xFE, 0xFF, 1, 'a', 0, 0, 0},
         [](CAr& a) {
             wchar_t buf[2] = {};
             EXPECT_EQ(a.ReadStringW(buf, 2), buf);
             EXPECT_EQ(std::wstring(buf), L"a");
         },
         8},
        {"ReadUTF8ToWide honours the buffer size",
         {3, 'a', 'b', 'c'},
         [](CAr& a) {
             // Three characters are cut to two plus the terminator, and the prefilled x in the
             // last place shows that the terminator was written. The archive still moves past all
             // four bytes.
             wchar_t buf[3] = {L'x', L'x', L'x'};
             EXPECT_EQ(a.ReadUTF8ToWide(buf, 3), 1);
             EXPECT_EQ(std::wstring(buf), L"ab");
         },
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes copy = c.bytes;
        CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
        ar.SetException(&guard);
        c.read(ar);
        EXPECT_EQ(ar.GetOffset(), c.offsetAfter);
    }
}

TEST(ArchiveShortReads, UnarmedYieldsZeroAndKeepsThePositionArmedThrows) {
    struct Case {
        const char* name;
        Bytes bytes; // fewer than the reader needs
        std::function<bool(CAr&)> readGivesEmpty;
        unsigned offsetAfter; // a string reader has consumed its prefix
    };
    // Fixed-size rows hold one byte less than the value needs. ReadCount finds the marker FFFF,
    // consumes it and lacks the dword behind it, so it stops at 2. The huge length 0xFFFFFFF0
    // would be -16 as a signed int and could slip past a signed comparison.
    const Case cases[] = {
        {"GetByte", {}, [](CAr& a) { return a.GetByte() == 0; }, 0},
        {"GetWord", {1}, [](CAr& a) { return a.GetWord() == 0; }, 0},
        {"GetInt", {1, 2, 3}, [](CAr& a) { return a.GetInt() == 0; }, 0},
        {"GetDWord", {1, 2, 3}, [](CAr& a) { return a.GetDWord() == 0; }, 0},
        {"GetFloat", {1, 2, 3}, [](CAr& a) { return a.GetFloat() == 0; }, 0},
        {"GetDouble", {1, 2, 3, 4, 5, 6, 7}, [](CAr& a) { return a.GetDouble() == 0; }, 0},
        {"GetUInt64", {1, 2, 3, 4, 5, 6, 7}, [](CAr& a) { return a.GetUInt64() == 0; }, 0},
        {"Read",
         {1, 2},
         [](CAr& a) {
             char buf[3];
             return !a.Read(buf, 3);
         },
         0},
        {"GetRect",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         [](CAr& a) {
             // Nonzero sides show that a failed GetRect leaves the rectangle as it was rather than
             // clearing it.
             CTRect<tagRECTI, int> r(9, 9, 9, 9);
             a.GetRect(r);
             return r == CTRect<tagRECTI, int>(9, 9, 9, 9);
         },
         0},
        {"ReadCount", {0xFF, 0xFF, 1}, [](CAr& a) { return a.ReadCount() == 0; }, 2},
        {"GetString", {5, 'a', 'b'}, [](CAr& a) { return a.GetString().empty(); }, 1},
        {"GetUTF8", {0xFF, 0x10, 0x00, 'a'}, [](CAr& a) { return a.GetUTF8().empty(); }, 3},
        {"GetStringW", {0xFF, 0xFE, 0xFF, 2, 'a', 0, 0, 0}, [](CAr& a) { return a.GetStringW().empty(); }, 4},
        {"ReadString longer than the buffer",
         {3, 'a', 'b', 'c'},
         [](CAr& a) {
             // The string is complete in the archive; it is the buffer that lacks room for the
             // terminator.
             char buf[3];
             return a.ReadString(buf, 3) == nullptr;
         },
         1},
        {"ReadString past the end",
         {3, 'a'},
         [](CAr& a) {
             char buf[8];
             return a.ReadString(buf, 8) == nullptr;
         },
         1},
        {"ReadStringW longer than the buffer",
         {0xFF, 0xFE, 0xFF, 2, 'a', 0, 0, 0, 'b', 0, 0, 0},
         [](CAr& a) {
             wchar_t buf[2];
             return a.ReadStringW(buf, 2) == nullptr;
         },
         4},
        {"huge dword length",
         {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'},
         [](CAr& a) { return a.GetString().empty(); },
         7},
    };
    CArException guard("Packet Exception");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes copy = c.bytes;
        // An empty vector may return a null data pointer; the reserve gives the row with no bytes
        // a real address.
        copy.reserve(1);
        {
            CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
            EXPECT_TRUE(c.readGivesEmpty(ar));
            EXPECT_EQ(ar.GetOffset(), c.offsetAfter);
        }
        {
            CAr ar(copy.data(), static_cast<unsigned>(copy.size()), 1);
            ar.SetException(&guard);
            try {
                c.readGivesEmpty(ar);
                ADD_FAILURE() << "no exception";
            } catch (CArException* e) { EXPECT_EQ(e, &guard); }
        }
    }
}

TEST(ArchiveCounts, OneWordUpToFFFEElseFFFFAndADword) {
    struct Case {
        unsigned count;
        Bytes bytes;
    };
    // FFFF as a word announces a dword, so 65535 itself cannot use the short form. 70000 is
    // 0x11170, stored as FF FF and then 70 11 01 00.
    const Case cases[] = {
        {0, {0, 0}},
        {65534, {0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        CAr ar;
        ar.WriteCount(c.count);
        EXPECT_EQ(Written(ar), c.bytes);
        ar.SetMode(1);
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

TEST(ArchiveBuffer, OwnedBufferGrowsByWholeKilobytesAndKeepsItsBytes) {
    struct Case {
        unsigned first, second, capacity;
    };
    // The expected capacities follow one rule: a write of n bytes that does not fit adds n / 1024
    // + 1 kilobytes. 1500 adds two to the first kilobyte for 3072. After a full kilobyte, 1 more
    // byte adds one for 2048, and 1024 more add two for 3072. The first 1024 bytes fit without
    // growth.
    const Case cases[] = {
        {1500, 0, 3072},
        {1024, 1, 2048},
        {1024, 1024, 3072},
        {10, 0, 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.second);
        Bytes data(c.first + c.second);
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
        CAr ar;
        EXPECT_EQ(ar.GetLength(), 1024u);
        ar.Write(data.data(), c.first);
        ar.Write(data.data() + c.first, c.second);
        EXPECT_EQ(ar.GetLength(), c.capacity);
        EXPECT_EQ(Written(ar), data);
    }
}

TEST(ArchiveBuffer, PositionWritesPatchWithoutMoving) {
    CAr ar;
    ar.PutWord(0);
    ar.PutWord(4100);
    for (int i = 0; i < 6; ++i) ar.PutByte(static_cast<unsigned char>(i));
    // The word at 0 was a placeholder, now patched with the total length of 10, which is known
    // only once the rest is written.
    ar.SetWord(0, static_cast<unsigned short>(ar.GetOffset()));
    // Overwrites bytes 4 to 7, which the loop filled with 0 to 3, and leaves its 4 and 5 at the
    // end. The 04 10 before them is 4100, or 0x1004.
    ar.SetInt(4, -1);
    EXPECT_EQ(ar.GetOffset(), 10u);
    EXPECT_EQ(Written(ar), (Bytes{0x0A, 0x00, 0x04, 0x10, 0xFF, 0xFF, 0xFF, 0xFF, 4, 5}));

    // Past what was written but inside the capacity: stored, as the format allows.
    ar.SetByte(1000, 0x5A);
    EXPECT_EQ(ar.GetBuffer()[1000], 0x5A);
    // Outside the buffer: dropped.
    ar.SetUInt64(1020, ~0ull);
    ar.SetByte(5000, 1);
    EXPECT_EQ(ar.GetOffset(), 10u);
    // Eight bytes from 1020 would end at 1028, past the capacity of 1024, so not even the four
    // that have room are stored.
    EXPECT_EQ(ar.GetBuffer()[1020], 0);
}

TEST(ArchiveBuffer, BorrowedOrLoadingBufferNeverGrowsNorOverruns) {
    plat::core::Log::clear();
    uint8_t backing[12];
    std::fill(std::begin(backing), std::end(backing), 0xEE);
    // The archive is told of 8 of the 12 bytes; the last four are there to show an overrun.
    CAr ar(backing, 8, 0);
    ar.PutInt(0x01020304);
    ar.PutDouble(1.0); // does not fit the 4 bytes left: dropped whole
    ar.PutWord(0x0506);
    ar.PutString("long text"); // each value fits or is dropped whole: the prefix fits, the characters not
    EXPECT_EQ(ar.GetOffset(), 7u);
    EXPECT_EQ(ar.GetLength(), 8u);
    // The int, the word and the length prefix 9 fill seven bytes. The eighth lies inside the
    // buffer but stays EE because nine characters do not fit there.
    EXPECT_EQ(Bytes(backing, backing + 12), (Bytes{4, 3, 2, 1, 6, 5, 9, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "write dropped"));

    CAr owned;
    owned.SetMode(1); // a loading archive does not grow either
    // Four bytes are left, too few for the double; a storing archive with its own buffer would
    // grow here.
    owned.SetOffset(1020);
    owned.PutDouble(2.0);
    EXPECT_EQ(owned.GetOffset(), 1020u);
    EXPECT_EQ(owned.GetLength(), 1024u);
}

TEST(ArchiveBuffer, SetModeReadsBackUpToTheCapacityAndResetEmpties) {
    CAr ar;
    ar.PutInt(7);
    ar.SetMode(1);
    EXPECT_TRUE(ar.IsLoading());
    EXPECT_EQ(ar.GetInt(), 7);
    EXPECT_EQ(ar.GetInt(), 0); // past what was written, inside the inline kilobyte
    // The second read moved the position even though it gave 0, so it was a real read of zeroed
    // memory and not a short one.
    EXPECT_EQ(ar.GetOffset(), 8u);
    ar.SetOffset(1020);
    EXPECT_EQ(ar.GetInt(), 0);
    EXPECT_EQ(ar.GetOffset(), 1024u);

    // An archive made over a borrowed buffer takes its own kilobyte only on Init: zeros there too.
    Bytes borrowed(16, 0xAB);
    CAr later(borrowed.data(), 16, 1);
    later.Init();
    later.PutInt(7);
    later.SetMode(1);
    later.SetOffset(4);
    EXPECT_EQ(later.GetInt(), 0);
    later.SetOffset(1020);
    EXPECT_EQ(later.GetInt(), 0);

    Bytes big(5000, 1);
    CAr grown;
    grown.Write(big.data(), 5000);
    // Reset gives up the grown buffer as well as the position and leaves a storing archive.
    grown.Reset();
    EXPECT_TRUE(grown.IsStoring());
    EXPECT_EQ(grown.GetLength(), 1024u);
    EXPECT_EQ(grown.GetOffset(), 0u);
}

TEST(ArchiveFormat, PutStringFormatCountsTheArguments) {
    struct Case {
        const char* name;
        std::function<void(CAr&)> put;
        Bytes bytes;
    };
    // The first byte is the number of arguments sent, with %% not counted. A long long goes out as
    // its low 32 bits, so 0x100000002 becomes 2. In the row after it a long is taken whole from
    // the argument list but sent as four bytes, which keeps the int behind it readable.
    const Case cases[] = {
        {"int and percent", [](CAr& a) { PutFormat(a, "%d%%", 5); }, {1, 5, 0, 0, 0}},
        {"null string", [](CAr& a) { PutFormat(a, "%s%s", static_cast<const char*>(nullptr), "x"); },
         Cat({2, 6}, Cat(Bytes{'(', 'n', 'u', 'l', 'l', ')'}, {1, 'x'}))},
        {"char, long long, float",
         [](CAr& a) { PutFormat(a, "%c %-5lld %5.2f", 'A', 0x100000002ll, 1.5); },
         {3, 'A', 2, 0, 0, 0, 0x00, 0x00, 0xC0, 0x3F}},
        {"long then int stay in step",
         [](CAr& a) { PutFormat(a, "%ld %x", -1L, 0x10); },
         {2, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0, 0, 0}},
        // "%y" runs on to the next "%" (a literal one), "%ls" carries nothing, a last "%" ends the walk.
        {"runs without an argument", [](CAr& a) { PutFormat(a, "%y%i %ls %", 3); }, {0}},
        {"no conversions", [](CAr& a) { PutFormat(a, "plain"); }, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAr ar;
        c.put(ar);
        EXPECT_EQ(Written(ar), c.bytes);
    }
}

TEST(ArchiveStrings, WideTextOfAnyLengthGoesOutAsUtf8) {
    // The 5000 syllables of three bytes and the final A make 15001 bytes in UTF-8, far more than
    // the first kilobyte; the A shows that the end was not cut.
    std::wstring text(5000, L'\xAC00');
    text += L"A";
    CAr ar;
    ar.PutWideToUTF8(text.c_str());
    ar.SetMode(1);
    EXPECT_EQ(ar.GetUTF8ToWide(), text);
}

TEST(ArchiveFile, LoadsAWholeFileAndWritesBackOnFlushAndClose) {
    umbtest::TempDir dir;
    const std::string path = dir.file("out.dat");
    {
        CFileIO file;
        ASSERT_TRUE(file.Open(path.c_str(), "wb"));
        // With 0 the archive stores: bytes collect in memory and reach the file on FlushFile or
        // Close.
        CAr ar(&file, 0);
        EXPECT_EQ(ar.GetFile(), &file);
        Bytes big(3000, 0x11);
        ar.Write(big.data(), 3000);
        ar.FlushFile(); // written, grown buffer given back, file still open
        EXPECT_EQ(ar.GetOffset(), 0u);
        EXPECT_EQ(ar.GetLength(), 1024u);
        // Goes to the start of the emptied buffer, so Close must append just these five bytes,
        // prefix included, to the 3000 already in the file.
        ar.PutString("tail");
        ar.Close();
        EXPECT_EQ(ar.GetFile(), nullptr);
        EXPECT_EQ(file.Close(), 0); // the archive closed it
    }
    std::string expect = std::string(3000, '\x11') + "\x04tail";
    EXPECT_EQ(dir.read("out.dat"), expect);

    CFileIO file;
    ASSERT_TRUE(file.Open(path.c_str(), "rb"));
    CAr in(&file, 1);
    EXPECT_TRUE(in.IsLoading());
    EXPECT_EQ(in.GetLength(), expect.size());
    Bytes head(3000);
    EXPECT_TRUE(in.Read(head.data(), 3000));
    EXPECT_EQ(in.GetString(), "tail");
    // Unlike an archive with the inline kilobyte, one over a file ends at its last byte, so this
    // read is short and the position stays.
    EXPECT_EQ(in.GetByte(), 0);
    EXPECT_EQ(in.GetOffset(), expect.size());

    CFileIO empty;
    dir.write("empty.dat", "");
    ASSERT_TRUE(empty.Open(dir.file("empty.dat").c_str(), "rb"));
    CAr none(&empty, 1);
    EXPECT_EQ(none.GetLength(), 0u);
    EXPECT_EQ(none.GetInt(), 0);
}

TEST(ArchiveFile, DumpSpaceAppendsOnlyWithTheDumpFlag) {
    umbtest::TempDir dir;
    std::string old = std::filesystem::current_path();
    // The dump file is named without a directory, so the test moves into its own folder to catch
    // it.
    std::filesystem::current_path(dir.path());
    CAr quiet(false);
    quiet.WriteLogDumpSpace(2, "x");
    EXPECT_FALSE(std::filesystem::exists("packetDump.txt"));
    CAr dump(true);
    dump.WriteLogDumpSpace(3, "ab");
    // The working directory belongs to the whole process, so it is put back before other tests can
    // run in it.
    std::filesystem::current_path(old);
    EXPECT_EQ(dir.read("packetDump.txt"), "ab ab ab ");
}

// The room checks at the last bytes of a buffer: over every small size, each value of 1, 2, 4 or 8 bytes
// is written when it fits and dropped whole when not, and read back when it fits, else read as 0.
TEST(ArchiveBuffer, EveryValueThatFitsIsWrittenAndReadUpToTheLastByte) {
    // These add up to 49, above the largest buffer of 40, so every size drops at least one value.
    // Small widths follow large ones so that something may still fit after a drop.
    const unsigned widths[] = {1, 8, 2, 4, 8, 1, 1, 4, 2, 8, 8, 2};
    for (unsigned size = 0; size <= 40; ++size) {
        SCOPED_TRACE(testing::Message() << "buffer of " << size);
        // Eight spare bytes, the widest value's size, catch a write that begins inside the buffer
        // and runs past its end.
        Bytes backing(size + 8, 0xEE);
        CAr out(backing.data(), size, 0);
        Bytes expected;
        for (unsigned i = 0; i < std::size(widths); ++i) {
            // Each value repeats its own byte, 0x10 to 0x1B, so the expected bytes do not depend
            // on byte order, and a byte names the value it came from.
            const uint8_t v = static_cast<uint8_t>(0x10 + i);
            switch (widths[i]) {
            case 1: out.PutByte(v); break;
            case 2: out.PutWord(static_cast<unsigned short>(v * 0x0101)); break;
            case 4: out.PutInt(static_cast<int>(v * 0x01010101u)); break;
            default: out.PutUInt64(v * 0x0101010101010101ull); break;
            }
            // Models the rule under test. With size 5 the first byte, the first word and the two
            // later bytes fit while the wider values drop, giving 10 12 12 15 16.
            if (expected.size() + widths[i] <= size) expected.insert(expected.end(), widths[i], v);
        }
        ASSERT_EQ(Bytes(backing.begin(), backing.begin() + out.GetOffset()), expected);
        EXPECT_TRUE(std::all_of(backing.begin() + expected.size(), backing.end(), [](uint8_t b) { return b == 0xEE; }));

        // Read back in the same order over exactly the bytes written: the values that were written come
        // back, each one that was dropped reads 0 without moving the position (the ones after it still fit).
        CAr in(backing.data(), static_cast<unsigned>(expected.size()), 1);
        size_t at = 0;
        for (unsigned i = 0; i < std::size(widths); ++i) {
            const uint8_t v = static_cast<uint8_t>(0x10 + i);
            // The byte values are unique, so a match at this place means the value was written. A
            // dropped one did not fit the writer's buffer, and the reader's is no larger, so it
            // reads 0 there too.
            const bool written = at + widths[i] <= expected.size() && expected[at] == v;
            unsigned long long got = 0;
            switch (widths[i]) {
            case 1: got = in.GetByte(); break;
            case 2: got = in.GetWord(); break;
            case 4: got = in.GetUnsigned(); break;
            default: got = in.GetUInt64(); break;
            }
            // The shift cuts the repeated 01 pattern to the value's width: for two bytes, 64 - 16
            // = 48 leaves 0x0101, which is then multiplied by v.
            const unsigned long long want = written ? v * (0x0101010101010101ull >> (64 - 8 * widths[i])) : 0;
            EXPECT_EQ(got, want) << "value " << i;
            if (written) at += widths[i];
        }
        EXPECT_EQ(in.GetOffset(), expected.size());
    }
}

// One archive pointed at record after record reads each as a new archive over its bytes would: a
// short read, an armed exception, the short-read end mode and the archive's own earlier buffers (an
// owned or grown one, a file's) do not carry over to the next record.
TEST(ArchiveBuffer, PointedAtOtherBytesItReadsThemAsANewArchiveWould) {
    // Eleven bytes are read as 4, then a failed 8, then 2, 4 and 1. The failure falls in the
    // middle, so the later reads show that it lost no bytes.
    const Bytes record = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const auto expectFresh = [&](CAr& ar, const char* before) {
        SCOPED_TRACE(before);
        ar.InitLoading(const_cast<uint8_t*>(record.data()), static_cast<unsigned>(record.size()));
        EXPECT_TRUE(ar.IsLoading());
        EXPECT_FALSE(ar.IsShortRead());
        EXPECT_EQ(ar.GetOffset(), 0u);
        EXPECT_EQ(ar.GetBytesLeft(), record.size());
        // The same address means the archive reads the caller's bytes in place, so they have to
        // outlive its use of them.
        EXPECT_EQ(ar.GetBuffer(), record.data());
        EXPECT_EQ(ar.GetLength(), record.size());
        EXPECT_EQ(ar.GetUnsigned(), 0x04030201u);
        EXPECT_EQ(ar.GetUInt64(), 0u) << "seven bytes left: a short read, not a throw";
        EXPECT_TRUE(ar.IsShortRead());
        EXPECT_EQ(ar.GetOffset(), 4u) << "the position stays, as it does unarmed";
        EXPECT_EQ(ar.GetWord(), 0x0605);
        EXPECT_EQ(ar.GetUnsigned(), 0x0A090807u);
        EXPECT_EQ(ar.GetByte(), 11);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    };
    // Declared before the archives so it is still alive wherever one may hold its address.
    CPacketException guard("record");
    const Bytes other = {9, 9};
    // Each entry leaves the archive in a different state, in the order of names below; the two
    // arrays are indexed together and must grow together.
    const std::function<void(CAr&)> earlier[] = {
        [](CAr&) {},
        // armed, cut short, with its position moved to the end on the cut
        [&](CAr& a) {
            a.SetException(&guard);
            a.SetShortReadEnds(true);
            EXPECT_THROW(a.GetUnsigned(), CArException*);
        },
        [&](CAr& a) {
            a.SetShortReadEnds(true);
            a.GetUnsigned();
        },
        // storing into its own kilobyte, then grown past it
        [](CAr& a) { a.Init(); },
        [](CAr& a) {
            a.Init();
            // These 600 values of four bytes make 2400, which forces growth past 1024.
            for (int i = 0; i < 600; ++i) a.PutUnsigned(static_cast<unsigned>(i));
        },
    };
    const char* names[] = {"a record read whole", "an armed record cut short", "an unarmed cut ending its reads",
                           "a storing archive", "a grown buffer"};
    for (size_t i = 0; i < std::size(earlier); ++i) {
        CAr ar(const_cast<uint8_t*>(other.data()), static_cast<unsigned>(other.size()), 1);
        earlier[i](ar);
        expectFresh(ar, names[i]);
        expectFresh(ar, names[i]); // and again, from the record just read
    }
    // A file's loaded buffer is let go.
    umbtest::TempDir dir;
    dir.write("record.bin", std::string(other.begin(), other.end()));
    const std::string path = dir.file("record.bin");
    CFileIO in;
    ASSERT_TRUE(in.Open(path.c_str(), "rb"));
    CAr fromFile(&in, 1);
    EXPECT_EQ(fromFile.GetByte(), 9);
    expectFresh(fromFile, "a file's archive");
}
