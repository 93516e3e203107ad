/*
 * Packs flags eight to a byte, with reads and writes bounded by the bit count.
 */
#include "world/BitArray.h"

#include <cstddef>

void CBitArray::SetSize(int bits) {
    m_nBits = bits > 0 ? bits : 0;
    // Rounds up to whole bytes: 10 bits take 17 / 8 = 2.
    m_vecBytes.assign(static_cast<size_t>((m_nBits + 7) / 8), 0);
}

bool CBitArray::GetAt(int i) const {
    if (i < 0 || i >= m_nBits) return false;
    return (m_vecBytes[static_cast<size_t>(i / 8)] >> (i % 8)) & 1;
}

void CBitArray::SetAt(int i, bool on) {
    if (i < 0 || i >= m_nBits) return;
    // Bit 10 is mask 4 in byte 1.
    unsigned char mask = static_cast<unsigned char>(1u << (i % 8));
    if (on)
        m_vecBytes[static_cast<size_t>(i / 8)] |= mask;
    else
        m_vecBytes[static_cast<size_t>(i / 8)] &= static_cast<unsigned char>(~mask);
}
