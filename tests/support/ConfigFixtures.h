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

} // namespace umbtest
