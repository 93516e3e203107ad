// The shortcut block of the login record from arbitrary bytes: the 20 slots under the packet's
// exception, then each slot written back and read again as one shortcut.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "combat/Shortcut.h"
#include "core/Ar.h"
#include "core/ArException.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true);
    (void)quiet;
    std::vector<uint8_t> bytes(data, data + size);
    CArException guard("fuzz");
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetException(&guard);
    CShortcutManager* slots = CShortcutManager::GetInstance();
    try {
        slots->Serialize(ar);
    } catch (CArException*) {}
    for (int slot = 0; slot < CShortcutManager::kSlotCount; ++slot) {
        CAr out;
        slots->GetAt(slot)->Serialize(out);
        CAr in(const_cast<unsigned char*>(out.GetBuffer()), out.GetOffset(), 1);
        CShortcut back;
        back.Serialize(in);
        if (back.m_nType >= 1 && back.m_nType <= 4 && !(back == *slots->GetAt(slot))) __builtin_trap();
    }
    slots->Clear();
    return 0;
}
