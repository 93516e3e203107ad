// The world's costs, each beside its bound in the same run:
// - CWorld::LoadZone + Build of a 512 x 512-tile zone from a zlib entry of a pack, beside opening and
//   reading (inflating) the same pack entry (goal: at most 2 times);
// - 10,000 random IsLineCollision on a 512 x 512 grid, beside a plain walk over the same cell bytes
//   with the same end points and the map's cell size, testing the same corner cells (goal: at most 1.5
//   times);
// - the zone's collision digest (MakeCollisionMD5 of 32 KB of tile bits), beside libmd's MD5 of the same
//   bytes (goal: at most 1.1 times).
#include <benchmark/benchmark.h>

#include <md5.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "app/shell/Uncompress.h"
#include "resource/ResFile.h"
#include "core/ResourcePath.h"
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
        for (const auto& [name, bytes] : umbtest::WorldFiles(world)) pack.entries.push_back({name, bytes, true});
        dir.write("data00_00_0000.res", umbtest::BuildPack(pack));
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

void BM_ZonePackEntryRead(benchmark::State& state) {
    const std::string& path = World().zonePath;
    for (auto _ : state) {
        CResFile file;
        if (!file.Open(path.c_str(), "rb")) {
            state.SkipWithError("entry not served");
            break;
        }
        char* bytes = file.Read();
        benchmark::DoNotOptimize(bytes);
        delete[] bytes;
    }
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
bool PlainLine(const unsigned char* cells, int columns, int width, int height, CPoint3 a, CPoint3 b) {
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
        if (minorMoved) minor += minorStep, error += 2 * (dMinor - dMajor);
        else error += 2 * dMinor;
        major += majorStep;
    }
}

void BM_PlainBresenham10k(benchmark::State& state) {
    const Fixture& f = World();
    const unsigned char* cells = f.map.GetCells();
    const int width = f.map.GetCellWidth(), height = f.map.GetCellHeight();
    // The bound walks the same cells: it answers as the map does for every line.
    for (const auto& [a, b] : f.lines)
        if (PlainLine(cells, kTiles, width, height, a, b) != f.map.IsLineCollision(a, b, 1, false))
            return state.SkipWithError("the plain walk answers otherwise than the map");
    for (auto _ : state) {
        int blocked = 0;
        for (const auto& [a, b] : f.lines) blocked += PlainLine(cells, kTiles, width, height, a, b) ? 1 : 0;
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

void BM_LibMd5(benchmark::State& state) {
    const CBitArray& bits = DigestZone().GetTileBits();
    uint8_t digest[MD5_DIGEST_LENGTH];
    for (auto _ : state) {
        MD5_CTX ctx;
        MD5Init(&ctx);
        MD5Update(&ctx, bits.GetData(), static_cast<size_t>(bits.GetByteSize()));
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
