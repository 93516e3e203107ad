// Writes the seed corpora of the world's fuzz targets (world configuration, zone files, zone-entry
// messages): make_world_seeds <repository root>.
#include <filesystem>
#include <fstream>
#include <string>

#include "app/FloorsInstall.h"
#include "support/RoadPackets.h"
#include "support/WorldFileWriter.h"
#include "support/WorldRecords.h"

namespace {

// Takes the whole file path, unlike a directory and a name, and creates the folders above it. The
// explicit size keeps zero bytes inside the data, and binary mode keeps line-end bytes as they
// are.
void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    InstallFloors();
    if (argc != 2) return 2;
    const std::filesystem::path corpus = std::filesystem::path(argv[1]) / "fuzz/corpus";
    const umbtest::SampleWorldData world = umbtest::SampleWorld();
    // Held const and read with at(), so a name the sample world does not produce throws instead of
    // quietly writing an empty seed.
    const auto files = umbtest::WorldFiles(world);
    Write(corpus / "fuzz_world_config/sample.dat", files.at("configure/world.dat"));
    umbtest::WorldZoneSpec repeated;
    repeated.id = 3;
    repeated.fileName = "x";
    repeated.triggers = 1;
    // The same spec is listed twice, which gives the file two entries with id 3.
    Write(corpus / "fuzz_world_config/repeated_id.dat", umbtest::BuildWorldFile({repeated, repeated}, 4));
    Write(corpus / "fuzz_zone_file/field01.zon", files.at("zone/field01/field01.zon"));
    Write(corpus / "fuzz_zone_file/town01_v7.zon", files.at("zone/town01/town01.zon"));
    umbtest::ZoneFileSpec v6;
    v6.version = 6;
    // The size is 24 units for each tile, 120 by 72, and has to agree with the 5 by 3 grid passed
    // to TileBits below. Tiles count from zero, so {4, 2} is the last one of the grid.
    v6.width = 24 * 5;
    v6.height = 24 * 3;
    v6.blocked = umbtest::TileBits(5, 3, {{0, 0}, {4, 2}});
    v6.cover = umbtest::TileBits(5, 3, {{2, 1}});
    Write(corpus / "fuzz_zone_file/odd_v6.zon", umbtest::BuildZoneFile(v6));
    umbtest::ZoneEnvironmentSpec first;
    first.startupBlock = true;
    first.movers = {1, 2};
    first.models = {{5, 1}, {1, 2}};
    // The message is preceded by one byte, 0 for both environment seeds and 1 for the channel
    // list. It is built with a count because a "\0" literal converted to std::string would stop at
    // the zero and add nothing.
    Write(corpus / "fuzz_zone_entry/environment_first", std::string(1, '\0') + umbtest::BuildZoneEnvironment(first));
    umbtest::ZoneEnvironmentSpec change;
    change.firstJoin = false;
    change.zone = 2;
    Write(corpus / "fuzz_zone_entry/environment_change", std::string(1, '\0') + umbtest::BuildZoneEnvironment(change));
    // Octal escapes: the bytes 1, 3, 3 and then six bytes of value 1, nine in all. None of them is
    // zero, so the literal is taken whole.
    Write(corpus / "fuzz_zone_entry/channel_list", std::string("\1\3\3") + std::string(6, '\1'));

    // Zone packets: the objects of an entry, a padded removal, a record whose count cannot fit.
    const auto text = [](const umbtest::Bytes& b) { return std::string(b.begin(), b.end()); };
    // These records are shared by the seeds below. The monster is reused for the removal and the
    // hostile count, and the player and the other user for the notices, so changing one of them
    // changes several files.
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
    // The player's record carries true and 0, the three objects false and a number of their own:
    // 7, 8 and 9. The later seeds use the same numbers for the monster and the other user.
    Write(corpus / "fuzz_zone_records/entry",
          text(umbtest::ZonePacketBody({{770, true, 0, umbtest::LoginBody(me)},
                                        {771, false, 7, umbtest::MoverAroundBody(monster)},
                                        {771, false, 8, umbtest::UserAroundBody(other)},
                                        {848, false, 9, umbtest::ItemAroundBody(item)}})));
    // The three records all carry number 7 and depend on their order: the monster appears, is
    // removed with an empty body, and is then named once more after its removal. The last body
    // starts with 200 and 150 as little-endian 16-bit values, the monster's own x and z.
    Write(corpus / "fuzz_zone_records/padded_removal",
          text(umbtest::ZonePacketBody({{771, false, 7, umbtest::MoverAroundBody(monster)},
                                        {772, false, 7, {}, 4},
                                        {530, false, 7, umbtest::Bytes{200, 0, 150, 0, 7, 0, 0}}})));
    // A copy, so the valid monster body stays as it was.
    umbtest::Bytes hostile = umbtest::MoverAroundBody(monster);
    // Counting from the end keeps the spot independent of the length of what comes earlier in the
    // body, such as the name. A change to what the last 12 bytes hold moves the target, and the
    // offset has to follow. The body must be at least 12 bytes long.
    hostile[hostile.size() - 12] = 0xFF;
    Write(corpus / "fuzz_zone_records/hostile_count",
          text(umbtest::ZonePacketBody({{771, false, 7, hostile}, {771, false, 8, umbtest::Bytes{99, 1}, 0, -2}})));

    // The player's and others' notices as zone records: speech, navigation, titles, look flags, coin
    // items, a mover's master, a control's motion, a trigger's activity, a guild rename, a fade-out.
    const umbtest::Bytes say = umbtest::Body().str("Welcome!");
    // The first two records introduce the player and the other user, so they have to stay ahead of
    // the notices, which carry either true and 0 or false and 8. The record with the empty body
    // comes last.
    Write(corpus / "fuzz_zone_records/object_notices",
          text(umbtest::ZonePacketBody({{770, true, 0, umbtest::LoginBody(me)},
                                        {771, false, 8, umbtest::UserAroundBody(other)},
                                        {808, false, 8, say},
                                        {866, true, 0, umbtest::Body().str("").u32(0).i16(3).i16(5).u8(0)},
                                        {866, true, 0, umbtest::Body().str("").u32(0).i16(-1).i16(-1).u8(0)},
                                        {1602, true, 0, umbtest::Body().u16(2).u16(1).u16(5).u16(1).u16(0).u16(5)},
                                        {1600, false, 8, umbtest::Body().u8(3).u16(1)},
                                        {1603, false, 8, umbtest::Body().u32(0xFF00FF)},
                                        {2449, false, 8, umbtest::Body().b(true)},
                                        {360, true, 0, umbtest::Body().u16(8).u16(1).i64(3600)},
                                        {826, false, 8, umbtest::Body().u32(1).str("pet_key").u8(6)},
                                        {855, false, 8, umbtest::Body().u8(2)},
                                        {856, false, 8, umbtest::Body().b(false)},
                                        {370, false, 8, umbtest::Body().b(true).u64(9).str("Hawks")},
                                        {849, false, 8, {}}})));

    // The game connection's chat, guide, navigation, information and service packets for the dispatch:
    // records of u8 connection 0 | u16 length | u16 code | body.
    std::string packets;
    // Appends one record to packets. The length counts the two code bytes and the body, but
    // neither the connection byte nor itself. Code 20998 (0x5206) with the one-byte body 1 gives
    // length 3 and the bytes 00 03 00 06 52 01. An empty body gives length 2. The length has 16
    // bits, so a body can have at most 65533 bytes.
    const auto packet = [&](uint16_t code, const umbtest::Bytes& body) {
        const size_t length = body.size() + 2;
        // Both numbers are written low byte first. The braces list single chars, so the leading
        // zero is kept, where a string literal would end at it.
        packets += std::string{'\0', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                               static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
        packets += text(body);
    };
    using umbtest::Body;
    // The two packets of code 298 take different branches of the same layout: here a 1 is followed
    // by one more string, in the next packet a 0 by none.
    packet(298, Body().str("Ann").i32(5).str("hi").u8(0).str("Bo").b(true).u16(1).str("Cy"));
    packet(298, Body().str("Ann").i32(5).str("party").u8(1).str("").b(true).u16(0));
    packet(543, Body().str("hi").str("Ann").i32(5));
    packet(3148, Body().str("come").i32(1).i32(2));
    packet(371, Body().u8(3).u8(0));
    packet(872, Body().u8(10).u8(3).i32(500).i32(2001).i32(1).str("Orc"));
    // The fields have no names in the packet, only their order and width. Adding, dropping or
    // resizing one call shifts everything after it.
    packet(949, Body()
                    .u16(7)
                    .u16(2)
                    .u8(5)
                    .u8(1)
                    .str("Smith")
                    .u32(9)
                    .u16(10)
                    .u16(20)
                    .u8(1)
                    .i32(1)
                    .i32(1)
                    .u8(1)
                    .u8(0)
                    .u8(21)
                    .u8(1)
                    .str("key")
                    .u32(10)
                    .u16(1)
                    .u16(2)
                    .u8(12)
                    .u16(3)
                    .b(true)
                    .i16(0)
                    .u8(0)
                    .i32(0)
                    .i16(0)
                    .i16(0)
                    .u16(1)
                    .u16(4)
                    .u16(5)
                    .u16(6));
    packet(1120, Body().b(false).b(false).u64(0));
    packet(586, Body().u64(5).str("Ann").i32(30));
    packet(2885, Body().i32(70000).u64(5).i32(900));
    packet(787, Body().u32(1).u16(2));
    packet(21002, Body().u64(0).f64(60.0));
    packet(2782, Body().b(false).str("Ann"));
    packet(268, Body().f32(0.5f).f32(0).b(false).u8(2).u32(12345).u16(1).u16(2).u16(3));
    packet(515, Body().b(false).str("bgm.mp3"));
    packet(514, Body().u16(1).u16(2).u16(3).b(true).u16(9));
    packet(2773, {});
    packet(2907, Body().i64(1700000000));
    packet(2922, Body().b(false));
    packet(2924, Body().str("level_10").b(true));
    packet(3130, Body().b(true));
    packet(3131, Body().u8(1).u8(1).i32(3).i64(0).str("t").str("s").u8(1).i32(6));
    packet(3132, Body().str("q").str("a"));
    packet(3174, {});
    packet(954, {});
    packet(901, Body().u16(1).u16(2).u16(3));
    packet(20998, Body().u8(1));
    // All the packets form one seed, back to back in the order of the calls above, so a wrong
    // length in one record would misplace the start of each record after it.
    Write(corpus / "fuzz_dispatch/game_services", packets);
    return 0;
}
