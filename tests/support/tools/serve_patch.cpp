// Serves a patch folder with a real nginx on a free loopback port for as long as its standard input
// stays open: prints "127.0.0.1:<port>" on a line of its own once nginx answers, stops nginx at the end
// of the input. scripts/run points the client's patch address at it.
#include <cstdio>
#include <string>

#include "support/NginxServer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATCH_DIR\n", argv[0]);
        return 2;
    }
    umbtest::NginxServer server(argv[1]);
    if (!server.running()) {
        std::fprintf(stderr, "serve_patch: %s\n", server.error().c_str());
        return 1;
    }
    std::printf("%s\n", server.address().c_str());
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    server.stop();
    const std::string log = server.accessLog();
    size_t requests = 0;
    for (char c : log) requests += c == '\n' ? 1 : 0;
    std::fprintf(stderr, "serve_patch: nginx stopped after %zu requests\n", requests);
    return 0;
}
