#pragma once
#include <string>

#include "render/ModelManager2D.h"
#include "support/SpriteDatWriter.h"
#include "support/TempDir.h"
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

// Writes into `dir` a model catalogue whose category 5 is the movers' base type (so that movers of
// category 5 join a zone's list of movers) and loads it; the resource root must be `dir`.
inline bool LoadMoverCatalogue(const TempDir& dir) {
    SpriteDatSpec catalogue;
    catalogue.typeSlots = 6;
    catalogue.types.push_back(catalogue.Type(5, "mvr", 0));
    dir.write("configure/sprite.dat", BuildSpriteDat(catalogue));
    CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
    return CModelManager2D::GetInstance()->Load();
}

} // namespace umbtest
