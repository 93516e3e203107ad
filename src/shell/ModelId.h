#pragma once
#include <cstdint>

// A 64-bit model id: bits 63-48 the model type, 47-32 the model index, 31-16 the parts, 15-0 the tag.
// Each field keeps its low 16 bits, so -1 is stored as 0xFFFF and a value past 16 bits cannot spill
// into the field above.
inline uint64_t MakeModelId(int type, int index, int parts, int tag) {
    auto field = [](int value) { return static_cast<uint64_t>(static_cast<uint32_t>(value) & 0xFFFFu); };
    return field(type) << 48 | field(index) << 32 | field(parts) << 16 | field(tag);
}
