// Loading a sprite pack of 200 frames over a 1024 x 1024 sheet (parse the frames, decode the PNG, make
// the texture, in RGBA8888 or converted to RGBA4444), beside decoding the same PNG alone with libpng.
// Both report the decoded pixel bytes per second, so the two read as a ratio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "platform/files/file_utils.h"
#include "resource/SprPack.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"

namespace {

constexpr int kSide = 1024;
constexpr int kFrames = 200;
constexpr int64_t kPixelBytes = int64_t{kSide} * kSide * 4;

struct Fixture {
    umbtest::TempDir dir;
    std::string png;
    Fixture() {
        umbtest::SprPackSpec spec = umbtest::GridSprPack(kFrames, 8, kSide);
        png = spec.image;
        dir.write("bench/pack.bin", umbtest::BuildSprPack(spec));
        plat::files::FileUtils::getInstance()->setResourceRoot(dir.path());
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SprPackLoad(benchmark::State& state) {
    Shared();
    const bool rgba4444 = state.range(0) != 0;
    for (auto _ : state) {
        CSprPack* pack = CSprPack::LoadAsset("bench/pack.bin", rgba4444);
        if (!pack || !pack->IsLoadedTexture()) {
            state.SkipWithError("the pack did not load");
            break;
        }
        benchmark::DoNotOptimize(pack->GetTexture());
        pack->release();
    }
    state.SetBytesProcessed(state.iterations() * kPixelBytes);
    state.SetLabel(rgba4444 ? "rgba4444" : "rgba8888");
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

BENCHMARK(BM_SprPackLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngDecodeAlone)->Unit(benchmark::kMillisecond);
