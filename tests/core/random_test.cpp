/*
 * Pins down CRandom, whose table of 16 words and index are static and shared by every caller. The
 * tests put both back to a fixed start, then check the exact sequence, the bounds of the ranges,
 * and which calls leave the state untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

#include "core/Random.h"

namespace {

// The table every run starts from.
void RestartGenerator() {
    // The sequence depends on the table and the index together, so both are set; a test that skips
    // this would depend on the tests run before it.
    unsigned long initial[16] = {41,    18467, 6334, 26500, 19169, 15724, 11478, 29358,
                                 26962, 24464, 5705, 28145, 23281, 16827, 9961,  491};
    CRandom::Wellinit(initial);
    CRandom::m_nWellIndex = 0;
}

bool SameState(const uint32_t (&saved)[16], int index) {
    return index == CRandom::m_nWellIndex && std::equal(std::begin(saved), std::end(saved), CRandom::m_randomTbl);
}

} // namespace

TEST(Random, FixedSequenceFromTheInitialTable) {
    RestartGenerator();
    EXPECT_EQ(CRandom::m_nWellIndex, 0);
    const uint32_t expected[] = {2890422524u, 3761306642u, 499719639u};
    const int indexAfter[] = {15, 14, 13};
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(CRandom::GetWellRandom(), expected[n]);
        EXPECT_EQ(CRandom::m_nWellIndex, indexAfter[n]);
    }

    // Random takes the draw modulo its bound: 2890422524, 3761306642 and 499719639 end in 24, 42
    // and 39.
    RestartGenerator();
    EXPECT_EQ(CRandom::Random(100), 24);
    EXPECT_EQ(CRandom::Random(100), 42);
    EXPECT_EQ(CRandom::Random(100), 39);
}

TEST(Random, EmptyRangesGiveTheLowBoundWithoutDrawing) {
    RestartGenerator();
    uint32_t saved[16];
    std::copy(std::begin(CRandom::m_randomTbl), std::end(CRandom::m_randomTbl), saved);
    struct Case {
        int low, high, result;
    };
    // A high bound at or below the low one is an empty range. The last pair also covers a
    // difference that does not fit an int.
    for (const Case& c : {Case{5, 5, 5}, {7, 3, 7}, {INT_MAX, INT_MIN, INT_MAX}}) {
        SCOPED_TRACE(c.low);
        EXPECT_EQ(CRandom::RandomRange(c.low, c.high), c.result);
    }
    EXPECT_EQ(CRandom::Random(0), 0);
    EXPECT_EQ(CRandom::Random(-3), 0);
    EXPECT_TRUE(SameState(saved, 0));

    // A range of one value has a fixed result, yet it still draws and moves the index from 0 to
    // 15.
    EXPECT_EQ(CRandom::RandomRange(0, 1), 0);
    EXPECT_EQ(CRandom::m_nWellIndex, 15); // drew once
}

TEST(Random, RangesStayInsideTheirBounds) {
    RestartGenerator();
    for (int n = 0; n < 2000; ++n) {
        int r = CRandom::RandomRange(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
        int wide = CRandom::RandomRange(INT_MIN, INT_MAX); // a span wider than an int
        ASSERT_LT(wide, INT_MAX);
    }
}

TEST(Random, ConstructorReseedsTheTableButKeepsTheIndex) {
    RestartGenerator();
    CRandom::GetWellRandom();
    CRandom reseeded;
    EXPECT_EQ(CRandom::m_nWellIndex, 15);
    for (uint32_t word : CRandom::m_randomTbl) EXPECT_LT(word, 32767u);
}
