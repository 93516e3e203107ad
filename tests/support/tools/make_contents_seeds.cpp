// Writes the seed corpus of the content table fuzz target: make_contents_seeds <repository root>. Each
// seed is one selector byte (the reader, see fuzz/fuzz_contents.cpp) followed by the file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TableWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_contents_seeds <repository root>\n");
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "fuzz/corpus/fuzz_contents";
    std::filesystem::create_directories(dir);
    umbtest::ContentsOpenRecord level;
    level.index = 1;
    level.openLevel = 20;
    level.textId = 3;
    umbtest::ContentsOpenRecord quest = level;
    quest.index = 12;
    quest.questCategory = 2;
    quest.questIndex = 5;
    quest.questActivity = true;
    quest.languageLevels[1] = 25;
    umbtest::ContentsOpenRecord closed;
    closed.index = 2;
    closed.available = false;
    std::ofstream(dir / "contentsopen", std::ios::binary)
        << '\0' << umbtest::BuildContentsOpenFile({level, quest, closed}, 16);
    std::ofstream(dir / "gameconfig", std::ios::binary) << '\1' << umbtest::BuildGameConfigFile();
    return 0;
}
