// Writes the sample resource folder that scripts/run hands to the host and, when a second folder is
// named, the patch server's folder the run patches the device from; with --scenario NAME or FILE, also
// what that scenario asks of the resource folder (WriteScenarioFiles).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/LocalServers.h"
#include "support/SampleFolder.h"

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    std::string named;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--scenario") == 0 && i + 1 < argc)
            named = argv[++i];
        else
            folders.push_back(argv[i]);
    }
    if (folders.empty() || folders.size() > 2 || folders[0].rfind("--", 0) == 0) {
        std::fprintf(stderr, "usage: %s DIR [PATCH_DIR] [--scenario NAME|FILE]\n", argv[0]);
        return 2;
    }
    const std::string patch = folders.size() == 2 ? folders[1] : "";
    std::string error;
    umbtest::Scenario scenario = umbtest::LocalServers::SampleScenario();
    if (!named.empty() && !umbtest::Scenario::Load(named, scenario, error)) {
        std::fprintf(stderr, "sample: scenario %s: %s\n", named.c_str(), error.c_str());
        return 1;
    }
    if (!umbtest::WriteSampleFolder(folders[0], patch, error) ||
        !umbtest::WriteScenarioFiles(scenario, folders[0], error)) {
        std::fprintf(stderr, "sample: %s\n", error.c_str());
        return 1;
    }
    std::printf("sample: %s\n", folders[0].c_str());
    if (!patch.empty()) std::printf("sample: patch folder %s\n", patch.c_str());
    return 0;
}
