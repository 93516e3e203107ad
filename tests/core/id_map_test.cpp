#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "core/IdMap.h"

// The map against std::map over a long random run of adds, finds and erases on a small id range (so
// probe runs collide, wrap around the array's end and are shifted back by erases), with the map
// growing past its reservation and cleared half-way.
TEST(IdMap, MatchesAnOrderedMapOverRandomAddsFindsAndErases) {
    CIdMap<int> map;
    std::map<uint32_t, int> expected;
    map.reserve(8);
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        if (step == 10000) {
            map.clear();
            expected.clear();
            EXPECT_TRUE(map.empty());
        }
        const uint32_t id = 1 + random() % 300;
        switch (random() % 3) {
        case 0:
            map[id] = step;
            expected[id] = step;
            break;
        case 1: EXPECT_EQ(map.erase(id), expected.erase(id) == 1) << "erase " << id; break;
        default: {
            const int* found = map.find(id);
            const auto want = expected.find(id);
            ASSERT_EQ(found != nullptr, want != expected.end()) << "find " << id;
            if (found) { EXPECT_EQ(*found, want->second); }
            EXPECT_EQ(map.get(id), found ? *found : 0) << "get " << id;
        }
        }
        ASSERT_EQ(map.size(), expected.size());
    }
    std::map<uint32_t, int> walked;
    map.ForEach([&](uint32_t id, int value) { walked[id] = value; });
    EXPECT_EQ(walked, expected);
}

// Id 0 is never a key; a new id reads as the default value; ids far apart (the top of the range) work.
TEST(IdMap, EdgeIds) {
    CIdMap<int*> map;
    EXPECT_EQ(map.find(0), nullptr);
    EXPECT_EQ(map.count(5), 0u);
    EXPECT_FALSE(map.erase(5));
    int value = 3;
    const struct { uint32_t id; } cases[] = {{1}, {0xFFFFFFFFu}, {0x80000000u}, {16}, {32}};
    for (const auto& c : cases) {
        EXPECT_EQ(map[c.id], nullptr) << c.id;
        map[c.id] = &value;
    }
    for (const auto& c : cases) EXPECT_EQ(map.count(c.id), 1u) << c.id;
    EXPECT_EQ(map.find(0), nullptr);
    EXPECT_EQ(map.size(), 5u);
}

// The copying look-up answers the default value for id 0 and for an absent id, in a map never filled,
// filled, copied, emptied by erases and cleared.
TEST(IdMap, CopyingLookUpOfAbsentIdsIsTheDefault) {
    int value = 3;
    CIdMap<int*> never;
    CIdMap<int*> map;
    for (uint32_t id = 1; id <= 40; ++id) map[id * 7] = &value;
    const CIdMap<int*> copy = map;
    CIdMap<int*> erased = map;
    for (uint32_t id = 1; id <= 40; ++id) erased.erase(id * 7);
    CIdMap<int*> cleared = map;
    cleared.clear();
    const struct {
        const char* name;
        const CIdMap<int*>* map;
        bool holds;
    } cases[] = {{"never filled", &never, false},
                 {"filled", &map, true},
                 {"copied", &copy, true},
                 {"erased", &erased, false},
                 {"cleared", &cleared, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.map->get(0), nullptr) << c.name;
        EXPECT_EQ(c.map->get(8), nullptr) << c.name;
        EXPECT_EQ(c.map->get(0xFFFFFFFFu), nullptr) << c.name;
        for (uint32_t id = 1; id <= 40; ++id)
            ASSERT_EQ(c.map->get(id * 7), c.holds ? &value : nullptr) << c.name << " " << id * 7;
    }
}
