#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/http_request.h"
#include "platform/http/http_responder.h"
#include "platform/http/http_response.h"

// The engine's shared HTTP client. send() is called on the main thread; the request is carried out by the
// responder (libcurl on a worker thread by default) and the response is posted to the main queue, so the
// callback runs on the main thread during the host's MainQueue::drain, never inside send(). Responses of
// a client destroyed meanwhile are dropped without their callback.
namespace plat::http {

class HttpClient {
public:
    static HttpClient* getInstance();
    // Waits for the request in progress, drops the ones not started (their callbacks never run).
    static void destroyInstance();

    // Retains the request until its response has been delivered. False (nothing sent, logged) off the
    // main thread or for a request without an address.
    bool send(HttpRequest* request);
    bool sendImmediate(HttpRequest* request) { return send(request); }

    // Replaces the back end (tests install a ScriptedResponder); requests already queued keep theirs.
    void setResponder(std::shared_ptr<HttpResponder> responder);
    void setTimeoutForConnect(int seconds) { m_connectTimeout = seconds; }
    int getTimeoutForConnect() const { return m_connectTimeout; }
    void setTimeoutForRead(int seconds) { m_readTimeout = seconds; }
    int getTimeoutForRead() const { return m_readTimeout; }
    // The most body bytes one response may bring; a longer one fails with an error and no body.
    static constexpr size_t kDefaultMaxResponseBytes = 64u << 20;
    void setMaxResponseBytes(size_t bytes) { m_maxResponseBytes = bytes; }
    size_t getMaxResponseBytes() const { return m_maxResponseBytes; }

    // For the inspector: "GET http://host/path -> 200" per delivered response (query strings, headers and
    // bodies are left out: they may carry tokens); the latest kLogLines kept.
    static constexpr size_t kLogLines = 500;
    std::vector<std::string> requestLog() const;

private:
    struct Job {
        HttpRequest* request = nullptr; // retained; touched only on the main thread
        HttpCall call;
        std::shared_ptr<HttpResponder> responder;
    };

    HttpClient();
    ~HttpClient();
    void run();
    void post(HttpRequest* request, const HttpCall& call, HttpResult result);
    void note(std::string line);

    uint64_t m_serial;
    std::shared_ptr<HttpResponder> m_responder;
    int m_connectTimeout = 30;
    int m_readTimeout = 60;
    size_t m_maxResponseBytes = kDefaultMaxResponseBytes;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_worker;

    mutable std::mutex m_logMutex;
    std::deque<std::string> m_log;
};

} // namespace plat::http
