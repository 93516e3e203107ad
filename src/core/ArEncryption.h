#pragma once
#include <cstdint>

#include "core/Ar.h"

// The storing archive every outgoing packet is written into. Past a plain header (the length and code
// words, 4 bytes) each byte is exclusive-or'ed with the session key as it is stored: the k-th byte after
// the header with key byte k mod 64. The 16-bit checksum is the sum of those bytes before scrambling.
//
// Writers called through CAr:: explicitly (the framing's header words and the trailing checksum slot)
// store plain bytes and leave checksum and key cursor alone. With encryption off the bytes are those of a
// plain CAr and the checksum stays 0.
class CArEncryption : public CAr {
public:
    static constexpr int kKeySize = 64; // a power of two: the cursor wraps by masking

    // key: the connection's 64-byte session key, not copied; it must outlive the archive.
    CArEncryption(bool encrypt, unsigned char* key, int headerSize, bool dump = false);
    ~CArEncryption() override;

    bool IsEncryptionMode() const { return m_bEncryption; }
    unsigned short GetChecksum() const { return m_wChecksum; }

    void Write(const void* data, unsigned n) override;
    void WriteWithoutLogDump(const void* data, unsigned n) override;
    void PutBool(bool value) override { PutScrambled<uint8_t>(value); }
    void PutByte(unsigned char value) override { PutScrambled<uint8_t>(value); }
    void PutWord(unsigned short value) override { PutScrambled<uint16_t>(value); }
    void PutLong(long value) override { PutScrambled<int32_t>(static_cast<int32_t>(value)); }
    void PutDWord(unsigned long value) override { PutScrambled<uint32_t>(static_cast<uint32_t>(value)); }
    void PutFloat(float value) override { PutScrambled<float>(value); }
    void PutDouble(double value) override { PutScrambled<double>(value); }
    void PutInt(int value) override { PutScrambled<int32_t>(value); }
    void PutShort(short value) override { PutScrambled<int16_t>(value); }
    void PutChar(char value) override { PutScrambled<int8_t>(static_cast<int8_t>(value)); }
    void PutUnsigned(unsigned value) override { PutScrambled<uint32_t>(value); }
    void PutULongLong(unsigned long long value) override { PutScrambled<uint64_t>(value); }
    void PutInt64(long long value) override { PutScrambled<int64_t>(value); }
    void PutUInt64(unsigned long long value) override { PutScrambled<uint64_t>(value); }
    void PutId64(unsigned long long value) override { PutScrambled<uint64_t>(value); }
    void PutByteWithoutLogDump(unsigned char value) override { PutScrambled<uint8_t>(value); }
    void PutWordWithoutLogDump(unsigned short value) override { PutScrambled<uint16_t>(value); }
    void PutDWordWithoutLogDump(unsigned long value) override {
        PutScrambled<uint32_t>(static_cast<uint32_t>(value));
    }
    void PutULongLongWithoutLogDump(unsigned long long value) override { PutScrambled<uint64_t>(value); }

    void SetBool(unsigned pos, bool value) override;
    void SetByte(unsigned pos, unsigned char value) override;
    void SetWord(unsigned pos, unsigned short value) override;
    void SetLong(unsigned pos, long value) override;
    void SetDWord(unsigned pos, unsigned long value) override;
    void SetFloat(unsigned pos, float value) override;
    void SetDouble(unsigned pos, double value) override;
    void SetInt(unsigned pos, int value) override;
    void SetShort(unsigned pos, short value) override;
    void SetChar(unsigned pos, char value) override;
    void SetUnsigned(unsigned pos, unsigned value) override;
    void SetInt64(unsigned pos, long long value) override;
    void SetUInt64(unsigned pos, unsigned long long value) override;
    void SetId64(unsigned pos, unsigned long long value) override;

private:
    // A value is scrambled as one word before it is stored: its bytes exclusive-or'ed with the key bytes
    // under the cursor, its plain bytes added to the checksum. A value that straddles the header or the
    // end of the key is stored plain and scrambled byte by byte.
    template <class T> void PutScrambled(T value) {
        static_assert(sizeof value <= sizeof(uint64_t));
        const unsigned from = GetOffset();
        if (!CheckBuf(sizeof value)) return;
        if (from < m_nScrambleFrom || m_pKeyCur + sizeof value > m_pKeyEnd) {
            Append(&value, sizeof value);
            if (m_nScrambleFrom != ~0u) Scramble(from);
            return;
        }
        uint64_t plain = 0, key = 0;
        __builtin_memcpy(&plain, &value, sizeof value);
        __builtin_memcpy(&key, m_pKeyCur, sizeof value);
        m_wChecksum = static_cast<unsigned short>(m_wChecksum + ByteSum<sizeof value>(plain));
        const uint64_t scrambled = plain ^ key;
        Append(&scrambled, sizeof value); // the low bytes: the host is little-endian
        m_pKeyCur += sizeof value;
        if (m_pKeyCur == m_pKeyEnd) m_pKeyCur = m_pKey;
    }
    // The sum of the low N bytes of x (the others are 0).
    template <unsigned N> static unsigned ByteSum(uint64_t x) {
        if constexpr (N == 1) {
            return static_cast<unsigned>(x);
        } else if constexpr (N == 2) {
            return static_cast<unsigned>((x & 0xFF) + (x >> 8));
        } else if constexpr (N == 4) {
            x = (x & 0x00FF00FFull) + ((x >> 8) & 0x00FF00FFull); // two 16-bit lane sums
            return static_cast<unsigned>((x + (x >> 16)) & 0xFFFF);
        } else {
            x = (x & 0x00FF00FF00FF00FFull) + ((x >> 8) & 0x00FF00FF00FF00FFull); // four lane sums
            return static_cast<unsigned>((x * 0x0001000100010001ull) >> 48);      // their total
        }
    }
    // Scrambles and sums the bytes appended since the offset `from`.
    void Scramble(unsigned from);
    // Appends n raw bytes, scrambled and summed.
    void AppendScrambled(const void* data, unsigned n);
    // Overwrites n bytes at pos, keeping scrambling and checksum right past the header.
    void Patch(unsigned pos, const void* data, unsigned n);
    bool Active() const { return m_bEncryption && m_pKey; }

    unsigned short m_wChecksum = 0;
    bool m_bEncryption = false;
    unsigned char* m_pKey = nullptr;
    unsigned char* m_pKeyCur = nullptr;
    int m_nHeaderSize = 0;
    // Derived once: the first offset a put scrambles (past every offset when the archive is plain), and
    // one past the key's last byte.
    unsigned m_nScrambleFrom = ~0u;
    const unsigned char* m_pKeyEnd = nullptr;
};
