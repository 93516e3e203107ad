#pragma once
#include <cstdint>
#include <string>

// The player's guild record. So far what the chat lines and the rename answer use, the guild's id (0
// in no guild), its name and whether a rename is pending, and what the attack rules read: the territory
// status (the siege side: 1 the guild holds the territory, 3 it attacks it; 0 none) and the guild it is
// at war with (0 none).
class CGuild {
public:
    static constexpr int kTerritoryOwn = 1;
    static constexpr int kTerritoryAttack = 3;

    static CGuild* GetInstance();

    bool IsGuild() const { return m_nGuildId != 0; }
    bool IsTarritoryOwn() const { return m_nTerritoryStatus == kTerritoryOwn; }
    bool IsWarGuild(uint64_t guildId) const { return m_idWarGuild != 0 && m_idWarGuild == guildId; }
    // Whether the guild may install the siege arm of an object index. The guild's arms come with the
    // siege war's messages; until then it may install none.
    bool CanInstallArm(int) const { return false; }

    uint64_t m_nGuildId = 0;
    std::string m_strName;
    bool m_bNameChange = false;
    int m_nTerritoryStatus = 0;
    uint64_t m_idWarGuild = 0;
};
