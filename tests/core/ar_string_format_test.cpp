/*
 * Pins down how CAr turns a printf-style format and a counted argument list into text, and how
 * such a list is written. Written runs real arguments through PutStringFormat, while List builds
 * the bytes by hand, including counts that disagree with the entries. Both feed Read, which
 * formats the text and can report how many bytes stayed unread. The tests compare texts, writer
 * and reader encodings, size limits, and lists that end early.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"

namespace {

// The bytes of an argument list as the server writes it.
std::vector<unsigned char> Written(const char* format, ...) {
    CAr ar;
    va_list args;
    va_start(args, format);
    ar.PutStringFormat(format, args);
    va_end(args);
    return std::vector<unsigned char>(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
}

// Raw lists for what the writer would never send.
struct List {
    CAr ar;
    // The count is written as given and checked against nothing, so a list can claim two entries
    // and hold one. It has to come first, because the reader takes the leading byte as the count.
    List& Count(int n) {
        ar.PutByte(static_cast<unsigned char>(n));
        return *this;
    }
    List& Str(const std::string& s) {
        ar.PutString(s.c_str());
        return *this;
    }
    List& Int(int v) {
        ar.PutInt(v);
        return *this;
    }
    List& Float(float v) {
        ar.PutFloat(v);
        return *this;
    }
    List& Char(char v) {
        ar.PutChar(v);
        return *this;
    }
    std::vector<unsigned char> Bytes() const {
        return std::vector<unsigned char>(ar.GetBuffer(), ar.GetBuffer() + ar.GetOffset());
    }
};

// The list is taken by value so the extra byte does not reach the caller's copy. When the whole
// list is consumed, left is 1, the extra byte itself.
std::string Read(std::vector<unsigned char> bytes, const char* format, unsigned* left = nullptr) {
    bytes.push_back(0xEE); // a byte after the list that must stay unread
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    std::string text = ar.GetStringFormat(format);
    if (left) *left = static_cast<unsigned>(bytes.size()) - ar.GetOffset();
    return text;
}

} // namespace

TEST(ArStringFormat, BuildsTheTextFromTheList) {
    struct Case {
        std::vector<unsigned char> bytes;
        const char* format;
        const char* expected;
        unsigned unread = 0; // bytes of the list the format never reaches
    };
    // A leading {2,1} picks entries by position: the first %s shows entry 2, the second entry 1,
    // and a position the list lacks shows nothing. The integer conversions here print signed
    // decimal whatever the letter, so %llx of -9 gives -9. A width adds no padding: 1.5 under
    // %5.2f is 1.50.
    const Case cases[] = {
        {Written("%s has %d", "Bob", 7), "%s has %d", "Bob has 7"},
        {List().Count(0).Bytes(), "%s has %d", " has "},
        {List().Count(1).Int(3).Bytes(), "%d and %d", "3 and "},
        {List().Count(1).Char(65).Bytes(), "%c", "65"},
        {List().Count(1).Char(-3).Bytes(), "%c", "-3"},
        {List().Count(1).Float(1.5f).Bytes(), "%5.2f", "1.50"},
        {List().Count(1).Float(1.5f).Bytes(), "%g", "1.5"},
        {List().Count(0).Bytes(), "100%%", "100%"},
        {List().Count(1).Int(-9).Bytes(), "%llx|%lu", "-9|"},
        {List().Count(1).Int(5).Bytes(), "{1}100%% %d", "100% 5"},
        {List().Count(2).Str("A").Str("B").Bytes(), "{2,1}%s thanks %s", "B thanks A"},
        {List().Count(2).Str("A").Str("B").Bytes(), "{2}%s %s", "B "}, // the list has one entry
        {List().Count(2).Str("A").Str("B").Bytes(), "{3,1}%s%s", "A"},
        {List().Count(1).Str("").Bytes(), "{1}[%s]", "[]"},
        {List().Count(1).Int(4).Bytes(), "{1}%-5d", "-5d", 4},  // '-' ends the conversion
        {List().Count(1).Str("x").Bytes(), "{1,2 %s", "{1,2 "}, // no '}': no list, so no entry to show
        {List()
             .Count(1)
             .Str("a\xF0\x9F\x98\x80"
                  "b")
             .Bytes(),
         "<%s>", "<ab>"}, // no 4-byte characters
        {List().Count(1).Int(1).Bytes(), "가%d나", "가1나"},
        {List().Count(1).Int(1).Bytes(), "end %", "end ", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        unsigned left = 0;
        EXPECT_EQ(Read(c.bytes, c.format, &left), c.expected);
        EXPECT_EQ(left, 1u + c.unread) << "the reader takes the list's bytes and no more";
    }
}

TEST(ArStringFormat, WriterEncodingMatchesTheReader) {
    EXPECT_EQ(Written("%d%%", 5), List().Count(1).Int(5).Bytes());
    EXPECT_EQ(Written("%s%s", static_cast<const char*>(nullptr), "x"), List().Count(2).Str("(null)").Str("x").Bytes());
    // The shift leaves the low 32 bits zero and only those are sent, hence Int(0). The double goes
    // out as a 4-byte float.
    EXPECT_EQ(Written("%c %lld %f", 'A', 1LL << 40, 2.5), List().Count(3).Char('A').Int(0).Float(2.5f).Bytes());
    const char* format = "%s|%5.1f|%x|%c";
    // 2.25 at one decimal comes out as 2.3, so this tie rounds up, where the C library's usual
    // round-half-to-even gives 2.2.
    EXPECT_EQ(Read(Written(format, "hi", 2.25, 255, 'z'), format), "hi|2.3|255|122");
}

TEST(ArStringFormat, ServerTextsStayWithinTheBuffer) {
    const std::string huge(5000, 'x');
    std::string hangul;
    // A syllable takes three bytes in UTF-8, so this is 3000 bytes. After a leading a, 682
    // syllables reach 2047 bytes and a 683rd would pass the limit.
    for (int i = 0; i < 1000; ++i) hangul += "가";
    struct Case {
        std::vector<unsigned char> bytes;
        const char* format;
        size_t expectedSize;
    };
    const Case cases[] = {
        {List().Count(2).Str(huge).Int(1).Bytes(), "%s%d", 2047},
        {List().Count(1).Str(hangul).Bytes(), "a%s", 1 + 682 * 3},            // cut at a character
        {List().Count(2).Str(huge).Str(huge).Bytes(), "{2,1}%s%s", 1023 * 2}, // one argument holds 1,023
        {List().Count(1).Str(hangul).Bytes(), "{1}%s", 1023 / 3 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        unsigned left = 0;
        EXPECT_EQ(Read(c.bytes, c.format, &left).size(), c.expectedSize);
        EXPECT_EQ(left, 1u);
    }
    // A long format alone is cut the same way.
    const std::string longFormat(3000, 'q');
    EXPECT_EQ(Read(List().Count(0).Bytes(), longFormat.c_str()).size(), 2047u);
}

TEST(ArStringFormat, ShortListsThrowWhenArmedAndReadZeroOtherwise) {
    // Claims two entries but holds one, so the second read runs out of bytes. A claimed %d that is
    // missing shows as 0, unlike one beyond the count, which shows nothing.
    std::vector<unsigned char> bytes = List().Count(2).Int(7).Bytes();
    {
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        EXPECT_EQ(ar.GetStringFormat("%d/%d"), "7/0");
    }
    {
        CArException guard("short");
        CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
        ar.SetException(&guard);
        EXPECT_THROW(ar.GetStringFormat("%d/%s"), CArException*);
    }
    // With no bytes at all the count itself reads as 0, so %s has no entry to show.
    CAr empty(bytes.data(), 0, 1);
    EXPECT_EQ(empty.GetStringFormat("%s!"), "!");
    EXPECT_EQ(empty.GetStringFormat(nullptr), "");
}
