#pragma once
#include <bitset>
#include <vector>

// A bit array of any size. Bit i is bit (i mod 8) of byte i / 8, least significant bit first, so a
// bit field read from a file can be filled straight into GetData().
class CBitArray {
public:
    // Sizes the array to `bits` bits (none for a negative size) and clears every bit.
    void SetSize(int bits);
    int GetSize() const { return m_nBits; }
    unsigned char* GetData() { return m_vecBytes.data(); }
    int GetByteSize() const { return static_cast<int>(m_vecBytes.size()); }
    // False for a bit outside the array.
    bool GetAt(int i) const;
    void SetAt(int i, bool on);

private:
    std::vector<unsigned char> m_vecBytes;
    int m_nBits = 0;
};

// A set of 96 bits (the tutorial guides a character started and finished, by guide id).
class C96BitArray {
public:
    static constexpr int kBits = 96;

    void Clear() { m_bits.reset(); }
    // False for a bit outside the set.
    bool GetAt(int i) const { return i >= 0 && i < kBits && m_bits.test(static_cast<size_t>(i)); }
    void SetAt(int i, bool on) {
        if (i >= 0 && i < kBits) m_bits.set(static_cast<size_t>(i), on);
    }
    bool IsEmpty() const { return m_bits.none(); }

private:
    std::bitset<kBits> m_bits;
};
