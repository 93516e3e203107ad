/*
 * Pins down the byte arithmetic of the packet cipher without a socket. The one-byte steps are
 * compared with a plain rotation first, then whole frames of length word, code, body and two-byte
 * checksum go through ScramblePacket. XorWalk and StretchKey are tested apart from it. Each test
 * builds its own key and buffer, and since the functions work in place, a test that needs its
 * input afterwards keeps a copy.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "net/NetCrypt.h"

using namespace QUORINNET;
using Bytes = std::vector<uint8_t>;

namespace {

uint8_t RotateRight(uint8_t x, int n) {
    // The shifts run on int, so the cast is what drops the bits pushed above the byte: 0x15 by 2
    // is 0x05 | 0x540, cut to 0x45.
    return static_cast<uint8_t>((x >> n) | (x << (8 - n)));
}

} // namespace

TEST(ScrambleTables, EveryStepIsARotationRightByJPlusOne) {
    for (int k = 0; k < 256; ++k) {
        const int j = ScrambleIndex(static_cast<uint8_t>(k));
        for (int x = 0; x < 256; ++x) {
            SCOPED_TRACE(testing::Message() << "k=" << k << " x=" << x);
            ASSERT_EQ(ScrambleBodyByte(static_cast<uint8_t>(x), static_cast<uint8_t>(k)),
                      RotateRight(static_cast<uint8_t>(x), j + 1));
            // The checksum step XORs the key byte in itself; the body step above expects that XOR
            // to have been done already.
            ASSERT_EQ(ScrambleChecksumByte(static_cast<uint8_t>(x), static_cast<uint8_t>(k)),
                      RotateRight(static_cast<uint8_t>(x ^ k), j + 1));
        }
    }
}

TEST(ScramblePacket, KnownPacket) {
    // Key bytes 0x05 (j = 1: rotate right 2), 0x07 (j = 6: rotate right 7), 0x00 (rotate right 7).
    uint8_t key[kSessionKeySize] = {0x05, 0x07, 0x00};
    // [len 7][code 0x0102][body 0x10][checksum slot]; the archive already XORed the body: 0x10 ^ 0x05.
    Bytes packet = {0x07, 0x00, 0x02, 0x01, 0x15, 0x00, 0x00};
    // The last argument is the sum of the body before its XOR, which can no longer be read from
    // the packet. The code bytes are added to it, the length word is not.
    ScramblePacket(key, packet.data(), 7, true, 0x10);
    // Body: rotr2(0x15) = 0x45. Checksum 0x10 + 0x02 + 0x01 = 0x0013: rotr7(0x13 ^ 0x07) = 0x28, rotr7(0) =
    // 0.
    EXPECT_EQ(packet, (Bytes{0x07, 0x00, 0x02, 0x01, 0x45, 0x28, 0x00}));
}

TEST(ScramblePacket, ArchiveShareAndOwnShareGiveTheSameBytes) {
    uint8_t key[kSessionKeySize];
    for (int i = 0; i < kSessionKeySize; ++i) key[i] = static_cast<uint8_t>(i * 37 + 11);
    // The lengths cover an empty body and bodies just below, at and just above one key length,
    // where a wrong wrap of the key index would show.
    for (int bodyLen : {0, 1, 63, 64, 65, 200}) {
        SCOPED_TRACE(bodyLen);
        const int len = bodyLen + 6;
        Bytes plain(static_cast<size_t>(len), 0);
        plain[0] = static_cast<uint8_t>(len);
        plain[1] = static_cast<uint8_t>(len >> 8);
        plain[2] = 0x34;
        plain[3] = 0x12;
        unsigned short sum = 0;
        // Copied before the body is filled in, so both packets share the header and a zeroed
        // checksum slot.
        Bytes xored = plain;
        for (int i = 0; i < bodyLen; ++i) {
            plain[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(i * 13 + 200);
            sum = static_cast<unsigned short>(sum + plain[4 + static_cast<size_t>(i)]);
            xored[4 + static_cast<size_t>(i)] = plain[4 + static_cast<size_t>(i)] ^ key[i % 64];
        }
        // With false the function must do the XOR and the body sum itself, or the two packets
        // would differ.
        ScramblePacket(key, plain.data(), len, false, 0);
        ScramblePacket(key, xored.data(), len, true, sum);
        EXPECT_EQ(plain, xored);
    }
}

// The whole-packet scramble works a key's length at a time; every body byte must still be the one-byte
// step of its key byte, across every key position and several rounds of the key.
TEST(ScramblePacket, EveryBodyByteIsTheStepOfItsKeyByte) {
    uint8_t key[kSessionKeySize];
    for (int i = 0; i < kSessionKeySize; ++i) key[i] = static_cast<uint8_t>(i * 29 + 3);
    // 300 bytes are four rounds of the 64-byte key and 44 bytes more.
    const int bodyLen = 300;
    Bytes packet(static_cast<size_t>(bodyLen + 6), 0);
    for (int i = 0; i < bodyLen; ++i) packet[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(i * 7 + 1);
    const Bytes before = packet;
    ScramblePacket(key, packet.data(), bodyLen + 6, true, 0);
    for (int i = 0; i < bodyLen; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(packet[4 + static_cast<size_t>(i)],
                  ScrambleBodyByte(before[4 + static_cast<size_t>(i)], key[i % kSessionKeySize]));
    }
}

TEST(ScramblePacket, TooShortForAChecksumIsLeftAlone) {
    uint8_t key[kSessionKeySize] = {1, 2, 3};
    // The smallest frame with a checksum has 6 bytes; writing one here would run past the end of
    // this vector.
    Bytes packet = {0x04, 0x00, 0x20, 0x00};
    ScramblePacket(key, packet.data(), 4, true, 0);
    EXPECT_EQ(packet, (Bytes{0x04, 0x00, 0x20, 0x00}));
}

TEST(XorWalk, VisitsTheKeyInReversedBlocks) {
    // With K[i] = i (K[0] = 64 + something, to pick the block size) a zero body shows which key index each
    // byte used.
    auto walk = [](uint8_t first, int len) {
        uint8_t key[kSessionKeySize];
        std::iota(key, key + kSessionKeySize, 0);
        // 72 and 71 lie above every index up to 63, so this byte can't be mistaken for another
        // position.
        key[0] = first;
        Bytes body(static_cast<size_t>(len), 0);
        XorWalk(key, body.data(), len);
        for (auto& b : body) b = b == first ? 0 : b; // byte K[0] reads back as index 0
        return body;
    };
    {
        SCOPED_TRACE("K[0] mod 9 = 0: in order, repeating");
        Bytes expected(130);
        for (size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<uint8_t>(i % 64);
        EXPECT_EQ(walk(72, 130), expected);
    }
    {
        SCOPED_TRACE("K[0] mod 9 = 8: K[8]..K[0], K[17]..K[9], ..., K[62]..K[54], then K[8] again");
        Bytes expected;
        for (int round = 0; round < 2; ++round)
            for (int block = 0; block < 7; ++block)
                for (int r = 8; r >= 0; --r) expected.push_back(static_cast<uint8_t>(block * 9 + r));
        const Bytes got = walk(71, static_cast<int>(expected.size()));
        EXPECT_EQ(got, expected);
        // Seven blocks of nine use indices 0 to 62; the one left over is skipped, not walked as a
        // short block.
        EXPECT_EQ(std::count(got.begin(), got.end(), 63), 0);
    }
}

TEST(XorWalk, TwiceGivesTheBodyBack) {
    uint8_t key[kSessionKeySize];
    for (int i = 0; i < kSessionKeySize; ++i) key[i] = static_cast<uint8_t>(i * 91 + 5);
    Bytes body(1000);
    std::iota(body.begin(), body.end(), 0);
    const Bytes original = body;
    XorWalk(key, body.data(), static_cast<int>(body.size()));
    // Without this check, a walk that changed nothing would pass.
    EXPECT_NE(body, original);
    XorWalk(key, body.data(), static_cast<int>(body.size()));
    EXPECT_EQ(body, original);
}

TEST(StretchKey, RepeatsTheGivenBytes) {
    for (int len : {16, 20, 32, 58, 64}) {
        SCOPED_TRACE(len);
        uint8_t key[kSessionKeySize] = {};
        // The given bytes are 100 or more, so a position left unfilled would show as 0. For length
        // 20, key[63] must be 100 + 63 % 20 = 103.
        for (int i = 0; i < len; ++i) key[i] = static_cast<uint8_t>(100 + i);
        StretchKey(key, len);
        for (int i = 0; i < kSessionKeySize; ++i) ASSERT_EQ(key[i], 100 + i % len) << i;
    }
}
