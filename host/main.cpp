// The Linux program that plays the Android layer: it sets the resource root from its command line,
// launches the application the client library exports, runs frames on the virtual clock and, when
// asked, prints what the inspector sees.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/host/application.h"
#include "platform/host/host.h"

namespace {

void Usage(const char* program) {
    std::fprintf(stderr, "usage: %s --resources DIR [--frames N] [--dump]\n", program);
}

} // namespace

int main(int argc, char** argv) {
    std::string resources;
    long frames = 0;
    bool dump = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
            resources = argv[++i];
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames < 0 || frames > 10000000) {
                Usage(argv[0]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--dump") == 0) {
            dump = true;
        } else {
            Usage(argv[0]);
            return 2;
        }
    }
    if (resources.empty()) {
        Usage(argv[0]);
        return 2;
    }
    if (!plat::files::FileUtils::getInstance()->isDirectoryExist(resources)) {
        std::fprintf(stderr, "host: resource folder %s does not exist\n", resources.c_str());
        return 1;
    }

    int status = 0;
    {
        plat::host::Host host;
        std::unique_ptr<plat::host::Application> application;
        if (plat::host::ApplicationFactory factory = plat::host::findApplicationFactory())
            application.reset(factory());
        std::printf("host: application %s\n", application ? "launched" : "none exported");
        if (!host.launch(std::move(application), {resources, "", ""})) {
            std::fprintf(stderr, "host: the application did not launch\n");
            status = 1;
        }
        std::printf("host: resource root %s\n",
                    plat::files::FileUtils::getInstance()->getResourceRoot().c_str());
        long ran = 0;
        for (; status == 0 && ran < frames && !host.isEnded(); ++ran) host.frame(1.0f / 30);
        if (frames > 0) std::printf("host: %ld frames%s\n", ran, host.isEnded() ? " (ended)" : "");
        if (dump) std::fputs(host.inspector().dump().c_str(), stdout);
    }
    std::printf("host: done\n");
    plat::files::FileUtils::destroyInstance();
    return status;
}
