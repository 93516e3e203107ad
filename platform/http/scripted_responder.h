#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/http/http_responder.h"

// A back end for tests and headless runs: answers from a table of addresses (exact match), records every
// request, and answers 404 with an empty body for addresses it does not know.
namespace plat::http {

class ScriptedResponder : public HttpResponder {
public:
    void setResponse(const std::string& url, long status, const std::string& body,
                     const std::vector<std::string>& headers = {});
    // The exchange fails as a network failure would, with this error text.
    void setFailure(const std::string& url, const std::string& error);

    std::vector<HttpCall> calls() const;
    HttpResult perform(const HttpCall& call) override;
    bool blocks() const override { return false; }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, HttpResult> m_answers;
    std::vector<HttpCall> m_calls;
};

} // namespace plat::http
