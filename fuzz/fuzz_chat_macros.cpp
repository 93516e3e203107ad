// The battle chat macros over arbitrary bytes, read with an armed archive as the login record and the
// battlefield's confirmation read them: afterwards there are always exactly five macros.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "social/ChatMacroMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    CArException guard("fuzz");
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetException(&guard);
    CChatMacroMgr* macros = CChatMacroMgr::GetInstance();
    try {
        macros->SerializeClient(ar);
    } catch (CArException*) {}
    if (macros->GetBattleFieldChatVector()->size() != CChatMacroMgr::kMacroCount) {
        std::fprintf(stderr, "the macros are not five\n");
        __builtin_trap();
    }
    return 0;
}
