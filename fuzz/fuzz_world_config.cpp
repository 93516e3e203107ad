// The world configuration (configure/world.dat) from arbitrary bytes: every record read, repeated ids
// replaced, cut records ending the read.
#include <cstddef>
#include <cstdint>

#include "platform/core/log.h"
#include "world/World.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (plat::core::Log::setCapacity(64), true); // a long run logs without end
    (void)quiet;
    CWorld* world = CWorld::GetInstance();
    world->LoadBinaryConfigBytes(data, static_cast<unsigned>(size));
    for (const auto& [id, record] : world->GetZoneList()) {
        world->GetTownZoneNameId(id, 2);
        world->GetZoneName(id);
    }
    CWorld::DestroyInstance();
    return 0;
}
