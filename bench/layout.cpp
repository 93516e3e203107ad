// Reading the window layout tables of a full game (1,500 windows of 30 controls, 5,000 nine-slice rows,
// 20,000 text rows in 12 languages) beside reading the same files whole into memory, and the lookups
// windows make while they are built. The bytes-per-second figures of each Init and read pair read as a
// ratio, with the files loose (argument 0) and, as on a device, zlib-compressed in a resource pack
// (argument 1); the goal: Init from loose files at most twice the read into buffers kept as the tables
// keep theirs, each file the build reads on a helper read on a helper too (BM_LayoutFilesReadKept); the deletion of a
// set of tables beside the read of the loose files (goal: at most the read); each lookup's time per call is its figure
// (goals: a window under 50 ns, a control under 250 ns, a text under 150 ns, a nine-slice row under 40 ns, a font under
// 15 ns); a window's first lookup, which builds its control records, is timed per window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "core/Language.h"
#include "core/ResourcePath.h"
#include "resource/ResFile.h"
#include "shell/Uncompress.h"
#include "support/PackWriter.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"
#include "support/UiTableWriter.h"
#include "ui/FileData.h"
#include "ui/LangManager.h"
#include "ui/UIXmlManager.h"

#include "plain_helpers.h"

namespace {

constexpr int kWindows = 1500;
constexpr int kControls = 30;

struct LayoutSet {
    umbtest::TempDir dir;
    std::vector<std::string> names;
    int64_t bytes = 0;
    const CUIXmlManager* tables = nullptr;

    std::string pack;

    LayoutSet() {
        // Keep freed memory in the heap, so neither side of a pair pays for pages the other gave back.
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        umbtest::UiTableSize size;
        size.windows = kWindows;
        size.controls = kControls;
        size.insets = 5000;
        size.texts = 20000;
        const auto files = umbtest::BuildUiTables(size);
        umbtest::WriteConfigureFolder(dir.path(), files);
        umbtest::PackSpec packed;
        for (const auto& [name, content] : files) {
            names.push_back(name);
            bytes += static_cast<int64_t>(content.size());
            packed.entries.push_back({name, content, true, false});
        }
        pack = dir.file("data00_00_0000.res");
        umbtest::WritePack(pack, packed);
        SetResourcePath(dir.path().c_str());
        CResFile::Uncompress = Uncompress_Local;
        SetLanguage(1);                                     // the texts of a translated edition are read
        CUIXmlManager::SwapIn(CUIXmlManager::Build(false)); // with its font table
        tables = CUIXmlManager::GetInstance();
    }
};

LayoutSet& Layout() {
    static LayoutSet set;
    return set;
}

// The same names are served from the pack while it is indexed, else from the loose files.
void ServeFromPack(bool pack) {
    CResFile::FreeResource();
    if (pack) CResFile::m_resources.AddResource(Layout().pack.c_str());
}

// The build alone: a data load builds new tables aside; the deletion of the ones they replace, when the
// main thread swaps them in, is timed apart (BM_LayoutTablesTeardown).
void BM_LayoutTablesInit(benchmark::State& state) {
    LayoutSet& set = Layout();
    ServeFromPack(state.range(0) != 0);
    std::unique_ptr<CUIXmlManager> previous;
    for (auto _ : state) {
        auto tables = std::make_unique<CUIXmlManager>();
        benchmark::DoNotOptimize(tables->Init(false));
        state.PauseTiming();
        previous = std::move(tables);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * set.bytes);
}

// Every window looked up, so that the tables hold the control records of all of them.
void LookUpEveryWindow(const CUIXmlManager& tables) {
    for (unsigned id : {37u, 53u}) benchmark::DoNotOptimize(tables.GetPropXML(id));
    for (unsigned id = 1000; id <= 998 + kWindows - 1; ++id) benchmark::DoNotOptimize(tables.GetPropXML(id));
}

// The deletion of a whole set of tables, as the swap deletes the replaced ones, with the control records
// of every window built (a window's first lookup builds them). Goal: at most the read.
void BM_LayoutTablesTeardown(benchmark::State& state) {
    LayoutSet& set = Layout();
    ServeFromPack(false);
    for (auto _ : state) {
        state.PauseTiming();
        auto tables = std::make_unique<CUIXmlManager>();
        tables->Init(false);
        LookUpEveryWindow(*tables);
        state.ResumeTiming();
        tables.reset();
    }
    state.SetBytesProcessed(state.iterations() * set.bytes);
}

// The first lookup of each window of freshly read tables: it builds the window's 30 control records
// from the bytes the tables keep (the time per window).
void BM_FirstLookupOfAWindow(benchmark::State& state) {
    Layout();
    ServeFromPack(false);
    std::unique_ptr<CUIXmlManager> tables;
    unsigned id = 998 + kWindows;
    for (auto _ : state) {
        if (id == 998 + kWindows) {
            state.PauseTiming();
            tables = std::make_unique<CUIXmlManager>();
            tables->Init(false);
            id = 1000;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(tables->GetPropXML(id++));
    }
}

void BM_LayoutFilesReadWhole(benchmark::State& state) {
    LayoutSet& set = Layout();
    ServeFromPack(state.range(0) != 0);
    for (auto _ : state) {
        for (const std::string& name : set.names) {
            int length = 0;
            std::unique_ptr<unsigned char[]> data = GetFileData(name, &length, false);
            benchmark::DoNotOptimize(data.get());
        }
    }
    state.SetBytesProcessed(state.iterations() * set.bytes);
}

// The read the tables' build is held to: the same files read whole with stdio, each into a buffer of
// its own that stays, as the tables keep every file's bytes (their records and texts view them), and
// the set read before stays until the next is read, as the previous tables do beside a build. A read
// that frees each buffer before the next file reads into memory still in the cache: a floor of reading
// alone, not of reading what is kept. The build reads on five kept helper threads beside its own (the
// window records, the insets, the texts in pieces, the texts' rows from a split row on, and their index),
// the read on three: the window records, the insets and the texts each on a helper of its own while this
// thread reads the fonts and the initial windows (a read has no rows to walk or index). Both are judged
// on the time of the building (or reading) thread on its core: the wall's time swings with the load of
// the machine.
std::unique_ptr<unsigned char[]> PlainReadWhole(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[static_cast<size_t>(std::max(length, 1L))]);
    benchmark::DoNotOptimize(std::fread(bytes.get(), 1, static_cast<size_t>(length), file));
    std::fclose(file);
    return bytes;
}

void BM_LayoutFilesReadKept(benchmark::State& state) {
    LayoutSet& set = Layout();
    ServeFromPack(false);
    std::vector<std::string> beside, here;
    for (const std::string& name : set.names) {
        const bool helper = name == CUIXmlManager::kFormFile || name == CUIXmlManager::kTextureInfoFile ||
                            name == CUIXmlManager::kTextFile;
        (helper ? beside : here).push_back(set.dir.file(name));
    }
    if (beside.size() != 3) return state.SkipWithError("the form, inset and text files are not all there");
    benchplain::KeptHelper helpers[3];
    std::vector<std::unique_ptr<unsigned char[]>> kept(set.names.size()), previous;
    for (auto _ : state) {
        for (size_t h = 0; h < beside.size(); ++h)
            helpers[h].Post([&kept, &beside, h] { kept[h] = PlainReadWhole(beside[h]); });
        for (size_t i = 0; i < here.size(); ++i) kept[beside.size() + i] = PlainReadWhole(here[i]);
        for (benchplain::KeptHelper& helper : helpers) helper.Finish();
        benchmark::DoNotOptimize(kept.data());
        state.PauseTiming();
        previous = std::move(kept);
        kept.clear();
        kept.resize(set.names.size());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * set.bytes);
}

void BM_LookupWindow(benchmark::State& state) {
    const CUIXmlManager& tables = *Layout().tables;
    unsigned id = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.GetPropXML(id));
        id = id == 998 + kWindows - 1 ? 1000 : id + 1;
    }
}

void BM_LookupControl(benchmark::State& state) {
    const CUIXmlManager& tables = *Layout().tables;
    unsigned id = 1000;
    for (auto _ : state) {
        // The last control of a window is the longest scan.
        benchmark::DoNotOptimize(tables.GetAtControl(id, 1000 + kControls - 1));
        id = id == 998 + kWindows - 1 ? 1000 : id + 1;
    }
}

void BM_LookupText(benchmark::State& state) {
    const CUIXmlManager& tables = *Layout().tables;
    std::vector<std::string> keys;
    for (int i = 0; i < 20000; i += 97) keys.push_back("문구 " + std::to_string(i));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.GetLangText(keys[i]));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}

void BM_LookupInsets(benchmark::State& state) {
    const CUIXmlManager& tables = *Layout().tables;
    const std::string names[] = {"frame/inset_0042.png", "frame/inset_4999.png", "not_in_the_table.png"};
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.GetTextureInfo(names[i]));
        i = i == 2 ? 0 : i + 1;
    }
}

void BM_LookupFont(benchmark::State& state) {
    Layout();
    const CLangManager* fonts = CLangManager::GetInstance();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fonts->GetCurrentFontData(n));
        n = (n + 1) % 6;
    }
}

} // namespace

// Init reads the window records and the texts on helper threads: the iterations are counted by the
// clock on the wall, the goals read the building thread's own time.
BENCHMARK(BM_LayoutTablesInit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LayoutTablesTeardown)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FirstLookupOfAWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutFilesReadWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LayoutFilesReadKept)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LookupWindow);
BENCHMARK(BM_LookupControl);
BENCHMARK(BM_LookupText);
BENCHMARK(BM_LookupInsets);
BENCHMARK(BM_LookupFont);

namespace {
// Each file's reader alone (0 the window records, 1 the texts, 2 the insets, 3 the initial windows), for
// telling where Init's time goes.
void BM_LayoutPart(benchmark::State& state) {
    Layout();
    ServeFromPack(false);
    for (auto _ : state) {
        auto tables = std::make_unique<CUIXmlManager>();
        switch (state.range(0)) {
        case 0: tables->LoadBinary(false); break;
        case 1: tables->LoadText(false); break;
        case 2: tables->LoadTextureInfo(false); break;
        case 3: tables->LoadInitBinary(false); break;
        }
        state.PauseTiming();
        tables.reset();
        state.ResumeTiming();
    }
}
} // namespace
BENCHMARK(BM_LayoutPart)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

namespace {
// The least a reader of the text table does in one walk: it steps from length byte to length byte over
// every text of every row, each step waiting on the byte before it. The read of the file is not timed
// (it is in BM_LayoutFilesReadWhole): the time per walk beside BM_LayoutPart/1 tells how much of the
// texts' reading is this chain of loads.
void BM_LayoutTextLengthWalk(benchmark::State& state) {
    Layout();
    ServeFromPack(false);
    int length = 0;
    const std::unique_ptr<unsigned char[]> data = GetFileData(CUIXmlManager::kTextFile, &length, false);
    if (!data || length < 3) {
        state.SkipWithError("no text table");
        return;
    }
    const unsigned char* const begin = data.get();
    const unsigned char* const end = begin + length;
    const unsigned columns = begin[0];
    const unsigned rows = static_cast<unsigned>(begin[1] | begin[2] << 8);
    const auto walk = [&] {
        const unsigned char* p = begin + 3;
        for (unsigned row = 0; row < rows && p < end; ++row)
            for (unsigned column = 0; column < columns && p < end; ++column) p += 1 + *p;
        return p;
    };
    // The table's texts all have the one-byte prefix: the walk ends with the file.
    if (walk() != end) {
        state.SkipWithError("the walk does not end with the text table");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(walk());
    state.SetBytesProcessed(state.iterations() * length);
}
} // namespace
BENCHMARK(BM_LayoutTextLengthWalk)->Unit(benchmark::kMillisecond);
