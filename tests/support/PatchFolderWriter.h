#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes what a patch server serves below its base address ".../aos/<app version>/": the files and
// the file list "crc.txt" (six tab-separated columns a line: directory, name, SHA-256 as 64 hex
// digits, size, date YYYYMMDD, time HHMMSS).
namespace umbtest {

struct PatchFile {
    std::string dir; // relative, with its closing "/", or empty
    std::string name;
    std::string bytes;
    uint32_t date = 0;
    uint32_t time = 0;

    std::string key() const { return dir + name; }
};

// The list line of a file, with the digest of its bytes.
std::string PatchListLine(const PatchFile& file);
std::string PatchList(const std::vector<PatchFile>& files);
// Writes the files and the list under `folder` (created); false when something cannot be written.
bool WritePatchFolder(const std::string& folder, const std::vector<PatchFile>& files,
                      const std::string& listName = "crc.txt");

// The packs a sample patch serves: data00 to data02 in the scan order the client registers
// ("<name>_00_0000.res"), one of them zlib-compressed, and a loose text under "sample/".
std::vector<PatchFile> SamplePatchFiles();

} // namespace umbtest
