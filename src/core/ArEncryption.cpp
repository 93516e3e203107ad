#include "core/ArEncryption.h"

#include <cstdint>
#include <cstring>

#include "platform/core/log.h"

CArEncryption::CArEncryption(bool encrypt, unsigned char* key, int headerSize, bool dump)
    : CAr(dump), m_bEncryption(encrypt), m_pKey(key), m_pKeyCur(key), m_nHeaderSize(headerSize),
      m_nScrambleFrom(encrypt && key ? static_cast<unsigned>(headerSize > 0 ? headerSize : 0) : ~0u),
      m_pKeyEnd(key ? key + kKeySize : nullptr) {
    if (encrypt && !key)
        plat::core::Log::write(plat::core::kError, "QUORINHALLS",
                               "CArEncryption: encryption asked without a session key; writing plain bytes");
}

CArEncryption::~CArEncryption() = default;

namespace {

// Writes `n` bytes of `plain` exclusive-or'ed with the key from key byte `index` on (wrapping after the
// 64th) to `out`, which may be `plain` itself, and adds the plain bytes to `sum`. Answers the key index
// after the last byte.
unsigned XorWithKey(unsigned char* out, const unsigned char* plain, unsigned n, const unsigned char* key,
                    unsigned index, unsigned& sum) {
    // In runs that end with the key, so that each run walks the key straight (and vectorises).
    while (n > 0) {
        const unsigned run = n < CArEncryption::kKeySize - index ? n : CArEncryption::kKeySize - index;
        const unsigned char* k = key + index;
        unsigned runSum = 0;
        for (unsigned i = 0; i < run; ++i) {
            const unsigned char byte = plain[i];
            runSum += byte;
            out[i] = byte ^ k[i];
        }
        sum += runSum;
        out += run;
        plain += run;
        n -= run;
        index = (index + run) & (CArEncryption::kKeySize - 1);
    }
    return index;
}

} // namespace

void CArEncryption::Scramble(unsigned from) {
    if (!Active()) return;
    unsigned end = GetOffset();
    if (static_cast<long long>(from) < m_nHeaderSize) from = static_cast<unsigned>(m_nHeaderSize);
    if (from >= end) return;
    unsigned char* bytes = GetBuffer() + from;
    unsigned sum = m_wChecksum;
    const unsigned index =
        XorWithKey(bytes, bytes, end - from, m_pKey, static_cast<unsigned>(m_pKeyCur - m_pKey), sum);
    m_wChecksum = static_cast<unsigned short>(sum);
    m_pKeyCur = m_pKey + index;
}

void CArEncryption::AppendScrambled(const void* data, unsigned n) {
    if (n == 0 || !CheckBuf(n)) return;
    const unsigned from = GetOffset();
    if (!Active() || static_cast<long long>(from) < m_nHeaderSize) {
        Append(data, n);
        Scramble(from);
        return;
    }
    // Scrambled on the way in: one pass over the bytes.
    unsigned sum = m_wChecksum;
    const unsigned index = XorWithKey(GetCurBuffer(), static_cast<const unsigned char*>(data), n, m_pKey,
                                      static_cast<unsigned>(m_pKeyCur - m_pKey), sum);
    SetOffset(from + n);
    m_wChecksum = static_cast<unsigned short>(sum);
    m_pKeyCur = m_pKey + index;
}

void CArEncryption::Patch(unsigned pos, const void* data, unsigned n) {
    unsigned char* base = GetBuffer();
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
    AppendScrambled(data, n);
}

void CArEncryption::WriteWithoutLogDump(const void* data, unsigned n) {
    AppendScrambled(data, n);
}

// Position writers: the value's bytes at the same width as CAr stores them.
#define ENC_SET(Name, Type, Stored)                                                                          \
    void CArEncryption::Name(unsigned pos, Type value) {                                                     \
        Stored stored = static_cast<Stored>(value);                                                          \
        Patch(pos, &stored, sizeof stored);                                                                  \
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
