// Arbitrary bytes as a particle kit effect file: read into its emitters, which must stay within their
// limits whatever the text says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/fork/fork_sdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const plat::fork::EffectSpec spec =
        plat::fork::readEffectSpec(std::string(reinterpret_cast<const char*>(data), size));
    if (spec.emitters.size() > 128 || !(spec.duration >= 0)) std::abort();
    for (const plat::fork::EmitterSpec& e : spec.emitters)
        if (e.max < 0 || e.max > 4096 || e.blend < 0 || e.blend > 7 || !(e.life > 0) || !(e.rate >= 0)) std::abort();
    return 0;
}
