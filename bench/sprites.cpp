// Loading a sprite pack of 200 frames over a 1024 x 1024 sheet the way the game does, through
// CSprPack::Load on a path under the resource root that the pack index serves (the .bin is a stored
// entry of a resource pack): open, read the file, parse the frames, decode the PNG, make the texture.
// Beside it the bound: the same PNG decoded alone with libpng's simplified reader into a buffer kept
// from run to run. Both report the decoded pixel bytes per second, so the two read as a ratio
// (goal: the load at most 1.3 times the decode).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "core/ResourcePath.h"
#include "resource/ResFile.h"
#include "resource/SprPack.h"
#include "support/PackWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"

namespace {

constexpr int kSide = 1024;
constexpr int kFrames = 200;
constexpr int64_t kPixelBytes = int64_t{kSide} * kSide * 4;

struct Fixture {
    umbtest::TempDir dir;
    std::string png;
    std::string path;
    Fixture() {
        umbtest::SprPackSpec sheet = umbtest::GridSprPack(kFrames, 8, kSide);
        png = sheet.image;
        umbtest::PackSpec pack;
        pack.entries = {{"sprite/bench.bin", umbtest::BuildSprPack(sheet), false}};
        umbtest::WritePack(dir.file("data00_00_0000.res"), pack);
        SetResourcePath(dir.path().c_str());
        CResFile::ScanDataPacks(GetResourcePath());
        path = std::string(GetResourcePath()) + "sprite/bench.bin";
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SprPackLoad(benchmark::State& state) {
    const std::string& path = Shared().path;
    for (auto _ : state) {
        CSprPack* pack = CSprPack::Load(path.c_str(), false, false);
        if (!pack || !pack->IsLoadedTexture()) {
            state.SkipWithError("the pack did not load");
            break;
        }
        benchmark::DoNotOptimize(pack->GetTexture());
        pack->release();
    }
    state.SetBytesProcessed(state.iterations() * kPixelBytes);
}

void BM_PngDecodeAlone(benchmark::State& state) {
    const std::string& png = Shared().png;
    std::vector<uint8_t> pixels(static_cast<size_t>(kPixelBytes));
    for (auto _ : state) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
            state.SkipWithError("libpng refused the sheet");
            break;
        }
        image.format = PNG_FORMAT_RGBA;
        png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * kPixelBytes);
}

} // namespace

BENCHMARK(BM_SprPackLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeAlone)->Unit(benchmark::kMillisecond);
