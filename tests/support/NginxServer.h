#pragma once
#include <string>
#include <sys/types.h>

#include "support/TempDir.h"

namespace umbtest {

// A real nginx (Debian's nginx-light) serving a folder on 127.0.0.1, started by the constructor on a
// free port with a configuration generated in a temporary folder (its logs and temporary files stay
// there too), in the foreground as one process, and stopped by stop() or the destructor. Only the
// process started here is ever signalled. It ends with the thread that started it, and holds none of
// that program's files (its own output goes to /dev/null, its messages to its error log).
class NginxServer {
public:
    static constexpr const char* kProgram = "/usr/sbin/nginx";

    // `firstPort`, when not 0, is the port of the first try (a test's taken port); the others are free
    // ports the kernel names.
    explicit NginxServer(const std::string& root, int firstPort = 0);
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    // False when nginx could not be started; error() tells why.
    bool running() const { return m_pid > 0; }
    const std::string& error() const { return m_strError; }
    int port() const { return m_nPort; }
    // The nginx process while it runs, else -1.
    pid_t pid() const { return m_pid; }
    // "127.0.0.1:<port>"
    std::string address() const;
    // The access log's lines so far: the combined format followed by "connection=N request=M" (the
    // connection's serial number and the request's number on it). Connections are kept alive.
    std::string accessLog() const;
    void stop();

private:
    bool start(const std::string& root, int port);

    TempDir m_dir;
    pid_t m_pid = -1;
    int m_nPort = 0;
    std::string m_strError;
};

} // namespace umbtest
