// The world's costs, each beside its bound in the same run:
// - CWorld::LoadZone + Build of a 512 x 512-tile zone from a zlib entry of a pack, beside the floor of
//   it: the entry's bytes read from the pack and inflated (goal: at most 2 times);
// - 10,000 random IsLineCollision on a 512 x 512 grid, beside a plain walk over the same cell bytes
//   with the same end points and the map's cell size, testing the same corner cells (goal: at most 1.5
//   times);
// - the zone's collision digest (MakeCollisionMD5 of 32 KB of tile bits), beside libmd's MD5 of the same
//   bytes (goal: at most 1.1 times).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <md5.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "core/ResourcePath.h"
#include "resource/ResFile.h"
#include "shell/Uncompress.h"
#include "support/PackWriter.h"
#include "support/TempDir.h"
#include "support/WorldFileWriter.h"
#include "world/Collision.h"
#include "world/World.h"
#include "world/Zone2D.h"

namespace {

constexpr int kTiles = 512;
constexpr int kLines = 10000;

struct Fixture {
    umbtest::TempDir dir;
    std::string zonePath;
    // Where the zone file's zlib stream lies in the pack, and the file's own size.
    size_t zoneStoredAt = 0, zoneStoredSize = 0, zoneBytes = 0;
    CCollision map;
    std::vector<std::pair<CPoint3, CPoint3>> lines;

    Fixture() {
        SetResourcePath(dir.path().c_str());
        CResFile::Uncompress = Uncompress_Local;
        // A field of 512 x 512 tiles, a fifth of them blocked in runs, as walls and rocks lie.
        std::vector<std::pair<int, int>> blocked;
        std::mt19937 random(7);
        for (int i = 0; i < kTiles * kTiles / 50; ++i) {
            const int column = static_cast<int>(random() % kTiles), row = static_cast<int>(random() % kTiles);
            for (int run = 0; run < 10; ++run) blocked.emplace_back((column + run) % kTiles, row);
        }
        umbtest::ZoneFileSpec zone;
        zone.width = zone.height = 24 * kTiles;
        zone.blocked = umbtest::TileBits(kTiles, kTiles, blocked);
        zone.cover = umbtest::TileBits(kTiles, kTiles, {{1, 1}});
        umbtest::WorldZoneSpec record;
        record.id = 1;
        record.fileName = "big";
        umbtest::SampleWorldData world;
        world.records = {record};
        world.zones[1] = zone;
        umbtest::PackSpec pack;
        size_t zoneEntry = 0;
        for (const auto& [name, bytes] : umbtest::WorldFiles(world)) {
            if (name == "zone/big/big.zon") zoneEntry = pack.entries.size(), zoneBytes = bytes.size();
            pack.entries.push_back({name, bytes, true});
        }
        const umbtest::PackLayout layout = umbtest::BuildPackLayout(pack);
        zoneStoredAt = layout.dataAt[zoneEntry];
        zoneStoredSize =
            (zoneEntry + 1 < layout.dataAt.size() ? layout.dataAt[zoneEntry + 1] : layout.bytes.size()) - zoneStoredAt;
        dir.write("data00_00_0000.res", layout.bytes);
        CResFile::m_resources.AddResource(dir.file("data00_00_0000.res").c_str());
        zonePath = dir.file("zone/big/big.zon");
        CWorld::GetInstance()->LoadBinaryConfig(dir.file("configure/world.dat").c_str());

        map.SetSize(24 * kTiles, 24 * kTiles, 24, 24, 12, 12);
        CBitArray bits;
        bits.SetSize(kTiles * kTiles);
        for (const auto& [column, row] : blocked) bits.SetAt(row * kTiles + column, true);
        map.DrawBitArray(&bits, 24, 24, 1);
        std::uniform_int_distribution<int> coordinate(0, 24 * kTiles - 1);
        for (int i = 0; i < kLines; ++i)
            lines.push_back({CPoint3(coordinate(random), 0, coordinate(random)),
                             CPoint3(coordinate(random), 0, coordinate(random))});
    }
};

Fixture& World() {
    static Fixture fixture;
    return fixture;
}

[[maybe_unused]] const Fixture& g_built = World();

void BM_WorldLoadZoneBuild(benchmark::State& state) {
    CWorld* world = CWorld::GetInstance();
    for (auto _ : state) {
        CZone2D* zone = world->LoadZone(1, "base", 100, 100);
        if (!zone) {
            state.SkipWithError("the zone did not load");
            break;
        }
        benchmark::DoNotOptimize(zone->GetCollision()->GetCells());
    }
    world->DeleteZone();
}

// The bound of the load: the zone file's bytes got out of the pack, the floor of any load of it: its
// zlib stream read with one pread from the pack kept open (as the pack index keeps it) and inflated into
// a buffer of its own.
void BM_ZonePackEntryRead(benchmark::State& state) {
    const Fixture& f = World();
    const int fd = ::open(f.dir.file("data00_00_0000.res").c_str(), O_RDONLY | O_CLOEXEC);
    std::unique_ptr<unsigned char[]> in(new unsigned char[f.zoneStoredSize]);
    for (auto _ : state) {
        if (::pread(fd, in.get(), f.zoneStoredSize, static_cast<off_t>(f.zoneStoredAt)) !=
            static_cast<ssize_t>(f.zoneStoredSize)) {
            state.SkipWithError("the zone's bytes were not read");
            break;
        }
        std::unique_ptr<unsigned char[]> out(new unsigned char[f.zoneBytes]);
        uLongf length = static_cast<uLongf>(f.zoneBytes);
        if (uncompress(out.get(), &length, in.get(), f.zoneStoredSize) != Z_OK || length != f.zoneBytes) {
            state.SkipWithError("the zone's bytes did not inflate");
            break;
        }
        benchmark::DoNotOptimize(out.get());
    }
    ::close(fd);
}

void BM_IsLineCollision10k(benchmark::State& state) {
    const Fixture& f = World();
    for (auto _ : state) {
        int blocked = 0;
        for (const auto& [a, b] : f.lines) blocked += f.map.IsLineCollision(a, b, 1, false) ? 1 : 0;
        benchmark::DoNotOptimize(blocked);
    }
}

// The plain walk: the same cell walk over the cell bytes, written plainly, from the second point to the
// first: Bresenham on the major axis, and, each time the minor coordinate moved, the corner cell it cut
// (the current major, the previous minor), stopping at the first cell with bit 0. The cell size is the
// map's, read at run time as the map reads it from its file.
struct PlainPoint {
    int x, z;
};

bool PlainLine(const unsigned char* cells, int columns, int width, int height, PlainPoint a, PlainPoint b) {
    const int x0 = b.x / width, z0 = b.z / height;
    const int x1 = a.x / width, z1 = a.z / height;
    const int dx = std::abs(x1 - x0), dz = std::abs(z1 - z0);
    const bool xMajor = dx > dz;
    int major = xMajor ? x0 : z0, minor = xMajor ? z0 : x0;
    const int majorEnd = xMajor ? x1 : z1;
    const int majorStep = (xMajor ? x0 < x1 : z0 < z1) ? 1 : -1;
    const int minorStep = (xMajor ? z0 < z1 : x0 < x1) ? 1 : -1;
    const int dMajor = xMajor ? dx : dz, dMinor = xMajor ? dz : dx;
    auto blocked = [&](int maj, int min) {
        const int column = xMajor ? maj : min, row = xMajor ? min : maj;
        return (cells[row * columns + column] & 1) != 0;
    };
    int error = 2 * dMinor - dMajor;
    int previousMinor = minor;
    bool minorMoved = false;
    for (;;) {
        if (minorMoved && blocked(major, previousMinor)) return true;
        if (blocked(major, minor)) return true;
        if (major == majorEnd) return false;
        previousMinor = minor;
        minorMoved = error >= 0;
        if (minorMoved)
            minor += minorStep, error += 2 * (dMinor - dMajor);
        else
            error += 2 * dMinor;
        major += majorStep;
    }
}

void BM_PlainBresenham10k(benchmark::State& state) {
    const Fixture& f = World();
    const std::vector<unsigned char> cells(f.map.GetCells(), f.map.GetCells() + kTiles * kTiles);
    const int width = f.map.GetCellWidth(), height = f.map.GetCellHeight();
    std::vector<std::pair<PlainPoint, PlainPoint>> lines;
    for (const auto& [a, b] : f.lines) lines.push_back({{a.x, a.z}, {b.x, b.z}});
    // The bound walks the same cells: it answers as the map does for every line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (PlainLine(cells.data(), kTiles, width, height, lines[i].first, lines[i].second) !=
            f.map.IsLineCollision(f.lines[i].first, f.lines[i].second, 1, false))
            return state.SkipWithError("the plain walk answers otherwise than the map");
    for (auto _ : state) {
        int blocked = 0;
        for (const auto& [a, b] : lines) blocked += PlainLine(cells.data(), kTiles, width, height, a, b) ? 1 : 0;
        benchmark::DoNotOptimize(blocked);
    }
}

CZone2D& DigestZone() {
    static CZone2D* zone = [] {
        auto* made = new CZone2D;
        umbtest::ZoneFileSpec spec;
        spec.width = spec.height = 24 * kTiles;
        spec.blocked = umbtest::TileBits(kTiles, kTiles, {{3, 4}, {100, 200}});
        const std::string bytes = umbtest::BuildZoneFile(spec);
        made->LoadZoneBytes(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                            "base");
        return made;
    }();
    return *zone;
}

void BM_CollisionMD5(benchmark::State& state) {
    CZone2D& zone = DigestZone();
    for (auto _ : state) benchmark::DoNotOptimize(zone.MakeCollisionMD5().data());
    state.SetBytesProcessed(state.iterations() * zone.GetTileBits().GetByteSize());
}

// The bound of the digest: libmd's MD5 of the same bytes.
void BM_LibMd5(benchmark::State& state) {
    const CBitArray& bits = DigestZone().GetTileBits();
    const std::vector<unsigned char> bytes(bits.GetData(), bits.GetData() + bits.GetByteSize());
    uint8_t digest[MD5_DIGEST_LENGTH];
    for (auto _ : state) {
        MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, bytes.data(), bytes.size());
        MD5Final(digest, &ctx);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * bits.GetByteSize());
}

BENCHMARK(BM_WorldLoadZoneBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZonePackEntryRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IsLineCollision10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainBresenham10k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollisionMD5);
BENCHMARK(BM_LibMd5);

} // namespace
