// Reading resources through the packs, each beside its bound measured in the same run: a zlib entry
// (open + inflate + read) beside zlib's uncompress of the same stored bytes (goal: at most 1.10 times;
// 4 KB entries read in pack order and, for the cost of a read that goes to the file, scattered)
// and beside one pread of those bytes plus the uncompress, a stored entry beside a
// plain read of the same bytes from a file, and the index scan of 100,000 entries beside reading their
// index bytes. A pack counts its entries in 16 bits, so the 100,000 lie in two packs of 50,000.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include "core/ResourcePath.h"
#include "resource/ResFile.h"
#include "shell/Uncompress.h"
#include "support/PackWriter.h"
#include "support/TempDir.h"

namespace {

const int kSizes[] = {4 << 10, 64 << 10, 1 << 20};
// Small entries are read as a sprite's frames are: many distinct entries lying back to back. Each
// holds the bytes of "z/4096", so its inflate is the bound's, while every read is of another entry
// at another offset.
constexpr int kFrames = 256;
// The scattered order steps 97 entries at a time: no read follows the one before in the pack.
constexpr int kScatterStep = 97;

struct Fixture {
    umbtest::TempDir dir;
    std::string bigPacks[2];
    size_t bigIndexAt = 0;
    size_t bigIndexSize = 0;         // of each pack
    std::vector<std::string> stored; // the zlib stream of each size
    std::vector<size_t> storedAt;    // and where it lies in the pack
    std::vector<std::string> frames; // paths of the kFrames small entries, in pack order

    Fixture() {
        // glibc gives the top of its heap back to the system and takes it again as the freed blocks
        // happen to lie; either side of a comparison can land on that. Keep the heap as it is.
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        SetResourcePath(dir.path().c_str());
        CResFile::Uncompress = Uncompress_Local;
        umbtest::PackSpec spec;
        for (int size : kSizes) {
            spec.entries.push_back({"z/" + std::to_string(size), umbtest::CompressibleBytes(size), true, false});
            spec.entries.push_back({"s/" + std::to_string(size), umbtest::CompressibleBytes(size, 3), false, false});
        }
        for (int i = 0; i < kFrames; ++i)
            spec.entries.push_back({"f/" + std::to_string(i), umbtest::CompressibleBytes(kSizes[0]), true, false});
        umbtest::PackLayout layout = umbtest::BuildPackLayout(spec);
        for (size_t i = 0; i < 2 * std::size(kSizes); i += 2) {
            const size_t end = layout.dataAt[i + 1];
            stored.push_back(layout.bytes.substr(layout.dataAt[i], end - layout.dataAt[i]));
            storedAt.push_back(layout.dataAt[i]);
        }
        dir.write("data00_00_0000.res", layout.bytes);
        CResFile::m_resources.AddResource(dir.file("data00_00_0000.res").c_str());
        for (int i = 0; i < kFrames; ++i) frames.push_back(dir.file("f/" + std::to_string(i)));
        for (int size : kSizes) dir.write("loose/" + std::to_string(size), umbtest::CompressibleBytes(size, 3));

        for (int p = 0; p < 2; ++p) {
            umbtest::PackSpec big;
            for (int i = 0; i < 50000; ++i)
                big.entries.push_back(
                    {"sprite/npc/monster_" + std::to_string(p * 50000 + i) + ".bin", "x", false, false});
            umbtest::PackLayout bigLayout = umbtest::BuildPackLayout(big);
            bigIndexAt = bigLayout.indexAt;
            bigIndexSize = bigLayout.dataAt[0] - bigLayout.indexAt;
            const std::string name = "big_" + std::to_string(p) + ".res";
            dir.write(name, bigLayout.bytes);
            bigPacks[p] = dir.file(name);
        }
    }
};

Fixture& Packs() {
    static Fixture fixture;
    return fixture;
}

// Built before the first benchmark, so no measurement follows the fixture's own allocations.
[[maybe_unused]] const Fixture& g_built = Packs();

// Reads buffer.size() bytes at the offset of a file with stdio, opened and closed for the read.
bool ReadFileRange(const std::string& path, long offset, std::vector<char>& buffer) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const bool ok =
        std::fseek(file, offset, SEEK_SET) == 0 && std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size();
    std::fclose(file);
    return ok;
}

int SizeIndex(int size) {
    for (int i = 0; i < 3; ++i)
        if (kSizes[i] == size) return i;
    return 0;
}

// Opens and reads entries of state.range(0) bytes: the one entry of that size under `folder`, or for
// the small zlib size each time the next of the kFrames entries, `step` entries on in the pack.
void ReadEntry(benchmark::State& state, const char* folder, int step = 1) {
    Fixture& f = Packs();
    std::vector<std::string> paths{f.dir.file(std::string(folder) + std::to_string(state.range(0)))};
    if (std::string(folder) == "z/" && state.range(0) == kSizes[0]) paths = f.frames;
    std::vector<char> buffer(static_cast<size_t>(state.range(0)));
    size_t next = 0;
    for (auto _ : state) {
        const std::string& path = paths[next];
        next = (next + static_cast<size_t>(step)) % paths.size();
        CResFile file;
        if (!file.Open(path.c_str(), "rb") ||
            file.Read(buffer.data(), static_cast<unsigned>(buffer.size())) != state.range(0)) {
            state.SkipWithError("entry not served");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// 4 KB: distinct entries in pack order, as a sprite's frames are read. The larger sizes read their
// one entry again each time; an entry read again never comes from what was read ahead, so each of
// those reads goes to the file.
void BM_PackEntryReadZlib(benchmark::State& state) {
    ReadEntry(state, "z/");
}

// The same small entries in scattered order: nothing read ahead serves them, every read goes to the
// file (what a read costs when it does).
void BM_PackEntryReadZlibScattered(benchmark::State& state) {
    ReadEntry(state, "z/", kScatterStep);
}

// The bound: what the inflate alone costs (its buffer allocated, as the entry's is).
void BM_RawUncompress(benchmark::State& state) {
    const std::string& stored = Packs().stored[SizeIndex(static_cast<int>(state.range(0)))];
    for (auto _ : state) {
        std::unique_ptr<unsigned char[]> out(new unsigned char[state.range(0)]);
        uLongf length = static_cast<uLongf>(state.range(0));
        if (uncompress(out.get(), &length, reinterpret_cast<const Bytef*>(stored.data()), stored.size()) != Z_OK) {
            state.SkipWithError("uncompress failed");
            break;
        }
        benchmark::DoNotOptimize(out.get());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A second bound, for what the entry's read adds of its own: the stored bytes read with one pread
// from a pack file kept open (as the index keeps it), then the same inflate.
void BM_PreadUncompress(benchmark::State& state) {
    Fixture& f = Packs();
    const int index = SizeIndex(static_cast<int>(state.range(0)));
    const std::string& stored = f.stored[static_cast<size_t>(index)];
    const int fd = ::open(f.dir.file("data00_00_0000.res").c_str(), O_RDONLY | O_CLOEXEC);
    std::unique_ptr<unsigned char[]> in(new unsigned char[stored.size()]);
    for (auto _ : state) {
        if (::pread(fd, in.get(), stored.size(), static_cast<off_t>(f.storedAt[static_cast<size_t>(index)])) !=
            static_cast<ssize_t>(stored.size())) {
            state.SkipWithError("pread failed");
            break;
        }
        std::unique_ptr<unsigned char[]> out(new unsigned char[state.range(0)]);
        uLongf length = static_cast<uLongf>(state.range(0));
        if (uncompress(out.get(), &length, in.get(), stored.size()) != Z_OK) {
            state.SkipWithError("uncompress failed");
            break;
        }
        benchmark::DoNotOptimize(out.get());
    }
    ::close(fd);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PackEntryReadStored(benchmark::State& state) {
    ReadEntry(state, "s/");
}

// The bound of a stored entry: the same bytes read from a loose file with stdio.
void BM_PlainFileRead(benchmark::State& state) {
    const std::string path = Packs().dir.file("loose/" + std::to_string(state.range(0)));
    std::vector<char> buffer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        if (!ReadFileRange(path, 0, buffer)) {
            state.SkipWithError("file not read");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_IndexScan100k(benchmark::State& state) {
    Fixture& f = Packs();
    for (auto _ : state) {
        CResources index;
        if (!index.AddResource(f.bigPacks[0].c_str()) || !index.AddResource(f.bigPacks[1].c_str()) ||
            index.GetResourceCount() != 100000) {
            state.SkipWithError("index not built");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 2 * f.bigIndexSize));
}

// The bound of the scan: reading the index bytes in one call.
void BM_IndexBytesRead100k(benchmark::State& state) {
    Fixture& f = Packs();
    std::vector<char> buffer(f.bigIndexSize);
    for (auto _ : state) {
        if (!ReadFileRange(f.bigPacks[0], static_cast<long>(f.bigIndexAt), buffer) ||
            !ReadFileRange(f.bigPacks[1], static_cast<long>(f.bigIndexAt), buffer)) {
            state.SkipWithError("index not read");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * 2 * f.bigIndexSize));
}

} // namespace

BENCHMARK(BM_PackEntryReadZlib)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_PackEntryReadZlibScattered)->Arg(4 << 10);
BENCHMARK(BM_RawUncompress)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_PreadUncompress)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_PackEntryReadStored)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_PlainFileRead)->Arg(4 << 10)->Arg(64 << 10)->Arg(1 << 20);
BENCHMARK(BM_IndexScan100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexBytesRead100k)->Unit(benchmark::kMillisecond);
