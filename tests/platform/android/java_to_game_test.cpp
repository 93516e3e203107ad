#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "entry_points/game_record.h"
#include "jvm.h"
#include "platform/android/jni_method.h"
#include "platform/android/main_thread.h"
#include "platform/core/main_queue.h"
#include "support/Wait.h"

using plat::android::StaticMethod;
using umbtest::jni::Arrival;

namespace {

std::vector<std::string> calls(const std::vector<Arrival>& arrivals) {
    std::vector<std::string> out;
    for (const auto& a : arrivals) out.push_back(a.call + (a.onMainThread ? "" : " (off the main thread)"));
    return out;
}

class JavaToGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(umbtest::jvm::env(), nullptr);
        umbtest::jvm::takeJavaLog();
        umbtest::jvm::takeOutput();
        umbtest::jni::clearArrivals();
        plat::core::MainQueue::drain();
    }
    void TearDown() override {
        plat::core::MainQueue::drain();
        umbtest::jni::setCoupon("");
        umbtest::jni::setUserId(0);
        EXPECT_EQ(umbtest::jvm::takeOutput(), "") << "the JNI checker saw something wrong";
    }
};

} // namespace

// Java's threads call the game's entry points; the game hears them on its main thread, at the next
// frame's start, in the order Java called.
TEST_F(JavaToGameTest, CallsFromJavaThreadsArriveOnTheMainThreadInOrder) {
    ASSERT_TRUE(
        StaticMethod("com/corvatine/umbrafel/manager/QuorinJniManager", "reportFromThread", "(ILjava/lang/String;)V")
            .callVoid(77, "원스토어 \xF0\x9F\x8F\xAA"));
    ASSERT_TRUE(StaticMethod("quorinprj/sdk/SDKProcessManager", "reportFromThread", "(Ljava/lang/String;)V")
                    .callVoid("사용자01"));
    EXPECT_TRUE(umbtest::jni::arrivals().empty()) << "nothing runs before the main thread takes it";

    plat::core::MainQueue::drain();
    EXPECT_EQ(calls(umbtest::jni::arrivals()),
              (std::vector<std::string>{"setBattery 77", "setMarket 원스토어 \xF0\x9F\x8F\xAA", "OnLogin 사용자01",
                                        "OnPingTestResultPushValue 127.0.0.1 1.5 23.25 -0.5 1e+09 4"}));
}

// Java calling on the main thread itself reaches the game at once.
TEST_F(JavaToGameTest, OnTheMainThreadAnEntryPointRunsAtOnce) {
    ASSERT_TRUE(
        StaticMethod("quorinprj/glimmerox/sdk/GlimmeroxSDK", "loginNow", "(Ljava/lang/String;Ljava/lang/String;)V")
            .callVoid("u1", "토큰"));
    EXPECT_EQ(calls(umbtest::jni::arrivals()), std::vector<std::string>{"OnLoginSuccess u1 토큰"});
}

// An entry point that answers Java waits for the main thread's answer.
TEST_F(JavaToGameTest, AJavaThreadWaitsForTheMainThreadsAnswer) {
    umbtest::jni::setCoupon("쿠폰 \xF0\x9F\x8E\x81");
    umbtest::jni::setUserId(1234567890123LL);
    ASSERT_TRUE(StaticMethod("quorinprj/sdk/SDKProcessManager", "askFromThread", "()V").callVoid());
    std::string log;
    ASSERT_TRUE(umbtest::waitUntil([&] {
        plat::core::MainQueue::drain();
        std::string got = umbtest::jvm::takeJavaLog();
        if (!got.empty()) log += (log.empty() ? "" : "\n") + got;
        return log.find("GetUserId") != std::string::npos;
    }));
    EXPECT_EQ(log, "GetCoupon -> U+CFE0 U+D3F0 U+0020 U+1F381\nGetUserId -> 1234567890123");
    EXPECT_EQ(calls(umbtest::jni::arrivals()), (std::vector<std::string>{"GetCoupon", "GetUserId"}));

    // Asked on the main thread, the answer comes at once.
    umbtest::jni::clearArrivals();
    ASSERT_TRUE(StaticMethod("quorinprj/sdk/SDKProcessManager", "askNow", "()V").callVoid());
    EXPECT_EQ(umbtest::jvm::takeJavaLog(), "GetCoupon -> U+CFE0 U+D3F0 U+0020 U+1F381\nGetUserId -> 1234567890123");
}

// A main thread that does not come round in time: the caller gets its fallback and the work never
// runs later.
TEST(MainThreadHandover, AnAnswerThatDoesNotComeInTimeGivesTheFallback) {
    plat::core::MainQueue::drain();
    std::atomic<int> ran{0};
    int answer = 0;
    std::thread asker([&] {
        answer = plat::android::callOnMainThread<int>(
            [&] {
                ++ran;
                return 5;
            },
            -1, std::chrono::milliseconds(20));
    });
    asker.join();
    EXPECT_EQ(answer, -1);
    plat::core::MainQueue::drain();
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(plat::android::callOnMainThread<int>([] { return 9; }, -1), 9) << "on the main thread: at once";
}
