#pragma once
#include <cstdint>
#include <string>

class CAr;

// The guild block of the player's login record, read by the guild's reader (registered by the guild)
// into the guild's record; the player copies these of it.
struct LoginGuildView {
    uint64_t idGuild = 0;
    std::string strName;
    int nMark = 0;
    int nMantleColor = 0;
    int nLevel = 0;
    int nTerritoryOwner = 0;
};

// present: the record carries the block (the guild id is not 0); without it the reader only empties
// the guild's record. False when the block could not be read (the record stops there).
using LoginGuildReader = bool (*)(CAr& ar, bool present, uint64_t idPlayer, LoginGuildView& view);

void SetLoginGuildReader(LoginGuildReader reader);
// False without a reader.
bool ReadLoginGuild(CAr& ar, bool present, uint64_t idPlayer, LoginGuildView& view);
