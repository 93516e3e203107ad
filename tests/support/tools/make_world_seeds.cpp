// Writes the seed corpora of the world's fuzz targets (world configuration, zone files, zone-entry
// messages): make_world_seeds <repository root>.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/WorldFileWriter.h"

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
    return 0;
}
