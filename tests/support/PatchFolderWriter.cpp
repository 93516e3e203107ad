/*
 * Turns in-memory files into a served folder: each file's bytes go to disk first, then a list with
 * one line per file. Size and digest in the list come from the same bytes that are written, so the
 * two agree. Failures come back as false.
 */
#include "support/PatchFolderWriter.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "core/Sha256.h"
#include "support/PackWriter.h"

namespace umbtest {

namespace {

// A directory that can't be created isn't reported through `ec`; it shows up as the failing fopen.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing comes first so that the handle is released even after a short write, and a failed
    // final flush counts as failure.
    return std::fclose(file) == 0 && written;
}

} // namespace

std::string PatchListLine(const PatchFile& file) {
    // The longest text is 44 characters (three tabs, 20 + 10 + 10 digits, the newline), so 80
    // can't truncate it.
    char numbers[80];
    std::snprintf(numbers, sizeof numbers, "\t%zu\t%" PRIu32 "\t%" PRIu32 "\n", file.bytes.size(), file.date,
                  file.time);
    return file.dir + "\t" + file.name + "\t" + sha256String(file.bytes) + numbers;
}

std::string PatchList(const std::vector<PatchFile>& files) {
    std::string list;
    for (const PatchFile& file : files) list += PatchListLine(file);
    return list;
}

bool WritePatchFolder(const std::string& folder, const std::vector<PatchFile>& files, const std::string& listName) {
    const std::filesystem::path root(folder);
    bool ok = true;
    // WriteFile stands left of && so that one failure doesn't keep the later files from being
    // written.
    for (const PatchFile& file : files) ok = WriteFile(root / file.key(), file.bytes) && ok;
    return WriteFile(root / listName, PatchList(files)) && ok;
}

std::vector<PatchFile> SamplePatchFiles() {
    PackSpec first;
    first.entries = {{"sample/readme.txt", "Umbrafel sample resources, patched into data00_00_0000.res\n"},
                     {"sample/version.txt", "1 (data00)\n"}};
    PackSpec second;
    second.entries = {{"sample/words.txt", CompressibleBytes(20000), true}};
    PackSpec third;
    third.entries = {{"sample/version.txt", "2 (data02 replaces data00)\n", true}};
    return {
        {"", "data00_00_0000.res", BuildPack(first), 20240105, 101500},
        {"", "data01_00_0000.res", BuildPack(second), 20240105, 101500},
        {"", "data02_00_0000.res", BuildPack(third), 20240105, 101500},
        {"sample/", "patched.txt", "a loose file the patch brings\n", 20240105, 101500},
    };
}

} // namespace umbtest
