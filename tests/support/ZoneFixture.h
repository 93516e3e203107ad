#pragma once
#include <string>

#include "support/WorldFileWriter.h"
#include "world/Zone2D.h"

namespace umbtest {

// Loads and builds a plain zone of width x height world units (no file on disk), for tests that put
// objects into a field.
inline bool LoadPlainZone(CZone2D& zone, int width = 480, int height = 240) {
    ZoneFileSpec spec;
    spec.width = width;
    spec.height = height;
    const std::string bytes = BuildZoneFile(spec);
    if (!zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                            "base"))
        return false;
    zone.Build();
    return true;
}

} // namespace umbtest
