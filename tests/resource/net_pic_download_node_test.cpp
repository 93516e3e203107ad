/*
 * Fetches pictures into a scene node and checks when the callback runs, what it receives and what
 * ends up in the cache directory. A request first passes the checks on name and address, then
 * looks in the cache unless forced, and then goes to the HTTP client. Refusals and cache hits call
 * back before the call returns; network replies wait in the main queue until a test drains it.
 * Resource path, HTTP client and queue are shared by the process, so the fixture sets them up and
 * clears them for each test.
 */
#include "resource/NetPicDownLoadNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/ResourcePath.h"
#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/files/file_utils.h"
#include "platform/http/curl_responder.h"
#include "platform/http/http_client.h"
#include "platform/http/scripted_responder.h"
#include "platform/scene/sprite.h"
#include "support/HttpTestServer.h"
#include "support/SpriteFixtures.h"
#include "support/TempDir.h"
#include "support/Wait.h"

using plat::core::MainQueue;
using plat::http::HttpClient;
using plat::http::ScriptedResponder;

namespace {

// Answered by the scripted responder, so no network is needed for it.
constexpr const char* kUrl = "http://pictures.test/p/42.png";

// The sprite pointer is not retained here, so it may be used only while the node still holds the
// sprite.
struct Calls {
    int count = 0;
    plat::scene::Sprite* sprite = nullptr;
};

class PicNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both the resource path and the file utilities must point into the temporary directory
        // before a fetch, because the cache lies below it.
        SetResourcePath(m_dir.path().c_str());
        plat::files::FileUtils::getInstance()->setResourceRoot(m_dir.path());
        m_responder = std::make_shared<ScriptedResponder>();
        HttpClient::getInstance()->setResponder(m_responder);
        m_node = RUNetPicDownLoadNode::create();
        // A reference of the test's own keeps the node alive when the pool is drained.
        m_node->retain();
        m_picture = umbtest::SheetPng(200, 50);
        plat::core::Log::clear();
    }
    void TearDown() override {
        // Null when the test has already given up its reference.
        if (m_node) m_node->release();
        // The client goes first, so that replies it has posted by then are run by the drain below
        // and not in the next test.
        HttpClient::destroyInstance();
        MainQueue::drain();
        plat::core::PoolManager::drain();
        plat::files::FileUtils::destroyInstance();
    }
    RUNetPicDownLoadNode::Callback Record() {
        // Counting the calls lets a test tell a null result from a callback that has not run. It
        // captures the fixture, which must outlive pending requests.
        return [this](RUNetPicDownLoadNode* node, plat::scene::Sprite* sprite) {
            EXPECT_EQ(node, m_node);
            ++m_calls.count;
            m_calls.sprite = sprite;
        };
    }
    void Fetch(bool force, bool save, const std::string& name = "42.png", int width = 0, int height = 0) {
        m_node->getDownloadPic(kUrl, force, save, name, Record(), width, height);
    }
    bool WaitForCallback(int count = 1) {
        // Replies run on the main queue, and nothing else drains it here, so the wait does it on
        // each try. The count is a total since m_calls was last reset.
        return umbtest::waitUntil([&] {
            MainQueue::drain();
            return m_calls.count >= count;
        });
    }
    // The cache path is built from the name given to the fetch, not from the address.
    std::string Cached(const std::string& name = "42.png") const { return m_dir.file("download_image/" + name); }

    umbtest::TempDir m_dir;
    std::shared_ptr<ScriptedResponder> m_responder;
    RUNetPicDownLoadNode* m_node = nullptr;
    std::string m_picture;
    Calls m_calls;
};

TEST_F(PicNodeTest, CachedPictureShowsWithoutARequest) {
    m_dir.write("download_image/42.png", m_picture);
    Fetch(false, true);
    // A cached picture needs no trip through the main queue, so a caller must be ready for its
    // callback to run inside the call.
    EXPECT_EQ(m_calls.count, 1); // before getDownloadPic returned
    ASSERT_NE(m_calls.sprite, nullptr);
    EXPECT_EQ(m_calls.sprite->getParent(), m_node);
    EXPECT_EQ(m_calls.sprite->getAnchorPoint().x, 0);
    EXPECT_EQ(m_node->GetLocalPath(), m_dir.path() + "/download_image/42.png");
    EXPECT_TRUE(m_responder->calls().empty());
}

TEST_F(PicNodeTest, DownloadShowsAndCachesOnlyWhenAsked) {
    m_responder->setResponse(kUrl, 200, m_picture);
    struct Case {
        bool save;
        bool cached;
    };
    // The unsaved case comes first: it leaves no file behind, so the second fetch has to go to the
    // network again, which gives the two requests counted at the end.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.save);
        m_calls = {};
        std::filesystem::remove(Cached());
        Fetch(false, c.save);
        // Nothing has drained the queue yet, so a reply cannot have been delivered.
        EXPECT_EQ(m_calls.count, 0);
        ASSERT_TRUE(WaitForCallback());
        ASSERT_NE(m_calls.sprite, nullptr);
        EXPECT_EQ(m_calls.sprite->getParent(), m_node);
        EXPECT_EQ(std::filesystem::exists(Cached()), c.cached);
        if (c.cached) { EXPECT_EQ(m_dir.read("download_image/42.png"), m_picture); }
        // No partial file may stay next to the finished one.
        EXPECT_FALSE(std::filesystem::exists(Cached() + ".part"));
    }
    ASSERT_EQ(m_responder->calls().size(), 2u);
    EXPECT_EQ(m_responder->calls()[0].url, kUrl);
}

TEST_F(PicNodeTest, ForcedDownloadReplacesTheCachedFile) {
    // A valid but different picture, so the old file would be shown if force were ignored.
    m_dir.write("download_image/42.png", umbtest::SheetPng(4, 4));
    m_responder->setResponse(kUrl, 200, m_picture);
    Fetch(true, true);
    EXPECT_EQ(m_calls.count, 0);
    ASSERT_TRUE(WaitForCallback());
    EXPECT_EQ(m_dir.read("download_image/42.png"), m_picture);
    EXPECT_EQ(m_responder->calls().size(), 1u);
}

TEST_F(PicNodeTest, FailedOrUndecodableAnswersCallBackWithNullAndWriteNothing) {
    struct Case {
        const char* name;
        long status;
        std::string body;
    };
    // The 404 carries a good picture, which shows that the status alone is enough to fail. The 200
    // with text shows that a body has to decode before it is cached.
    const Case cases[] = {
        {"not found", 404, m_picture},
        {"server error", 500, ""},
        {"not an image", 200, "<html>sorry</html>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_calls = {};
        m_responder->setResponse(kUrl, c.status, c.body);
        Fetch(false, true);
        ASSERT_TRUE(WaitForCallback());
        EXPECT_EQ(m_calls.sprite, nullptr);
        // A failure adds no empty sprite to the node.
        EXPECT_EQ(m_node->getChildrenCount(), 0u);
        EXPECT_FALSE(std::filesystem::exists(Cached()));
        EXPECT_FALSE(std::filesystem::exists(Cached() + ".part"));
    }
    // A network failure too.
    m_calls = {};
    m_responder->setFailure(kUrl, "connection refused");
    Fetch(false, true);
    ASSERT_TRUE(WaitForCallback());
    EXPECT_EQ(m_calls.sprite, nullptr);
}

TEST_F(PicNodeTest, UndecodableCacheFileIsDownloadedAgain) {
    m_dir.write("download_image/42.png", "broken");
    m_responder->setResponse(kUrl, 200, m_picture);
    Fetch(false, true);
    // The broken file counts as no file: there is no early callback, and the download then
    // overwrites it.
    EXPECT_EQ(m_calls.count, 0);
    ASSERT_TRUE(WaitForCallback());
    EXPECT_NE(m_calls.sprite, nullptr);
    EXPECT_EQ(m_dir.read("download_image/42.png"), m_picture);
}

TEST_F(PicNodeTest, SpriteIsScaledToTheWantedSize) {
    struct Case {
        int width, height;
        float scaleX, scaleY;
    };
    m_dir.write("download_image/42.png", m_picture); // 200 x 50
    // The factor is the wanted size over the real one, on each axis by itself: 100 / 200 = 0.5 and
    // 25 / 50 = 0.5. A 0 leaves its axis at 1, so the proportions are not kept.
    for (const Case& c : {Case{100, 0, 0.5f, 1.0f}, Case{0, 0, 1.0f, 1.0f}, Case{400, 25, 2.0f, 0.5f}}) {
        SCOPED_TRACE(c.width);
        Fetch(false, false, "42.png", c.width, c.height);
        ASSERT_NE(m_calls.sprite, nullptr);
        EXPECT_FLOAT_EQ(m_calls.sprite->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(m_calls.sprite->getScaleY(), c.scaleY);
    }
}

TEST_F(PicNodeTest, RefusesCacheNamesAndAddressesFromOutside) {
    // There is an answer ready for the file address, so a request that got out would succeed and
    // be seen in the calls.
    m_responder->setResponse("file:///etc/passwd", 200, m_picture);
    // Separators, a colon, a control character, an empty name and names that start with two dots
    // are refused. The callback still runs exactly once, with null, so a caller is not left
    // waiting.
    for (const char* name : {"../42.png", "a/42.png", "a\\42.png", "..", "", "x\x01.png", "c:42.png", "..png"}) {
        SCOPED_TRACE(name);
        m_calls = {};
        plat::core::Log::clear();
        m_node->getDownloadPic(kUrl, false, true, name, Record(), 0, 0);
        EXPECT_EQ(m_calls.count, 1);
        EXPECT_EQ(m_calls.sprite, nullptr);
        EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "refused cache file name"));
    }
    for (const char* url : {"file:///etc/passwd", "ftp://pictures.test/a.png", "http://", "http://a b/c.png", "",
                            "javascript:alert(1)"}) {
        SCOPED_TRACE(url);
        m_calls = {};
        // Forced and with an acceptable name, so the address is the one thing left to refuse.
        m_node->getDownloadPic(url, true, true, "ok.png", Record(), 0, 0);
        EXPECT_EQ(m_calls.count, 1);
        EXPECT_EQ(m_calls.sprite, nullptr);
    }
    EXPECT_TRUE(m_responder->calls().empty());
    // Refused requests do not even create the cache directory.
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("download_image")));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(RUNetPicDownLoadNode::IsFetchableUrl("HTTPS://pictures.test/a.png"));
}

TEST_F(PicNodeTest, ReplyAfterTheNodeWentIsIgnored) {
    m_responder->setResponse(kUrl, 200, m_picture);
    Fetch(false, true);
    m_node->release();
    m_node = nullptr;
    plat::core::PoolManager::drain(); // the node is gone; its request lives on in the client
    // The reply reaches the main queue and is delivered to a request without a callback.
    EXPECT_TRUE(umbtest::waitUntil([] { return MainQueue::drain() > 0; }));
    EXPECT_EQ(HttpClient::getInstance()->requestLog().size(), 1u);
    EXPECT_EQ(m_calls.count, 0);
    // Saving was asked for, but without the node nothing is cached either.
    EXPECT_FALSE(std::filesystem::exists(Cached()));
}

// The real back end against a loopback server.
TEST_F(PicNodeTest, FetchesOverHttpFromALoopbackServer) {
    umbtest::HttpTestServer server;
    server.answer("/p/7.png", 200, m_picture);
    server.answer("/p/8.png", 404, "");
    // Replaces the scripted responder, so the requests below travel through a real socket.
    HttpClient::getInstance()->setResponder(std::make_shared<plat::http::CurlResponder>());
    m_node->getDownloadPic(server.url("/p/7.png"), false, true, "7.png", Record(), 0, 0);
    ASSERT_TRUE(WaitForCallback());
    ASSERT_NE(m_calls.sprite, nullptr);
    EXPECT_EQ(m_dir.read("download_image/7.png"), m_picture);

    m_node->getDownloadPic(server.url("/p/8.png"), false, true, "8.png", Record(), 0, 0);
    // The calls were not reset, so the second callback brings the total to 2, and its null
    // replaces the first sprite.
    ASSERT_TRUE(WaitForCallback(2));
    EXPECT_EQ(m_calls.sprite, nullptr);
    EXPECT_FALSE(std::filesystem::exists(Cached("8.png")));
    EXPECT_EQ(server.requests().size(), 2u);
}

} // namespace
