#include "resource/ThreadWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace {

// Echoes every request back doubled, and records where and in which order things ran.
class CEchoWorker : public CThreadWorker {
public:
    CEchoWorker() : CThreadWorker(1) {}
    ~CEchoWorker() override { Close(); }

    void MsgHandlerThread(int, CAr& ar) override {
        const int value = ar.GetInt();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_handled.push_back(value);
            m_times.push_back(std::chrono::steady_clock::now());
            m_workerThread = std::this_thread::get_id();
        }
        // Posting from inside a handler would deadlock if the queue lock were held here.
        if (value == 100) Post(101);
        TMSG* result = AllocMsg();
        result->PutInt(value * 2);
        PostToProcess(result);
        m_changed.notify_all();
    }
    // Each drain's end: the pass then sleeps.
    void UpdateMsgThread() override {
        CThreadWorker::UpdateMsgThread();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_drained.push_back({m_handled.size(), std::chrono::steady_clock::now()});
        }
        m_changed.notify_all();
    }
    void MsgHandlerProcess(int, CAr& ar, void* context) override {
        const int value = ar.GetInt();
        m_applied.push_back(value);
        m_contexts.push_back(context);
        m_applyThread = std::this_thread::get_id();
        // A result posted during the drain is applied in the same drain.
        if (value == 2) {
            TMSG* extra = AllocMsg();
            extra->PutInt(-1);
            PostToProcess(extra);
        }
    }
    void Post(int value) {
        TMSG* msg = AllocMsg();
        msg->PutInt(value);
        PostToThread(msg);
    }
    bool WaitHandled(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return m_handled.size() >= count; });
    }
    std::vector<int> Handled() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_handled;
    }
    // When the first drain that had handled `count` messages ended.
    std::chrono::steady_clock::time_point WaitDrainedAfter(size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        std::chrono::steady_clock::time_point at{};
        m_changed.wait_for(lock, std::chrono::seconds(30), [&] {
            for (const auto& [handled, when] : m_drained)
                if (handled >= count) return at = when, true;
            return false;
        });
        return at;
    }
    std::chrono::steady_clock::time_point HandledAt(size_t index) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_times.at(index);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_handled;
    std::vector<std::chrono::steady_clock::time_point> m_times;
    std::vector<std::pair<size_t, std::chrono::steady_clock::time_point>> m_drained;
    std::thread::id m_workerThread;
    std::vector<int> m_applied;
    std::vector<void*> m_contexts;
    std::thread::id m_applyThread;
};

TEST(ThreadWorker, WorkRunsInOrderOnTheWorkerAndResultsAreAppliedOnTheCaller) {
    CEchoWorker worker;
    // Queued before the thread exists, so all three are drained in one pass.
    worker.Post(1);
    worker.Post(2);
    worker.Post(3);
    worker.UpdateMsgProcess(nullptr);
    EXPECT_TRUE(worker.m_applied.empty()) << "nothing to apply yet";

    ASSERT_EQ(worker.CreateThread(1), 1);
    ASSERT_TRUE(worker.WaitHandled(3));
    worker.Post(100); // its handler posts 101 to its own queue
    ASSERT_TRUE(worker.WaitHandled(5));
    worker.Close();
    EXPECT_EQ(worker.Handled(), (std::vector<int>{1, 2, 3, 100, 101}));
    EXPECT_NE(worker.m_workerThread, std::this_thread::get_id());

    int context = 0;
    worker.UpdateMsgProcess(&context);
    EXPECT_EQ(worker.m_applied, (std::vector<int>{2, 4, 6, 200, 202, -1}));
    EXPECT_EQ(worker.m_contexts, std::vector<void*>(6, &context));
    EXPECT_EQ(worker.m_applyThread, std::this_thread::get_id());
}

TEST(ThreadWorker, StartStopAndRestartKeepQueuedWork) {
    CEchoWorker worker;
    worker.Close(); // never started: returns at once
    EXPECT_EQ(worker.GetThreadId(), nullptr);

    ASSERT_EQ(worker.CreateThread(5), 1);
    std::thread* thread = worker.GetThreadId();
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(worker.CreateThread(7), 1);
    EXPECT_EQ(worker.GetThreadId(), thread) << "a running worker starts no second thread";
    EXPECT_EQ(worker.GetSleepTime(), 7);

    worker.Close();
    EXPECT_EQ(worker.GetThreadId(), nullptr);
    worker.Post(9); // waits in the queue while no thread runs
    EXPECT_TRUE(worker.Handled().empty());
    ASSERT_EQ(worker.CreateThread(1), 1);
    ASSERT_TRUE(worker.WaitHandled(1));
    EXPECT_EQ(worker.Handled(), std::vector<int>{9});
}

TEST(ThreadWorker, QueuedMessagesAreFreedWithTheWorker) {
    // Under the leak checker: messages never handled and results never applied are freed.
    CEchoWorker worker;
    worker.Post(1);
    worker.Post(2);
    TMSG* result = CThreadWorker::AllocMsg();
    result->PutInt(5);
    worker.PostToProcess(result);
    worker.FreeQueue();
    worker.UpdateMsgProcess(nullptr);
    EXPECT_TRUE(worker.m_applied.empty());
    worker.Post(3);
}

// Each pass ends with the whole sleep: work posted while the worker sleeps waits for the next pass, and
// Close returns only once the pass under way has slept out. Measured from the end of the pass's drain,
// so a loaded machine can only make the gaps longer.
TEST(ThreadWorker, APassEndsWithItsWholeSleepAndCloseWaitsForIt) {
    using Clock = std::chrono::steady_clock;
    constexpr auto kSleep = std::chrono::milliseconds(300);
    // A sleep never ends early; the slack is only the clocks' granularity.
    constexpr auto kAtLeast = kSleep - std::chrono::milliseconds(5);
    CEchoWorker worker;
    ASSERT_EQ(worker.CreateThread(static_cast<int>(kSleep.count())), 1);
    worker.Post(1);
    const Clock::time_point drained = worker.WaitDrainedAfter(1);
    ASSERT_NE(drained, Clock::time_point{});
    worker.Post(2); // the worker is asleep
    ASSERT_TRUE(worker.WaitHandled(2));
    EXPECT_GE(worker.HandledAt(1) - drained, kAtLeast) << "work cut the sleep short";

    const Clock::time_point second = worker.WaitDrainedAfter(2);
    ASSERT_NE(second, Clock::time_point{});
    worker.Close();
    EXPECT_GE(Clock::now() - second, kAtLeast) << "Close cut the sleep short";
    EXPECT_EQ(worker.GetThreadId(), nullptr);
}

// A worker whose thread the system refuses to start.
class CRefusedWorker : public CThreadWorker {
public:
    CRefusedWorker() : CThreadWorker(1) {}
    bool m_bRefuse = true;

protected:
    std::unique_ptr<std::thread> LaunchThread() override {
        if (m_bRefuse) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return CThreadWorker::LaunchThread();
    }
};

TEST(ThreadWorker, AThreadThatCannotStartIsReported) {
    plat::core::Log::clear();
    CRefusedWorker worker;
    EXPECT_EQ(worker.CreateThread(80), 0);
    EXPECT_EQ(worker.GetThreadId(), nullptr);
    EXPECT_TRUE(plat::core::Log::contains("QUORINHALLS", "could not start"));
    worker.m_bRefuse = false;
    EXPECT_EQ(worker.CreateThread(1), 1);
    EXPECT_NE(worker.GetThreadId(), nullptr);
    worker.Close();
}

} // namespace
