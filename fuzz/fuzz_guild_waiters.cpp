// The guild answers the guild window reads over arbitrary bodies, as the connection reads them, for a
// player leading a guild of two: the first byte picks 1089 waiter list, 1081 waiter added, 2084 waiter
// removed, 1075 accepted, 1084 search, 1074 join request, 1066 refusal or 1103 name check. A waiter list
// may never claim more waiters than its bytes can hold, and the member record stays as it was.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "FuzzGuild.h"
#include "core/Ar.h"

namespace {

// The smallest waiter record: u64 id, an empty name, i16 class and level, three bytes.
constexpr unsigned kMinWaiter = 15;
constexpr unsigned kCodes[] = {1089, 1081, 2084, 1075, 1084, 1074, 1066, 1103};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzzsupport::SetUpGuildPlayer("fuzz_guild_waiters");
    fuzzsupport::LeadGuildOfTwo(1);
    CGuildManager::GetInstance()->m_nWaitingCount = 0;
    const unsigned code = fuzzsupport::Pick(data[0], kCodes);
    fuzzsupport::ReadArmed(data + 1, size - 1,
                           [&](CAr& ar) { CNetGameBase::GetHandler(code).Call(ar, CUser2D::GetActiveUser()); });
    const int waiting = CGuildManager::GetInstance()->m_nWaitingCount;
    const char* fault = nullptr;
    if (code == 1089 && waiting > 0 && static_cast<size_t>(waiting) * kMinWaiter > size - 2)
        fault = "waiters past the bytes";
    if (CGuild::GetInstance()->GetMembers().size() != 2) fault = "member list changed";
    if (fault) {
        std::fprintf(stderr, "guild window answers: %s\n", fault);
        __builtin_trap();
    }
    return 0;
}
