/*
 * Runs a scripted HTTP server on one background thread, which accepts a connection, reads the
 * request, records it and plays the answer chosen for its target. Test threads set scripts and
 * read the recorded requests through the same mutex, and a condition variable tells waiters of new
 * ones. A pipe wakes the thread for shutdown, both while it waits for connections and while it
 * pauses inside a slow body. Descriptors of stalled connections belong to the thread until it has
 * been joined; only then are they closed.
 */
#include "support/HttpTestServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace umbtest {
namespace {

const char* Reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Reads what is there within the time-out; false on end of stream, error or time-out.
bool ReadSome(int fd, std::string& into, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    // The time-out covers this one wait, so a peer that keeps sending small pieces can take longer
    // in total.
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

HttpTestServer::HttpTestServer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(m_wake) != 0)
        throw std::runtime_error("HttpTestServer cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // Started last, because run() uses the listening socket and the pipe at once.
    m_thread = std::thread([this] { run(); });
}

HttpTestServer::~HttpTestServer() {
    stop();
}

// With 10 bytes and trickleBytes 4 the pieces are 4, 4 and 2, with a pause before the second and
// the third. An empty body succeeds without sending anything.
bool HttpTestServer::sendBody(int fd, const char* data, size_t size, const Answer& answer) {
    const size_t piece = answer.trickleBytes > 0 ? answer.trickleBytes : size;
    for (size_t done = 0; done < size;) {
        if (done > 0 && answer.trickleBytes > 0) {
            // The pause ends early when the server is stopped.
            pollfd wake{m_wake[0], POLLIN, 0};
            // The wake byte is only polled for, not read, so run() still finds it afterwards and
            // ends.
            if (::poll(&wake, 1, static_cast<int>(answer.trickleEvery.count())) != 0) return false;
        }
        const size_t end = std::min(size, done + piece);
        while (done < end) {
            // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that
            // would end the process. A send may take fewer bytes than asked, hence the inner loop.
            ssize_t n = ::send(fd, data + done, end - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<size_t>(n);
        }
    }
    return true;
}

std::string HttpTestServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + target;
}

void HttpTestServer::answer(const std::string& target, Answer answer) {
    std::vector<Answer> one;
    one.push_back(std::move(answer));
    answerSequence(target, std::move(one));
}

// Replaces any earlier script and starts counting from its first answer again. Answers are shared
// pointers so that one being sent outlives its script's replacement or removal. An empty list
// gives 404.
void HttpTestServer::answerSequence(const std::string& target, std::vector<Answer> answers) {
    Script script;
    for (Answer& a : answers) script.answers.push_back(std::make_shared<const Answer>(std::move(a)));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts[target] = std::move(script);
}

void HttpTestServer::forget(const std::string& target) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_scripts.erase(target);
}

void HttpTestServer::answer(const std::string& target, int status, const std::string& body) {
    Answer a;
    a.status = status;
    a.body = body;
    answer(target, std::move(a));
}

std::vector<HttpTestServer::Request> HttpTestServer::requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<HttpTestServer::Request> HttpTestServer::requestsFor(const std::string& target) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Request> out;
    for (const Request& r : m_requests)
        if (r.target == target) out.push_back(r);
    return out;
}

// Counts all requests since the server started, not since this call. A request is recorded before
// its reply goes out, so true does not mean that the answer has been sent.
bool HttpTestServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

// Can be called again: the thread is no longer joinable and the descriptors are -1 by then.
void HttpTestServer::stop() {
    if (m_thread.joinable()) {
        char byte = 0;
        (void)!::write(m_wake[1], &byte, 1);
        // The join must come before the clean-up, since the thread adds to m_stalled without a
        // lock and polls the descriptors closed below.
        m_thread.join();
    }
    for (int fd : m_stalled) ::close(fd);
    m_stalled.clear();
    for (int* fd : {&m_listen, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

void HttpTestServer::run() {
    for (;;) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Checked before the listening socket, so connections still queued at shutdown are not
        // served.
        if (fds[1].revents) return;
        if (fds[0].revents & POLLIN) {
            int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) serve(fd);
        }
    }
}

// Takes over the descriptor: each path either closes it or puts it in m_stalled.
void HttpTestServer::serve(int fd) {
    std::string data;
    size_t headerEnd = 0;
    // A read may run past the blank line; what follows it is kept as the start of the body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!ReadSome(fd, data, 5000)) {
            ::close(fd);
            return;
        }
    }
    Request request;
    size_t lineEnd = data.find("\r\n");
    std::string line = data.substr(0, lineEnd);
    // "GET /a?b=1 HTTP/1.1" has its first space at 3 and its last at 10, giving the target
    // "/a?b=1". With a single space the two are equal and the target is empty.
    size_t space1 = line.find(' '), space2 = line.rfind(' ');
    request.method = line.substr(0, space1);
    request.target = space2 > space1 ? line.substr(space1 + 1, space2 - space1 - 1) : "";
    for (size_t at = lineEnd + 2; at < headerEnd;) {
        size_t end = data.find("\r\n", at);
        std::string header = data.substr(at, end - at);
        size_t colon = header.find(':');
        if (colon != std::string::npos) {
            size_t value = header.find_first_not_of(' ', colon + 1);
            // A repeated header keeps its last value.
            request.headers[Lower(header.substr(0, colon))] = value == std::string::npos ? "" : header.substr(value);
        }
        at = end + 2;
    }
    size_t announced = 0;
    if (auto it = request.headers.find("content-length"); it != request.headers.end())
        announced = std::stoul(it->second);
    std::string received = data.substr(headerEnd + 4);
    while (received.size() < announced && ReadSome(fd, received, 5000)) {}
    // Bytes beyond the announced length are dropped, and a body cut short is recorded as far as it
    // came. Without Content-Length the body is empty.
    request.body = received.substr(0, announced);

    std::shared_ptr<const Answer> scripted;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (auto it = m_scripts.find(request.target); it != m_scripts.end() && !it->second.answers.empty()) {
            Script& script = it->second;
            // With two answers, the first three requests get indices 0, 1 and 1.
            scripted = script.answers[std::min(script.served, script.answers.size() - 1)];
            ++script.served;
        }
        m_requests.push_back(request);
    }
    m_changed.notify_all();
    static const Answer kNotFound = [] {
        Answer a;
        a.status = 404;
        return a;
    }();
    const Answer& answer = scripted ? *scripted : kNotFound;

    if (answer.kind == Answer::Kind::Stall) {
        m_stalled.push_back(fd); // held open without a word until stop()
        return;
    }
    if (answer.kind == Answer::Kind::CloseWithoutReply) {
        ::close(fd);
        return;
    }

    int status = answer.status;
    size_t from = 0;
    std::string range;
    if (auto it = request.headers.find("range");
        answer.honourRange && it != request.headers.end() && it->second.rfind("bytes=", 0) == 0) {
        // Only the start is read; an end such as the 5 in "bytes=2-5" is ignored. For a 10-byte
        // body "bytes=4-" gives 206, "bytes 4-9/10" and 6 bytes.
        from = std::strtoull(it->second.c_str() + 6, nullptr, 10);
        // Also catches an empty body, for which size() - 1 below would wrap round.
        if (from >= answer.body.size()) {
            status = 416;
            range = "bytes */" + std::to_string(answer.body.size());
            from = answer.body.size();
        } else {
            status = 206;
            range = "bytes " + std::to_string(from) + "-" + std::to_string(answer.body.size() - 1) + "/" +
                    std::to_string(answer.body.size());
        }
    }
    const char* body = answer.body.data() + from;
    const size_t length = status == 416 ? 0 : answer.body.size() - from;

    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    if (answer.announceLength) head += "Content-Length: " + std::to_string(length) + "\r\n";
    head += "Connection: close\r\n";
    if (!range.empty()) head += "Content-Range: " + range + "\r\n";
    for (const auto& [name, value] : answer.headers) head += name + ": " + value + "\r\n";
    head += "\r\n";

    // A HEAD answer is the head alone, whatever the answer would have sent after it.
    if (request.method == "HEAD") {
        // A default answer has no trickle settings, so the head goes out without pauses.
        Answer plain;
        sendBody(fd, head.data(), head.size(), plain);
        ::close(fd);
        return;
    }
    size_t sent = length;
    if (answer.kind == Answer::Kind::StallAfterHead)
        sent = std::min(length, answer.sentBeforeStall);
    else if (answer.truncateAt != kWhole)
        sent = std::min(length, answer.truncateAt);
    Answer plain;
    // The connection is held open only if head and body both went out; after a failed send it is
    // closed below.
    if (sendBody(fd, head.data(), head.size(), plain) && sendBody(fd, body, sent, answer) &&
        answer.kind == Answer::Kind::StallAfterHead) {
        m_stalled.push_back(fd);
        return;
    }
    // A zero linger time makes close() send a reset. It applies only when bytes were really held
    // back, so a cut at or past the end still closes in order.
    if (answer.resetAtCut && sent < length) {
        const linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    ::close(fd);
}

} // namespace umbtest
