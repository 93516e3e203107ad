#pragma once
// The guild the guild message targets read into: the player ("Me", id 500) leading guild 7 "Owls" with
// one member beside, made afresh for each input.
#include <cstdint>
#include <memory>
#include <utility>

#include "FuzzSupport.h"
#include "core/ResourcePath.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace fuzzsupport {

inline constexpr uint64_t kGuildPlayer = 500;

// Once a run: a scratch folder, the game connection's handlers and the player in a zone.
inline void SetUpGuildPlayer(const char* target) {
    static bool once = false;
    if (once) return;
    once = true;
    SetResourcePath(MakeScratchFolder(target).c_str());
    AddNetMsgHandler(CNetGameBase::GetInstance());
    static CZone2D zone;
    CWorld::GetInstance()->SetActZone(&zone);
    auto* player = new CUser2D;
    player->SetName("Me");
    player->SetUserId(kGuildPlayer);
    player->ApplyActiveObj();
}

// The player leads the guild (rank 9); member 501 holds the given rank.
inline void LeadGuildOfTwo(int secondRank) {
    CGuild* guild = CGuild::GetInstance();
    guild->ClearGuild();
    guild->Guild(7, "Owls", 1, 0, 1, "");
    for (const auto& [id, rank] : {std::pair<uint64_t, int>{kGuildPlayer, 9}, {501, secondRank}}) {
        auto member = std::make_unique<CGuildMember>();
        member->m_idUser = id;
        member->m_nAuthority = rank;
        guild->AddGuildMember(std::move(member));
    }
    CGuildManager::GetInstance()->CreateGuild(guild, nullptr);
}

} // namespace fuzzsupport
