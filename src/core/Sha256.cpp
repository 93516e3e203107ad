/*
 * Computes SHA-256 digests of memory and files, with the x86 SHA instructions where the CPU has
 * them and portable code elsewhere. A digest runs through init, any number of update calls, then
 * final. Input passes through update, which holds back an incomplete block in m_block and hands
 * whole blocks to transform, which folds them into m_h. Both forms of transform read and write m_h
 * in the same layout, so either can continue what the other began. The free functions wrap this
 * sequence for a string or a file.
 */
#include "core/Sha256.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define UMB_SHA256_X86 1
#endif

namespace {

// n must be from 1 to 31: a shift by 32 bits, as n = 0 would cause, is undefined.
inline uint32_t RotR(uint32_t x, unsigned n) {
    return (x >> n) | (x << (32 - n));
}

// Built byte by byte, so the result does not depend on the host's byte order or on the alignment
// of p. The casts come before the shifts to keep the top byte out of a signed int's sign bit.
inline uint32_t LoadBE32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

inline void StoreBE32(uint32_t v, unsigned char* p) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

std::string ToHex(const unsigned char* digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(2 * SHA256::DIGEST_SIZE, '0');
    for (unsigned i = 0; i < SHA256::DIGEST_SIZE; ++i) {
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    return text;
}

#if UMB_SHA256_X86
// Whether the CPU has the SHA extensions (and the SSSE3 and SSE4.1 shuffles they are used with).
bool CpuHasShaInstructions() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
    // Taken from the first query before the second one overwrites c.
    const bool shuffles = (c & (1u << 9)) != 0 && (c & (1u << 19)) != 0;
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
    return shuffles && (b & (1u << 29)) != 0;
}

// The compression function with the SHA extensions: the state lives in two registers, (A, B, E, F)
// and (C, D, G, H); each sha256rnds2 does two rounds, and sha256msg1/msg2 extend the schedule four
// words at a time.
__attribute__((target("sha,sse4.1,ssse3"))) void TransformWithShaInstructions(uint32_t* h, const unsigned char* message,
                                                                              unsigned int blocks) {
    // Reverses the bytes within each 32-bit word, since the message is big-endian and the
    // registers are little-endian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + 4));
    // The instructions want the state as ABEF and CDGH, while m_h holds it as A to H; these four
    // steps regroup it, and the end of the function undoes them.
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (unsigned int b = 0; b < blocks; ++b) {
        const unsigned char* block = message + b * SHA256::BLOCK_SIZE;
        const __m128i abefSaved = abef;
        const __m128i cdghSaved = cdgh;
        // A ring of the last 16 schedule words, four to a slot. From group 4 on, each group
        // overwrites the oldest slot, the one holding the words 16 back.
        __m128i w[4];
        for (int group = 0; group < 16; ++group) {
            __m128i& words = w[group % 4];
            if (group < 4) {
                words =
                    _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * group)), byteSwap);
            } else {
                const __m128i& last = w[(group + 3) % 4];
                // For group 4 this adds up words 0-3, the sigma0 of words 1-4, and words 9-12,
                // which the alignment cuts out of two slots. sha256msg2 then adds the sigma1 part,
                // which for words 18 and 19 needs the new words 16 and 17.
                const __m128i sum = _mm_add_epi32(_mm_sha256msg1_epu32(words, w[(group + 1) % 4]),
                                                  _mm_alignr_epi8(last, w[(group + 2) % 4], 4));
                words = _mm_sha256msg2_epu32(sum, last);
            }
            __m128i k =
                _mm_add_epi32(words, _mm_loadu_si128(reinterpret_cast<const __m128i*>(SHA256::sha256_k + 4 * group)));
            // Two rounds turn the old ABEF into the new CDGH, so only the other half is computed
            // and the two variables swap roles. The second call below swaps them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, k);
            // sha256rnds2 reads only the low two words of k, so the upper two are moved down for
            // the next two rounds.
            k = _mm_shuffle_epi32(k, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, k);
        }
        abef = _mm_add_epi32(abef, abefSaved);
        cdgh = _mm_add_epi32(cdgh, cdghSaved);
    }

    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(h + 4), hgfe);
}
#endif

std::atomic<bool> g_bHardwareAllowed{true};

bool UseShaInstructions() {
#if UMB_SHA256_X86
    // The CPU is asked once, at the first call; the switch is read every time, so a change takes
    // effect from the next transform.
    static const bool available = CpuHasShaInstructions();
    return available && g_bHardwareAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

} // namespace

void SHA256::SetHardwareAllowed(bool allowed) {
    g_bHardwareAllowed = allowed;
}

bool SHA256::IsHardwareUsed() {
    return UseShaInstructions();
}

// One constant per round. The instruction path loads them four at a time with unaligned loads, so
// the table needs no special alignment.
const uint32_t SHA256::sha256_k[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Must run before the first update, as a new object's m_h is all zero; it also readies a used
// object for another digest. m_block needs no clearing, since only its first m_blockLength bytes
// count.
void SHA256::init() {
    static const uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::memcpy(m_h, kInitial, sizeof(m_h));
    m_totalLength = 0;
    m_blockLength = 0;
}

// Folds `blocks` consecutive 64-byte blocks into m_h; with 0 blocks it changes nothing, which
// update relies on. All additions wrap modulo 2^32, as the algorithm requires.
void SHA256::transform(const unsigned char* message, unsigned int blocks) {
#if UMB_SHA256_X86
    if (UseShaInstructions()) {
        TransformWithShaInstructions(m_h, message, blocks);
        return;
    }
#endif
    uint32_t w[64];
    for (unsigned int b = 0; b < blocks; ++b) {
        const unsigned char* block = message + b * BLOCK_SIZE;
        for (int t = 0; t < 16; ++t) w[t] = LoadBE32(block + 4 * t);
        for (int t = 16; t < 64; ++t) {
            uint32_t s0 = RotR(w[t - 15], 7) ^ RotR(w[t - 15], 18) ^ (w[t - 15] >> 3);
            uint32_t s1 = RotR(w[t - 2], 17) ^ RotR(w[t - 2], 19) ^ (w[t - 2] >> 10);
            w[t] = w[t - 16] + s0 + w[t - 7] + s1;
        }
        // The second working variable is bb because b already counts the blocks.
        uint32_t a = m_h[0], bb = m_h[1], c = m_h[2], d = m_h[3];
        uint32_t e = m_h[4], f = m_h[5], g = m_h[6], h = m_h[7];
        for (int t = 0; t < 64; ++t) {
            uint32_t t1 = h + (RotR(e, 6) ^ RotR(e, 11) ^ RotR(e, 25)) + ((e & f) ^ (~e & g)) + sha256_k[t] + w[t];
            uint32_t t2 = (RotR(a, 2) ^ RotR(a, 13) ^ RotR(a, 22)) + ((a & bb) ^ (a & c) ^ (bb & c));
            h = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = bb;
            bb = a;
            a = t1 + t2;
        }
        m_h[0] += a;
        m_h[1] += bb;
        m_h[2] += c;
        m_h[3] += d;
        m_h[4] += e;
        m_h[5] += f;
        m_h[6] += g;
        m_h[7] += h;
    }
}

// With 10 bytes waiting and 150 coming in, 54 fill the block, one more block is compressed from
// the input and 32 bytes wait. The total grows by 128, and 128 + 32 equals 10 + 150. A block that
// is exactly filled is compressed at once, so fewer than 64 bytes wait between calls.
void SHA256::update(const unsigned char* message, unsigned int length) {
    unsigned int fill = BLOCK_SIZE - m_blockLength;
    unsigned int take = length < fill ? length : fill;
    std::memcpy(m_block + m_blockLength, message, take);
    if (m_blockLength + length < BLOCK_SIZE) {
        m_blockLength += length;
        return;
    }
    // The waiting block is full: compress it, then every whole block straight from the input.
    transform(m_block, 1);
    const unsigned char* rest = message + take;
    unsigned int restLength = length - take;
    unsigned int blocks = restLength / BLOCK_SIZE;
    transform(rest, blocks);
    unsigned int tail = restLength % BLOCK_SIZE;
    std::memcpy(m_block, rest + blocks * BLOCK_SIZE, tail);
    m_blockLength = tail;
    m_totalLength += uint64_t(blocks + 1) * BLOCK_SIZE;
}

// Ends the digest: the padding goes through m_h too, so init is needed before the object is used
// again.
void SHA256::final(unsigned char* digest) {
    // 0x80, zeros, then the length in bits as a big-endian u64 in the last 8 bytes; a second block
    // when fewer than 9 bytes are free after the data.
    unsigned int blocks = (m_blockLength % BLOCK_SIZE) < BLOCK_SIZE - 8 ? 1 : 2;
    unsigned int padded = blocks * BLOCK_SIZE;
    // Clears bytes left over from earlier blocks, and so has to come before the 0x80 and the
    // length are written. 55 waiting bytes still fit one block, with 0x80 at index 55 and the
    // length from 56; 56 bytes need two.
    std::memset(m_block + m_blockLength, 0, padded - m_blockLength);
    m_block[m_blockLength] = 0x80;
    // m_totalLength counts only compressed blocks, so the waiting bytes are added here.
    uint64_t bits = (m_totalLength + m_blockLength) * 8;
    for (int i = 0; i < 8; ++i) m_block[padded - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    transform(m_block, blocks);
    for (int i = 0; i < 8; ++i) StoreBE32(m_h[i], digest + 4 * i);
}

void sha256(const std::string& text, unsigned char* digest) {
    std::memset(digest, 0, SHA256::DIGEST_SIZE);
    SHA256 ctx;
    ctx.init();
    ctx.update(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
    ctx.final(digest);
}

std::string sha256String(const std::string& text) {
    unsigned char digest[SHA256::DIGEST_SIZE];
    sha256(text, digest);
    return ToHex(digest);
}

bool sha256ByFile(const std::string& path, unsigned char* digest) {
    // Zeroed before anything can fail, and final runs only after a complete read, so a failure
    // never leaves a partial digest.
    std::memset(digest, 0, SHA256::DIGEST_SIZE);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    SHA256 ctx;
    ctx.init();
    // Patch files can be large: digest them in pieces instead of holding the whole file.
    std::vector<unsigned char> chunk(64 * 1024);
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0)
        ctx.update(chunk.data(), static_cast<unsigned int>(got));
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it must be asked before fclose.
    bool ok = !std::ferror(file);
    std::fclose(file);
    if (!ok) return false;
    ctx.final(digest);
    return true;
}

std::string sha256StringByFile(const std::string& path) {
    unsigned char digest[SHA256::DIGEST_SIZE];
    sha256ByFile(path, digest);
    return ToHex(digest);
}
