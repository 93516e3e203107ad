#include "support/NginxServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/Wait.h"

extern char** environ;

namespace umbtest {

namespace {

// A port nothing listens on right now (the kernel's choice for port 0). nginx takes it a moment later;
// a start that loses the race is tried again with another one.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Whether nginx's pid file holds `pid`.
bool PidFileNames(const std::string& file, pid_t pid) {
    std::ifstream in(file);
    long written = 0;
    return in >> written && written == pid;
}

std::string Configuration(const std::string& dir, const std::string& root, int port) {
    std::string text;
    text += "daemon off;\nmaster_process off;\nworker_processes 1;\n";
    text += "pid " + dir + "/nginx.pid;\nerror_log " + dir + "/error.log;\n";
    text += "events { worker_connections 64; }\n";
    text += "http {\n";
    text += "  default_type application/octet-stream;\n";
    // The combined format, then the connection's serial number and the request's number on it: a
    // client that keeps its connection alive shows one serial for many requests.
    text += "  log_format umb '$remote_addr - $remote_user [$time_local] \"$request\" $status $body_bytes_sent "
            "\"$http_referer\" \"$http_user_agent\" connection=$connection request=$connection_requests';\n";
    text += "  access_log " + dir + "/access.log umb;\n";
    // Keep-alive as a patch server has it, with no cap on the requests a connection may carry.
    text += "  keepalive_timeout 75s;\n  keepalive_requests 1000000;\n";
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        text += std::string("  ") + kind + "_temp_path " + dir + "/" + kind + ";\n";
    text += "  server {\n    listen 127.0.0.1:" + std::to_string(port) + ";\n    root " + root + ";\n  }\n";
    text += "}\n";
    return text;
}

} // namespace

NginxServer::NginxServer(const std::string& root, int firstPort) {
    for (int attempt = 0; attempt < 5 && !running(); ++attempt) start(root, attempt == 0 ? firstPort : 0);
}

NginxServer::~NginxServer() {
    stop();
}

std::string NginxServer::address() const {
    return "127.0.0.1:" + std::to_string(m_nPort);
}

std::string NginxServer::accessLog() const {
    std::ifstream in(m_dir.file("access.log"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool NginxServer::start(const std::string& root, int port) {
    if (::access(kProgram, X_OK) != 0) {
        m_strError = std::string(kProgram) + " is not installed (scripts/install-deps installs nginx-light)";
        return false;
    }
    m_nPort = port > 0 ? port : FreePort();
    // nginx writes its pid file once its listening socket is bound: the mark that the port's listener
    // is this nginx. Another program may take the port between the choice and nginx's bind (the test
    // runner starts many servers at once); nginx then retries its bind for seconds before it gives up,
    // while a connection to the port reaches the other program's listener.
    const std::string pidFile = m_dir.file("nginx.pid");
    std::error_code ignored;
    std::filesystem::remove(pidFile, ignored);
    const std::string config = m_dir.file("nginx.conf");
    {
        std::ofstream out(config);
        out << Configuration(m_dir.path(), std::filesystem::absolute(root).string(), m_nPort);
    }
    const std::string prefix = m_dir.path() + "/";
    const std::string errorLog = m_dir.file("error.log");
    std::vector<std::string> args = {"nginx", "-p", prefix, "-c", config, "-e", errorLog};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // nginx starts with no signal blocked and the stop signals at their defaults, whatever the caller
    // blocks or ignores (the local servers program blocks SIGTERM to wait for it): a blocked SIGTERM
    // would be inherited, and stop() would wait for nginx forever. It ends with the thread that started
    // it, and holds none of its starter's files: a test program that dies without stopping it would
    // otherwise leave it serving, and holding the program's output, on which the test runner waits.
    sigset_t none;
    sigemptyset(&none);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    const pid_t starter = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe after a fork, until the exec.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != starter) ::_exit(127);
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0) ::_exit(127);
        for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
        ::syscall(SYS_close_range, 3u, ~0u, 0u);
        for (int signal : {SIGINT, SIGQUIT, SIGTERM}) ::sigaction(signal, &fallback, nullptr);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(kProgram, argv.data(), environ);
        ::_exit(127);
    }
    if (pid < 0) {
        m_strError = "nginx cannot be started";
        return false;
    }
    bool exited = false;
    const bool up = waitUntil([&] {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            return true;
        }
        return PidFileNames(pidFile, pid) && Accepts(m_nPort);
    });
    if (up && !exited) {
        m_pid = pid;
        return true;
    }
    if (!exited) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::ifstream in(errorLog);
    m_strError =
        "nginx did not come up: " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return false;
}

void NginxServer::stop() {
    if (m_pid <= 0) return;
    // SIGTERM: fast shutdown; the process is ours alone.
    ::kill(m_pid, SIGTERM);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {}
    m_pid = -1;
}

} // namespace umbtest
