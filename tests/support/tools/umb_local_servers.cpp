// The account, game and chatting servers of a local run (scripts/run), on ephemeral loopback ports.
// Prints "servers: account PORT game PORT chatting PORT" once they listen, then one line per request
// the client sends ("request: game 4100 2"), and stops on SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <ctime>

#include <pthread.h>

#include "support/LocalServers.h"

int main() {
    // The servers' threads inherit the mask: the signals wait here, in sigtimedwait, and nowhere else.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    umbtest::LocalServers servers;
    std::printf("servers: account %u game %u chatting %u\n", servers.accountPort(), servers.gamePort(),
                servers.chattingPort());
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
