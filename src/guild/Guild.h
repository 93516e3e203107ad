#pragma once
#include <cstdint>
#include <string>

// The player's guild record. So far what the chat lines and the rename answer use: the guild's id (0 in no
// guild), its name and whether a rename is pending.
class CGuild {
public:
    static CGuild* GetInstance();

    uint64_t m_nGuildId = 0;
    std::string m_strName;
    bool m_bNameChange = false;
};
