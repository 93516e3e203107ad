/*
 * The SHA-256 code is checked against known digests in each way it can be fed: a whole string, raw
 * bytes, pieces and files. A static switch allows or forbids the CPU's SHA instructions, so both
 * compression routines can be compared on one machine. Tests that change the switch leave it
 * allowed, because it applies to the whole process.
 */
#include "core/Sha256.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/TempDir.h"

namespace {

// Writes two lower-case digits per byte, the form of the expected digests. The buffer has room for
// both digits and the terminator that snprintf adds.
std::string Hex(const unsigned char* digest) {
    std::string text;
    char buf[3];
    for (unsigned i = 0; i < SHA256::DIGEST_SIZE; ++i) {
        std::snprintf(buf, sizeof(buf), "%02x", digest[i]);
        text += buf;
    }
    return text;
}

struct Vector {
    std::string message;
    const char* digest;
};

// FIPS 180-4 examples, and runs of 'a' around the padding boundaries: 55 bytes leave exactly room for
// the 0x80 and the length in one block, 56..63 need a second block, 64 a whole padding block.
std::vector<Vector> Vectors() {
    // The lengths 119 and 120 repeat the padding edge one block later, as 64 + 55 and 64 + 56. The
    // last run covers many blocks.
    return {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmno"
         "pq"
         "rstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
}

TEST(Sha256, TextsMatchTheStandardVectors) {
    // With the CPU's SHA instructions where it has them, and with the portable code.
    for (bool hardware : {true, false}) {
        // This only permits the instructions. On a CPU without them both rounds run the portable
        // code, which is why the trace below asks what is really used.
        SHA256::SetHardwareAllowed(hardware);
        SCOPED_TRACE(SHA256::IsHardwareUsed() ? "SHA instructions" : "portable");
        for (const auto& v : Vectors()) {
            SCOPED_TRACE(v.message.size());
            EXPECT_EQ(sha256String(v.message), v.digest);
            unsigned char digest[SHA256::DIGEST_SIZE];
            // Filling the digest with a known pattern makes bytes that the call fails to write
            // show up in the comparison.
            std::memset(digest, 0xAA, sizeof(digest));
            sha256(v.message, digest);
            EXPECT_EQ(Hex(digest), v.digest);
        }
    }
    SHA256::SetHardwareAllowed(true);
}

TEST(Sha256, BothCompressionsAgreeOnVariedBytes) {
    std::string message(10000, '\0');
    uint32_t x = 12345;
    for (char& c : message) {
        // A simple generator whose unsigned arithmetic wraps by definition, so the bytes are the
        // same on each run. The shift by 23 takes high bits, because the low bits of such a
        // generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 23);
    }
    // The sizes cover a part of a block, exactly one block, one and a part, 64 whole blocks, and
    // 156 blocks with 16 bytes left over.
    for (size_t size : {size_t{1}, size_t{64}, size_t{100}, size_t{4096}, message.size()}) {
        SCOPED_TRACE(size);
        SHA256::SetHardwareAllowed(false);
        const std::string portable = sha256String(message.substr(0, size));
        SHA256::SetHardwareAllowed(true);
        EXPECT_EQ(sha256String(message.substr(0, size)), portable);
    }
}

// Bytes that do not fill a block wait in the context for the next update, so where the input is
// split must not matter. The zero lengths check that an empty update changes nothing, at the start
// as well as in between.
TEST(Sha256, PiecewiseUpdatesGiveTheSameDigest) {
    // Splits that land before, on and after the block edges of the buffered bytes.
    const std::string message(200, 'a');
    const std::string expected = sha256String(message);
    for (unsigned first : {0u, 1u, 55u, 63u, 64u, 65u, 127u, 128u, 200u}) {
        for (unsigned second : {0u, 1u, 63u, 64u}) {
            // Without this, 200 + 1 would make the unsigned remainder below wrap round to a huge
            // length.
            if (first + second > message.size()) continue;
            SCOPED_TRACE(std::to_string(first) + "+" + std::to_string(second));
            SHA256 ctx;
            // The order is fixed: init() before the first update and final() once after the last.
            // For 65 and 63 the third update gets the remaining 72 bytes.
            ctx.init();
            auto* bytes = reinterpret_cast<const unsigned char*>(message.data());
            ctx.update(bytes, first);
            ctx.update(bytes + first, second);
            ctx.update(bytes + first + second, static_cast<unsigned>(message.size() - first - second));
            unsigned char digest[SHA256::DIGEST_SIZE];
            ctx.final(digest);
            EXPECT_EQ(Hex(digest), expected);
        }
    }
}

TEST(Sha256, FilesAreDigestedWholeAndMissingOnesGiveZeros) {
    umbtest::TempDir dir;
    dir.write("empty", "");
    dir.write("abc", "abc");
    // Larger than the read piece, so several reads feed one digest.
    dir.write("million", std::string(1000000, 'a'));
    struct Case {
        const char* name;
        const char* digest;
    };
    const Case cases[] = {
        {"empty", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"million", "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned char digest[SHA256::DIGEST_SIZE];
        EXPECT_TRUE(sha256ByFile(dir.file(c.name), digest));
        EXPECT_EQ(Hex(digest), c.digest);
        EXPECT_EQ(sha256StringByFile(dir.file(c.name)), c.digest);
    }

    // A digest of 32 bytes gives 64 hex digits, so a failure reads as a row of zeros.
    const std::string zeros(64, '0');
    // A directory exists but cannot be read as a file, and it must fail in the same way as a
    // missing path.
    for (const std::string& path : {dir.file("missing"), dir.path()}) {
        SCOPED_TRACE(path);
        unsigned char digest[SHA256::DIGEST_SIZE];
        // The pattern is not zero, so the zeros expected below must have been written by the
        // failing call itself.
        std::memset(digest, 0xAA, sizeof(digest));
        EXPECT_FALSE(sha256ByFile(path, digest));
        EXPECT_EQ(Hex(digest), zeros);
        EXPECT_EQ(sha256StringByFile(path), zeros);
    }
}

} // namespace
