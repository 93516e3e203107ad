/*
 * Writes the small files a launch reads into a folder a test names: ConfigText turns settings into
 * text, WriteFile puts text on disk, and WriteLaunchFolder combines both with a pack. Text files
 * report failure by throwing, the pack by the returned bool.
 */
#include "support/ConfigFixtures.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/PackWriter.h"

namespace umbtest {

namespace {

// The folder is created first because ofstream does not create missing folders. Binary mode keeps
// each "\n" a single byte on every platform.
void WriteFile(const std::string& dir, const char* name, const std::string& text) {
    std::filesystem::create_directories(dir);
    std::ofstream out(std::filesystem::path(dir) / name, std::ios::binary);
    if (!out) throw std::runtime_error(std::string("cannot write ") + name);
    out << text;
}

} // namespace

std::string ConfigText(const ConfigFile& config) {
    std::string text;
    if (config.ipTarget) text += "ip_target " + *config.ipTarget + "\n";
    if (config.account) text += "account \"" + *config.account + "\"\n";
    if (config.lowDevice) text += "low_device " + std::to_string(*config.lowDevice) + "\n";
    if (config.language) text += "language " + *config.language + "\n";
    // No newline is added after `extra`, so a test can end the file in the middle of a line.
    text += config.extra;
    return text;
}

void WriteConfigTxt(const std::string& dir, const ConfigFile& config) {
    WriteFile(dir, "config.txt", ConfigText(config));
}

void WriteAcnTxt(const std::string& dir, int portCount) {
    WriteFile(dir, "acn.txt", std::to_string(portCount) + "\n");
}

bool WriteLaunchFolder(const std::string& resources) {
    ConfigFile config;
    config.ipTarget = "vd";
    config.language = "kor";
    WriteConfigTxt(resources, config);
    WriteAcnTxt(resources, 4);
    PackSpec pack;
    pack.entries = {{"ui/hello.txt", "hello from the pack", true}};
    return WritePack(resources + "/data00_00_0000.res", pack);
}

} // namespace umbtest
