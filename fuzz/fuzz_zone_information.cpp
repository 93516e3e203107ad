// The zone-information answer (949) over arbitrary bytes, read through an armed archive as the game
// connection reads it, into a map window that waits for a detail map. Afterwards the window holds no
// more records than the body's bytes can carry (the smallest record is 11 bytes).
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "core/Ar.h"
#include "core/ArException.h"
#include "maps/WndMapnav.h"
#include "messages/NetGame.h"
#include "platform/core/ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto* map = static_cast<CWndMapnav*>(CWndMapnav::CreateObject());
    if (!map) return 0;
    map->m_bRequestDetail = true;
    CArException guard("fuzz");
    CAr ar(const_cast<uint8_t*>(data), static_cast<unsigned>(size), 1);
    ar.SetException(&guard);
    try {
        g_NetGame.OnZoneInfo(ar, nullptr);
    } catch (CArException*) {}
    if (map->m_mapCtrlInfo.size() > size / 11) {
        std::fprintf(stderr, "more records than the bytes carry\n");
        __builtin_trap();
    }
    map->DeleteSubFrame();
    map->release();
    plat::core::PoolManager::drain();
    return 0;
}
