#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "guild/PropGuild.h"

// One member of the player's guild.
struct GuildMember {
    static constexpr uint8_t kRankLeader = 9;
    uint64_t m_idUser = 0;
    uint8_t m_byRank = 0;
};

// The guild model: the members of the player's guild by user id, and the fixed guild data the guild
// table writes into it when the game data load (creation settings, donation settings, levels, skills).
class CGuildManager {
public:
    static constexpr int kDonationSettings = 12;

    static CGuildManager* GetInstance();

    // The member record of the user, or null.
    GuildMember* GetMember(uint64_t userId);
    void SetMember(const GuildMember& member) { m_mapMember[member.m_idUser] = member; }
    void Clear() { m_mapMember.clear(); }

    void SetGuildCreateLevel(int level) { m_nGuildCreateLevel = level; }
    void SetGuildCreateCost(int cost) { m_nGuildCreateCost = cost; }
    int GetGuildCreateLevel() const { return m_nGuildCreateLevel; }
    int GetGuildCreateCost() const { return m_nGuildCreateCost; }

    int m_anDonation[kDonationSettings] = {}; // in file order: [0] item, [1] items a unit, [4] gold a unit, ...
    std::vector<PropGuildLevel> m_vecGuildLevel;
    std::vector<PropGuildSkill*> m_vecGuildSkill; // the records belong to the guild table
    int m_nSiegeDungeonEnterCount = 0;            // today's entries of the guild's siege dungeon

private:
    std::map<uint64_t, GuildMember> m_mapMember;
    int m_nGuildCreateLevel = 0;
    int m_nGuildCreateCost = 0;
};
