// The allowed-IP check: the node that asks for it and ends the game on a refusal, and the game server's
// answer 2908.
#include "edition/IpCheckManager.h"
#include "edition_fixture.h"
#include "net/NetGameBase.h"
#include "net/NetMsgHandler.h"
#include "platform/core/ref.h"
#include "platform/scene/director.h"

using namespace editiontest;

namespace {

// Holds one node at a time through m_pNode, with a reference that TearDown gives back. A test that
// releases the node itself must also set m_pNode to null, or the same reference would be given
// back twice.
class IpCheckTest : public EditionTest {
protected:
    // A node that the test holds (the autorelease pool would free it at the next drain).
    CIpCheckManager* Make() {
        CIpCheckManager* node = CIpCheckManager::create();
        if (node) node->retain();
        m_pNode = node;
        return node;
    }
    void TearDown() override {
        if (m_pNode) m_pNode->release();
        EditionTest::TearDown();
    }
    // Whether the engine was asked to end: its next frame tears the scene down.
    static bool EngineEnds() {
        plat::scene::Director* director = plat::scene::Director::getInstance();
        director->mainLoop(0.f);
        return director->isEnded();
    }

    CIpCheckManager* m_pNode = nullptr;
};

TEST_F(IpCheckTest, OnlyTheVornEditionAsksTheSDK) {
    // Edition 6 follows 5 on purpose of the check: a recorder that still held the call made for 5
    // would fail there, so recorder and node are renewed in each pass.
    for (int target : {3, 4, 5, 6, 7}) {
        SCOPED_TRACE(target);
        UseEdition(target);
        RecordingSDK* sdk = RecordSDK();
        CIpCheckManager* node = Make();
        ASSERT_NE(node, nullptr);
        node->SendCheckAllowIp();
        EXPECT_EQ(sdk->calls, target == 5 ? std::vector<std::string>{"allow ip"} : std::vector<std::string>{});
        StopRecordingSDK();
        m_pNode->release();
        m_pNode = nullptr;
    }
}

TEST_F(IpCheckTest, ARefusalAsksForThePopupAndAnyButtonClearsIt) {
    CIpCheckManager* node = Make();
    ASSERT_EQ(CIpCheckManager::GetInstance(), node);
    node->OnCheckAllowIp(true);
    EXPECT_FALSE(node->IsOpenBlockPopup());
    node->OnCheckAllowIp(false);
    EXPECT_TRUE(node->IsOpenBlockPopup());
    node->OnButtonClick(nullptr, 1234);
    EXPECT_FALSE(node->IsOpenBlockPopup());
    EXPECT_FALSE(EngineEnds()) << "another button only clears the flag";
}

TEST_F(IpCheckTest, TheQuitButtonsAndTheAnswerEndTheGame) {
    // The 0 is not a button here: it selects the OnResult path, which must end the game just as
    // the two quit buttons do.
    for (int id : {CIpCheckManager::kQuitButton, CIpCheckManager::kQuitButton2, 0}) {
        SCOPED_TRACE(id);
        CIpCheckManager* node = Make();
        node->OnCheckAllowIp(false);
        if (id)
            node->OnButtonClick(nullptr, id);
        else
            node->OnResult(nullptr);
        EXPECT_TRUE(EngineEnds());
        if (id) { EXPECT_FALSE(node->IsOpenBlockPopup()); }
        // The director has ended by now. Without a new one the next pass would find isEnded() true
        // whatever its button did.
        plat::scene::Director::destroyInstance();
        m_pNode->release();
        m_pNode = nullptr;
    }
}

TEST_F(IpCheckTest, TheNodeUpdatesEveryFrameAndItsInstanceGoesWithIt) {
    CIpCheckManager* node = Make();
    EXPECT_TRUE(node->isScheduled("OnUpdate"));
    // Cleared before the release so that TearDown leaves the node alone. The pool's own reference
    // keeps the node alive until the drain, which is why the instance is looked up both before and
    // after it.
    m_pNode = nullptr;
    node->release();
    EXPECT_EQ(CIpCheckManager::GetInstance(), node) << "the pool still holds it";
    plat::core::PoolManager::drain();
    EXPECT_EQ(CIpCheckManager::GetInstance(), nullptr);
}

TEST_F(IpCheckTest, TheGameServersRefusalAsksTheSDK) {
    UseEdition(IP_TARGET_VORN);
    RecordingSDK* sdk = RecordSDK();
    CNetGameBase* game = CNetGameBase::GetInstance();
    AddNetMsgHandler(game);
    for (uint8_t allowed : {1, 0}) {
        // The code is sent low byte first: 0x0B5C is 11 * 256 + 92 = 2908. The third byte is the
        // answer, 1 and then 0, and one SDK call is expected for the pair, so one of the two
        // answers must leave the SDK alone.
        std::vector<uint8_t> packet = {0x5C, 0x0B, allowed}; // 2908
        game->UserMessageHandler(packet.data(), static_cast<unsigned long>(packet.size()), 0);
    }
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"allow ip"});
}

} // namespace
