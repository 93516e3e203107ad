#include "net/NetCrypt.h"

#include <array>
#include <cstdint>

namespace QUORINNET {

namespace {

// The rotation factor 2^(8-s) of every key byte value (see ScramblePacket).
constexpr std::array<uint16_t, 256> kRotationFactor = [] {
    std::array<uint16_t, 256> factors{};
    for (unsigned value = 0; value < 256; ++value)
        factors[value] =
            static_cast<uint16_t>(1u << (8 - kScrambleShift[ScrambleIndex(static_cast<unsigned char>(value))]));
    return factors;
}();

} // namespace

void ScramblePacket(const unsigned char* key, unsigned char* packet, int len, bool preScrambled,
                    unsigned short checksum) {
    if (len < 6) return;
    // The rotation of each key position, worked out once per packet. A right rotation by s is the
    // byte's 16-bit product with 2^(8-s), its two bytes or'ed together: a multiply, which vectorises
    // where a shift by a different amount in every byte does not. (kScrambleMask keeps exactly the bits
    // that such a rotation carries round to the top.)
    uint16_t factor[kSessionKeySize];
    for (int i = 0; i < kSessionKeySize; ++i) factor[i] = kRotationFactor[key[i]];
    const int bodyLen = len - 6;
    unsigned char* body = packet + 4;
    unsigned sum = static_cast<unsigned>(packet[2]) + packet[3];
    if (preScrambled) sum += checksum;
    // A key's length at a time, so that position and key index go together (and the loop vectorises).
    for (int at = 0; at < bodyLen; at += kSessionKeySize) {
        const int run = bodyLen - at < kSessionKeySize ? bodyLen - at : kSessionKeySize;
        unsigned char* bytes = body + at;
        if (!preScrambled) {
            for (int k = 0; k < run; ++k) {
                sum += bytes[k];
                bytes[k] ^= key[k];
            }
        }
        for (int k = 0; k < run; ++k) {
            const uint16_t product = static_cast<uint16_t>(bytes[k] * factor[k]);
            bytes[k] = static_cast<unsigned char>(product | (product >> 8));
        }
    }
    sum &= 0xFFFF;
    packet[len - 2] = ScrambleChecksumByte(static_cast<unsigned char>(sum & 0xFF), key[bodyLen % kSessionKeySize]);
    packet[len - 1] = ScrambleChecksumByte(static_cast<unsigned char>(sum >> 8), key[(bodyLen + 1) % kSessionKeySize]);
}

void XorWalk(const unsigned char* key, unsigned char* body, int len) {
    const int blockSize = key[0] % 9 + 1;
    const int blocks = kSessionKeySize / blockSize;
    int block = 0;              // first key index of the current block
    int offset = blockSize - 1; // position inside it, counting down
    for (int i = 0; i < len; ++i) {
        body[i] ^= key[block + offset];
        if (--offset < 0) {
            offset = blockSize - 1;
            block += blockSize;
            if (block >= blocks * blockSize) block = 0;
        }
    }
}

void StretchKey(unsigned char* key, int len) {
    if (len <= 0 || len >= kSessionKeySize) return;
    for (int i = len; i < kSessionKeySize; ++i) key[i] = key[(i - len) % len];
}

} // namespace QUORINNET
