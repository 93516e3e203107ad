/*
 * Holds the one-shot digest and the running object to published values and to each other, however
 * the input is cut up.
 */
#include "platform/crypto/md5.h"

#include <gtest/gtest.h>

#include <string>

using plat::crypto::Md5;
using plat::crypto::md5;
using plat::crypto::toHex;

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, Rfc1321Suite) {
    struct Case {
        const char* input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string input = c.input;
        EXPECT_EQ(toHex(md5(input.data(), input.size())), c.digest);
        // The same bytes fed a byte at a time, through the running form.
        Md5 running;
        // The empty case never enters this loop: finish() must then give the digest of no bytes
        // without any update() before it.
        for (char ch : input) running.update(&ch, 1);
        EXPECT_EQ(toHex(running.finish()), c.digest);
    }
}

TEST(Md5, RunningDigestStartsOverAfterFinish) {
    Md5 running;
    running.update("abc", 3);
    // The first finish() closes "abc" and leaves the object as new, so the second one gives the
    // digest of the empty input.
    running.finish();
    EXPECT_EQ(toHex(running.finish()), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, ZeroBytesOfBlockBoundaries) {
    // 55, 56 and 64 bytes straddle the padding's length field; the library and a second pass agree.
    for (size_t size : {55u, 56u, 63u, 64u, 65u}) {
        SCOPED_TRACE(size);
        const std::string zeros(size, '\0');
        Md5 halves;
        halves.update(zeros.data(), size / 2);
        // The second half takes the rest, so odd sizes lose no byte: 65 is cut into 32 and 33, and
        // the second call then completes a 64-byte block and leaves one byte over.
        halves.update(zeros.data() + size / 2, size - size / 2);
        EXPECT_EQ(halves.finish(), md5(zeros.data(), size));
    }
}
