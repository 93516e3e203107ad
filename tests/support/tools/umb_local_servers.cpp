// The account, game and chatting servers of a local run (scripts/run), on ephemeral loopback ports.
// With --patch DIR, also nginx serving the sample patch below DIR; with --scenario NAME or FILE, the
// servers play that scenario (tests/support/scenarios/NAME.scenario; the sample road without one). Prints "servers:
// account PORT game PORT chatting PORT patch ADDRESS" once they listen (patch "none" without one), then one line per
// request the client sends ("request: game 4100 2"), and stops on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include <pthread.h>

#include "app/FloorsInstall.h"
#include "support/LocalServers.h"

int main(int argc, char** argv) {
    InstallFloors();
    std::string patchFolder;
    umbtest::Scenario scenario = umbtest::LocalServers::SampleScenario();
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 < argc && std::strcmp(argv[i], "--patch") == 0) {
            patchFolder = argv[i + 1];
        } else if (i + 1 < argc && std::strcmp(argv[i], "--scenario") == 0) {
            std::string error;
            if (!umbtest::Scenario::Load(argv[i + 1], scenario, error)) {
                std::fprintf(stderr, "servers: %s\n", error.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "usage: %s [--patch DIR] [--scenario NAME|FILE]\n", argv[0]);
            return 2;
        }
    }
    // The servers' threads inherit the mask: the signals wait here, in sigtimedwait, and nowhere else.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    umbtest::LocalServers servers(scenario, patchFolder);
    if (!patchFolder.empty() && servers.PatchAddress().empty()) {
        std::fprintf(stderr, "servers: no patch server: %s\n", servers.PatchError().c_str());
        return 1;
    }
    std::printf("servers: account %u game %u chatting %u patch %s scenario %s\n", servers.accountPort(),
                servers.gamePort(), servers.chattingPort(),
                patchFolder.empty() ? "none" : servers.PatchAddress().c_str(), scenario.name.c_str());
    std::fflush(stdout);
    const timespec tick{0, 50 * 1000 * 1000};
    for (;;) {
        const int signal = sigtimedwait(&stop, nullptr, &tick);
        for (const std::string& line : servers.NewRequests()) std::printf("request: %s\n", line.c_str());
        std::fflush(stdout);
        if (signal == SIGINT || signal == SIGTERM) break;
    }
    for (const std::string& error : servers.Errors()) std::printf("servers: error: %s\n", error.c_str());
    std::printf("servers: stopped\n");
    return 0;
}
