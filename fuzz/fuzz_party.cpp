// The party record (301) from arbitrary bytes under the packet's exception, then the model's lookups
// and changes over whatever was read, and the party's end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "platform/core/log.h"
#include "social/Party.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true);
    (void)quiet;
    std::vector<uint8_t> bytes(data, data + size);
    CArException guard("fuzz");
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetException(&guard);
    CParty* party = CParty::GetInstance();
    try {
        party->Serialize(ar);
    } catch (CArException*) {}
    // Each member takes at least 36 bytes of the record.
    if (static_cast<size_t>(party->GetCount()) * 36 > size) __builtin_trap();
    for (int i = 0; i < party->GetCount(); ++i) {
        const CPartyMember* member = party->GetMember(i);
        if (party->FindCharWithUserId(member->m_idPlayer) > i) __builtin_trap();
    }
    if (party->GetCount() > 1) {
        party->SetLeader(party->GetMember(party->GetCount() - 1)->m_strName);
        party->ExileChar(party->GetMember(1)->m_strName);
    }
    party->DestroyParty();
    if (party->GetCount() != 0 || CParty::GetParty()) __builtin_trap();
    CParty::DestroyInstance();
    return 0;
}
