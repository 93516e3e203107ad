// A portal's records from arbitrary bytes: the around record, then the client record and the name
// record from what is left, each under the packet's exception.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Ar.h"
#include "core/ArException.h"
#include "platform/core/log.h"
#include "world/Portal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true);
    (void)quiet;
    std::vector<uint8_t> bytes(data, data + size);
    CArException guard("fuzz");
    CAr ar(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    ar.SetException(&guard);
    std::unique_ptr<CPortal> portal(new CPortal);
    try {
        portal->SerializeAround(ar);
        portal->Serialize(ar);
        portal->SerializeAroundName(ar, 0);
    } catch (CArException*) {}
    return 0;
}
