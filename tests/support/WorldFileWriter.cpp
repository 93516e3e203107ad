#include "support/WorldFileWriter.h"

#include "core/Ar.h"
#include "platform/crypto/md5.h"

namespace umbtest {
namespace {

std::string Bytes(CAr& ar) {
    int length = 0;
    unsigned char* buffer = ar.GetBuffer(&length);
    return std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(length));
}

int64_t TileCount(const ZoneFileSpec& spec) {
    return spec.tileCount >= 0 ? spec.tileCount : static_cast<int64_t>(spec.width / 24) * (spec.height / 24);
}

} // namespace

std::vector<uint8_t> TileBits(int columns, int rows, const std::vector<std::pair<int, int>>& blockedTiles) {
    const int count = columns * rows;
    std::vector<uint8_t> bits(static_cast<size_t>((count + 7) / 8), 0);
    for (const auto& [column, row] : blockedTiles) {
        const int i = row * columns + column;
        if (i >= 0 && i < count) bits[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(1u << (i % 8));
    }
    return bits;
}

std::string BuildZoneFile(const ZoneFileSpec& spec) {
    CAr ar;
    ar.Write("ZON1", 4);
    ar.PutWord(spec.version);
    ar.WriteCount(static_cast<unsigned>(spec.description.size()));
    ar.Write(spec.description.data(), static_cast<unsigned>(spec.description.size()));
    ar.PutString("Sample title");
    ar.PutInt(spec.viewX);
    ar.PutInt(spec.viewY);
    ar.PutInt(spec.width);
    ar.PutInt(spec.height);
    ar.PutWord(static_cast<unsigned short>(spec.phasing.size()));
    for (const PhasingZoneSpec& zone : spec.phasing) {
        ar.PutString(zone.name);
        if (spec.version > 6) ar.PutString(zone.subName);
        ar.PutUnsigned(zone.attr);
        ar.PutWord(static_cast<unsigned short>(zone.layers.size()));
        for (const std::string& layer : zone.layers) ar.PutString(layer);
        ar.PutBool(true);
        ar.PutString("");
        ar.PutByte(0);
        ar.PutString("");
        ar.PutUnsigned(0);
        ar.PutString(zone.music);
        ar.PutBool(false);
    }
    ar.PutString("");
    ar.PutWord(static_cast<unsigned short>(spec.layers.size()));
    for (const auto& [name, visible] : spec.layers) {
        ar.PutString(name);
        ar.PutBool(visible);
    }
    ar.PutString("");
    ar.PutString(spec.bkgrName);
    ar.PutUnsigned(1);
    ar.PutUnsigned(0);
    for (uint16_t word : spec.words) ar.PutWord(word);
    ar.PutBool(false); // no saved path nodes
    const int64_t tiles = TileCount(spec);
    ar.WriteCount(static_cast<unsigned>(tiles));
    for (const std::vector<uint8_t>* bits : {&spec.blocked, &spec.cover}) {
        ar.PutBool(!bits->empty());
        if (!bits->empty()) ar.Write(bits->data(), static_cast<unsigned>(bits->size()));
    }
    if (spec.version > 7) {
        ar.PutUnsigned(0);
        ar.PutShort(static_cast<short>(spec.staticNodes.size()));
        for (const StaticNodeSpec& node : spec.staticNodes) {
            ar.PutString(node.file);
            ar.PutString(node.node);
            ar.PutString(node.layer);
            ar.PutString(node.extra);
            ar.PutShort(node.value);
            ar.PutShort(node.x);
            ar.PutShort(node.y);
            ar.PutShort(node.z);
        }
    }
    return Bytes(ar);
}

std::string BuildWorldFile(const std::vector<WorldZoneSpec>& zones, uint8_t pairCount) {
    CAr ar;
    ar.PutWord(static_cast<unsigned short>(zones.size()));
    ar.PutByte(pairCount);
    for (const WorldZoneSpec& zone : zones) {
        ar.PutWord(zone.id);
        ar.PutBool(zone.dummy);
        ar.PutString(zone.fileName);
        for (int language = 0; language < 12; ++language) ar.PutString(zone.name);
        ar.PutWord(zone.chapter);
        ar.PutWord(zone.zoneKind);
        ar.PutWord(zone.instanceType);
        ar.PutBool(false);
        ar.PutWord(0);
        for (int i = 0; i < 3; ++i) ar.PutInt(i + 1);
        ar.PutFloat(1.5f);
        ar.PutInt(4);
        ar.PutInt(5);
        ar.PutInt(0);
        ar.PutInt(0);
        ar.PutBool(false);
        ar.PutWord(zone.limitLow);
        ar.PutWord(zone.limitHigh);
        ar.PutUnsigned(zone.zoneFlags);
        ar.PutWord(0);
        for (uint8_t i = 0; i < pairCount; ++i) {
            const auto pair = i < zone.pairs.size() ? zone.pairs[i] : std::pair<uint16_t, uint16_t>{0, 0};
            ar.PutWord(pair.first);
            ar.PutWord(pair.second);
        }
        ar.PutBool(false);
        ar.PutBool(false);
        ar.PutByte(static_cast<unsigned char>(zone.triggers));
        for (int t = 0; t < zone.triggers; ++t) {
            const std::string record(30, static_cast<char>(t + 1));
            ar.Write(record.data(), 30);
        }
    }
    return Bytes(ar);
}

SampleWorldData SampleWorld() {
    SampleWorldData world;
    // A field of 40 x 30 tiles with a wall, a town of 20 x 20 without blocked bits, and a dungeon
    // record whose zone file the sample does not carry.
    WorldZoneSpec field;
    field.id = 1;
    field.fileName = "field01";
    field.name = "Aurora Field";
    field.pairs = {{2, 2}};
    WorldZoneSpec town;
    town.id = 2;
    town.fileName = "town01";
    town.name = "Ember Town";
    town.zoneFlags = 4;
    WorldZoneSpec missing;
    missing.id = 7;
    missing.fileName = "nowhere";
    missing.name = "Lost Vault";
    missing.instanceType = 2;
    world.records = {field, town, missing};

    ZoneFileSpec fieldFile;
    fieldFile.width = 24 * 40;
    fieldFile.height = 24 * 30;
    std::vector<std::pair<int, int>> wall;
    for (int row = 5; row < 25; ++row) wall.emplace_back(20, row);
    fieldFile.blocked = TileBits(40, 30, wall);
    fieldFile.cover = TileBits(40, 30, {{3, 3}, {4, 3}});
    fieldFile.staticNodes = {StaticNodeSpec()};
    world.zones[1] = fieldFile;

    ZoneFileSpec townFile;
    townFile.version = 7;
    townFile.width = 24 * 20;
    townFile.height = 24 * 20;
    world.zones[2] = townFile;
    return world;
}

std::map<std::string, std::string> WorldFiles(const SampleWorldData& world) {
    std::map<std::string, std::string> files;
    files["configure/world.dat"] = BuildWorldFile(world.records);
    for (const WorldZoneSpec& record : world.records) {
        auto zone = world.zones.find(record.id);
        if (zone == world.zones.end()) continue;
        files["zone/" + record.fileName + "/" + record.fileName + ".zon"] = BuildZoneFile(zone->second);
    }
    return files;
}

std::array<uint8_t, 16> ZoneDigest(const ZoneFileSpec& zone) {
    const int64_t tiles = TileCount(zone);
    std::vector<uint8_t> bytes(static_cast<size_t>((tiles + 7) / 8), 0);
    for (size_t i = 0; i < bytes.size() && i < zone.blocked.size(); ++i) bytes[i] = zone.blocked[i];
    return plat::crypto::md5(bytes.data(), bytes.size());
}

} // namespace umbtest

namespace umbtest {

std::string BuildZoneEnvironment(const ZoneEnvironmentSpec& spec) {
    CAr ar;
    ar.PutBool(spec.firstJoin);
    ar.PutWord(spec.zone);
    ar.PutWord(spec.subId);
    ar.PutString(spec.phasing);
    ar.PutByte(spec.enterEffect);
    ar.PutString("");
    ar.PutBool(false);
    ar.PutBool(spec.phasingStatus);
    ar.PutBool(spec.quickTransition);
    ar.PutWord(spec.x);
    ar.PutWord(spec.z);
    ar.PutByte(spec.direction);
    if (spec.firstJoin) {
        ar.PutInt(spec.startupBlock ? 1 : 0);
        if (spec.startupBlock) {
            ar.PutWord(1);
            ar.PutString("event");
            for (int i = 0; i < 4; ++i) ar.PutInt(i);
            ar.PutWord(1);
            ar.PutWord(3);
            ar.PutFloat(0.5f);
            ar.PutBool(true);
            ar.PutWord(2);
            ar.PutWord(7);
            ar.PutWord(8);
        }
        ar.PutByte(spec.configFlags);
    }
    ar.PutWord(static_cast<unsigned short>(spec.movers.size()));
    for (uint16_t id : spec.movers) ar.PutWord(id);
    ar.PutString("");
    ar.PutUnsigned(0);
    ar.PutWord(0);
    ar.PutWord(0);
    ar.PutByte(0);
    ar.PutInt(spec.battleSide);
    ar.PutWord(static_cast<unsigned short>(spec.models.size()));
    for (const auto& [type, index] : spec.models) {
        ar.PutWord(type);
        ar.PutWord(index);
    }
    return Bytes(ar);
}

} // namespace umbtest
