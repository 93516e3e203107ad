#pragma once
#include <cstdint>
#include <string>

// The chat block lists. So far where each character's list lives: "chatblock_<id>.txt" under the
// resource root, by the character's 64-bit id. The list itself comes with chat.
class CChatBlock {
public:
    static std::string FilePathOf(uint64_t characterId);
};
