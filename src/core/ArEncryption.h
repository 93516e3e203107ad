#pragma once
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
    void PutBool(bool value) override;
    void PutByte(unsigned char value) override;
    void PutWord(unsigned short value) override;
    void PutLong(long value) override;
    void PutDWord(unsigned long value) override;
    void PutFloat(float value) override;
    void PutDouble(double value) override;
    void PutInt(int value) override;
    void PutShort(short value) override;
    void PutChar(char value) override;
    void PutUnsigned(unsigned value) override;
    void PutULongLong(unsigned long long value) override;
    void PutInt64(long long value) override;
    void PutUInt64(unsigned long long value) override;
    void PutId64(unsigned long long value) override;
    void PutByteWithoutLogDump(unsigned char value) override;
    void PutWordWithoutLogDump(unsigned short value) override;
    void PutDWordWithoutLogDump(unsigned long value) override;
    void PutULongLongWithoutLogDump(unsigned long long value) override;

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
    // Scrambles and sums the bytes appended since the offset `from`.
    void Scramble(unsigned from);
    // Overwrites n bytes at pos, keeping scrambling and checksum right past the header.
    void Patch(unsigned pos, const void* data, unsigned n);
    bool Active() const { return m_bEncryption && m_pKey; }

    unsigned short m_wChecksum = 0;
    bool m_bEncryption = false;
    unsigned char* m_pKey = nullptr;
    unsigned char* m_pKeyCur = nullptr;
    int m_nHeaderSize = 0;
};
