/*
 * Drives a CProgressVector3 along straight lines and checks where the point stands after each
 * step, what the update returns and when the line counts as finished. SetLine comes first, since
 * it fixes the end, the direction and the axis code that later arrival checks depend on. Update
 * and UpdateByEquation then move the point, returning true while it is under way. The last test
 * sends one line's state through a CAr into another line that already has its own direction.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Ar.h"
#include "world/ProgressVector3.h"

TEST(ProgressVector, LinesAndTheirAxis) {
    struct Case {
        // The end stands before the start, matching SetLine's argument order.
        CVector3 end, start;
        int axis{};
        bool moves{};
    };
    // The codes seen here are 0 for -x, 1 for +x, 2 for -z and 3 for +z. For (1, 0, -30) the z
    // span of 30 outweighs the x span of 1, so the code is 2.
    const Case cases[] = {
        {{10, 0, 10}, {0, 0, 0}, 1, true}, // |dx| = |dz|: x is the main axis
        {{-10, 0, 3}, {0, 0, 0}, 0, true}, {{1, 0, -30}, {0, 0, 0}, 2, true},
        {{1, 0, 30}, {0, 0, 0}, 3, true},  {{0, 20, 0}, {0, 0, 0}, 1, true}, // no x or z movement: code 1
        {{5, 5, 5}, {5, 5, 5}, 1, false},
    };
    for (const Case& c : cases) {
        CProgressVector3 line;
        EXPECT_EQ(line.SetLine(c.end, c.start), c.moves);
        EXPECT_EQ(line.GetAxisCode(), c.axis);
        EXPECT_EQ(line.GetPosition(), c.start);
    }
    // A line of no length has no direction, so the first update must report arrival and leave the
    // point where it is.
    CProgressVector3 empty;
    empty.SetLine(CVector3(5, 5, 5), CVector3(5, 5, 5));
    EXPECT_FALSE(empty.Update(1, 100));
    EXPECT_EQ(empty.GetPosition(), CVector3(5, 5, 5));
}

TEST(ProgressVector, StepsByDistanceAndSnapsOntoTheEnd) {
    CProgressVector3 line;
    line.SetLine(CVector3(100, 0, 0), CVector3(0, 0, 0));
    EXPECT_TRUE(line.Update(-1, 64)) << "-1: the speed is the distance";
    EXPECT_EQ(line.GetPosition(), CVector3(64, 0, 0));
    // With a speed of 0.5 the step is 0.5 * 40 = 20, which takes x from 64 to 84.
    EXPECT_TRUE(line.Update(0.5f, 40));
    EXPECT_EQ(line.GetPosition(), CVector3(84, 0, 0));
    EXPECT_FALSE(line.IsFinish());
    EXPECT_FALSE(line.Update(-1, 64)) << "passing the end arrives in the same call";
    EXPECT_EQ(line.GetPosition(), CVector3(100, 0, 0));
    EXPECT_TRUE(line.IsFinish());

    CProgressVector3 shorter;
    // The line is 50 long (30-40-50 triangle), less than the step of 64.
    shorter.SetLine(CVector3(30, 0, 40), CVector3(0, 0, 0));
    EXPECT_FALSE(shorter.Update(-1, 64)) << "a stretch shorter than the step stops at its end";
    EXPECT_EQ(shorter.GetPosition(), CVector3(30, 0, 40));
}

TEST(ProgressVector, ArrivalBelowGroundAndOnTheWrongAxis) {
    // Along +x the point arrives as soon as its z is negative; along -x as soon as its y is.
    CProgressVector3 plusX;
    // The line is about 100.6 long, so a step of 20 lowers z from 1 to about -1.2. That ends the
    // move with x near 20, and the point jumps to the end.
    plusX.SetLine(CVector3(100, 0, -10), CVector3(0, 0, 1));
    EXPECT_FALSE(plusX.Update(-1, 20));
    EXPECT_EQ(plusX.GetPosition(), CVector3(100, 0, -10));
    CProgressVector3 minusX;
    minusX.SetLine(CVector3(-100, -10, 0), CVector3(0, 1, 0));
    EXPECT_FALSE(minusX.Update(-1, 20));
    CProgressVector3 sinkingPlusX;
    sinkingPlusX.SetLine(CVector3(100, -50, 0), CVector3(0, 1, 0));
    EXPECT_TRUE(sinkingPlusX.Update(-1, 20)) << "+x ignores the height";

    // A climb overshoots and is not snapped; it counts as finished only at or below height 0.
    CProgressVector3 climb;
    // Two steps of 6 put y at 6 and then 12. The second passes the end at 10 and returns false,
    // yet y keeps the 12.
    climb.SetLine(CVector3(5, 10, 5), CVector3(5, 0, 5));
    EXPECT_TRUE(climb.Update(-1, 6));
    EXPECT_FALSE(climb.Update(-1, 6));
    EXPECT_EQ(climb.GetPosition().y, 12.0f);
    EXPECT_FALSE(climb.IsFinish());
}

TEST(ProgressVector, TheEquationTruncatesTheOtherSpans) {
    CProgressVector3 line;
    // The y span of 0.9 truncates to 0, so y stays put on the way. At x 4 of 10, z is 5 * 4 / 10 =
    // 2. The next step would reach x 12, so the exact end is taken, y 0.9 included.
    line.SetLine(CVector3(10, 0.9f, 5), CVector3(0, 0, 0));
    EXPECT_TRUE(line.UpdateByEquation(-1, 4));
    EXPECT_EQ(line.GetPosition(), CVector3(4, 0, 2)) << "y stays 0, z follows x";
    EXPECT_FALSE(line.UpdateByEquation(-1, 8));
    EXPECT_EQ(line.GetPosition(), CVector3(10, 0.9f, 5));
}

TEST(ProgressVector, LoadingSetsOnlyThePoints) {
    CProgressVector3 line;
    line.SetLine(CVector3(0, 0, 100), CVector3(0, 0, 0));
    line.Update(-1, 10);
    CAr out;
    line.Serialize(out);
    EXPECT_EQ(out.GetOffset(), 36u);
    std::vector<unsigned char> bytes(out.GetBuffer(), out.GetBuffer() + out.GetOffset());
    CProgressVector3 other;
    // This direction differs from the stored line's on purpose, so a load that replaced the axis
    // would show up as code 3.
    other.SetLine(CVector3(-50, 0, 0), CVector3(0, 0, 0)); // axis 0, direction -x
    CAr in(bytes.data(), static_cast<unsigned>(bytes.size()), 1);
    other.Serialize(in);
    EXPECT_EQ(other.GetPosition(), CVector3(0, 0, 10));
    EXPECT_EQ(other.GetEnd(), CVector3(0, 0, 100));
    EXPECT_EQ(other.GetAxisCode(), 0) << "the old direction and axis stay";
    EXPECT_TRUE(other.IsFinish()) << "on axis 0, x 0 is already at or below the end's x";
}
