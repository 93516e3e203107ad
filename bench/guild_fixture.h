#pragma once
// The guild the guild benchmarks show: guild 7, "Owls", of a given number of members (a master, three
// vice masters, the others of mixed ranks, a third of them on line), made known to the guild manager.
#include <cstdint>
#include <memory>
#include <string>

#include "guild/Guild.h"
#include "guild/GuildManager.h"

namespace benchguild {

inline void FillGuild(int members) {
    CGuild* guild = CGuild::GetInstance();
    guild->ClearGuild();
    guild->Guild(7, "Owls", 3, 0, 1, "");
    guild->m_nMemberLimit = members;
    for (int i = 0; i < members; ++i) {
        auto member = std::make_unique<CGuildMember>();
        member->m_idUser = 1000 + static_cast<uint64_t>(i);
        member->m_strName = "Member" + std::to_string((i * 37) % members);
        member->m_nAuthority = i == 0 ? 9 : i < 4 ? 8 : i % 5 == 0 ? 2 : i % 3;
        member->m_nLevel = 40 + i % 20;
        member->m_bOnline = i % 3 == 0;
        member->m_nOfflineMinutes = static_cast<unsigned>(i * 61);
        guild->AddGuildMember(std::move(member));
    }
    CGuildManager::GetInstance()->CreateGuild(guild, nullptr);
}

} // namespace benchguild
