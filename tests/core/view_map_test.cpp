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

// InsertOrAssign keeps the last value of a key and the view it was first added under; TryEmplace after it
// still keeps what is there.
TEST(ViewMap, InsertOrAssignReplacesTheValueAndKeepsTheFirstKeyView) {
    CViewMap<int> map;
    const std::string first = "shared", second = "shared";
    struct Step {
        std::string_view key;
        int value;
        bool added;
    };
    const Step steps[] = {{first, 1, true}, {"other", 2, true}, {second, 3, false}, {"", 4, true}, {"", 5, false}};
    for (const Step& step : steps) EXPECT_EQ(map.InsertOrAssign(step.key, step.value), step.added) << step.key;
    EXPECT_FALSE(map.TryEmplace("shared", 9));
    EXPECT_EQ(map.size(), 3u);
    struct Case {
        const char* key;
        int value;
    };
    for (const Case& c : {Case{"shared", 3}, Case{"other", 2}, Case{"", 5}}) {
        const int* found = map.Find(c.key);
        ASSERT_NE(found, nullptr) << c.key;
        EXPECT_EQ(*found, c.value) << c.key;
    }
    // Grown past its index (rehashed) with every key replaced once.
    std::vector<std::string> keys;
    for (int i = 0; i < 2000; ++i) keys.push_back("k" + std::to_string(i));
    for (const std::string& key : keys) map.InsertOrAssign(key, 1);
    for (const std::string& key : keys) EXPECT_FALSE(map.InsertOrAssign(key, 2));
    EXPECT_EQ(map.size(), keys.size() + 3);
    for (const std::string& key : keys) EXPECT_EQ(*map.Find(key), 2) << key;
}
