// Writes the sample resource folder that scripts/run hands to the host.
#include <cstdio>
#include <filesystem>

#include "support/ConfigFixtures.h"
#include "support/PackWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "support/UiTableWriter.h"

namespace {

// Three resource packs of the scan order data00_00_0000, data00_00_0001, data01_00_0000: both kinds,
// stored and zlib entries, an "_ios" entry, and one name in two packs (the later pack wins).
bool WriteSamplePacks(const std::filesystem::path& root) {
    using umbtest::PackEntry;
    umbtest::PackSpec first;
    first.entries = {
        {"sample/readme.txt", "Umbrafel sample resources, served from data00_00_0000.res\n"},
        {"sample/words.txt", umbtest::CompressibleBytes(20000), true},
        {"sample/version.txt", "1 (data00)\n"},
        {"ui_ios/sample_icon.txt", "an entry of the iOS build, answered as ui/sample_icon.txt\n"}};
    umbtest::PackSpec old;
    old.kind = umbtest::PackKind::Old;
    old.entries = {{"sample/old_kind.txt", "an entry of an old-kind pack\n"}};
    umbtest::PackSpec later;
    later.entries = {{"sample/version.txt", "2 (data01 replaces data00)\n", true}};
    bool ok = umbtest::WritePack((root / "data00_00_0000.res").string(), first);
    ok = umbtest::WritePack((root / "data00_00_0001.res").string(), old) && ok;
    ok = umbtest::WritePack((root / "data01_00_0000.res").string(), later) && ok;
    return ok;
}

// The configuration files the client reads first: the service servers with ID and password login, and
// the usual four account ports.
void WriteSampleConfig(const std::filesystem::path& root) {
    umbtest::ConfigFile config;
    config.ipTarget = "vd";
    config.account = "sample";
    config.language = "kor";
    umbtest::WriteConfigTxt(root.string(), config);
    umbtest::WriteAcnTxt(root.string(), 4);
}

// A sprite pack of 12 frames in 3 sections over a 64 x 64 sheet, loose under sprite/, and the 8 x 8
// placeholder the sprite thread shows until the sheet is decoded.
void WriteSampleSpritePack(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "sprite");
    const std::string bytes = umbtest::BuildSprPack(umbtest::GridSprPack(12, 3, 64));
    std::FILE* file = std::fopen((root / "sprite/sample.bin").string().c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    umbtest::WritePlaceholder(root.string());
}

// A configure/ folder with every table: a few controls, movers, items and texts, the rest empty; and
// the packaged client texts.
bool WriteSampleTables(const std::filesystem::path& root) {
    umbtest::DataSetSize size;
    size.ctrlRecords = 3;
    size.moverRecords = 5;
    size.itemRecords = 8;
    size.clientTexts = 4;
    size.texts = 6;
    size.questArea = true;
    size.itemTableRows = 4;
    auto files = umbtest::BuildConfigureFiles(size);
    files["configure/propassettext.dat"] = umbtest::BuildClientTextFile({{"loading", "Loading..."}});
    return umbtest::WriteConfigureFolder(root.string(), files);
}

// The window layout tables and the font table under config_ui/: the intro and title layouts and a few
// windows, insets, texts and the fonts of languages 0 and 1.
bool WriteSampleUiTables(const std::filesystem::path& root) {
    umbtest::UiTableSize size;
    size.windows = 6;
    size.controls = 5;
    size.insets = 8;
    size.texts = 10;
    return umbtest::WriteConfigureFolder(root.string(), umbtest::BuildUiTables(size));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root);
    if (!WriteSamplePacks(root)) {
        std::fprintf(stderr, "sample: the resource packs cannot be written\n");
        return 1;
    }
    WriteSampleConfig(root);
    WriteSampleSpritePack(root);
    if (!WriteSampleTables(root)) {
        std::fprintf(stderr, "sample: the data tables cannot be written\n");
        return 1;
    }
    if (!WriteSampleUiTables(root)) {
        std::fprintf(stderr, "sample: the layout tables cannot be written\n");
        return 1;
    }
    std::printf("sample: %s\n", root.string().c_str());
    return 0;
}
