#pragma once
#include "platform/http/http_responder.h"

// The real network back end: one libcurl easy handle per request. Only http and https are allowed, for
// the address and for redirects (at most 5), so an address from outside cannot make the client read
// local files or speak other protocols.
namespace plat::http {

class CurlResponder : public HttpResponder {
public:
    CurlResponder();
    HttpResult perform(const HttpCall& call) override;
};

} // namespace plat::http
