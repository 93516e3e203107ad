// The run's local servers program blocks SIGINT and SIGTERM on every thread and waits for them; the
// nginx it starts for the patch folder must still stop when it is told to, or the run never ends. And
// a test program that dies with its nginx running must neither leave it serving nor leave it holding
// the program's output, which the test runner reads to its end.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/NginxServer.h"
#include "support/TempDir.h"
#include "support/Wait.h"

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

// Gone, or a zombie that nobody reaps yet: either way it serves nothing.
bool Ended(pid_t pid) {
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string fields;
    std::getline(stat, fields);
    const auto close = fields.rfind(')');
    return close == std::string::npos || fields.compare(close, 3, ") Z") == 0;
}

TEST(LocalServersStop, NginxEndsWithTheProgramThatDiesWithoutStoppingIt) {
    if (::access(umbtest::NginxServer::kProgram, X_OK) != 0) GTEST_SKIP() << "nginx is not installed";
    umbtest::TempDir root;
    root.write("index.html", "ok");
    int output[2];
    int told[2];
    ASSERT_EQ(::pipe(output), 0);
    ASSERT_EQ(::pipe(told), 0);

    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        // The dying program: its output is the pipe, as a test runner's would be; it starts nginx, says
        // its pid, and is killed with no destructor run.
        ::dup2(output[1], 1);
        ::dup2(output[1], 2);
        ::close(output[0]);
        ::close(told[0]);
        umbtest::NginxServer nginx(root.path());
        const pid_t pid = nginx.running() ? nginx.pid() : -1;
        if (::write(told[1], &pid, sizeof pid) != sizeof pid) ::_exit(2);
        ::raise(SIGKILL);
    }
    ::close(output[1]);
    ::close(told[1]);
    pid_t nginx = -1;
    const bool saidPid = ::read(told[0], &nginx, sizeof nginx) == sizeof nginx;
    ::close(told[0]);
    int status = 0;
    ::waitpid(program, &status, 0);
    ASSERT_TRUE(saidPid);
    ASSERT_GT(nginx, 0) << "nginx did not start in the program";
    ASSERT_TRUE(WIFSIGNALED(status));

    // The output's end comes once the program is gone, whatever nginx does.
    pollfd end{output[0], POLLIN, 0};
    char byte = 0;
    bool ended = false;
    while (!ended && ::poll(&end, 1, 20000) == 1) ended = ::read(output[0], &byte, 1) <= 0;
    ::close(output[0]);
    EXPECT_TRUE(ended) << "nginx holds the dead program's output";

    const bool gone = umbtest::waitUntil([&] { return Ended(nginx); }, std::chrono::seconds(20));
    if (!gone) ::kill(nginx, SIGKILL);
    EXPECT_TRUE(gone) << "nginx outlived the program that started it";
}

// The test runner starts many servers at once: the free port nginx was given may be taken by another
// program before nginx binds it. The server comes up on another port, its own, and serves the folder
// there, where a connection to the taken port would reach the other program.
TEST(LocalServersStart, NginxGivenAPortAnotherProgramHoldsServesTheFolderOnAnother) {
    if (::access(umbtest::NginxServer::kProgram, X_OK) != 0) GTEST_SKIP() << "nginx is not installed";
    umbtest::TempDir root;
    root.write("index.html", "served by nginx");
    const int other = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(other, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(other, 4), 0);
    ASSERT_EQ(::getsockname(other, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int taken = ntohs(address.sin_port);

    umbtest::NginxServer nginx(root.path(), taken);
    ::close(other);
    ASSERT_TRUE(nginx.running()) << nginx.error();
    EXPECT_NE(nginx.port(), taken);

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    address.sin_port = htons(static_cast<uint16_t>(nginx.port()));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request = "GET /index.html HTTP/1.0\r\n\r\n";
    ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    std::string answer;
    char buffer[512];
    pollfd readable{fd, POLLIN, 0};
    for (ssize_t n = 1; n > 0 && ::poll(&readable, 1, 10000) == 1;) {
        n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) answer.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_NE(answer.find("served by nginx"), std::string::npos) << answer;
}

} // namespace
