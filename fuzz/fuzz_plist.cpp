// Arbitrary text through the XML property-list reader that sprite-frame atlases and particle files use.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/plist.h"

namespace {
// Walks the whole tree through the lenient readers.
size_t Visit(const plat::files::PlistValue& value) {
    size_t n = value.asString().size() + static_cast<size_t>(value.asInt() & 1) + value.asBool();
    for (const auto& entry : value.entries) n += entry.key.size() + Visit(entry.value);
    for (const auto& item : value.items) n += Visit(item);
    return n;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::files::PlistValue root;
    std::string error;
    if (plat::files::parsePlist(std::string(reinterpret_cast<const char*>(data), size), root, error)) {
        volatile size_t n = Visit(root);
        (void)n;
        (void)root.find("frames");
    }
    return 0;
}
