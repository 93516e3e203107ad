// Writes the sample resource folder that scripts/run hands to the host.
#include <cstdio>
#include <string>

#include "support/SampleFolder.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!umbtest::WriteSampleFolder(argv[1], error)) {
        std::fprintf(stderr, "sample: %s\n", error.c_str());
        return 1;
    }
    std::printf("sample: %s\n", argv[1]);
    return 0;
}
