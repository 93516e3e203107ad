// Opening the game data over a synthetic full data set beside reading, with stdio, the bytes that the
// open reads: every table file whole, except the item and mover files, whose records load on demand
// and whose open reads only their text sheet and offset table (the bound reads those leading bytes, as
// far as the tables' own ReadFile goes). And one on-demand item record beside a memcpy of its bytes.
// The bytes-per-second figures of each pair read as a ratio (goal: the open at most twice the plain
// read). The open loads its largest tables on three of its four kept helper threads beside its own and
// shares the tables that look at no other out between the five; the bound reads the item and mover files
// on two kept helpers while this thread reads the others. Both are judged on the time of the thread that
// opens on its core (the wall's time swings with the load of the machine).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bounds.h"
#include "core/DestroyInstance.h"
#include "core/FileIO.h"
#include "core/ResourcePath.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "data/PropMover.h"
#include "plain_helpers.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"

namespace {

// Counts of a live data set: most of the bytes are the item and mover files with their 12-language
// sheets; every feature table holds a few hundred records.
struct DataSet {
    umbtest::TempDir dir;
    std::vector<std::pair<std::string, int>> reads; // each file and how many of its bytes the open reads
    int64_t bytes = 0;

    DataSet() {
        umbtest::DataSetSize size;
        size.ctrlRecords = 400;
        size.moverRecords = 3000;
        size.itemRecords = 12000;
        size.clientTexts = 6000;
        size.texts = 2000;
        size.featureRecords = 200;
        size.questArea = true;
        size.itemTableRows = 20;
        const auto files = umbtest::BuildConfigureFiles(size);
        umbtest::WriteConfigureFolder(dir.path(), files);
        SetResourcePath(dir.path().c_str());
        const std::map<std::string, CPropCtrl*> onDemand = {{"configure/propitem.dat", CPropItem::GetInstance()},
                                                            {"configure/propmover.dat", CPropMover::GetInstance()}};
        for (const auto& [name, content] : files) {
            int length = static_cast<int>(content.size());
            if (auto table = onDemand.find(name); table != onDemand.end()) {
                CFileIO file(dir.file(name).c_str(), "rb");
                table->second->ReadFile(file);
                length = static_cast<int>(file.Tell());
            }
            reads.emplace_back(dir.file(name), length);
            bytes += length;
        }
        DestroyAllocInstances(); // the tables that measured their heads
    }
};

DataSet& Data() {
    static DataSet data;
    return data;
}

void BM_OpenProject(benchmark::State& state) {
    DataSet& data = Data();
    for (auto _ : state) {
        CProject project;
        project.OpenProject("vellox.prj");
        state.PauseTiming();
        DestroyAllocInstances(); // every table and the registry, so the next open starts afresh
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * data.bytes);
}

// Reads `length` bytes from the start of the file with stdio into a buffer of their own.
void PlainRead(const std::string& path, int length) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return;
    std::unique_ptr<char[]> buffer(new char[length > 0 ? length : 1]);
    benchmark::DoNotOptimize(std::fread(buffer.get(), 1, static_cast<size_t>(length), file));
    benchmark::DoNotOptimize(buffer.get());
    std::fclose(file);
}

// The bound of the open: the floor of it, every byte it reads read with stdio, the item and mover
// files' leading bytes each on a kept helper thread of its own, as the open loads those tables beside,
// while this thread reads the other files whole.
void BM_ReadWhatTheOpenReads(benchmark::State& state) {
    DataSet& data = Data();
    benchmark::DoNotOptimize(data.reads.data());
    std::vector<std::pair<std::string, int>> beside, here;
    for (const auto& read : data.reads) {
        const bool table =
            read.first.ends_with("configure/propitem.dat") || read.first.ends_with("configure/propmover.dat");
        (table ? beside : here).push_back(read);
    }
    if (beside.size() != 2) return state.SkipWithError("the item and mover files are not both read");
    benchplain::KeptHelper helpers[2];
    for (auto _ : state) {
        for (size_t h = 0; h < 2; ++h) helpers[h].Post([&beside, h] { PlainRead(beside[h].first, beside[h].second); });
        for (const auto& [path, length] : here) PlainRead(path, length);
        for (benchplain::KeptHelper& helper : helpers) helper.Finish();
    }
    state.SetBytesProcessed(state.iterations() * data.bytes);
}

void BM_ItemRecordOnDemand(benchmark::State& state) {
    Data();
    CPropItem* table = CPropItem::GetInstance();
    table->SetFileName("configure/propitem.dat");
    table->Load();
    CFileIO file(Data().dir.file("configure/propitem.dat").c_str(), "rb");
    int id = 1;
    for (auto _ : state) {
        std::unique_ptr<PropCtrl> prop(table->ReadAt(file, id));
        benchmark::DoNotOptimize(prop.get());
        id = id % 12000 + 1;
    }
    state.SetBytesProcessed(state.iterations() * CPropItem::kRecordSize);
}

void BM_ItemRecordMemcpy(benchmark::State& state) {
    CopyBuffers buffers(CPropItem::kRecordSize, 1);
    for (auto _ : state) {
        buffers.copy();
        benchmark::DoNotOptimize(buffers.to());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * CPropItem::kRecordSize);
}

} // namespace

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWhatTheOpenReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemRecordOnDemand);
BENCHMARK(BM_ItemRecordMemcpy);
