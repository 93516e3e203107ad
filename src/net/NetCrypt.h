#pragma once

// Session-key scrambling shared by the client connections and the servers.
//
// Outgoing packet with a send key K (64 bytes), length L:
//   u16  L              plain
//   u16  message code   plain
//   ...  body           byte i: (plain XOR K[i % 64]) rotated right by S[j]
//   u16  checksum       (code bytes + plain body bytes) mod 65536, each of its two bytes continuing the
//                       key index (K[(L-6) % 64], K[(L-5) % 64]), XORed and rotated the same way
// where j = 6 - (k % 7) for the key byte k of that position. M[j] keeps the bits that the rotation
// carries round to the top, so every step is a rotation the server undoes with a left rotation.
//
// Incoming packet with a receive key K: everything behind the code word is XORed with a walk through
// K (see XorWalk). No checksum travels in that direction.
namespace QUORINNET {

constexpr int kSessionKeySize = 64;

// The seven-entry mask and shift tables. They are part of the protocol: the servers use the same.
// S[j] = j + 1 and M[j] = 2^(j+1) - 1, so byte x becomes x rotated right by j + 1.
constexpr unsigned char kScrambleMask[7] = {0x01, 0x03, 0x07, 0x0F, 0x1F, 0x3F, 0x7F};
constexpr unsigned char kScrambleShift[7] = {1, 2, 3, 4, 5, 6, 7};

// Table index for a key byte.
constexpr int ScrambleIndex(unsigned char key) {
    return 6 - key % 7;
}

// The rotation of a body byte that has already been XORed with its key byte.
constexpr unsigned char ScrambleBodyByte(unsigned char x, unsigned char key) {
    const int j = ScrambleIndex(key);
    return static_cast<unsigned char>(((x >> kScrambleShift[j]) | ((x & kScrambleMask[j]) << (7 - j))) & 0xFF);
}

// XOR and rotation of one checksum byte.
constexpr unsigned char ScrambleChecksumByte(unsigned char x, unsigned char key) {
    const int j = ScrambleIndex(key);
    const int r = key % 7;
    x = static_cast<unsigned char>(x ^ key);
    return static_cast<unsigned char>(((x >> (7 - r)) | ((x & kScrambleMask[j]) << (r + 1))) & 0xFF);
}

// Scrambles a whole packet in place (length word first, checksum slot last). With preScrambled the body
// was already XORed by the packet archive and `checksum` is the archive's sum of the plain body; without
// it the body is plain and summed here. Packets shorter than six bytes have no slot and are left alone.
void ScramblePacket(const unsigned char* key, unsigned char* packet, int len, bool preScrambled,
                    unsigned short checksum);

// XORs `len` body bytes with the walk through the receive key: with a = K[0] % 9 + 1 the key is read in
// the m = 64 / a whole blocks of a bytes, each block from its last byte to its first, block after block,
// starting over after block m - 1. Body byte i uses K[q*a + (a - 1 - r)], r = i % a, q = (i / a) % m.
// Applying it twice gives the bytes back.
void XorWalk(const unsigned char* key, unsigned char* body, int len);

// Stretches a key of `len` bytes (1..64) to 64 by repeating its first bytes: key[i] = key[(i - len) % len].
void StretchKey(unsigned char* key, int len);

} // namespace QUORINNET
