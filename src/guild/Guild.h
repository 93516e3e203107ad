#pragma once
#include <cstdint>
#include <string>

// The player's guild record. So far what the chat lines carry: the guild's id (0 in no guild) and name.
class CGuild {
public:
    static CGuild* GetInstance();

    uint64_t m_nGuildId = 0;
    std::string m_strName;
};
