// Opening the game data over a synthetic full data set beside reading the same files whole into
// memory, and one on-demand item record beside a memcpy of its bytes. The bytes-per-second figures of
// each pair read as a ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DestroyInstance.h"
#include "data/Project.h"
#include "data/PropItem.h"
#include "data/PropManager.h"
#include "resource/FileIO.h"
#include "resource/ResourcePath.h"
#include "support/TableWriter.h"
#include "support/TempDir.h"

namespace {

// Counts of a live data set: most of the bytes are the item and mover files with their 12-language
// sheets; the feature tables are filler of a typical size (they read nothing yet).
struct DataSet {
    umbtest::TempDir dir;
    std::vector<std::string> paths;
    int64_t bytes = 0;

    DataSet() {
        umbtest::DataSetSize size;
        size.ctrlRecords = 400;
        size.moverRecords = 3000;
        size.itemRecords = 12000;
        size.clientTexts = 6000;
        size.texts = 2000;
        size.featureBytes = 16 << 10;
        const auto files = umbtest::BuildConfigureFiles(size);
        umbtest::WriteConfigureFolder(dir.path(), files);
        for (const auto& [name, content] : files) {
            paths.push_back(dir.file(name));
            bytes += static_cast<int64_t>(content.size());
        }
        SetResourcePath(dir.path().c_str());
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

void BM_ReadFilesWhole(benchmark::State& state) {
    DataSet& data = Data();
    for (auto _ : state) {
        for (const std::string& path : data.paths) {
            CFileIO file(path.c_str(), "rb");
            const int length = file.GetLength();
            std::unique_ptr<char[]> buffer(new char[length > 0 ? length : 1]);
            benchmark::DoNotOptimize(file.Read(buffer.get(), static_cast<unsigned>(length)));
        }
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
    std::vector<char> source(CPropItem::kRecordSize, 1), target(CPropItem::kRecordSize);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * CPropItem::kRecordSize);
}

} // namespace

BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFilesWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemRecordOnDemand);
BENCHMARK(BM_ItemRecordMemcpy);
