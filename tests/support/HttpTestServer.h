#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace umbtest {

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, serving scripted answers by request
// target (path and query, exact match; 404 for others). One connection at a time, "Connection: close"
// after each answer. A HEAD request gets the answer's status line and headers alone. Started by the constructor,
// stopped and joined by stop() or the destructor.
//
// A target answers with one answer, or with a sequence: the n-th request gets the n-th answer and
// the last one repeats.
class HttpTestServer {
public:
    static constexpr size_t kWhole = static_cast<size_t>(-1);

    struct Answer {
        enum class Kind {
            Reply,             // status, headers and body
            CloseWithoutReply, // the connection is closed at once
            Stall,             // nothing is sent; the connection is held open until stop()
            StallAfterHead,    // status, headers and the first `sentBeforeStall` body bytes, then held open
        };
        Kind kind = Kind::Reply;
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        // "Range: bytes=N-" gets 206 with the rest of the body (416 from the end on); otherwise the
        // header is ignored and the whole body comes with the status.
        bool honourRange = false;
        // Body bytes sent before the connection is closed, while Content-Length announces them all.
        size_t truncateAt = kWhole;
        // The cut at truncateAt is a reset (an abortive close), not an orderly close.
        bool resetAtCut = false;
        // Without Content-Length: the body ends where the server closes the connection.
        bool announceLength = true;
        size_t sentBeforeStall = 0;
        // The body in pieces of this many bytes with a pause between them (0: all at once).
        size_t trickleBytes = 0;
        std::chrono::milliseconds trickleEvery{0};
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
    void answerSequence(const std::string& target, std::vector<Answer> answers);
    void forget(const std::string& target);

    std::vector<Request> requests() const;
    // The requests for one target, in order.
    std::vector<Request> requestsFor(const std::string& target) const;
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    void stop();

private:
    struct Script {
        std::vector<std::shared_ptr<const Answer>> answers;
        size_t served = 0;
    };

    void run();
    void serve(int fd);
    // Sends the bytes, pausing between pieces; false when the peer went away or the server stops.
    bool sendBody(int fd, const char* data, size_t size, const Answer& answer);

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    uint16_t m_port = 0;
    std::thread m_thread;
    std::vector<int> m_stalled;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Script> m_scripts;
    std::vector<Request> m_requests;
};

} // namespace umbtest
