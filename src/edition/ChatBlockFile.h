#pragma once
#include <cstdint>
#include <string>

// Where a character's chat block list lives: "chatblock_<id>.txt" under the resource root, by the
// character's 64-bit id. The list itself is the chat's (social/ChatBlock.h); a withdrawal deletes the
// file with the character.
std::string ChatBlockFilePath(uint64_t characterId);
