#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/Ar.h"

// The storing archive every outgoing packet is written into. Past a plain header (the length and code
// words, 4 bytes) each byte is exclusive-or'ed with the session key: the k-th byte after the header with
// key byte k mod 64. The 16-bit checksum is the sum of those bytes before scrambling.
//
// Writers called through CAr:: explicitly (the framing's header words and the trailing checksum slot)
// store plain bytes and leave checksum and key cursor alone. With encryption off the bytes are those of a
// plain CAr and the checksum stays 0.
//
// The archive's own writers store plain bytes; the scramble and the checksum are done in one pass over
// every byte written since the last pass, when the bytes or the checksum are looked at, patched or
// followed by a plain write (CAr's deferred work). Each pass takes the key from where the last one left
// it, so the bytes are those a scramble at each put would give.
class CArEncryption : public CAr {
public:
    static constexpr int kKeySize = 64; // a power of two: the cursor wraps by masking

    // key: the connection's 64-byte session key, not copied; it must outlive the archive.
    CArEncryption(bool encrypt, unsigned char* key, int headerSize, bool dump = false);
    ~CArEncryption() override;

    // The scramble pass: exclusive-ors n bytes in place with the key from key byte `index` on (wrapping
    // after the 64th) and answers the sum of the plain bytes.
    static unsigned Scramble(unsigned char* bytes, unsigned n, const unsigned char* key, unsigned index);

    bool IsEncryptionMode() const { return m_bEncryption; }
    unsigned short GetChecksum() const {
        SettleDeferred();
        return m_wChecksum;
    }

    // The framing's plain words: the same bytes, checksum and key cursor as CAr::PutWord and
    // CAr::SetWord (stored as written, outside the scramble and the sum), without their out-of-line
    // path in the usual case (room in the buffer; a patch over bytes already final).
    void PutPlainWord(unsigned short value) {
        if (Active()) {
            if (m_nSettled != GetOffset()) CArEncryption::Settle();
            if (__builtin_expect(FitsCapacity(sizeof value), 1)) {
                AppendValue(value);
                m_nSettled += sizeof value;
                return;
            }
        }
        CAr::PutWord(value);
    }
    void SetPlainWord(unsigned pos, unsigned short value) {
        const unsigned long long end = static_cast<unsigned long long>(pos) + sizeof value;
        if (__builtin_expect((!Active() || end <= m_nSettled) && end <= GetLength() && GetBufferStart(), 1))
            StoreAt(GetBufferStart() + pos, value);
        else
            CAr::SetWord(pos, value);
    }

    void Write(const void* data, unsigned n) override;
    void WriteWithoutLogDump(const void* data, unsigned n) override;
    // The usual short narrow string (a one-byte length) in one step; others as CAr writes them.
    void PutString(const char* text) override {
        if (!text) text = "";
        if (!PutShortString(text, __builtin_strlen(text))) CAr::PutString(text);
    }
    // The same bytes as PutString(text.c_str()) without looking for the end: the length is the string's,
    // and a string holding a NUL goes the C string's way (the characters before it).
    void PutString(const std::string& text) {
        // The usual case inline with no call on its path, so a run of puts keeps the position in a
        // register through it; growing, long strings and NULs go out of line.
        const size_t n = text.size();
        unsigned char* at = GetCursor();
        if (__builtin_expect(n <= 254 && FitsCapacity(static_cast<unsigned>(n) + 1), 1)) {
            StoreAt(at, static_cast<unsigned char>(n));
            if (__builtin_expect(!CopyShort(at + 1, text.data(), n), 1)) {
                MoveCursor(at + 1 + n);
                return;
            }
        }
        PutLongString(text);
    }
    void PutBool(bool value) override { PutPlain<uint8_t>(value); }
    void PutByte(unsigned char value) override { PutPlain<uint8_t>(value); }
    void PutWord(unsigned short value) override { PutPlain<uint16_t>(value); }
    void PutLong(long value) override { PutPlain<int32_t>(static_cast<int32_t>(value)); }
    void PutDWord(unsigned long value) override { PutPlain<uint32_t>(static_cast<uint32_t>(value)); }
    void PutFloat(float value) override { PutPlain<float>(value); }
    void PutDouble(double value) override { PutPlain<double>(value); }
    void PutInt(int value) override { PutPlain<int32_t>(value); }
    void PutShort(short value) override { PutPlain<int16_t>(value); }
    void PutChar(char value) override { PutPlain<int8_t>(static_cast<int8_t>(value)); }
    void PutUnsigned(unsigned value) override { PutPlain<uint32_t>(value); }
    void PutULongLong(unsigned long long value) override { PutPlain<uint64_t>(value); }
    void PutInt64(long long value) override { PutPlain<int64_t>(value); }
    void PutUInt64(unsigned long long value) override { PutPlain<uint64_t>(value); }
    void PutId64(unsigned long long value) override { PutPlain<uint64_t>(value); }
    void PutByteWithoutLogDump(unsigned char value) override { PutPlain<uint8_t>(value); }
    void PutWordWithoutLogDump(unsigned short value) override { PutPlain<uint16_t>(value); }
    void PutDWordWithoutLogDump(unsigned long value) override { PutPlain<uint32_t>(static_cast<uint32_t>(value)); }
    void PutULongLongWithoutLogDump(unsigned long long value) override { PutPlain<uint64_t>(value); }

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

protected:
    // Scrambles and sums the bytes written since the last pass.
    void Settle() const override;

private:
    // memcpy for the few bytes of a name or label: overlapping word copies, where the compiler's own
    // expansion of a copy it knows is short starts a slow string move. The stores are the archive's
    // own types, so the position and room marks stay in registers across the copy. Answers whether a byte moved was
    // 0 (every byte is in at least one word moved).
    static bool CopyShort(unsigned char* to, const char* from, size_t n) {
        uint64_t zeros = 0;
        if (n >= 8) {
            size_t i = 0;
            if (__builtin_expect(n > 16, 0)) i = CopyLong(to, from, n, zeros);
            if (n - i > 8) zeros |= Copy<8>(to + i, from + i);
            zeros |= Copy<8>(to + n - 8, from + n - 8);
        } else if (n >= 4) {
            zeros |= Copy<4>(to, from);
            zeros |= Copy<4>(to + n - 4, from + n - 4);
        } else if (n > 0) {
            const unsigned char a = static_cast<unsigned char>(from[0]);
            const unsigned char b = static_cast<unsigned char>(from[n / 2]);
            const unsigned char c = static_cast<unsigned char>(from[n - 1]);
            StoreAt(to, a);
            StoreAt(to + n / 2, b);
            StoreAt(to + n - 1, c);
            zeros = (a == 0) | (b == 0) | (c == 0);
        }
        return zeros != 0;
    }
    // The whole 16-byte pieces of a copy of over 16 bytes but the last; answers where they end.
    static size_t CopyLong(unsigned char* to, const char* from, size_t n, uint64_t& zeros) {
        size_t i = 0;
        for (; i + 16 < n; i += 16) {
            zeros |= Copy<8>(to + i, from + i);
            zeros |= Copy<8>(to + i + 8, from + i + 8);
        }
        return i;
    }
    // Copies N (4 or 8) bytes; non-zero when one of them is 0 (the high bit of each zero byte).
    template <size_t N> static uint64_t Copy(unsigned char* to, const char* from) {
        using Word = std::conditional_t<N == 8, uint64_t, uint32_t>;
        Word word;
        __builtin_memcpy(&word, from, N);
        StoreAt(to, word);
        constexpr Word kOnes = static_cast<Word>(0x0101010101010101ull);
        return (word - kOnes) & ~word & (kOnes << 7);
    }
    // The n characters after a one-byte length, in one step; false, with the position where it was, when
    // n is over 254, there is no room, or a character is a NUL.
    bool PutShortString(const char* text, size_t n) {
        if (n > 254 || !Reserve(static_cast<unsigned>(n) + 1)) return false;
        unsigned char* at = GetCursor();
        StoreAt(at, static_cast<unsigned char>(n));
        if (__builtin_expect(CopyShort(at + 1, text, n), 0)) return false;
        MoveCursor(at + 1 + n);
        return true;
    }
    // PutString(text.c_str()), out of line: the position need not be stored before every short string.
    __attribute__((noinline, cold)) void PutLongString(const std::string& text) {
        if (!PutShortString(text.data(), text.size())) PutString(text.c_str());
    }
    // The value's bytes at the position, left for Settle to scramble.
    template <class T> void PutPlain(T value) {
        if (Reserve(sizeof value)) AppendValue(value);
    }
    // Overwrites n bytes at pos, keeping scrambling and checksum right past the header.
    void Patch(unsigned pos, const void* data, unsigned n);
    bool Active() const { return m_bEncryption && m_pKey; }

    mutable unsigned short m_wChecksum = 0;
    bool m_bEncryption = false;
    unsigned char* m_pKey = nullptr;
    mutable unsigned m_nKeyIndex = 0; // the key byte the next scrambled byte takes
    int m_nHeaderSize = 0;
};
