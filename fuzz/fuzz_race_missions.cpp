// The race-mission readers over arbitrary bytes, read through an armed archive as the game
// connection's dispatch reads them: the first byte picks the reader (the login block, 3162, 3163), the
// rest is the body. Afterwards every slot holds its own index and a state the tab can show.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSupport.h"
#include "core/Ar.h"
#include "pvp/NetMsgTier.h"
#include "quest/LocalQuest.h"

namespace {

using Reader = void (*)(CAr& ar);
constexpr Reader kReaders[] = {
    [](CAr& ar) { CRaceMission::GetInstance()->SerializeClient(ar); },
    [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceMissionChangeInfo(ar, nullptr); },
    [](CAr& ar) { CNetMsgTier::GetInstance()->OnRaceMissionReset(ar, nullptr); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::ReadPickedBody(data, size, kReaders);
    const CRaceMission* missions = CRaceMission::GetInstance();
    for (int index = 0; index < CRaceMission::kSlots; ++index) {
        const RaceMission* slot = missions->GetRaceMission(index);
        if (!slot || slot->index != index) {
            std::fprintf(stderr, "slot %d away from its index\n", index);
            __builtin_trap();
        }
    }
    if (missions->GetRaceMission(CRaceMission::kSlots) != nullptr) __builtin_trap();
    CRaceMission::DestroyInstance();
    return 0;
}
