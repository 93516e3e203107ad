#pragma once
#include <cstdint>
#include <cstring>

// Attribute values travel as 4-byte floats whose bit pattern is XORed with this mask, so that a value
// does not stand in a packet as plain text. The value is this client's own: the servers it speaks to
// (and the local test servers) use the same constant.
constexpr uint32_t kAttrValueMask = 0x5A3C96E1u;

inline float UnmaskAttrValue(uint32_t bits) {
    bits ^= kAttrValueMask;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

inline uint32_t MaskAttrValue(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits ^ kAttrValueMask;
}
