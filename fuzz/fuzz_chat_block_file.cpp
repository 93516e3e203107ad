// The chat block list's file over arbitrary bytes: what it reads must write back to a file that reads
// as the same list, and every written line must be "name<tab>id".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "social/ChatBlock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto list = CChatBlock::Parse(text);
    const std::string written = CChatBlock::Format(list);
    if (CChatBlock::Parse(written) != list) {
        std::fprintf(stderr, "the block list does not read back as written\n");
        __builtin_trap();
    }
    for (const auto& [name, id] : list) {
        (void)id;
        if (name.empty() || name.find_first_of("\t\n") != std::string::npos) {
            std::fprintf(stderr, "a listed name would break the file's lines\n");
            __builtin_trap();
        }
    }
    return 0;
}
