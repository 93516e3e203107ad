#include "core/BitArray.h"

#include <cstring>

#include "core/Ar.h"

void CBitArray::SetSize(int bits) {
    m_nBits = bits > 0 ? bits : 0;
    m_vecBytes.assign(static_cast<size_t>((static_cast<long long>(m_nBits) + 7) / 8), 0);
}

void CBitArray::SetAt(int n, bool on) {
    if (n < 0 || n >= m_nBits) return;
    const unsigned char mask = static_cast<unsigned char>(1u << (n & 7));
    unsigned char& byte = m_vecBytes[static_cast<unsigned>(n) >> 3];
    byte = on ? static_cast<unsigned char>(byte | mask) : static_cast<unsigned char>(byte & ~mask);
}

void C96BitArray::Clear() {
    std::memset(m_abyBits, 0, sizeof(m_abyBits));
}

void C96BitArray::SetAt(int n, bool on) {
    if (n < 0 || n >= kBits) return;
    const unsigned char mask = static_cast<unsigned char>(1u << (n & 7));
    unsigned char& byte = m_abyBits[n >> 3];
    byte = on ? static_cast<unsigned char>(byte | mask) : static_cast<unsigned char>(byte & ~mask);
}

bool C96BitArray::IsEmpty() const {
    for (unsigned char byte : m_abyBits)
        if (byte) return false;
    return true;
}

void C96BitArray::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        ar.Write(m_abyBits, kBytes);
        return;
    }
    unsigned char bytes[kBytes];
    if (ar.Read(bytes, kBytes)) std::memcpy(m_abyBits, bytes, kBytes);
}
