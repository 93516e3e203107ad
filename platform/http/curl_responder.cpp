/*
 * Carries out one HttpCall as a single libcurl transfer and turns the outcome into an HttpResult.
 * perform() sets up a fresh handle, curl pushes body and header bytes through Append into two
 * bounded sinks, and the final curl code decides between a status and an error text. Calls share
 * nothing but curl's one-time global setup.
 */
#include "platform/http/curl_responder.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace plat::http {
namespace {

// Where a response's bytes go, and how many it may hold: a write past the bound stops the transfer.
struct Sink {
    std::vector<char>* bytes = nullptr;
    size_t max = 0;
    bool overflowed = false;
};

constexpr size_t kMaxHeaderBytes = 256u << 10;

// Serves body and headers alike. The room left is found by subtraction, and min() keeps it from
// wrapping below zero: with max 100 and 90 bytes held, 10 more fit, while 11 set overflowed.
size_t Append(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<Sink*>(target);
    const size_t n = size * count;
    if (n > sink->max - std::min(sink->max, sink->bytes->size())) {
        sink->overflowed = true;
        return 0; // curl ends the transfer with a write error
    }
    sink->bytes->insert(sink->bytes->end(), data, data + n);
    return n;
}

} // namespace

CurlResponder::CurlResponder() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult CurlResponder::perform(const HttpCall& call) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "cannot make a curl handle";
        return result;
    }
    char error[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& header : call.headers) headers = curl_slist_append(headers, header.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, call.url.c_str());
    // Timeouts must work without signals, since a transfer may run on a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(call.connectTimeoutSeconds));
    // Bounds the whole transfer, connecting included, not one read.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(call.readTimeoutSeconds));
    Sink body{&result.body, call.maxBodyBytes};
    // Header bytes of each redirect hop land in this one sink, so they count together against the
    // bound.
    Sink head{&result.headers, kMaxHeaderBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &head);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (call.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else if (call.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, call.method.c_str());
    }
    if (call.method != "GET" && (call.method == "POST" || !call.body.empty())) {
        // The explicit size lets the body hold zero bytes. curl does not copy the data, so
        // call.body must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, call.body.data());
    }

    CURLcode code = curl_easy_perform(curl);
    // An HTTP error status still counts as success here: a 404 gives succeeded = true and status
    // 404.
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.succeeded = true;
        result.status = status;
    } else if (body.overflowed || head.overflowed) {
        result.error = body.overflowed
                           ? "the response body is longer than " + std::to_string(call.maxBodyBytes) + " bytes"
                           : "the response headers are longer than " + std::to_string(kMaxHeaderBytes) + " bytes";
        result.body.clear();
        result.body.shrink_to_fit();
    } else {
        // The buffer starts out empty, so an empty one means curl wrote no detail and the general
        // text for the code is used.
        result.error = error[0] ? error : curl_easy_strerror(code);
        result.body.clear();
    }
    // Freed only now because the handle uses the list during the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

} // namespace plat::http
