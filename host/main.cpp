// The Linux program that plays the Android layer: it sets the resource root from its command line,
// starts what the client has, and prints a summary of what it did.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"

namespace {

void Usage(const char* program) {
    std::fprintf(stderr, "usage: %s --resources DIR\n", program);
}

} // namespace

int main(int argc, char** argv) {
    std::string resources;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
            resources = argv[++i];
        } else {
            Usage(argv[0]);
            return 2;
        }
    }
    if (resources.empty()) {
        Usage(argv[0]);
        return 2;
    }
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    files->setResourceRoot(resources);
    if (!files->isDirectoryExist(resources)) {
        std::fprintf(stderr, "host: resource folder %s does not exist\n", resources.c_str());
        return 1;
    }
    std::printf("host: resource root %s\n", files->getResourceRoot().c_str());
    std::printf("host: done\n");
    plat::files::FileUtils::destroyInstance();
    return 0;
}
