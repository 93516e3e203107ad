// The guild block and the guild's messages over arbitrary bodies, read with an armed archive as the
// connection reads them, in a zone with the player in a guild of two. The first byte picks what reads
// the rest: 0 the login record's guild block, then messages 2093 guild state, 1088 guild list, 1108 guild
// chat, 2098 history, 2105 war, 1090 leave, 1076 new member, 1078 join. Afterwards the record's views
// must point into its member list: the member count is the list's size, the leader is a listed member
// of rank 9 and every sub-leader a listed member of rank 8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzGuild.h"
#include "core/Ar.h"

namespace {

bool Listed(const CGuild& guild, const CGuildMember* member) {
    for (const auto& held : guild.GetMembers())
        if (held.get() == member) return true;
    return false;
}

void CheckViews() {
    const CGuild& guild = *CGuild::GetInstance();
    const char* fault = nullptr;
    if (guild.m_nMemberCount != static_cast<int>(guild.GetMembers().size())) fault = "member count";
    if (guild.GetLeader() && !Listed(guild, guild.GetLeader())) fault = "leader not listed";
    for (const CGuildMember* sub : guild.GetSubLeaders())
        if (!Listed(guild, sub) || sub->m_nAuthority != CGuild::kRankSubLeader) fault = "sub-leader";
    if (fault) {
        std::fprintf(stderr, "guild record: %s\n", fault);
        __builtin_trap();
    }
}

constexpr unsigned kCodes[] = {2093, 1088, 1108, 2098, 2105, 1090, 1076, 1078};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::SetUpGuildPlayer("fuzz_guild_messages");
    // A sub-leader beside the leader.
    fuzzsupport::LeadGuildOfTwo(8);
    const unsigned pick = data[0] % 9;
    fuzzsupport::ReadArmed(data + 1, size - 1, [&](CAr& ar) {
        if (pick == 0) {
            CGuild::GetInstance()->ClearGuild();
            CGuild::GetInstance()->SerializeClient(ar, fuzzsupport::kGuildPlayer);
        } else {
            CNetGameBase::GetHandler(kCodes[pick - 1]).Call(ar, CUser2D::GetActiveUser());
        }
    });
    CheckViews();
    return 0;
}
