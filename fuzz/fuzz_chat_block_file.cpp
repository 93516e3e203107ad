// The chat block list's file over arbitrary bytes: what it reads must write back to a file that reads
// as the same list, and every written line (past the "#escaped" line of a list with escaped names) must
// be "name<tab>id" with one tab, whatever the names hold.
#include <algorithm>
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
        if (name.empty()) {
            std::fprintf(stderr, "an empty name is listed\n");
            __builtin_trap();
        }
    }
    size_t lines = 0;
    bool header = written.rfind("#escaped\n", 0) == 0;
    for (size_t at = header ? 9 : 0; at < written.size();) {
        const size_t end = written.find('\n', at);
        const std::string line = written.substr(at, end - at);
        if (end == std::string::npos || std::count(line.begin(), line.end(), '\t') != 1 ||
            line.find('\r') != std::string::npos) {
            std::fprintf(stderr, "a written line is not name<tab>id\n");
            __builtin_trap();
        }
        ++lines;
        at = end + 1;
    }
    if (lines != list.size()) {
        std::fprintf(stderr, "the file holds another number of lines than the list entries\n");
        __builtin_trap();
    }
    return 0;
}
