#pragma once
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/http/http_request.h"

// The answer handed to a request's callback: whether the exchange itself worked (a transport failure is
// not a status), the status code, the body and raw header bytes, and the error text of a failure.
namespace plat::http {

class HttpResponse : public core::Ref {
public:
    // Holds a reference on its request.
    explicit HttpResponse(HttpRequest* request);

    HttpRequest* getHttpRequest() const { return m_request; }
    bool isSucceed() const { return m_succeeded; }
    long getResponseCode() const { return m_status; }
    std::vector<char>* getResponseData() { return &m_body; }
    std::vector<char>* getResponseHeader() { return &m_headers; }
    const char* getErrorBuffer() const { return m_error.c_str(); }

    void setSucceed(bool succeeded) { m_succeeded = succeeded; }
    void setResponseCode(long status) { m_status = status; }
    void setResponseData(std::vector<char> body) { m_body = std::move(body); }
    void setResponseHeader(std::vector<char> headers) { m_headers = std::move(headers); }
    void setErrorBuffer(const std::string& error) { m_error = error; }

protected:
    ~HttpResponse() override;

private:
    HttpRequest* m_request;
    bool m_succeeded = false;
    long m_status = 0;
    std::vector<char> m_body;
    std::vector<char> m_headers;
    std::string m_error;
};

} // namespace plat::http
