/*
 * Takes requests on the main thread, has a responder carry them out and brings each result back
 * through the main queue. send() copies the request into an HttpCall, then either performs it at
 * once or queues a Job for the single worker running run(). Both ways end in post(), which logs
 * the exchange and queues a Delivery. The request reference taken in send() travels along with the
 * job and the delivery, and a serial number ties each delivery to the client that made it.
 */
#include "platform/http/http_client.h"

#include <atomic>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/http/curl_responder.h"

namespace plat::http {
namespace {

HttpClient* g_instance = nullptr;
// Counted up before use, so the first client gets 1 and 0 never stands for a live one.
std::atomic<uint64_t> g_serial{0};
// The serial of the live client; deliveries of another serial are dropped. Read on the main thread only.
uint64_t g_liveSerial = 0;
const char* const kTag = "plat.http";

const char* MethodName(HttpRequest::Type type) {
    switch (type) {
    case HttpRequest::Type::GET: return "GET";
    case HttpRequest::Type::POST: return "POST";
    case HttpRequest::Type::PUT: return "PUT";
    case HttpRequest::Type::DELETE: return "DELETE";
    // Also the type of a request whose type was never set; it goes out as GET.
    case HttpRequest::Type::UNKNOWN: break;
    }
    return "GET";
}

std::string WithoutQuery(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

// Carries a finished exchange to the main thread; releases the request wherever it is dropped, which is
// the main thread (MainQueue::drain or clear).
struct Delivery {
    // Takes over the reference that send() retained, so post() and its callback must not release
    // it themselves.
    HttpRequest* request = nullptr;
    HttpResult result;
    uint64_t serial = 0;
    Delivery() = default;
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;
    ~Delivery() {
        if (request) request->release();
    }
};

} // namespace

// The response holds a reference of its own, so the request outlives the Delivery if the response
// is kept.
HttpResponse::HttpResponse(HttpRequest* request) : m_request(request) {
    if (m_request) m_request->retain();
}

HttpResponse::~HttpResponse() {
    if (m_request) m_request->release();
}

HttpClient* HttpClient::getInstance() {
    if (!g_instance) {
        g_instance = new HttpClient;
        g_liveSerial = g_instance->m_serial;
    }
    return g_instance;
}

void HttpClient::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
    // A result still in the main queue carries a serial of 1 or more and so no longer matches. If
    // a new client is made before the queue is drained, its higher serial keeps the old result out
    // as well.
    g_liveSerial = 0;
}

HttpClient::HttpClient() : m_serial(++g_serial) {}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The join comes before the release loop: the worker finishes its current exchange and posts
    // it, then leaves the remaining jobs untouched. After that no other thread uses m_jobs, so the
    // loop needs no lock.
    if (m_worker.joinable()) m_worker.join();
    for (Job& job : m_jobs) job.request->release();
}

void HttpClient::setResponder(std::shared_ptr<HttpResponder> responder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A null responder makes the next send() fall back to a new CurlResponder.
    m_responder = std::move(responder);
}

bool HttpClient::send(HttpRequest* request) {
    if (!request) return false;
    if (!core::isMainThread()) {
        core::Log::write(core::kError, kTag, "HttpClient::send called off the main thread");
        return false;
    }
    if (request->getUrl().empty()) {
        core::Log::write(core::kWarn, kTag, "request without an address not sent");
        return false;
    }
    // Everything the responder needs is copied here, so the worker never reads the request, and
    // later changes to its address, headers or body do not affect this exchange.
    HttpCall call;
    call.url = request->getUrl();
    call.method = MethodName(request->getRequestType());
    call.headers = request->getHeaders();
    if (request->getRequestDataSize()) call.body.assign(request->getRequestData(), request->getRequestDataSize());
    call.tag = request->getTag();
    call.connectTimeoutSeconds = m_connectTimeout;
    call.readTimeoutSeconds = m_readTimeout;
    call.maxBodyBytes = m_maxResponseBytes;
    // Retained before the two ways part, since both hand this reference on.
    request->retain();

    std::shared_ptr<HttpResponder> responder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_responder) m_responder = std::make_shared<CurlResponder>();
        responder = m_responder;
    }
    // A responder that does not block runs right here, outside the lock, and may overtake jobs
    // waiting for the worker. Its callback still waits for the main queue.
    if (!responder->blocks()) {
        post(request, call, responder->perform(call));
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back({request, std::move(call), std::move(responder)});
        // The thread starts with the first blocking job and is then reused, so queued requests run
        // one at a time in the order sent.
        if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
    }
    m_wake.notify_one();
    return true;
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Tested before the queue, so stopping wins over waiting jobs; the destructor releases
            // those.
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Performed without the lock, so send() can queue more during a slow exchange.
        HttpResult result = job.responder->perform(job.call);
        post(job.request, job.call, std::move(result));
    }
}

void HttpClient::post(HttpRequest* request, const HttpCall& call, HttpResult result) {
    std::string line = call.method + " " + WithoutQuery(call.url) + " -> " +
                       (result.succeeded ? std::to_string(result.status) : "failed: " + result.error);
    if (!result.succeeded)
        core::Log::write(core::kWarn, kTag, call.method + " " + WithoutQuery(call.url) + " failed: " + result.error);
    // Noted before delivery, so an exchange whose callback never runs is listed too.
    note(std::move(line));
    auto delivery = std::make_shared<Delivery>();
    delivery->request = request;
    delivery->result = std::move(result);
    delivery->serial = m_serial;
    core::MainQueue::post([delivery] {
        if (delivery->serial != g_liveSerial) return; // the client that sent it is gone
        HttpRequest* request = delivery->request;
        auto* response = new HttpResponse(request);
        response->setSucceed(delivery->result.succeeded);
        response->setResponseCode(delivery->result.status);
        response->setResponseData(std::move(delivery->result.body));
        response->setResponseHeader(std::move(delivery->result.headers));
        response->setErrorBuffer(delivery->result.error);
        // Copied: the callback may clear or replace the request's own.
        HttpRequest::Callback callback = request->getCallback();
        if (callback) callback(g_instance, response);
        response->release();
    });
}

// Called from the worker as well as the main thread, hence the lock. Once kLogLines are held, each
// new line pushes out the oldest.
void HttpClient::note(std::string line) {
    std::lock_guard<std::mutex> lock(m_logMutex);
    m_log.push_back(std::move(line));
    while (m_log.size() > kLogLines) m_log.pop_front();
}

std::vector<std::string> HttpClient::requestLog() const {
    std::lock_guard<std::mutex> lock(m_logMutex);
    return {m_log.begin(), m_log.end()};
}

} // namespace plat::http
