/*
 * Drives the HTTP client first against scripted answers and then against a loopback server. A
 * request goes through send(), its answer is queued on MainQueue, and the callback runs when the
 * test drains that queue, filling a Received that the test then inspects. Without a drain nothing
 * arrives, so expectations on a Received come after one. The fixture destroys the client, drains
 * what is still queued and compares the count of live Ref objects with the count at the start, so
 * a request or response that stays referenced fails the test that kept it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/main_queue.h"
#include "platform/core/ref.h"
#include "platform/http/http_client.h"
#include "platform/http/scripted_responder.h"
#include "support/HttpTestServer.h"
#include "support/Wait.h"

using plat::core::MainQueue;
using plat::http::HttpClient;
using plat::http::HttpRequest;
using plat::http::HttpResponse;
using plat::http::ScriptedResponder;

namespace {

// The defaults describe a callback that did not run: called stays false, which tells silence apart
// from an answer that came back as a failure.
struct Received {
    bool called = false;
    bool onMainThread = false;
    bool succeeded = false;
    long status = 0;
    std::string body;
    std::string headers;
    std::string error;
    std::string tag;
};

// A request whose callback records what it got.
HttpRequest* MakeRequest(const std::string& url, Received& into, HttpRequest::Type type = HttpRequest::Type::GET) {
    // The caller owns the reference that new gives and must release it after send(); a forgotten
    // release shows up in the live count at tear-down.
    auto* request = new HttpRequest;
    request->setUrl(url);
    request->setRequestType(type);
    request->setTag("tag:" + url);
    // The callback holds a reference to the caller's Received, so that object must outlive the
    // delivery or the callback must be cleared first.
    request->setResponseCallback([&into](HttpClient*, HttpResponse* response) {
        into.called = true;
        into.onMainThread = plat::core::isMainThread();
        into.succeeded = response->isSucceed();
        into.status = response->getResponseCode();
        // The body is copied by its range, not as a C string, so a zero byte inside it would not
        // cut it short.
        into.body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
        into.headers.assign(response->getResponseHeader()->begin(), response->getResponseHeader()->end());
        into.error = response->getErrorBuffer();
        // The tag is read through the response's own request, which shows that the answer leads
        // back to the request that caused it.
        into.tag = response->getHttpRequest()->getTag();
    });
    return request;
}

} // namespace

class HttpClientTest : public testing::Test {
protected:
    // The count is taken as a baseline instead of expecting zero, so objects that live longer than
    // one test do not disturb the comparison.
    void SetUp() override { m_baseRefs = plat::core::Ref::liveCount(); }
    void TearDown() override {
        // The order matters: answers still queued may hold references, so the queue is drained
        // after the client is gone and before the objects are counted.
        HttpClient::destroyInstance();
        MainQueue::drain();
        EXPECT_EQ(plat::core::Ref::liveCount(), m_baseRefs) << "requests and responses are all released";
    }
    int64_t m_baseRefs = 0;
};

// Three addresses cover the three outcomes: a scripted answer, an address the script does not
// know, which comes back as a 404, and a scripted failure that has an error text and no success.
TEST_F(HttpClientTest, ScriptedAnswersArriveOnlyThroughTheMainQueue) {
    auto script = std::make_shared<ScriptedResponder>();
    script->setResponse("http://cdn.test/pic.png", 200, "PNGDATA", {"Content-Type: image/png"});
    script->setFailure("http://cdn.test/down", "Could not resolve host: cdn.test");
    HttpClient::getInstance()->setResponder(script);

    Received ok, missing, failed;
    struct Case {
        const char* url;
        Received* into;
    };
    // The requests are sent in this order, and the checks on calls()[0] and requestLog()[0]
    // further down rely on pic.png being first.
    for (const Case& c : {Case{"http://cdn.test/pic.png", &ok}, Case{"http://cdn.test/none.png", &missing},
                          Case{"http://cdn.test/down", &failed}}) {
        HttpRequest* request = MakeRequest(c.url, *c.into);
        request->setHeaders({"X-Device: test"});
        ASSERT_TRUE(HttpClient::getInstance()->send(request));
        request->release(); // the client keeps its own reference
    }
    EXPECT_FALSE(ok.called) << "nothing is delivered inside send()";
    // One queued delivery per request: three sends, so the drain reports 3.
    EXPECT_EQ(MainQueue::drain(), 3u);

    EXPECT_TRUE(ok.called && ok.onMainThread && ok.succeeded);
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "PNGDATA");
    EXPECT_NE(ok.headers.find("Content-Type: image/png"), std::string::npos);
    EXPECT_EQ(ok.tag, "tag:http://cdn.test/pic.png");
    // Success means that an answer came, whatever its status: the unknown address is a 404 and
    // still succeeds, while the unresolved host does not.
    EXPECT_TRUE(missing.succeeded);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(failed.error, "Could not resolve host: cdn.test");

    auto calls = script->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].method, "GET");
    EXPECT_EQ(calls[0].headers, std::vector<std::string>{"X-Device: test"});
    EXPECT_EQ(HttpClient::getInstance()->requestLog()[0], "GET http://cdn.test/pic.png -> 200");
}

// Two owners disappear between send() and delivery, in different ways, and neither Received may be
// touched by the drain that follows.
TEST_F(HttpClientTest, LateAnswersFindNoCallback) {
    auto script = std::make_shared<ScriptedResponder>();
    HttpClient::getInstance()->setResponder(script);
    Received cleared, orphaned;

    // The owner went away and cleared its callback before the answer came.
    HttpRequest* request = MakeRequest("http://cdn.test/a", cleared);
    HttpClient::getInstance()->send(request);
    // The request is still held by the client here, so clearing the callback after send() has to
    // take effect on an answer that is already under way.
    request->setResponseCallback(nullptr);
    request->release();
    // The client itself is destroyed before the answer is delivered.
    request = MakeRequest("http://cdn.test/b", orphaned);
    HttpClient::getInstance()->send(request);
    request->release();
    HttpClient::destroyInstance();
    MainQueue::drain();
    EXPECT_FALSE(cleared.called);
    EXPECT_FALSE(orphaned.called);

    // Off the main thread nothing is sent.
    HttpClient::getInstance()->setResponder(script);
    request = MakeRequest("http://cdn.test/c", orphaned);
    bool sent = true;
    // The join comes before sent is read, so the two threads do not race on it. It starts as true
    // so that the refusal has to be written by send() itself.
    std::thread([&] { sent = HttpClient::getInstance()->send(request); }).join();
    EXPECT_FALSE(sent);
    request->release();
}

class HttpClientCurlTest : public HttpClientTest {
protected:
    // Sends, waits for the worker to post the answer, then delivers it as the host's frame would.
    void exchange(HttpRequest* request) {
        // A failed ASSERT in this helper leaves the helper and not the test, so the caller goes on
        // to its own expectations.
        ASSERT_TRUE(HttpClient::getInstance()->send(request));
        request->release();
        // Any pending entry ends the wait, so the queue has to be empty on entry; the drain below
        // leaves it so for the next exchange.
        ASSERT_TRUE(umbtest::waitUntil([] { return MainQueue::pending() > 0; }));
        MainQueue::drain();
    }
    // As a fixture member the server is destroyed after TearDown, so it is still there when the
    // client is shut down.
    umbtest::HttpTestServer m_server;
};

TEST_F(HttpClientCurlTest, RealRequestsToALoopbackServer) {
    // The answer is registered under the path with its query, and the request below has to match
    // both.
    m_server.answer("/aos/1.0/list.txt?v=3", 200, "file list");
    Received got, posted, missing;

    HttpRequest* request = MakeRequest(m_server.url("/aos/1.0/list.txt?v=3"), got);
    request->setHeaders({"X-Edition: none"});
    exchange(request);
    EXPECT_TRUE(got.called && got.onMainThread && got.succeeded);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "file list");
    // "file list" is 9 bytes long, which is the length the server announces.
    EXPECT_NE(got.headers.find("Content-Length: 9"), std::string::npos);

    request = MakeRequest(m_server.url("/report"), posted, HttpRequest::Type::POST);
    // The length is passed explicitly: a=1&b=2 is 7 bytes, and the server must see exactly those.
    request->setRequestData("a=1&b=2", 7);
    exchange(request);
    // Nothing was registered for /report, so the server replies 404, yet it still records the
    // request and its body.
    EXPECT_EQ(posted.status, 404);

    auto seen = m_server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].target, "/aos/1.0/list.txt?v=3");
    // The server's header map is looked up in lower case, although the request was given
    // X-Edition.
    EXPECT_EQ(seen[0].headers["x-edition"], "none");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "a=1&b=2");
    // The client's log drops the query: the request ended in ?v=3 and the logged address stops at
    // list.txt.
    EXPECT_EQ(HttpClient::getInstance()->requestLog()[0], "GET " + m_server.url("/aos/1.0/list.txt") + " -> 200");

    // Only web addresses are fetched.
    request = MakeRequest("file:///etc/passwd", missing);
    // The refusal does not come from send(), which still returns true; it arrives through the
    // queue like other answers, as a failure with no body.
    exchange(request);
    EXPECT_FALSE(missing.succeeded);
    EXPECT_TRUE(missing.body.empty());
}

TEST_F(HttpClientCurlTest, ServersThatCloseStallOrAreGoneGiveErrors) {
    umbtest::HttpTestServer::Answer close;
    close.kind = umbtest::HttpTestServer::Answer::Kind::CloseWithoutReply;
    m_server.answer("/close", close);
    umbtest::HttpTestServer::Answer stall;
    stall.kind = umbtest::HttpTestServer::Answer::Kind::Stall;
    m_server.answer("/stall", stall);
    // A short read timeout lets the stalled address fail before the wait in exchange() gives up.
    HttpClient::getInstance()->setTimeoutForRead(1);

    // The address comes from a second server that has been destroyed, so its port was in use a
    // moment ago and a connection to it now finds no listener.
    std::string gone;
    {
        umbtest::HttpTestServer other;
        gone = other.url("/x");
    } // stopped: nothing listens on its port now

    for (const std::string& url : {m_server.url("/close"), m_server.url("/stall"), gone}) {
        SCOPED_TRACE(url);
        // A fresh record per address; exchange() drains before it goes out of scope, so the
        // callback's reference stays valid.
        Received got;
        exchange(MakeRequest(url, got));
        EXPECT_TRUE(got.called);
        EXPECT_FALSE(got.succeeded);
        EXPECT_FALSE(got.error.empty());
    }
}

// A response keeps at most the client's bound of body bytes: one at the bound arrives whole, a longer one
// (with or without its length announced) fails with no body kept.
TEST_F(HttpClientCurlTest, ABodyPastTheBoundFailsAndKeepsNothing) {
    // With a bound of 1000, the 1000-byte body sits exactly on it and passes, while 5000 bytes
    // with an announced length fail.
    HttpClient::getInstance()->setMaxResponseBytes(1000);
    m_server.answer("/fits", 200, std::string(1000, 'a'));
    m_server.answer("/long", 200, std::string(5000, 'b'));
    umbtest::HttpTestServer::Answer unannounced;
    unannounced.body = std::string(70000, 'c');
    // With no length announced, the client cannot refuse from the headers and has to notice the
    // excess while the 70000 bytes come in.
    unannounced.announceLength = false;
    m_server.answer("/unannounced", unannounced);
    struct Case {
        const char* path;
        bool succeeds;
    };
    for (const Case& c : {Case{"/fits", true}, Case{"/long", false}, Case{"/unannounced", false}}) {
        SCOPED_TRACE(c.path);
        Received got;
        exchange(MakeRequest(m_server.url(c.path), got));
        ASSERT_TRUE(got.called);
        EXPECT_EQ(got.succeeded, c.succeeds);
        if (c.succeeds) {
            EXPECT_EQ(got.body.size(), 1000u);
        } else {
            EXPECT_TRUE(got.body.empty());
            EXPECT_NE(got.error.find("longer than 1000 bytes"), std::string::npos) << got.error;
        }
    }
}
