#include "support/SampleFolder.h"

#include <cstdio>
#include <filesystem>

#include "support/ConfigFixtures.h"
#include "support/PackWriter.h"
#include "support/SpriteFixtures.h"
#include "support/TableWriter.h"
#include "support/UiTableWriter.h"

namespace umbtest {
namespace {

// Three resource packs of the scan order data00_00_0000, data00_00_0001, data01_00_0000: both kinds,
// stored and zlib entries, an "_ios" entry, and one name in two packs (the later pack wins).
bool WriteSamplePacks(const std::filesystem::path& root) {
    PackSpec first;
    first.entries = {
        {"sample/readme.txt", "Umbrafel sample resources, served from data00_00_0000.res\n"},
        {"sample/words.txt", CompressibleBytes(20000), true},
        {"sample/version.txt", "1 (data00)\n"},
        {"ui_ios/sample_icon.txt", "an entry of the iOS build, answered as ui/sample_icon.txt\n"}};
    PackSpec old;
    old.kind = PackKind::Old;
    old.entries = {{"sample/old_kind.txt", "an entry of an old-kind pack\n"}};
    PackSpec later;
    later.entries = {{"sample/version.txt", "2 (data01 replaces data00)\n", true}};
    bool ok = WritePack((root / "data00_00_0000.res").string(), first);
    ok = WritePack((root / "data00_00_0001.res").string(), old) && ok;
    ok = WritePack((root / "data01_00_0000.res").string(), later) && ok;
    return ok;
}

// The configuration files the client reads first: the service servers with ID and password login, and
// the usual four account ports.
void WriteSampleConfig(const std::filesystem::path& root) {
    ConfigFile config;
    config.ipTarget = "vd";
    config.account = "sample";
    config.language = "kor";
    WriteConfigTxt(root.string(), config);
    WriteAcnTxt(root.string(), 4);
}

// A sprite pack of 12 frames in 3 sections over a 64 x 64 sheet, loose under sprite/, and the 8 x 8
// placeholder the sprite thread shows until the sheet is decoded.
void WriteSampleSpritePack(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "sprite");
    const std::string bytes = BuildSprPack(GridSprPack(12, 3, 64));
    std::FILE* file = std::fopen((root / "sprite/sample.bin").string().c_str(), "wb");
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    WritePlaceholder(root.string());
}

// A configure/ folder with every table: a few controls, movers, items and texts, the rest empty; and
// the packaged client texts.
bool WriteSampleTables(const std::filesystem::path& root) {
    DataSetSize size;
    size.ctrlRecords = 3;
    size.moverRecords = 5;
    size.itemRecords = 8;
    size.clientTexts = 4;
    size.texts = 6;
    size.questArea = true;
    size.itemTableRows = 4;
    auto files = BuildConfigureFiles(size);
    files["configure/propassettext.dat"] = BuildClientTextFile({{"loading", "Loading..."}});
    return WriteConfigureFolder(root.string(), files);
}

// The window layout tables and the font table under config_ui/: the intro and title layouts and a few
// windows, insets, texts and the fonts of languages 0 and 1.
bool WriteSampleUiTables(const std::filesystem::path& root) {
    UiTableSize size;
    size.windows = 6;
    size.controls = 5;
    size.insets = 8;
    size.texts = 10;
    return WriteConfigureFolder(root.string(), BuildUiTables(size));
}

} // namespace

bool WriteSampleFolder(const std::string& folder, std::string& error) {
    std::filesystem::path root(folder);
    std::error_code made;
    std::filesystem::create_directories(root, made);
    if (made) {
        error = "the folder cannot be made";
        return false;
    }
    if (!WriteSamplePacks(root)) {
        error = "the resource packs cannot be written";
        return false;
    }
    WriteSampleConfig(root);
    WriteSampleSpritePack(root);
    if (!WriteSampleTables(root)) {
        error = "the data tables cannot be written";
        return false;
    }
    if (!WriteSampleUiTables(root)) {
        error = "the layout tables cannot be written";
        return false;
    }
    return true;
}

} // namespace umbtest
