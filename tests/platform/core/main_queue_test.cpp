#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/main_queue.h"

using plat::core::MainQueue;

// Each drain runs what was posted before it, in order, once: a task posted by a task waits for the
// next drain, a drain from within a task runs only what was posted since, and the rest of a batch
// whose task throws is dropped, never run by a later drain.
TEST(MainQueue, EachDrainRunsWhatWasPostedBeforeItOnceInOrder) {
    MainQueue::clear();
    std::vector<std::string> ran;
    MainQueue::post([&] { ran.push_back("a"); });
    MainQueue::post([&] {
        ran.push_back("b");
        MainQueue::post([&] { ran.push_back("posted by b"); });
    });
    MainQueue::post([&] {
        ran.push_back("c");
        MainQueue::post([&] { ran.push_back("inner"); });
        EXPECT_EQ(MainQueue::drain(), 2u) << "what b and c posted";
    });
    MainQueue::post([&] { ran.push_back("d"); });
    EXPECT_EQ(MainQueue::drain(), 4u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c", "posted by b", "inner", "d"}));
    EXPECT_EQ(MainQueue::drain(), 0u);

    ran.clear();
    MainQueue::post([&] { throw std::runtime_error("task"); });
    MainQueue::post([&] { ran.push_back("after the throw"); });
    EXPECT_THROW(MainQueue::drain(), std::runtime_error);
    MainQueue::post([&] { ran.push_back("next"); });
    EXPECT_EQ(MainQueue::drain(), 1u);
    EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
}
