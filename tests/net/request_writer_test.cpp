// The one-line request writer: each value goes on the wire by its own type, in the order given.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Ar.h"
#include "net/NetMsgHandler.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies what has been written so far, from the given offset up to the archive's current one.
Bytes Written(const CAr& ar, unsigned from = 0) {
    return Bytes(ar.GetBuffer() + from, ar.GetBuffer() + ar.GetOffset());
}

} // namespace

// Numbers go out low byte first: 1.5f is 0x3FC00000 and arrives as 00 00 C0 3F. Both kinds of
// string are preceded by their length, one byte for texts as short as these, and carry no closing
// zero.
TEST(RequestValues, EachValueIsPutByItsTypesWidthAndSign) {
    struct Case {
        const char* name;
        // Each lambda fixes the C++ type of its argument, and that type decides the width: 3 as
        // uint8_t takes one byte, 9u takes four.
        std::function<void(CAr&)> put;
        Bytes bytes;
    };
    // The lambdas capture these two by reference, so they have to outlive the loop over the cases.
    const std::string text = "ab";
    const char* pointer = "xyz";
    const Case cases[] = {
        {"flag", [](CAr& a) { PutRequestValues(a, true); }, {0x01}},
        {"u8", [](CAr& a) { PutRequestValues(a, uint8_t{0xC8}); }, {0xC8}},
        {"i8", [](CAr& a) { PutRequestValues(a, static_cast<int8_t>(-2)); }, {0xFE}},
        {"u16", [](CAr& a) { PutRequestValues(a, uint16_t{0xBEEF}); }, {0xEF, 0xBE}},
        {"i16", [](CAr& a) { PutRequestValues(a, int16_t{-2}); }, {0xFE, 0xFF}},
        {"u32", [](CAr& a) { PutRequestValues(a, 0xDEADBEEFu); }, {0xEF, 0xBE, 0xAD, 0xDE}},
        {"i32", [](CAr& a) { PutRequestValues(a, -3); }, {0xFD, 0xFF, 0xFF, 0xFF}},
        {"i64", [](CAr& a) { PutRequestValues(a, int64_t{-2}); }, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"u64", [](CAr& a) { PutRequestValues(a, uint64_t{0x0102030405060708ull}); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        // unsigned long is eight bytes here: the value's width is what goes out, never the archive's 4-byte dword.
        {"unsigned long", [](CAr& a) { PutRequestValues(a, 0x0102030405060708ul); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"float", [](CAr& a) { PutRequestValues(a, 1.5f); }, {0x00, 0x00, 0xC0, 0x3F}},
        {"double", [](CAr& a) { PutRequestValues(a, -2.0); }, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
        {"std::string", [&](CAr& a) { PutRequestValues(a, text); }, {2, 'a', 'b'}},
        {"C string", [&](CAr& a) { PutRequestValues(a, pointer); }, {3, 'x', 'y', 'z'}},
        {"literal", [](CAr& a) { PutRequestValues(a, ""); }, {0}},
        {"nothing", [](CAr& a) { PutRequestValues(a); }, {}},
        {"in order",
         [&](CAr& a) { PutRequestValues(a, static_cast<int16_t>(7), uint8_t{3}, text, false, 9u); },
         {7, 0, 3, 2, 'a', 'b', 0, 9, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new archive for each case, so the bytes compared start at offset 0.
        CAr ar;
        c.put(ar);
        EXPECT_EQ(Written(ar), c.bytes);
    }
}

TEST(RequestValues, ARequestFramesItsCodeBeforeTheValuesAndIsNotSentWithoutAConnection) {
    // With no connection the frame is plain: u16 length (set on sending) | u16 code | body.
    CNetRequest packet(nullptr, 1088);
    // Code 1088 is 0x0440 and goes out as 40 04. The first two bytes are still 0 because the
    // length is set only on sending; behind the code come -1 as FF FF, 20, and "k" with its length
    // 1.
    PutRequestValues(packet, int16_t{-1}, uint8_t{20}, std::string("k"));
    EXPECT_EQ(Written(packet), (Bytes{0, 0, 0x40, 0x04, 0xFF, 0xFF, 20, 1, 'k'}));
    EXPECT_FALSE(packet.Send());

    // Without a connection the result is false whether or not values follow the code, and for the
    // plain variant too, so a caller can tell from it that nothing was sent.
    EXPECT_FALSE(SendRequest(nullptr, 1073));
    EXPECT_FALSE(SendRequest(nullptr, 1088, int16_t{0}, uint8_t{20}));
    EXPECT_FALSE(SendPlainRequest(nullptr, 1103, std::string("name")));
}
