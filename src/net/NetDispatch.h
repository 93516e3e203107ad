#pragma once
#include "core/Ar.h"
#include "core/ArException.h"
#include "core/LogText.h"
#include "net/NetMobile.h"
#include "net/NetTargetPair.h"
#include "platform/core/log.h"

// Hands one user packet to the entry of its code. `data` starts at the code word:
//   u16 code | body
// With `guard`, the archive is armed: a handler that reads past the body's end stops at that read and
// the rest of the packet is dropped (logged); without it the handler runs to its end, every value past
// the body reading as zero (logged). A code without an entry is dropped. `invoke(entry, archive)` makes
// the call with the connection's arguments.
template <typename Pair, typename Invoke>
void NetDispatchPacket(const TNetTargetMap<Pair>& entries, unsigned char* data, unsigned long len, CArException* guard,
                       const char* connection, Invoke invoke) {
    if (!data || len < 2) return;
    CAr ar(data, static_cast<unsigned>(len), 1, CNetMobile::IsPacketDump());
    ar.SetException(guard);
    unsigned short code = 0;
    try {
        code = ar.GetWord();
        const Pair entry = NetFindTarget(entries, code);
        if (entry.IsEmpty()) {
            CLogText::LogMobile(plat::core::kDebug, "net: %s message %u has no handler", connection, code);
            return;
        }
        invoke(entry, ar);
        if (ar.IsShortRead())
            CLogText::LogMobile(plat::core::kWarn,
                                "net: %s message %u (%lu bytes) is shorter than its handler reads; the rest "
                                "read as zeros",
                                connection, code, len);
    } catch (CArException* thrown) {
        if (!guard || thrown != guard) throw;
        CLogText::LogMobile(plat::core::kWarn, "net: %s message %u (%lu bytes) is shorter than its handler reads",
                            connection, code, len);
    }
}
