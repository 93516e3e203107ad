// The guild answers the guild window reads over arbitrary bodies, as the connection reads them, for a
// player leading a guild of two: the first byte picks 1089 waiter list, 1081 waiter added, 2084 waiter
// removed, 1075 accepted, 1084 search, 1074 join request, 1066 refusal or 1103 name check. A waiter list
// may never claim more waiters than its bytes can hold, and the member record stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/ResourcePath.h"
#include "guild/Guild.h"
#include "guild/GuildManager.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "world/User2D.h"

namespace {

constexpr uint64_t kPlayer = 500;
// The smallest waiter record: u64 id, an empty name, i16 class and level, three bytes.
constexpr unsigned kMinWaiter = 15;
constexpr unsigned kCodes[] = {1089, 1081, 2084, 1075, 1084, 1074, 1066, 1103};

void Once() {
    static bool once = false;
    if (once) return;
    once = true;
    SetResourcePath(fuzzsupport::MakeScratchFolder("fuzz_guild_waiters").c_str());
    AddNetMsgHandler(CNetGameBase::GetInstance());
    auto* player = new CUser2D;
    player->SetName("Me");
    player->SetUserId(kPlayer);
    player->ApplyActiveObj();
}

void JoinGuild() {
    CGuild* guild = CGuild::GetInstance();
    guild->ClearGuild();
    guild->Guild(7, "Owls", 1, 0, 1, "");
    for (const auto& [id, rank] : {std::pair<uint64_t, int>{kPlayer, 9}, {501, 1}}) {
        auto member = std::make_unique<CGuildMember>();
        member->m_idUser = id;
        member->m_nAuthority = rank;
        guild->AddGuildMember(std::move(member));
    }
    CGuildManager::GetInstance()->CreateGuild(guild, nullptr);
    CGuildManager::GetInstance()->m_nWaitingCount = 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Once();
    JoinGuild();
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    ar.SetException(&guard);
    const unsigned code = kCodes[data[0] % 8];
    try {
        CNetGameBase::GetHandler(code).Call(ar, CUser2D::GetActiveUser());
    } catch (CArException*) {
    }
    const int waiting = CGuildManager::GetInstance()->m_nWaitingCount;
    const char* fault = nullptr;
    if (code == 1089 && waiting > 0 && static_cast<size_t>(waiting) * kMinWaiter > size - 2) fault = "waiters past the bytes";
    if (CGuild::GetInstance()->GetMembers().size() != 2) fault = "member list changed";
    if (fault) {
        std::fprintf(stderr, "guild window answers: %s\n", fault);
        __builtin_trap();
    }
    return 0;
}
