// Writes the sample resource folder that scripts/run hands to the host.
#include <cstdio>
#include <filesystem>

#include "support/ConfigFixtures.h"

namespace {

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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    std::filesystem::path root(argv[1]);
    std::filesystem::create_directories(root);
    WriteSampleConfig(root);
    std::printf("sample: %s\n", root.string().c_str());
    return 0;
}
