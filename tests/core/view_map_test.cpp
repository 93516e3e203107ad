#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ViewMap.h"

// Keys added past any reservation (the index grows and rehashes), the first value of a key kept, and
// misses on an empty and a full map.
TEST(ViewMap, GrowsPastItsReservationAndKeepsTheFirstValueOfAKey) {
    CViewMap<int> map;
    EXPECT_EQ(map.Find("none"), nullptr);
    std::vector<std::string> keys;
    for (int i = 0; i < 3000; ++i) keys.push_back("key " + std::to_string(i));
    keys.push_back(""); // the empty key is a key like any other
    map.reserve(10);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_TRUE(map.TryEmplace(keys[i], static_cast<int>(i)));
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_FALSE(map.TryEmplace(keys[i], -1)) << keys[i];
    ASSERT_EQ(map.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        const int* found = map.Find(keys[i]);
        ASSERT_NE(found, nullptr) << keys[i];
        EXPECT_EQ(*found, static_cast<int>(i));
    }
    for (const char* missing : {"key 3000", "key", "key 1 ", "KEY 1"}) EXPECT_EQ(map.Find(missing), nullptr);
}
