// A damaged install found at the next start: the device holds what an earlier patch installed (the
// patch server's packs and their list), one pack is then damaged as a phone's storage or its player
// damages it, and the client is started again on the road into the field. The damaged pack is found
// before the lists are compared, fetched again from the local patch server (that pack alone), and the
// field is reached.
#include "road_fixture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
    return value;
}

// Where the index entry of a resource of a "RES" pack of index version 1 keeps its fields, after its
// name: u32 inflated size, u32 stored size, 32 reserved bytes, 8 reserved, u32 offset.
struct IndexEntry {
    size_t storedSizeAt = 0;
    size_t offsetAt = 0;
};

IndexEntry FindEntry(const std::string& pack, const std::string& name) {
    const size_t named = pack.find(name);
    EXPECT_NE(named, std::string::npos) << name << " is not in the pack";
    const size_t after = named + name.size();
    return {after + 4, after + 4 + 4 + 32 + 8};
}

// One damage to the installed pack at `path`.
struct Damage {
    const char* label;
    const char* pack;
    std::function<void(const fs::path& path)> spoil;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.label;
}

const char* const kWorldTable = "configure/world.dat";

const Damage kDamages[] = {
    {"a truncated pack", "data02_00_0000.res",
     [](const fs::path& path) {
         const std::string bytes = ReadFile(path);
         WriteFile(path, bytes.substr(0, bytes.size() / 2));
     }},
    {"an emptied pack", "data00_00_0000.res", [](const fs::path& path) { WriteFile(path, ""); }},
    {"flipped bytes", "data01_00_0000.res",
     [](const fs::path& path) {
         std::string bytes = ReadFile(path);
         bytes[bytes.size() - 1] = static_cast<char>(bytes.back() ^ 0xFF);
         WriteFile(path, bytes);
     }},
    {"a folder in a pack's place", "data00_00_0001.res",
     [](const fs::path& path) {
         fs::remove(path);
         fs::create_directories(path / "inside");
         WriteFile(path / "inside" / "note.txt", "not a pack");
     }},
    {"a missing table", "data02_00_0000.res",
     [](const fs::path& path) {
         // The world table withdrawn from the index (offset 0): the index still reads whole.
         std::string bytes = ReadFile(path);
         const IndexEntry entry = FindEntry(bytes, kWorldTable);
         bytes.replace(entry.offsetAt, 4, std::string(4, '\0'));
         WriteFile(path, bytes);
     }},
    {"a garbled table", "data02_00_0000.res",
     [](const fs::path& path) {
         // The world table's stored bytes overwritten, its index and the pack's size as they were.
         std::string bytes = ReadFile(path);
         const IndexEntry entry = FindEntry(bytes, kWorldTable);
         const size_t at = Le32(bytes, entry.offsetAt);
         const size_t stored = Le32(bytes, entry.storedSizeAt);
         ASSERT_LE(at + stored, bytes.size());
         bytes.replace(at, stored, std::string(stored, '\x5A'));
         WriteFile(path, bytes);
     }},
};

// The requests of the patch server's access log that ask for the file (GET, not the header request).
size_t Fetches(const std::string& log, const std::string& file) {
    std::istringstream lines(log);
    size_t fetched = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"GET /aos/00.00.00.00/" + file + " ") != std::string::npos) ++fetched;
    return fetched;
}

class DamagedInstall : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedInstall, IsFoundFetchedAgainAndTheFieldReached) {
    const Damage& damage = GetParam();
    roadtest::Road road("scripts/login-road.play");
    // What the earlier patch left: the served packs and their list, as the completion moves the list.
    const fs::path served = fs::path(road.ResourceFolder()) / ".." / "patch" / "aos" / "00.00.00.00";
    const fs::path device = road.ResourceFolder();
    std::vector<std::string> packs;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(served)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = entry.path().lexically_relative(served);
        fs::create_directories((device / relative).parent_path());
        fs::copy_file(entry.path(), device / relative, fs::copy_options::overwrite_existing);
        if (relative.extension() == ".res") packs.push_back(relative.string());
    }
    ASSERT_NE(std::find(packs.begin(), packs.end(), damage.pack), packs.end());
    damage.spoil(device / damage.pack);

    // The login road asks first ("시작") only because a pack is to be fetched.
    ASSERT_TRUE(road.Walk());
    const std::string log = road.servers->PatchAccessLog();
    for (const std::string& pack : packs) EXPECT_EQ(Fetches(log, pack), pack == damage.pack ? 1u : 0u) << pack;
    EXPECT_EQ(ReadFile(device / damage.pack), ReadFile(served / damage.pack));
    EXPECT_EQ(ReadFile(device / "crc.txt"), ReadFile(served / "crc.txt"));
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", std::string("the installed ") + damage.pack + " is damaged"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedInstall, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             std::string name;
                             for (const char* c = info.param.label; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

} // namespace
