#pragma once
#include <string>
#include <vector>

// The back end that carries out the HTTP client's requests. The client hands it plain copies of the
// request (no engine objects), so a back end may run on any thread.
namespace plat::http {

struct HttpCall {
    std::string url;
    std::string method; // "GET", "POST", "PUT", "DELETE"
    std::vector<std::string> headers;
    std::string body;
    std::string tag;
    int connectTimeoutSeconds = 30;
    int readTimeoutSeconds = 60;
    // The most body bytes the answer may bring (a longer one fails, its body not kept).
    size_t maxBodyBytes = 64u << 20;
};

struct HttpResult {
    bool succeeded = false; // the exchange completed (any status)
    long status = 0;
    std::vector<char> body;
    std::vector<char> headers;
    std::string error; // why it did not complete
};

class HttpResponder {
public:
    virtual ~HttpResponder() = default;
    virtual HttpResult perform(const HttpCall& call) = 0;
    // True when perform waits on the network: the client then calls it on its worker thread; false when
    // it answers at once: the client calls it in send() (the response still arrives through the main
    // queue, never inside send()).
    virtual bool blocks() const { return true; }
};

} // namespace plat::http
