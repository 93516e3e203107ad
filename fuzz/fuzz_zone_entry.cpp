// The bodies of the zone-entry messages from arbitrary bytes. Input: one byte that picks the message
// (0: the zone environment 324, 1: the channel list 593), then the body.
#include <cstddef>
#include <cstdint>

#include "core/Ar.h"
#include "net/ZoneEnvironment.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true); // a long run logs without end
    (void)quiet;
    if (size < 1) return 0;
    CAr ar(const_cast<uint8_t*>(data + 1), static_cast<unsigned>(size - 1), 1);
    if (data[0] % 2 == 0) {
        ZoneEnvironment env;
        env.Read(ar);
    } else {
        ar.GetByte();
        const unsigned count = ar.GetByte();
        for (unsigned i = 0; i < count; ++i) ar.GetWord();
    }
    return 0;
}
