// Writes the sample resource folder that scripts/run hands to the host and, when a second folder is
// named, the patch server's folder the run patches the device from.
#include <cstdio>
#include <string>

#include "app/FloorsInstall.h"
#include "support/SampleFolder.h"

int main(int argc, char** argv) {
    InstallFloors();
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DIR [PATCH_DIR]\n", argv[0]);
        return 2;
    }
    const std::string patch = argc == 3 ? argv[2] : "";
    std::string error;
    if (!umbtest::WriteSampleFolder(argv[1], patch, error)) {
        std::fprintf(stderr, "sample: %s\n", error.c_str());
        return 1;
    }
    std::printf("sample: %s\n", argv[1]);
    if (!patch.empty()) std::printf("sample: patch folder %s\n", patch.c_str());
    return 0;
}
