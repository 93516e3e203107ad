/*
 * Answers HTTP calls from an in-memory table keyed by the whole address. The setters store a
 * finished result under the url, replacing an earlier one, and perform returns a copy of it. One
 * mutex guards both the table and the call log.
 */
#include "platform/http/scripted_responder.h"

namespace plat::http {

void ScriptedResponder::setResponse(const std::string& url, long status, const std::string& body,
                                    const std::vector<std::string>& headers) {
    HttpResult result;
    result.succeeded = true;
    result.status = status;
    result.body.assign(body.begin(), body.end());
    // The header bytes start with a status line and have no closing blank line: status 200 without
    // headers gives "HTTP/1.1 200\r\n".
    std::string head = "HTTP/1.1 " + std::to_string(status) + "\r\n";
    for (const std::string& header : headers) head += header + "\r\n";
    result.headers.assign(head.begin(), head.end());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[url] = std::move(result);
}

void ScriptedResponder::setFailure(const std::string& url, const std::string& error) {
    HttpResult result;
    result.error = error;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answers[url] = std::move(result);
}

std::vector<HttpCall> ScriptedResponder::calls() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

HttpResult ScriptedResponder::perform(const HttpCall& call) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Logged before the lookup, so calls to unknown addresses are recorded too.
    m_calls.push_back(call);
    if (auto it = m_answers.find(call.url); it != m_answers.end()) return it->second;
    HttpResult notFound;
    notFound.succeeded = true;
    notFound.status = 404;
    return notFound;
}

} // namespace plat::http
