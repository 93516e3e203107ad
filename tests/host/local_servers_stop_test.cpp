// The run's local servers program blocks SIGINT and SIGTERM on every thread and waits for them; the
// nginx it starts for the patch folder must still stop when it is told to, or the run never ends.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <pthread.h>
#include <unistd.h>

#include "support/NginxServer.h"
#include "support/TempDir.h"

namespace {

TEST(LocalServersStop, NginxStartedWithTheStopSignalsBlockedStillStops) {
    if (::access(umbtest::NginxServer::kProgram, X_OK) != 0) GTEST_SKIP() << "nginx is not installed";
    umbtest::TempDir root;
    root.write("index.html", "ok");

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &stopSignals, &before);
    auto nginx = std::make_unique<umbtest::NginxServer>(root.path());
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_TRUE(nginx->running()) << nginx->error();

    const pid_t pid = nginx->pid();
    std::future<void> stopped = std::async(std::launch::async, [&] { nginx->stop(); });
    if (stopped.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ::kill(pid, SIGKILL); // lets the waiting stop() return
        stopped.wait();
        FAIL() << "nginx did not stop on SIGTERM";
    }
    EXPECT_FALSE(nginx->running());
}

} // namespace
