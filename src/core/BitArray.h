#pragma once
#include <vector>

class CAr;

// A bit array of any size. Bit n is in byte n / 8 at the bit of value 1 << (n mod 8), so bit 0 is the
// least significant bit of the first byte and a bit field read from a file can be filled straight
// into GetData(). Reads and writes outside the array are refused (false, nothing changes).
class CBitArray {
public:
    // Sizes the array to `bits` bits (none for a negative size) and clears every bit.
    void SetSize(int bits);
    int GetSize() const { return m_nBits; }
    unsigned char* GetData() { return m_vecBytes.data(); }
    const unsigned char* GetData() const { return m_vecBytes.data(); }
    // (bits + 7) / 8.
    int GetByteSize() const { return static_cast<int>(m_vecBytes.size()); }
    bool GetAt(int n) const {
        return n >= 0 && n < m_nBits && ((m_vecBytes[static_cast<unsigned>(n) >> 3] >> (n & 7)) & 1) != 0;
    }
    void SetAt(int n, bool on);

private:
    std::vector<unsigned char> m_vecBytes;
    int m_nBits = 0;
};

// 96 bits in 12 bytes, in the bit order of CBitArray (the tutorial guides a character started and
// finished, by guide id). The archive form is the 12 bytes raw.
class C96BitArray {
public:
    static constexpr int kBits = 96;
    static constexpr int kBytes = kBits / 8;

    void Clear();
    bool GetAt(int n) const { return n >= 0 && n < kBits && ((m_abyBits[n >> 3] >> (n & 7)) & 1) != 0; }
    void SetAt(int n, bool on);
    bool IsEmpty() const;
    // Writes or reads the 12 bytes in order. A short read leaves the set as it was.
    void Serialize(CAr& ar);
    const unsigned char* GetData() const { return m_abyBits; }

private:
    unsigned char m_abyBits[kBytes] = {};
};
