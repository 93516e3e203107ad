#pragma once
#include <optional>
#include <string>

namespace umbtest {

// The settings a config.txt fixture holds; an unset field writes no key. `extra` is appended as it is
// (skipped keys, stray tokens, comments).
struct ConfigFile {
    std::optional<std::string> ipTarget; // written as "ip_target WORD"
    std::optional<std::string> account;  // written as "account \"TEXT\""
    std::optional<int> lowDevice;        // written as "low_device N"
    std::optional<std::string> language; // written as "language WORD"
    std::string extra;
};

// The text of config.txt for the settings, one key per line.
std::string ConfigText(const ConfigFile& config);
// Writes config.txt / acn.txt (the port count as a number) into the folder.
void WriteConfigTxt(const std::string& dir, const ConfigFile& config);
void WriteAcnTxt(const std::string& dir, int portCount);
// The Resource folder of a device as the launch reads it: config.txt (service servers, Korean),
// acn.txt with four account ports, and data00_00_0000.res holding the zlib entry "ui/hello.txt". False
// when the pack cannot be written.
bool WriteLaunchFolder(const std::string& resources);

} // namespace umbtest
