// Writes the seed corpora of the world's fuzz targets (world configuration, zone files, zone-entry
// messages): make_world_seeds <repository root>.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path corpus = std::filesystem::path(argv[1]) / "fuzz/corpus";
    const umbtest::SampleWorldData world = umbtest::SampleWorld();
    const auto files = umbtest::WorldFiles(world);
    Write(corpus / "fuzz_world_config/sample.dat", files.at("configure/world.dat"));
    umbtest::WorldZoneSpec repeated;
    repeated.id = 3;
    repeated.fileName = "x";
    repeated.triggers = 1;
    Write(corpus / "fuzz_world_config/repeated_id.dat", umbtest::BuildWorldFile({repeated, repeated}, 4));
    Write(corpus / "fuzz_zone_file/field01.zon", files.at("zone/field01/field01.zon"));
    Write(corpus / "fuzz_zone_file/town01_v7.zon", files.at("zone/town01/town01.zon"));
    umbtest::ZoneFileSpec v6;
    v6.version = 6;
    v6.width = 24 * 5;
    v6.height = 24 * 3;
    v6.blocked = umbtest::TileBits(5, 3, {{0, 0}, {4, 2}});
    v6.cover = umbtest::TileBits(5, 3, {{2, 1}});
    Write(corpus / "fuzz_zone_file/odd_v6.zon", umbtest::BuildZoneFile(v6));
    umbtest::ZoneEnvironmentSpec first;
    first.startupBlock = true;
    first.movers = {1, 2};
    first.models = {{5, 1}, {1, 2}};
    Write(corpus / "fuzz_zone_entry/environment_first", std::string(1, '\0') + umbtest::BuildZoneEnvironment(first));
    umbtest::ZoneEnvironmentSpec change;
    change.firstJoin = false;
    change.zone = 2;
    Write(corpus / "fuzz_zone_entry/environment_change",
          std::string(1, '\0') + umbtest::BuildZoneEnvironment(change));
    Write(corpus / "fuzz_zone_entry/channel_list", std::string("\1\3\3") + std::string(6, '\1'));

    // Zone packets: the objects of an entry, a padded removal, a record whose count cannot fit.
    const auto text = [](const umbtest::Bytes& b) { return std::string(b.begin(), b.end()); };
    umbtest::LoginRecord me;
    me.x = 120, me.z = 120, me.name = "Aria";
    umbtest::MoverAroundRecord monster;
    monster.index = 2, monster.x = 200, monster.z = 150, monster.name = "Slime";
    monster.buffs = {{7001, 5, 0}};
    monster.command.actions = {umbtest::ActionRecord{8, 0, {{220, 160}}}};
    monster.command.head = 0, monster.command.path = {{210, 155}, {220, 160}};
    umbtest::UserAroundRecord other;
    other.x = 300, other.z = 200, other.name = "Brann", other.guildId = 9, other.guildName = "Owls";
    umbtest::ItemAroundRecord item;
    item.index = 1, item.x = 130, item.z = 110, item.owned = true, item.dropIndex = 1;
    Write(corpus / "fuzz_zone_records/entry",
          text(umbtest::ZonePacketBody({{770, true, 0, umbtest::LoginBody(me)},
                                        {771, false, 7, umbtest::MoverAroundBody(monster)},
                                        {771, false, 8, umbtest::UserAroundBody(other)},
                                        {848, false, 9, umbtest::ItemAroundBody(item)}})));
    Write(corpus / "fuzz_zone_records/padded_removal",
          text(umbtest::ZonePacketBody({{771, false, 7, umbtest::MoverAroundBody(monster)}, {772, false, 7, {}, 4},
                                        {530, false, 7, umbtest::Bytes{200, 0, 150, 0, 7, 0, 0}}})));
    umbtest::Bytes hostile = umbtest::MoverAroundBody(monster);
    hostile[hostile.size() - 12] = 0xFF;
    Write(corpus / "fuzz_zone_records/hostile_count",
          text(umbtest::ZonePacketBody({{771, false, 7, hostile}, {771, false, 8, umbtest::Bytes{99, 1}, 0, -2}})));
    return 0;
}
