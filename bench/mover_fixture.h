#pragma once
// The mover tables and the local player the world benchmarks share: a mover file of the given records,
// the model catalogue of monsters ("mon", type 5) and players ("pc", type 6), a zone read from a zone
// file, and a level-20 player of race 1 in it.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/ResourcePath.h"
#include "data/PropMover.h"
#include "render/ModelManager2D.h"
#include "support/SpriteDatWriter.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace benchmovers {

// Zone packets bringing `count` standing slimes of mover `index` ("mon_slime") to random spots of the
// zone's field, at most `perPacket` a packet, their ids from `nextId` on.
inline std::vector<umbtest::Bytes> SlimePackets(const CZone2D& zone, uint16_t index, int count, int perPacket,
                                                unsigned& nextId, std::mt19937& random) {
    std::vector<umbtest::Bytes> packets;
    const CSizeI& size = zone.GetFieldSize();
    std::vector<umbtest::ZoneRecord> records;
    for (int i = 0; i < count; ++i) {
        umbtest::MoverAroundRecord r;
        r.index = index;
        r.x = static_cast<int16_t>(24 + random() % static_cast<unsigned>(std::max(1, size.cx - 48)));
        r.z = static_cast<int16_t>(24 + random() % static_cast<unsigned>(std::max(1, size.cy - 48)));
        r.dir = static_cast<uint8_t>(random() % 16);
        r.characterKey = "mon_slime";
        r.name = "Slime";
        records.push_back({771, false, nextId++, umbtest::MoverAroundBody(r)});
        if (static_cast<int>(records.size()) == perPacket || i + 1 == count) {
            packets.push_back(umbtest::ZonePacketBody(records));
            records.clear();
        }
    }
    return packets;
}

// A mover record of the given race and kind, handled as a fighter, of attribute value 100.
inline umbtest::MoverRecord Record(int index, unsigned char race, unsigned char kind) {
    umbtest::MoverRecord record;
    PropMover& prop = record.prop;
    prop.index = index, prop.race = race, prop.moverKind = kind;
    prop.handlingType = 1, prop.attrValue8 = 100;
    return record;
}

// Points the resource path at `dir` and loads the mover table of `records` and the movers' catalogue.
inline void LoadMoverTables(const umbtest::TempDir& dir, const std::vector<umbtest::MoverRecord>& records,
                            uint32_t idTableSize) {
    SetResourcePath(dir.path().c_str());
    dir.write("configure/propmover.dat", umbtest::BuildMoverFile({}, records, idTableSize));
    CPropMover::GetInstance()->SetFileName("configure/propmover.dat");
    CPropMover::GetInstance()->Load();
    umbtest::SpriteDatSpec catalogue;
    catalogue.typeSlots = 7;
    for (auto [index, name] : {std::tuple{5, "mon"}, std::tuple{6, "pc"}}) {
        umbtest::SpriteDatType type;
        type.nameId = catalogue.Text(name);
        type.index = static_cast<uint16_t>(index);
        type.objType = 5;
        catalogue.types.push_back(type);
    }
    dir.write("configure/sprite.dat", umbtest::BuildSpriteDat(catalogue));
    CModelManager2D::GetInstance()->SetFileName("configure/sprite.dat");
    CModelManager2D::GetInstance()->Load();
}

// Reads `spec` into `zone`, builds it and makes it the active zone, its attributes cleared.
inline void LoadActiveZone(CZone2D& zone, const umbtest::ZoneFileSpec& spec) {
    const std::string bytes = umbtest::BuildZoneFile(spec);
    zone.LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                       "base");
    zone.Build();
    zone.m_dwAttr = 0;
    CWorld::GetInstance()->SetActZone(&zone);
}

// The local player of record `index`: race 1, level 20, 1,000 HP, active, registered under `id`.
inline void SetUpPlayer(CUser2D& player, CZone2D& zone, uint16_t index, unsigned id) {
    player.SetCategory(6, index, 10, 0);
    player.InitProp(true);
    player.SetId(id);
    player.SetZone(&zone);
    player.SetRace(1);
    player.SetLevel(20);
    player.GetAttr()->SetCurValue(ATTR_HP, 1000);
    player.ApplyActiveObj();
    CIdMgr::GetInstance()->Add(&player);
}

} // namespace benchmovers
