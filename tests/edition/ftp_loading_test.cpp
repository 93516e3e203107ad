/*
 * Exercises the patch screen's stage queue, its starting values and its handling of a leftover cut
 * scene. Each test gets a CFTP_Loading of its own from the fixture, so no count or message carries
 * over. Reports go in through PushStageMsg or DownloadFailFromUpdater and come out as one batch
 * from TakeStageMsgs, which empties the queue; the last failure is kept apart from it. One test
 * posts from four threads while the main thread takes.
 */
#include "edition/FTP_Loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "guide/CutScene.h"
#include "ui/Event.h"

namespace {

class StageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The destroy comes first so that a screen left by other code in the process is not
        // reused; the starting values checked below need a new object.
        CFTP_Loading::DestroyInstance();
        CFTP_Loading::CreateObject();
        m_pScreen = CFTP_Loading::GetInstance();
    }
    void TearDown() override { CFTP_Loading::DestroyInstance(); }

    CFTP_Loading* m_pScreen = nullptr;
};

TEST_F(StageQueueTest, MessagesArriveInOrderAndTheQueueEmptiesWhenTaken) {
    m_pScreen->PushStageMsg(CFTP_Loading::STAGE_CONNECT);
    m_pScreen->DownloadFailFromUpdater(1404, 1404, "sub/a.res");
    m_pScreen->PushStageMsg(CFTP_Loading::STAGE_DOWNLOAD);
    const auto taken = m_pScreen->TakeStageMsgs();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].nMsg, CFTP_Loading::STAGE_CONNECT);
    EXPECT_EQ(taken[1].nMsg, CFTP_Loading::STAGE_ERROR);
    EXPECT_EQ(taken[1].nCode, 1404);
    EXPECT_EQ(taken[1].nDetail, 1404);
    EXPECT_EQ(taken[1].strName, "sub/a.res");
    EXPECT_EQ(taken[2].nMsg, CFTP_Loading::STAGE_DOWNLOAD);
    EXPECT_TRUE(m_pScreen->TakeStageMsgs().empty());
    EXPECT_EQ(m_pScreen->GetLastFailure().nCode, 1404) << "the last failure stays after the drain";
}

TEST_F(StageQueueTest, PostsFromSeveralThreadsWhileTheMainThreadDrains) {
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            // The code carries the thread's number and the detail its own running count, so the
            // reader can tell who sent a message and whether one was skipped.
            for (int i = 0; i < kEach; ++i) m_pScreen->DownloadFailFromUpdater(t, i, "");
        });
    // next[t] is the detail expected next from thread t. After 0 to 4 from thread 2 it is 5, and a
    // 6 then fails. The mixing of different threads is left free.
    std::vector<int> next(kThreads, 0);
    int received = 0;
    // Ends on the count, 4 * 2000 = 8000, and not on an empty batch, because a take may find
    // nothing while the threads are still posting.
    while (received < kThreads * kEach) {
        for (const auto& msg : m_pScreen->TakeStageMsgs()) {
            ASSERT_EQ(msg.nDetail, next[msg.nCode]) << "each thread's reports keep their order";
            ++next[msg.nCode];
            ++received;
        }
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_TRUE(m_pScreen->TakeStageMsgs().empty());
}

TEST_F(StageQueueTest, PatchProgressStartsClearAndAsksFirst) {
    EXPECT_EQ(m_pScreen->m_nFileCount, 0);
    EXPECT_EQ(m_pScreen->m_nBytesDone, 0u);
    EXPECT_EQ(m_pScreen->m_nTotalBytes, 0u);
    EXPECT_FALSE(m_pScreen->m_bUpdateComplete);
    EXPECT_TRUE(m_pScreen->m_bAskFirst);
    EXPECT_FALSE(m_pScreen->m_bConsent);
    unsigned char digest[32];
    m_pScreen->GetLastDoneDigest(digest);
    // The OR is zero only if both the first and the last of the 32 bytes are zero.
    EXPECT_EQ(digest[0] | digest[31], 0);
}

// A cut scene still on the patch screen when it shows its completed state (or a popup) is stopped and
// taken away without its end notice, and is nobody's instance any more.
TEST_F(StageQueueTest, TheCompletedStateDropsALeftoverCutScene) {
    CCutScene* player = CCutScene::create();
    int notices = 0;
    player->SetEventTarget([&notices](CEvent*) { ++notices; });
    const std::string script = "> DrawAnimation ( 0 , 5 , a , \"ani/none.bin\" , 0 , 0 )";
    player->ReadScript(script.data(), script.size());
    // One item shows that the script line was read, so the player really has something to play
    // when the screen takes it away.
    ASSERT_EQ(player->GetItems().size(), 1u);
    m_pScreen->addChild(player);
    m_pScreen->Make(0); // the patch display, in its completed state until a download shows its gauge
    EXPECT_EQ(CCutScene::GetInstance(), nullptr);
    // Other children may stay on the screen; a CCutScene among them is what fails.
    EXPECT_TRUE(m_pScreen->getChildren().empty() ||
                std::none_of(m_pScreen->getChildren().begin(), m_pScreen->getChildren().end(),
                             [](plat::scene::Node* node) { return dynamic_cast<CCutScene*>(node) != nullptr; }));
    EXPECT_EQ(notices, 0);
}

} // namespace
