#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace umbtest {

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, serving canned answers by request target
// (path and query, exact match; 404 for others). One connection at a time, "Connection: close" after
// each answer. Started by the constructor, stopped and joined by stop() or the destructor.
class HttpTestServer {
public:
    struct Answer {
        enum class Kind { Reply, CloseWithoutReply, Stall };
        Kind kind = Kind::Reply;
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    struct Request {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers; // names lower-cased
        std::string body;
    };

    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    uint16_t port() const { return m_port; }
    // "http://127.0.0.1:<port>" + target.
    std::string url(const std::string& target) const;
    void answer(const std::string& target, Answer answer);
    void answer(const std::string& target, int status, const std::string& body);

    std::vector<Request> requests() const;
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    void stop();

private:
    void run();
    void serve(int fd);

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;
    std::vector<int> m_stalled;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Answer> m_answers;
    std::vector<Request> m_requests;
};

} // namespace umbtest
