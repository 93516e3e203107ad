/*
 * Checks Uncompress_Local with streams made by zlib's compress2. The size goes in as the expected
 * length; a good stream yields a new buffer that the caller frees with delete[], while a failure
 * returns false, nulls the pointer and leaves the size alone. Each failing case is followed by a
 * good one on the same thread to show that the next call is unaffected.
 */
#include "shell/Uncompress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

#include "support/PackWriter.h"

namespace {

// compressBound gives the worst-case length for the allocation; compress2 then replaces it with
// the bytes really written, and the vector is cut to that so no padding follows the stream.
std::vector<unsigned char> Deflate(const std::string& data) {
    uLongf length = compressBound(static_cast<uLong>(data.size()));
    std::vector<unsigned char> out(length);
    EXPECT_EQ(
        compress2(out.data(), &length, reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 6),
        Z_OK);
    out.resize(length);
    return out;
}

TEST(UncompressLocal, InflatesIntoANewBuffer) {
    for (size_t n : {size_t(0), size_t(1), size_t(4096), size_t(100000)}) {
        SCOPED_TRACE(n);
        const std::string data = umbtest::CompressibleBytes(n);
        std::vector<unsigned char> stream = Deflate(data);
        unsigned char* out = nullptr;
        int size = static_cast<int>(n);
        ASSERT_TRUE(Uncompress_Local(&out, size, stream.data(), static_cast<int>(stream.size())));
        // Holds for n = 0 too: an empty result still comes with a buffer.
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(size, static_cast<int>(n));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), size), data);
        delete[] out;
    }
}

TEST(UncompressLocal, FailuresLeaveNoBufferAndTheSizeAsItWas) {
    const std::string data = umbtest::CompressibleBytes(1000);
    std::vector<unsigned char> good = Deflate(data);
    std::vector<unsigned char> flipped = good;
    flipped[flipped.size() / 2] ^= 0x5A;
    std::vector<unsigned char> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<unsigned char> garbage = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};
    struct Case {
        const char* name;
        std::vector<unsigned char>* bytes;
        int expected;
    };
    // In the last case the stream is intact and holds 1000 bytes; only the expected 999 makes it
    // fail.
    const Case cases[] = {
        {"damaged stream", &flipped, 1000},
        {"truncated stream", &truncated, 1000},
        {"not a zlib stream", &garbage, 1000},
        {"expected size too small", &good, 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char* out = reinterpret_cast<unsigned char*>(&garbage); // must be overwritten
        int size = c.expected;
        EXPECT_FALSE(Uncompress_Local(&out, size, c.bytes->data(), static_cast<int>(c.bytes->size())));
        EXPECT_EQ(out, nullptr);
        EXPECT_EQ(size, c.expected);
        // The inflate state a thread keeps between entries carries nothing of the failure over.
        size = 1000;
        ASSERT_TRUE(Uncompress_Local(&out, size, good.data(), static_cast<int>(good.size())));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), size), data);
        delete[] out;
    }
}

} // namespace
