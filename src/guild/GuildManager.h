#pragma once
#include <cstdint>
#include <map>

// One member of the player's guild.
struct GuildMember {
    static constexpr uint8_t kRankLeader = 9;
    uint64_t m_idUser = 0;
    uint8_t m_byRank = 0;
};

// The members of the player's guild, by user id. So far what the account withdrawal asks of it: the
// rank of the player's own record.
class CGuildManager {
public:
    static CGuildManager* GetInstance();

    // The member record of the user, or null.
    GuildMember* GetMember(uint64_t userId);
    void SetMember(const GuildMember& member) { m_mapMember[member.m_idUser] = member; }
    void Clear() { m_mapMember.clear(); }

private:
    std::map<uint64_t, GuildMember> m_mapMember;
};
