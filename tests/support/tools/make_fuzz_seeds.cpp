// Writes the seed corpora of the image, plist, sprite-pack, quest-table and layout-table fuzz targets:
// make_fuzz_seeds <repository root>.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ImageFixtures.h"
#include "support/ItemTableWriter.h"
#include "support/QuestTableWriter.h"
#include "support/SpriteFixtures.h"
#include "support/UiTableWriter.h"

namespace {

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sprite packs of the versions with small sheets, a pack whose frame shares a later region, and a
// frame-info text.
void WriteSprPackSeeds(const std::filesystem::path& root) {
    const std::filesystem::path dir = root / "fuzz/corpus/fuzz_sprpack";
    for (int version : {0, 2, 3, 4}) {
        umbtest::SprPackSpec spec = umbtest::GridSprPack(3, 2, 16, static_cast<uint8_t>(version));
        spec.frames[2].reference = 0;
        spec.frames[2].hasRegion = false;
        spec.frames[1].flags = 0x05;
        spec.frames[0].region.rotated = true;
        Write(dir / ("v" + std::to_string(version) + ".bin"), umbtest::BuildSprPack(spec));
    }
    umbtest::SprPackSpec bad = umbtest::GridSprPack(2, 1, 16);
    bad.frames[0].reference = 1;
    bad.frames[0].hasRegion = false;
    Write(dir / "later_reference.bin", umbtest::BuildSprPack(bad));
    Write(dir / "model.info", "duration 1.5\nrect -1 -2 3 4\nsize 64 48\nanchor 0.5 0.25\nheight 90\n");
}

// The layout files of a small set, each with the language byte the target reads first already fitting,
// and damaged forms; the font table of two languages and a cut one.
void WriteLayoutSeeds(const std::filesystem::path& root) {
    const std::filesystem::path layout = root / "fuzz/corpus/fuzz_layout";
    const std::filesystem::path lang = root / "fuzz/corpus/fuzz_lang";
    umbtest::UiTableSize size;
    size.windows = 3;
    size.controls = 12; // badge and effect blocks among them
    const auto files = umbtest::BuildUiTables(size);
    Write(layout / "guiform.dat", files.at("config_ui/guiform.dat"));
    Write(layout / "guiinit.dat", files.at("config_ui/guiinit.dat"));
    Write(layout / "guitext.dat", files.at("config_ui/guitext.dat"));
    Write(layout / "guitextureinfo.csv", files.at("config_ui/guitextureinfo.csv"));
    const std::string form = files.at("config_ui/guiform.dat");
    Write(layout / "guiform_cut.dat", form.substr(0, form.size() / 2));
    umbtest::UiInitFile init;
    init.textures = {"a.png", std::string(64, 'n'), "c.png"};
    init.tableSize = 2;
    init.entries.resize(3);
    init.entries[1].index = 5;
    init.entries[2].index = -3;
    Write(layout / "guiinit_bad.dat", umbtest::BuildGuiInit(init));
    Write(lang / "lang.dat", files.at("config_ui/lang.dat"));
    std::vector<umbtest::LangEntry> bad = {
        {1, std::string(80, 'x'), 0, 0, 2, {{7, "out.ttf"}, {1, std::string(600, 'f')}}}};
    Write(lang / "lang_bad.dat", umbtest::BuildLangDat(bad));
    const std::string whole = files.at("config_ui/lang.dat");
    Write(lang / "lang_cut.dat", whole.substr(0, whole.size() - 7));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <repository root>\n");
        return 2;
    }
    std::filesystem::path images = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_image";
    std::vector<uint8_t> rgba(4 * 4 * 4), rgb(8 * 8 * 3);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 11);
    const std::vector<uint8_t> block = {0xF0, 0x84, 0x21, 0x1C, 0x00, 0x10, 0x40, 0x10};
    std::vector<uint8_t> blocks(4 * block.size());
    for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = block[i % block.size()];
    Write(images / "rgba.png", umbtest::encodePng(rgba, 4, 4, true));
    Write(images / "rgb.png",
          umbtest::encodePng(std::vector<uint8_t>(rgb.begin(), rgb.begin() + 48), 4, 4, false));
    Write(images / "rgb.jpg", umbtest::encodeJpeg(rgb, 8, 8, 80));
    Write(images / "etc1.pkm", umbtest::makePkm(7, 6, blocks));
    Write(images / "rgba8888_v2.pvr", umbtest::makePvr2(4, 4, 0x12, rgba));
    Write(images / "rgba4444_v3.pvr",
          umbtest::makePvr3(4, 4, umbtest::kPvr3Rgba4444,
                            std::vector<uint8_t>(rgba.begin(), rgba.begin() + 32), 0x02, "meta"));
    Write(images / "etc1_v3.pvr", umbtest::makePvr3(8, 8, umbtest::kPvr3Etc1, blocks));

    std::filesystem::path plists = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_plist";
    Write(
        plists / "format2.plist",
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict><key>a.png</key><dict>"
        "<key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
        "<key>rotated</key><true/><key>sourceSize</key><string>{8,8}</string></dict></dict>"
        "<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key>"
        "<string>a.png</string></dict></dict></plist>\n");
    Write(plists / "values.plist",
          "<plist><array><real>1.5</real><integer>-3</integer><false/><date>2024-01-01T00:00:00Z</date>"
          "<data>AAEC</data><!-- note --><array><dict/></array></array></plist>\n");

    // The quest table target reads its bytes as quest.dat and through every other quest-area table.
    std::filesystem::path quests = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_quest";
    for (const auto& [name, bytes] : umbtest::BuildQuestAreaFiles(true))
        Write(quests / std::filesystem::path(name).filename(), bytes);
    umbtest::QuestFileSpec rich;
    rich.chapterSlots = 3;
    rich.chapters.resize(1);
    rich.chapters[0].slot = 2;
    rich.chapters[0].rewards.assign(6, {1, 1});
    umbtest::QuestCategorySpec category;
    category.kind = 3;
    umbtest::QuestRecordSpec quest;
    quest.noBeginItems = false;
    quest.beginItems[2] = {{5, 1}, {6, 2}};
    quest.subMission = 4;
    quest.killTargets.assign(6, {9, 1});
    quest.gather[0] = {{3, 4, 5}};
    quest.beginLines = {{"pic", "who", "<b>hi</b>", "", 4, -1, 2}};
    quest.endLines = {{"pic", "who", "bye", "", 5, 0, 0}};
    quest.flagBits = 0x1FFFF;
    category.quests = {quest};
    rich.categories = {category};
    Write(quests / "rich_quest.dat", umbtest::BuildQuestFile(rich));
    // Item tables: a byte that picks the table (the order of fuzz_item_tables.cpp), then its file.
    std::filesystem::path tables = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_item_tables";
    const char* const order[] = {
        "propmisc",      "propitemattribute",     "propsetitem",        "propgem",      "propitemblock",
        "propsynthesis", "propsynthesismenulink", "proptooltipuseitem", "propselectbox"};
    const auto files = umbtest::BuildItemTableFiles(2);
    for (size_t i = 0; i < std::size(order); ++i) {
        const std::string name = order[i];
        Write(tables / name, std::string(1, static_cast<char>(i)) + files.at("configure/" + name + ".dat"));
    }
    WriteSprPackSeeds(argv[1]);
    WriteLayoutSeeds(argv[1]);
    return 0;
}
