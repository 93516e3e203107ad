#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.h"

// A request of the engine's HTTP client: address, method, tag, headers ("Name: value" lines), body and
// the callback that receives the response on the main thread. Made and changed on the main thread.
namespace plat::http {

class HttpClient;
class HttpResponse;

class HttpRequest : public core::Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };
    using Callback = std::function<void(HttpClient* client, HttpResponse* response)>;

    HttpRequest() = default;

    void setUrl(const std::string& url) { m_url = url; }
    const std::string& getUrl() const { return m_url; }
    void setRequestType(Type type) { m_type = type; }
    Type getRequestType() const { return m_type; }
    void setTag(const std::string& tag) { m_tag = tag; }
    const std::string& getTag() const { return m_tag; }
    void setHeaders(const std::vector<std::string>& headers) { m_headers = headers; }
    const std::vector<std::string>& getHeaders() const { return m_headers; }
    void setRequestData(const char* data, size_t length) { m_body.assign(data, data + length); }
    const char* getRequestData() const { return m_body.empty() ? nullptr : m_body.data(); }
    size_t getRequestDataSize() const { return m_body.size(); }
    // The callback is read when the response arrives, so clearing it drops a late answer.
    void setResponseCallback(Callback callback) { m_callback = std::move(callback); }
    const Callback& getCallback() const { return m_callback; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

protected:
    ~HttpRequest() override = default;

private:
    std::string m_url;
    Type m_type = Type::UNKNOWN;
    std::string m_tag;
    std::vector<std::string> m_headers;
    std::vector<char> m_body;
    Callback m_callback;
    void* m_userData = nullptr;
};

} // namespace plat::http
