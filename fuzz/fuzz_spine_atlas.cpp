// Arbitrary text through the skeleton atlas reader, then every region it gave looked up again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/spine/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto atlas = plat::spine::Atlas::parse(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!atlas) return 0;
    for (const auto& region : atlas->regions()) {
        volatile const plat::spine::AtlasRegion* found = atlas->findRegion(region.name);
        (void)found;
        if (region.page < 0 || static_cast<size_t>(region.page) >= atlas->pages().size()) __builtin_trap();
    }
    return 0;
}
