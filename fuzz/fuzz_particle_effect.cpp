// Arbitrary bytes through the particle kit's reading of an effect file's header.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fork/particle_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto header = plat::fork::readEffectHeader(std::string(reinterpret_cast<const char*>(data), size));
    if (!(header.duration >= 0) || !std::isfinite(header.duration) || header.emitters < 0) __builtin_trap();
    return 0;
}
