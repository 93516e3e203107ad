// Writes the seed corpus of the table fuzz target: make_table_seeds <repository root>. Each seed is
// one selector byte (the reader, see fuzz/fuzz_tables.cpp) followed by a table file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/FloorsInstall.h"
#include "support/TableWriter.h"

namespace {

// The selector goes out as a raw char, so kind 4 becomes the byte 0x04 and not the digit '4'. The
// bytes follow at their full length, embedded zeros included, because a std::string is inserted by
// size. The temporary stream closes at the end of the statement, so the seed is on disk when the
// function returns.
void Write(const std::filesystem::path& dir, const std::string& name, char kind, const std::string& bytes) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary) << kind << bytes;
}

} // namespace

int main(int argc, char** argv) {
    InstallFloors();
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_table_seeds <repository root>\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_tables";
    umbtest::DataSetSize size;
    size.ctrlRecords = 2;
    size.moverRecords = 2;
    size.itemRecords = 2;
    size.clientTexts = 2;
    size.texts = 2;
    auto files = umbtest::BuildConfigureFiles(size);
    Write(dir, "ctrl", 0, files["configure/propctrl.dat"]);
    Write(dir, "mover", 1, files["configure/propmover.dat"]);
    Write(dir, "item", 2, files["configure/propitem.dat"]);
    Write(dir, "text", 3, files["configure/text.dat"]);
    umbtest::ScriptTextFile script;
    script.options = {{7, 0, "A"}};
    script.classes = {{1, "spine/select_%02d", "spine/ui_%d", "Assault"}};
    Write(dir, "script", 4, umbtest::BuildScriptTextFile(script));
    Write(dir, "client", 5, umbtest::BuildClientTextFile({{"%d %s", "{2,1}%s: %d"}, {"{2,1}%s %d", "%n %s"}}));
    // This seed needs no builder: after the selector byte 6 the file is just these characters.
    Write(dir, "format", 6, "{2,1}%d of %s %ld %lld %~5r");
    umbtest::TableFileWriter sheet;
    umbtest::WriteSheet(sheet, {{0, 1, "one"}, {0xFF, 2, "every"}});
    sheet.LangStrings("lang");
    Write(dir, "sheet", 7, sheet.bytes());
    umbtest::ContentsOpenRecord level;
    level.index = 1;
    level.openLevel = 20;
    level.textId = 3;
    // Copied after level is filled in, so quest keeps openLevel 20 and textId 3 and differs by its
    // index, its quest fields and one language level.
    umbtest::ContentsOpenRecord quest = level;
    quest.index = 12;
    quest.questCategory = 2;
    quest.questIndex = 5;
    quest.questActivity = true;
    quest.languageLevels[1] = 25;
    // Starts from the defaults, not from level: only the index and the cleared availability are
    // set.
    umbtest::ContentsOpenRecord closed;
    closed.index = 2;
    closed.available = false;
    Write(dir, "contentsopen", 8, umbtest::BuildContentsOpenFile({level, quest, closed}, 16));
    Write(dir, "gameconfig", 9, umbtest::BuildGameConfigFile());
    std::printf("seeds: %s\n", dir.string().c_str());
    return 0;
}
