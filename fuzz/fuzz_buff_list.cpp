// A mover's buff list from arbitrary bytes, under the packet's exception, then every buff's effects
// applied as after a zone join and the list removed buff by buff.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "platform/core/log.h"
#include "world/Buff.h"
#include "world/Mover2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true);
    (void)quiet;
    std::vector<uint8_t> bytes(data, data + size);
    CArException guard("fuzz");
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetException(&guard);
    CMover2D* mover = new CMover2D;
    CBuff* buffs = mover->GetBuff();
    try {
        buffs->Serialize(ar);
    } catch (CArException*) {}
    if (buffs->Getlength() > 255) __builtin_trap();
    buffs->ApplyEffectAll();
    buffs->GetGoodBuffVector();
    buffs->GetNotGoodBuffVector();
    while (buffs->Getlength() > 0) {
        const CBuffElem& first = buffs->GetBuffVector().front();
        const int before = buffs->Getlength();
        buffs->Delete(first.GetPropIndex(), first.GetKey());
        if (buffs->Getlength() != before - 1) __builtin_trap();
    }
    mover->release();
    return 0;
}
