#include "core/ArEncryption.h"

#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define UMB_SCRAMBLE_AVX2 1
#endif

#include "platform/core/log.h"

CArEncryption::CArEncryption(bool encrypt, unsigned char* key, int headerSize, bool dump)
    : CAr(dump, encrypt && key), m_bEncryption(encrypt), m_pKey(key), m_nHeaderSize(headerSize) {
    if (encrypt && !key)
        plat::core::Log::write(plat::core::kError, "QUORINHALLS",
                               "CArEncryption: encryption asked without a session key; writing plain bytes");
}

CArEncryption::~CArEncryption() = default;

namespace {

// The 64 key bytes from key byte `index` on, wrapping: byte j of a 64-byte block takes window[j].
void RotateKey(unsigned char* window, const unsigned char* key, unsigned index) {
    const unsigned head = CArEncryption::kKeySize - index;
    std::memcpy(window, key + index, head);
    std::memcpy(window + head, key, index);
}

// Exclusive-ors `n` bytes at `bytes` in place with the key from key byte `index` on (wrapping after the
// 64th) and answers the sum of the plain bytes. Whole 64-byte blocks take the rotated key as it stands;
// the tail takes its first bytes.
unsigned ScrambleInPlace(unsigned char* bytes, unsigned n, const unsigned char* key, unsigned index) {
    unsigned char window[CArEncryption::kKeySize];
    RotateKey(window, key, index);
    unsigned sum = 0;
    unsigned done = 0;
#if defined(__SSE2__)
    const __m128i k0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window));
    const __m128i k1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 16));
    const __m128i k2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 32));
    const __m128i k3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + 48));
    const __m128i zero = _mm_setzero_si128();
    __m128i total = zero; // two 64-bit lanes of byte sums (psadbw against zero)
    for (; done + 64 <= n; done += 64) {
        __m128i* at = reinterpret_cast<__m128i*>(bytes + done);
        const __m128i b0 = _mm_loadu_si128(at);
        const __m128i b1 = _mm_loadu_si128(at + 1);
        const __m128i b2 = _mm_loadu_si128(at + 2);
        const __m128i b3 = _mm_loadu_si128(at + 3);
        total = _mm_add_epi64(total, _mm_add_epi64(_mm_sad_epu8(b0, zero), _mm_sad_epu8(b1, zero)));
        total = _mm_add_epi64(total, _mm_add_epi64(_mm_sad_epu8(b2, zero), _mm_sad_epu8(b3, zero)));
        _mm_storeu_si128(at, _mm_xor_si128(b0, k0));
        _mm_storeu_si128(at + 1, _mm_xor_si128(b1, k1));
        _mm_storeu_si128(at + 2, _mm_xor_si128(b2, k2));
        _mm_storeu_si128(at + 3, _mm_xor_si128(b3, k3));
    }
    for (; done + 16 <= n; done += 16) { // the tail's whole 16-byte pieces
        __m128i* at = reinterpret_cast<__m128i*>(bytes + done);
        const __m128i b = _mm_loadu_si128(at);
        const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window + (done & 63)));
        total = _mm_add_epi64(total, _mm_sad_epu8(b, zero));
        _mm_storeu_si128(at, _mm_xor_si128(b, k));
    }
    sum = static_cast<unsigned>(_mm_cvtsi128_si32(total)) +
          static_cast<unsigned>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(total, total)));
#endif
    for (; done < n; ++done) {
        const unsigned char byte = bytes[done];
        sum += byte;
        bytes[done] = byte ^ window[done & (CArEncryption::kKeySize - 1)];
    }
    return sum;
}

#if defined(UMB_SCRAMBLE_AVX2)
// The same pass 32 bytes a step, on processors that have AVX2 (most of the machines that run the host;
// the phone build takes the pass above).
__attribute__((target("avx2"))) unsigned ScrambleInPlaceAvx2(unsigned char* bytes, unsigned n, const unsigned char* key,
                                                             unsigned index) {
    unsigned char window[CArEncryption::kKeySize];
    RotateKey(window, key, index);
    const __m256i k0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window));
    const __m256i k1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(window + 32));
    const __m256i zero = _mm256_setzero_si256();
    __m256i total = zero; // four 64-bit lanes of byte sums
    unsigned done = 0;
    for (; done + 64 <= n; done += 64) {
        __m256i* at = reinterpret_cast<__m256i*>(bytes + done);
        const __m256i b0 = _mm256_loadu_si256(at);
        const __m256i b1 = _mm256_loadu_si256(at + 1);
        total = _mm256_add_epi64(total, _mm256_add_epi64(_mm256_sad_epu8(b0, zero), _mm256_sad_epu8(b1, zero)));
        _mm256_storeu_si256(at, _mm256_xor_si256(b0, k0));
        _mm256_storeu_si256(at + 1, _mm256_xor_si256(b1, k1));
    }
    const __m128i half = _mm_add_epi64(_mm256_castsi256_si128(total), _mm256_extracti128_si256(total, 1));
    unsigned sum = static_cast<unsigned>(_mm_cvtsi128_si32(half)) +
                   static_cast<unsigned>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(half, half)));
    // The tail (under 64 bytes) starts at a whole block, so it takes the window from its first byte.
    if (done < n) sum += ScrambleInPlace(bytes + done, n - done, key, index);
    return sum;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

// The pass for this processor.
unsigned CArEncryption::Scramble(unsigned char* bytes, unsigned n, const unsigned char* key, unsigned index) {
#if defined(UMB_SCRAMBLE_AVX2)
    if (n >= 64 && HasAvx2()) return ScrambleInPlaceAvx2(bytes, n, key, index);
#endif
    return ScrambleInPlace(bytes, n, key, index);
}

void CArEncryption::Settle() const {
    const unsigned end = GetOffset();
    unsigned from = m_nSettled;
    if (static_cast<long long>(from) < m_nHeaderSize) from = static_cast<unsigned>(m_nHeaderSize);
    m_nSettled = end;
    if (from >= end) return;
    const unsigned n = end - from;
    const unsigned sum = Scramble(GetBufferStart() + from, n, m_pKey, m_nKeyIndex);
    m_wChecksum = static_cast<unsigned short>(m_wChecksum + sum);
    m_nKeyIndex = (m_nKeyIndex + n) & (kKeySize - 1);
}

void CArEncryption::Patch(unsigned pos, const void* data, unsigned n) {
    if (static_cast<unsigned long long>(pos) + n > GetOffset()) ZeroRest(); // the old bytes are read below
    unsigned char* base = GetBuffer(); // settles first: the patch lands on scrambled bytes
    if (!Active() || !base || static_cast<unsigned long long>(pos) + n > GetLength()) {
        Poke(pos, data, n); // plain, or dropped and logged when outside the buffer
        return;
    }
    unsigned char bytes[8];
    std::memcpy(bytes, data, n);
    for (unsigned i = 0; i < n; ++i) {
        unsigned long long offset = static_cast<unsigned long long>(pos) + i;
        if (static_cast<long long>(offset) < m_nHeaderSize) continue;
        unsigned char key = m_pKey[(offset - static_cast<unsigned long long>(m_nHeaderSize)) % kKeySize];
        unsigned char oldPlain = base[offset] ^ key;
        m_wChecksum = static_cast<unsigned short>(m_wChecksum - oldPlain + bytes[i]);
        bytes[i] ^= key;
    }
    Poke(pos, bytes, n);
}

void CArEncryption::Write(const void* data, unsigned n) {
    if (n != 0 && Reserve(n)) Append(data, n);
}

void CArEncryption::WriteWithoutLogDump(const void* data, unsigned n) {
    if (n != 0 && Reserve(n)) Append(data, n);
}

// Position writers: the value's bytes at the same width as CAr stores them.
#define ENC_SET(Name, Type, Stored)                                                                                    \
    void CArEncryption::Name(unsigned pos, Type value) {                                                               \
        Stored stored = static_cast<Stored>(value);                                                                    \
        Patch(pos, &stored, sizeof stored);                                                                            \
    }

ENC_SET(SetBool, bool, uint8_t)
ENC_SET(SetByte, unsigned char, uint8_t)
ENC_SET(SetWord, unsigned short, uint16_t)
ENC_SET(SetLong, long, int32_t)
ENC_SET(SetDWord, unsigned long, uint32_t)
ENC_SET(SetFloat, float, float)
ENC_SET(SetDouble, double, double)
ENC_SET(SetInt, int, int32_t)
ENC_SET(SetShort, short, int16_t)
ENC_SET(SetChar, char, int8_t)
ENC_SET(SetUnsigned, unsigned, uint32_t)
ENC_SET(SetInt64, long long, int64_t)
ENC_SET(SetUInt64, unsigned long long, uint64_t)
ENC_SET(SetId64, unsigned long long, uint64_t)
#undef ENC_SET
