#include "net/NetCrypt.h"

namespace QUORINNET {

void ScramblePacket(const unsigned char* key, unsigned char* packet, int len, bool preScrambled,
                    unsigned short checksum) {
    if (len < 6) return;
    // The rotation of each key position, worked out once per packet.
    unsigned char shift[kSessionKeySize], mask[kSessionKeySize], carry[kSessionKeySize];
    for (int i = 0; i < kSessionKeySize; ++i) {
        const int j = ScrambleIndex(key[i]);
        shift[i] = kScrambleShift[j];
        mask[i] = kScrambleMask[j];
        carry[i] = static_cast<unsigned char>(7 - j);
    }
    const int bodyLen = len - 6;
    unsigned char* body = packet + 4;
    unsigned sum = static_cast<unsigned>(packet[2]) + packet[3];
    if (preScrambled) sum += checksum;
    for (int i = 0; i < bodyLen; ++i) {
        const int k = i % kSessionKeySize;
        unsigned x = body[i];
        if (!preScrambled) {
            sum += x;
            x ^= key[k];
        }
        body[i] = static_cast<unsigned char>(((x >> shift[k]) | ((x & mask[k]) << carry[k])) & 0xFF);
    }
    sum &= 0xFFFF;
    packet[len - 2] =
        ScrambleChecksumByte(static_cast<unsigned char>(sum & 0xFF), key[bodyLen % kSessionKeySize]);
    packet[len - 1] =
        ScrambleChecksumByte(static_cast<unsigned char>(sum >> 8), key[(bodyLen + 1) % kSessionKeySize]);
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
