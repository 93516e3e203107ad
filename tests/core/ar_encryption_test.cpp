#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/ArEncryption.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Key {
    unsigned char bytes[64]{};
    Key() {
        for (int i = 0; i < 64; ++i) bytes[i] = static_cast<unsigned char>(0xA0 + i * 3);
    }
};

// A packet as the connections frame it: the length and code words through the base writer, so they stay
// plain, then the body through the archive's own writers.
void Header(CArEncryption& ar, unsigned short code) {
    ar.CAr::PutWord(0);
    ar.CAr::PutWord(code);
}

Bytes Body(const CAr& ar) {
    return Bytes(ar.GetBuffer() + 4, ar.GetBuffer() + ar.GetOffset());
}

// Undoes the scramble of the body with the key, from key byte 0 at offset 4.
Bytes Descramble(const CAr& ar, const Key& key) {
    Bytes body = Body(ar);
    for (size_t i = 0; i < body.size(); ++i) body[i] ^= key.bytes[i % 64];
    return body;
}

unsigned short Sum(const Bytes& bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes) sum += b;
    return static_cast<unsigned short>(sum);
}

} // namespace

TEST(PacketArchive, ScramblesEveryWriterPastTheHeaderAndSumsThePlainBytes) {
    Key key;
    struct Case {
        const char* name;
        std::function<void(CAr&)> write;
    };
    const Case cases[] = {
        {"one byte", [](CAr& a) { a.PutByte(5); }},
        {"70 bytes wrap the key",
         [](CAr& a) {
             for (int i = 0; i < 70; ++i) a.PutByte(static_cast<unsigned char>(i));
         }},
        {"typed values",
         [](CAr& a) {
             a.PutBool(true);
             a.PutChar(-1);
             a.PutShort(-2);
             a.PutWord(0xBEEF);
             a.PutInt(-3);
             a.PutLong(-4L);
             a.PutDWord(0xCAFEBABEul);
             a.PutUnsigned(7);
             a.PutFloat(2.5f);
             a.PutDouble(-0.5);
             a.PutInt64(-5);
             a.PutUInt64(6);
             a.PutULongLong(7);
             a.PutId64(8);
         }},
        {"strings, raw blocks and structures",
         [](CAr& a) {
             a.PutString(std::string(300, 'q').c_str());
             a.PutStringW(L"wide");
             a.PutWideToUTF8(L"\xAC00");
             a.PutAnsiToUTF8("ansi");
             CPoint2 p(1, 2);
             a.PutPoint(p);
             CTSize<tagSIZEI, int> s(3, 4);
             a.PutSize(s);
             CTRect<tagRECTI, int> r(5, 6, 7, 8);
             a.PutRect(r);
             a.Write("raw", 3);
             a.WriteWithoutLogDump("raw", 3);
             a.WriteCount(70000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CAr plain;
        plain.PutWord(0);
        plain.PutWord(4100);
        c.write(plain);

        CArEncryption ar(true, key.bytes, 4, false);
        Header(ar, 4100);
        c.write(ar);
        ASSERT_EQ(ar.GetOffset(), plain.GetOffset());
        EXPECT_EQ(Bytes(ar.GetBuffer(), ar.GetBuffer() + 4), (Bytes{0, 0, 0x04, 0x10}));
        Bytes expect = Body(plain);
        EXPECT_EQ(Descramble(ar, key), expect);
        EXPECT_NE(Body(ar), expect);
        EXPECT_EQ(ar.GetChecksum(), Sum(expect));
    }
}

// Values are scrambled a whole word at a time: each width at every position of the key, the last ones
// running over its end, through the archive itself (as requests write) and through a CAr&.
TEST(PacketArchive, EveryWidthAtEveryKeyPosition) {
    Key key;
    for (int lead = 0; lead < 64; ++lead) {
        SCOPED_TRACE(lead);
        CAr plain;
        CArEncryption direct(true, key.bytes, 4, false);
        CArEncryption viaBase(true, key.bytes, 4, false);
        Header(direct, 1);
        Header(viaBase, 1);
        plain.PutWord(0);
        plain.PutWord(1);
        const auto writeAll = [lead](auto& a) {
            for (int i = 0; i < lead; ++i) a.PutByte(static_cast<unsigned char>(0xF0 + i));
            a.PutWord(0xA1B2);
            a.PutInt(-0x12345678);
            a.PutUInt64(0x0102030405060708ull);
            a.PutDouble(-1.25);
            a.PutFloat(3.5f);
            a.PutShort(-3);
            a.PutByte(0xEE);
        };
        writeAll(plain);
        writeAll(direct);
        writeAll(static_cast<CAr&>(viaBase));
        const Bytes expect = Body(plain);
        EXPECT_EQ(Descramble(direct, key), expect);
        EXPECT_EQ(Descramble(viaBase, key), expect);
        EXPECT_EQ(direct.GetChecksum(), Sum(expect));
        EXPECT_EQ(viaBase.GetChecksum(), Sum(expect));
        direct.PutByte(0x42); // the cursor went on by exactly the bytes written
        const size_t at = 4 + expect.size();
        EXPECT_EQ(direct.GetBuffer()[at], 0x42 ^ key.bytes[expect.size() % 64]);
    }
}

TEST(PacketArchive, GoldenBytesOfTheSmallCases) {
    Key key;
    CArEncryption one(true, key.bytes, 4, false);
    Header(one, 1);
    one.PutByte(5);
    EXPECT_EQ(one.GetBuffer()[4], 5 ^ key.bytes[0]);
    EXPECT_EQ(one.GetChecksum(), 5);

    CArEncryption full(true, key.bytes, 4, false);
    Header(full, 1);
    for (int i = 0; i < 300; ++i) full.PutByte(0xFF);
    EXPECT_EQ(full.GetChecksum(), 10964);
    EXPECT_EQ(full.GetBuffer()[4 + 64], 0xFF ^ key.bytes[0]);
    EXPECT_EQ(full.GetBuffer()[4 + 69], 0xFF ^ key.bytes[5]);

    // A value straddling the header is scrambled only past it.
    CArEncryption straddle(true, key.bytes, 4, false);
    straddle.CAr::PutWord(0);
    straddle.CAr::PutByte(0);
    straddle.PutWord(0x0201);
    EXPECT_EQ(straddle.GetBuffer()[3], 0x01);
    EXPECT_EQ(straddle.GetBuffer()[4], 0x02 ^ key.bytes[0]);
    EXPECT_EQ(straddle.GetChecksum(), 2);
}

TEST(PacketArchive, EncryptionOffWritesPlainBytes) {
    Key key;
    CArEncryption ar(false, key.bytes, 4, false);
    CAr plain;
    for (CAr* a : {static_cast<CAr*>(&ar), &plain}) {
        a->PutWord(0);
        a->PutWord(9);
        a->PutString("hello");
        a->PutInt(42);
    }
    EXPECT_FALSE(ar.IsEncryptionMode());
    EXPECT_EQ(Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset()),
              Bytes(plain.GetBuffer(), plain.GetBuffer() + plain.GetOffset()));
    EXPECT_EQ(ar.GetChecksum(), 0);
}

TEST(PacketArchive, TrailerAndPatchesKeepChecksumAndCursor) {
    Key key;
    CArEncryption ar(true, key.bytes, 4, false);
    Header(ar, 77);
    for (int i = 0; i < 10; ++i) ar.PutByte(static_cast<unsigned char>(i + 1));
    unsigned short sum = ar.GetChecksum();

    // The trailing checksum slot goes through the base writer: plain zeros, nothing summed or consumed.
    ar.CAr::PutWord(0);
    EXPECT_EQ(ar.GetBuffer()[14], 0);
    EXPECT_EQ(ar.GetBuffer()[15], 0);
    EXPECT_EQ(ar.GetChecksum(), sum);
    ar.PutByte(0x33); // the cursor did not move: body byte 10 still takes key byte 10
    EXPECT_EQ(ar.GetBuffer()[16], 0x33 ^ key.bytes[10]);
    sum = static_cast<unsigned short>(sum + 0x33);

    ar.SetByte(2, 0x99); // inside the header: plain
    EXPECT_EQ(ar.GetBuffer()[2], 0x99);
    EXPECT_EQ(ar.GetChecksum(), sum);

    ar.SetByte(10, 100); // body byte 6, plain 7 before
    EXPECT_EQ(ar.GetBuffer()[10] ^ key.bytes[6], 100);
    EXPECT_EQ(ar.GetChecksum(), static_cast<unsigned short>(sum - 7 + 100));

    // A wide patch straddling the header, and the framing's length patch through the base writer.
    unsigned short before = ar.GetChecksum();
    ar.SetInt(2, 0x04030201); // offsets 2,3 plain; 4,5 replace plain 1,2 with 3,4
    EXPECT_EQ(ar.GetBuffer()[2], 0x01);
    EXPECT_EQ(ar.GetBuffer()[4] ^ key.bytes[0], 0x03);
    EXPECT_EQ(ar.GetChecksum(), static_cast<unsigned short>(before - 1 - 2 + 3 + 4));
    before = ar.GetChecksum();
    ar.CAr::SetWord(0, static_cast<unsigned short>(ar.GetOffset()));
    EXPECT_EQ(ar.GetBuffer()[0], 17);
    EXPECT_EQ(ar.GetChecksum(), before);
}

namespace {

void PutFormat(CAr& ar, const char* format, ...) {
    va_list args;
    va_start(args, format);
    ar.PutStringFormat(format, args);
    va_end(args);
}

} // namespace

TEST(PacketArchive, ArgumentListCountIsScrambledAndSummed) {
    Key key;
    CArEncryption ar(true, key.bytes, 4, false);
    Header(ar, 1);
    PutFormat(ar, "%d %d", 1, 2);
    Bytes plain = {2, 1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(Descramble(ar, key), plain);
    EXPECT_EQ(ar.GetChecksum(), Sum(plain));
}

namespace {

// One step of building a packet, as the requests and the framing mix them.
struct Step {
    const char* name;
    std::function<void(CArEncryption&)> run;
};

std::vector<Step> MixedSteps() {
    return {
        {"typed puts",
         [](CArEncryption& a) {
             a.PutByte(1);
             a.PutInt(-7);
             a.PutUInt64(0x1122334455667788ull);
             a.PutFloat(0.25f);
         }},
        {"short string", [](CArEncryption& a) { a.PutString("potion x10"); }},
        {"empty and null strings",
         [](CArEncryption& a) {
             a.PutString("");
             a.PutString(nullptr);
         }},
        {"long string", [](CArEncryption& a) { a.PutString(std::string(300, 'L').c_str()); }},
        {"plain base put", [](CArEncryption& a) { a.CAr::PutWord(0xABCD); }},
        {"plain base block", [](CArEncryption& a) { a.CAr::Write("plain", 5); }},
        {"scrambled patch", [](CArEncryption& a) { a.SetWord(6, 0x5150); }},
        {"plain base patch", [](CArEncryption& a) { a.CAr::SetByte(5, 0xEE); }},
        {"raw block", [](CArEncryption& a) { a.Write("raw bytes", 9); }},
        {"past the inline buffer",
         [](CArEncryption& a) {
             for (int i = 0; i < 130; ++i) a.PutUInt64(0x0101010101010101ull * static_cast<unsigned>(i));
         }},
        {"wide string and count",
         [](CArEncryption& a) {
             a.PutStringW(L"wide");
             a.WriteCount(70000);
         }},
        {"rewind and rewrite",
         [](CArEncryption& a) {
             const unsigned end = a.GetOffset();
             a.SetOffset(end - 3);
             a.PutWord(0x7777);
             a.SetOffset(end);
         }},
    };
}

} // namespace

// The scramble runs over the bytes in one pass when they are looked at. A packet whose bytes are looked
// at after every step (each step scrambled on its own) and one looked at only at the end carry the same
// bytes and checksum, whatever the steps: plain base puts and patches in between stay plain, scrambled
// patches and rewinds see scrambled bytes, growth past the inline buffer keeps what pends.
TEST(PacketArchive, ScramblingInOnePassGivesTheBytesOfScramblingEachStep) {
    Key key;
    const std::vector<Step> steps = MixedSteps();
    for (size_t first = 0; first < steps.size(); ++first) {
        SCOPED_TRACE(steps[first].name);
        CArEncryption eager(true, key.bytes, 4, false);
        CArEncryption lazy(true, key.bytes, 4, false);
        Header(eager, 9);
        Header(lazy, 9);
        // Every step in turn, starting from a different one each round so each follows each.
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[(first + i) % steps.size()];
            step.run(eager);
            (void)eager.GetBuffer();
            step.run(lazy);
        }
        eager.CAr::PutWord(0);
        lazy.CAr::PutWord(0);
        eager.CAr::SetWord(0, static_cast<unsigned short>(eager.GetOffset()));
        lazy.CAr::SetWord(0, static_cast<unsigned short>(lazy.GetOffset()));
        ASSERT_GT(lazy.GetOffset(), CAr::kInlineSize);
        ASSERT_EQ(lazy.GetOffset(), eager.GetOffset());
        EXPECT_EQ(lazy.GetChecksum(), eager.GetChecksum());
        EXPECT_EQ(Bytes(lazy.GetBuffer(), lazy.GetBuffer() + lazy.GetOffset()),
                  Bytes(eager.GetBuffer(), eager.GetBuffer() + eager.GetOffset()));
    }
}

// What the one pass must not touch: a plain base put right after scrambled bytes, a plain patch of a
// body byte not yet scrambled, and bytes looked at through a CAr& or the cursor.
TEST(PacketArchive, PlainWritesBetweenScrambledOnesStayPlain) {
    Key key;
    CArEncryption ar(true, key.bytes, 4, false);
    Header(ar, 1);
    ar.PutByte(0x10);
    ar.PutByte(0x20);
    ar.CAr::SetByte(5, 0x99); // over the scrambled 0x20: stays as written
    ar.CAr::PutByte(0x30);    // plain, takes no key byte
    ar.PutByte(0x40);         // key byte 2
    const CAr& base = ar;
    EXPECT_EQ(base.GetCurBuffer() - base.GetBuffer(), 8);
    EXPECT_EQ(
        Bytes(base.GetBuffer() + 4, base.GetBuffer() + 8),
        (Bytes{static_cast<uint8_t>(0x10 ^ key.bytes[0]), 0x99, 0x30, static_cast<uint8_t>(0x40 ^ key.bytes[2])}));
    EXPECT_EQ(ar.GetChecksum(), 0x10 + 0x20 + 0x40);

    // Starting over keeps the key cursor and checksum where the dropped bytes left them, as before.
    ar.Init();
    ar.CAr::PutWord(0);
    ar.CAr::PutWord(1);
    ar.PutByte(0x01);
    EXPECT_EQ(ar.GetBuffer()[4], 0x01 ^ key.bytes[3]);
    EXPECT_EQ(ar.GetChecksum(), 0x10 + 0x20 + 0x40 + 0x01);
}

// The one pass over bytes written since the last: every length (the vector blocks, their tail, the bytes
// after it) from every key byte, against the byte-by-byte scramble and sum.
TEST(PacketArchive, OnePassOfEveryLengthFromEveryKeyByte) {
    Key key;
    Bytes data(300);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
    for (unsigned lead = 0; lead < 64; ++lead) {
        for (unsigned n : {1u, 15u, 16u, 31u, 32u, 63u, 64u, 65u, 127u, 128u, 129u, 200u, 255u, 256u, 300u}) {
            SCOPED_TRACE(testing::Message() << "lead " << lead << ", length " << n);
            CArEncryption ar(true, key.bytes, 4, false);
            Header(ar, 1);
            for (unsigned i = 0; i < lead; ++i) ar.PutByte(0);
            (void)ar.GetBuffer(); // the lead settles: the pass below starts at key byte `lead`
            ar.Write(data.data(), n);
            Bytes plain(lead, 0);
            plain.insert(plain.end(), data.begin(), data.begin() + n);
            ASSERT_EQ(Descramble(ar, key), plain);
            EXPECT_EQ(ar.GetChecksum(), Sum(plain));
        }
    }
}

// A std::string is put as its c_str() is, also when it holds a NUL (the characters before it) and
// through the base archive.
TEST(PacketArchive, StdStringPutsTheBytesOfItsCString) {
    Key key;
    std::vector<std::string> texts;
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 24u, 31u, 33u, 100u, 254u, 255u, 300u})
        texts.emplace_back(n, 'a');
    for (size_t n : {1u, 3u, 5u, 8u, 12u, 17u, 40u}) {
        for (size_t at : {size_t{0}, n / 2, n - 1}) {
            std::string text(n, 'b');
            text[at] = '\0';
            texts.push_back(text);
        }
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::Message() << "size " << text.size() << ", first NUL at " << std::strlen(text.c_str()));
        CArEncryption byString(true, key.bytes, 4, false);
        CArEncryption byPointer(true, key.bytes, 4, false);
        CArEncryption throughBase(true, key.bytes, 4, false);
        Header(byString, 1);
        Header(byPointer, 1);
        Header(throughBase, 1);
        byString.PutString(text);
        byString.PutByte(0x5A); // what follows lands right after the string
        byPointer.PutString(text.c_str());
        byPointer.PutByte(0x5A);
        static_cast<CAr&>(throughBase).PutString(text);
        throughBase.PutByte(0x5A);
        EXPECT_EQ(Body(byString), Body(byPointer));
        EXPECT_EQ(Body(throughBase), Body(byPointer));
        EXPECT_EQ(byString.GetChecksum(), byPointer.GetChecksum());
    }
}

namespace {

// A packet archive built in storage that already holds other bytes, as a stack slot does.
struct DirtyArchive {
    alignas(CArEncryption) unsigned char storage[sizeof(CArEncryption)];
    CArEncryption* ar;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the storage is filled by hand, not zeroed
    DirtyArchive(unsigned char fill, unsigned char* key) {
        std::memset(storage, fill, sizeof storage);
        ar = new (storage) CArEncryption(true, key, 4, false);
    }
    ~DirtyArchive() { ar->~CArEncryption(); }
};

Bytes Whole(const CAr& ar) {
    return Bytes(ar.GetBuffer(), ar.GetBuffer() + ar.GetLength());
}

} // namespace

// The packet archive lays its kilobyte's zeros only when they could be read. Whatever the storage
// held before, every way of reaching past what was written finds the bytes and checksum an archive
// made in zeroed storage has: reading back, moving the position, patching past it, growing, starting
// over.
TEST(PacketArchive, BytesPastWhatWasWrittenAreZeroWhereverTheyCanBeReached) {
    Key key;
    const std::vector<Step> cases = {
        {"read back", [](CArEncryption& a) { a.SetMode(1); }},
        {"position forward",
         [](CArEncryption& a) {
             a.SetOffset(a.GetOffset() + 20);
             a.PutByte(3);
         }},
        {"position back", [](CArEncryption& a) { a.SetOffset(2); }},
        {"plain patch past the position", [](CArEncryption& a) { a.CAr::SetByte(a.GetOffset() + 9, 7); }},
        {"scrambled patch past the position", [](CArEncryption& a) { a.SetWord(a.GetOffset() + 9, 0x1234); }},
        {"growth",
         [](CArEncryption& a) {
             for (int i = 0; i < 130; ++i) a.PutUInt64(0x0101010101010101ull * static_cast<unsigned>(i));
         }},
        {"start over", [](CArEncryption& a) { a.Init(); }},
        {"reset", [](CArEncryption& a) { a.Reset(); }},
    };
    for (const Step& step : cases) {
        SCOPED_TRACE(step.name);
        DirtyArchive clean(0x00, key.bytes);
        DirtyArchive dirty(0xAB, key.bytes);
        for (DirtyArchive* archive : {&clean, &dirty}) {
            CArEncryption& ar = *archive->ar;
            Header(ar, 7);
            ar.PutInt(0x01020304);
            ar.PutString("potion x10");
            step.run(ar);
        }
        EXPECT_EQ(Whole(*dirty.ar), Whole(*clean.ar));
        EXPECT_EQ(dirty.ar->GetChecksum(), clean.ar->GetChecksum());
        if (dirty.ar->IsLoading()) {
            const unsigned written = 4 + 4 + 1 + 10;
            dirty.ar->SetOffset(written);
            int nonZero = 0;
            for (unsigned at = written; at + 4 <= CAr::kInlineSize; at += 4) nonZero += dirty.ar->GetInt() != 0;
            EXPECT_EQ(nonZero, 0);
        }
    }
}

// The framing's plain words give the bytes and checksum of the base writers they stand for: with and
// without encryption, with body bytes still to scramble before them, where the checksum slot does not
// fit the kilobyte, for a patch over bytes still to scramble and one outside the buffer.
TEST(PacketArchive, PlainFrameWordsWriteWhatTheBaseWritersWrite) {
    Key key;
    struct Case {
        const char* name;
        bool encrypt;
        std::function<void(CArEncryption&)> body;
        unsigned patchAt; // where the length goes
    };
    const Case cases[] = {
        {"encrypted", true, [](CArEncryption& a) { a.PutInt(9); }, 0},
        {"plain", false, [](CArEncryption& a) { a.PutInt(9); }, 0},
        {"empty body", true, [](CArEncryption&) {}, 0},
        {"checksum slot past the kilobyte", true,
         [](CArEncryption& a) {
             for (int i = 0; i < 127; ++i) a.PutUInt64(0x0102030405060708ull * static_cast<unsigned>(i));
             a.PutWord(5);
             a.PutString(std::string("ab"));
         },
         0},
        {"patch over bytes still to scramble", true, [](CArEncryption& a) { a.PutUInt64(1); }, 6},
        {"patch outside the buffer", true, [](CArEncryption& a) { a.PutByte(1); }, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CArEncryption base(c.encrypt, key.bytes, 4, false);
        CArEncryption framed(c.encrypt, key.bytes, 4, false);
        base.CAr::PutWord(0);
        base.CAr::PutWord(4100);
        framed.PutPlainWord(0);
        framed.PutPlainWord(4100);
        c.body(base);
        c.body(framed);
        base.CAr::PutWord(0);
        framed.PutPlainWord(0);
        const unsigned short length = static_cast<unsigned short>(base.GetOffset());
        if (c.patchAt == 6) {
            c.body(base); // bytes written after the patched ones, not yet scrambled
            c.body(framed);
        }
        base.CAr::SetWord(c.patchAt, length);
        framed.SetPlainWord(c.patchAt, length);
        ASSERT_EQ(framed.GetOffset(), base.GetOffset());
        EXPECT_EQ(framed.GetLength(), base.GetLength());
        EXPECT_EQ(Bytes(framed.GetBuffer(), framed.GetBuffer() + framed.GetOffset()),
                  Bytes(base.GetBuffer(), base.GetBuffer() + base.GetOffset()));
        EXPECT_EQ(framed.GetChecksum(), base.GetChecksum());
    }
}
