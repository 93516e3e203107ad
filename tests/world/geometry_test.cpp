/*
 * Checks the value types for points, vectors, sizes and rectangles, then the bit arrays and their
 * trip through a CAr archive. The geometry cases fix how floats become integers, how packed 32-bit
 * numbers split into halves, and which rectangle edges count as inside for each kind of test. Each
 * test builds its own values, so none depends on another or on their order.
 */
#include <gtest/gtest.h>

#include "core/Ar.h"
#include "core/BitArray.h"
#include "core/Geometry.h"

TEST(GeometryValues, TruncateTowardZero) {
    // Flooring would give -1 for -0.5 and -2 for -1.7; dropping the fraction gives 0 and -1.
    const CPoint3 p(CVector3(-0.5f, 0, 1.9f));
    EXPECT_EQ(p, CPoint3(0, 0, 1));
    EXPECT_EQ(CPoint2(CVector2(-1.7f, 2.9f)), CPoint2(-1, 2));
}

TEST(GeometryValues, PackedSizeIsTwoSignedHalves) {
    // The low half 0x0001 becomes cx, and the high half 0xFFFF is sign-extended to -1 in cy.
    // CPoint2 keeps the same high half as 65535.
    const CSizeI size(0xFFFF0001ul);
    EXPECT_EQ(size.cx, 1);
    EXPECT_EQ(size.cy, -1);
}

TEST(GeometryValues, RectangleEdges) {
    const CRectI r(0, 0, 10, 10);
    EXPECT_TRUE(r.PtInRect(CPoint3(0, 0, 0)));
    EXPECT_FALSE(r.PtInRect(CPoint3(10, 0, 5))) << "the right edge is outside";
    EXPECT_FALSE(r.PtInRect(CPoint3(5, 0, 10))) << "the bottom edge is outside";
    const CClipRect clip(0, 0, 10, 10);
    tagRECTI sharing{10, 0, 20, 10};
    EXPECT_TRUE(clip.RectInRect(CRectI(0, 0, 10, 10)));
    EXPECT_TRUE(clip.RectIntersectRect(sharing)) << "touching edges intersect";
    EXPECT_FALSE(clip.Clipping(sharing)) << "touching edges do not overlap";
    tagRECTI wide{-5, 2, 15, 8};
    // Clipping trims its argument in place: -5..15 becomes 0..10 across, while 2..8 already fits
    // and stays.
    ASSERT_TRUE(clip.Clipping(wide));
    EXPECT_EQ(CRectI(wide), CRectI(0, 2, 10, 8));
}

TEST(GeometryValues, OffsetByVectorRoundsEachEdgeButPlusTruncatesTheVector) {
    CRectI offset(-1, 0, 1, 0);
    // The fraction is added before truncation: -1 + 0.5 = -0.5 becomes 0, and 1 + 0.5 = 1.5
    // becomes 1. With operator+ the 0.5 is cut to 0 first, so nothing moves.
    offset.OffsetRect(CVector3(0.5f, 0, 0));
    EXPECT_EQ(offset, CRectI(0, 0, 1, 0));
    EXPECT_EQ(CRectI(-1, 0, 1, 0) + CVector3(0.5f, 0, 0), CRectI(-1, 0, 1, 0));
}

TEST(GeometryValues, PointsAndVectorsFromTheirOtherForms) {
    EXPECT_EQ(CPoint2(static_cast<uint32_t>(3 | (5 << 16))), CPoint2(3, 5)) << "low 16 bits x, high 16 bits y";
    EXPECT_EQ(CPoint2(0xFFFF0001u), CPoint2(1, 0xFFFF));
    CPoint2 p(1, 2);
    p.Offset(3, -4);
    EXPECT_EQ(p, CPoint2(4, -2));
    p.SetPoint(-7, 9);
    EXPECT_EQ(p, CPoint2(-7, 9));
    EXPECT_EQ(CVector3(CPoint3(1, -2, 3)), CVector3(1, -2, 3));
    const CVector3 v(4.5f, 0, -1);
    EXPECT_EQ(CVector3(&v), v);
    // A null pointer is accepted and yields the default vector.
    EXPECT_EQ(CVector3(static_cast<const CVector3*>(nullptr)), CVector3());
    EXPECT_FLOAT_EQ(GetDistanceWithPoint(CVector2(0, 0), CVector2(3, 4)), 5.0f);
}

TEST(GeometryValues, RectanglesOfBothKinds) {
    CRectI r;
    r.SetRect(CPoint2(1, 2), CPoint2(11, 12));
    EXPECT_EQ(r, CRectI(1, 2, 11, 12));
    EXPECT_EQ(r.TopLeft(), CPoint2(1, 2));
    EXPECT_EQ(r.BottomRight(), CPoint2(11, 12));
    r.SetRect(CVector3(-1.9f, 50, 2.9f), CVector3(10.5f, 0, 20.99f));
    EXPECT_EQ(r, CRectI(-1, 2, 10, 20)) << "x and z of the ground, truncated";
    r.SetRect(CVector2(0.5f, -3.5f), CVector2(4.9f, 8.1f));
    EXPECT_EQ(r, CRectI(0, -3, 4, 8));
    EXPECT_EQ(CRectI(CRectF(1.9f, -2.9f, 3.5f, 4.0f)), CRectI(1, -2, 3, 4)) << "from floats, truncated";
    const tagRECTI plain{1, 2, 3, 4};
    EXPECT_TRUE(CRectF(plain).EqualRect(tagRECTF{1, 2, 3, 4}));
    EXPECT_TRUE(CRectF(&plain).EqualRect(tagRECTF{1, 2, 3, 4}));
    EXPECT_TRUE(CRectF(static_cast<const tagRECTI*>(nullptr)).IsRectEmpty());

    // Left and top edges are inside, right and bottom ones outside; the ground is x and z.
    struct Point {
        CVector3 at;
        bool inside{};
    };
    const CRectI ten(0, 0, 10, 10);
    const CRectF tenF(0, 0, 10, 10);
    // The height 99 must not matter. The x of -0.1 would truncate to 0 and land inside, so the
    // integer rectangle has to compare the float itself.
    for (const Point& c : {Point{{0, 99, 0}, true}, Point{{9.9f, 0, 9.9f}, true}, Point{{10, 0, 5}, false},
                           Point{{5, 0, 10}, false}, Point{{-0.1f, 0, 5}, false}}) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
        EXPECT_EQ(ten.PtInRect(c.at), c.inside);
        EXPECT_EQ(tenF.PtInRect(c.at), c.inside);
    }
    EXPECT_TRUE(tenF.PtInRect(CPoint2(0, 9)));
    EXPECT_FALSE(tenF.PtInRect(CPoint2(9, 10)));

    struct Pair {
        CRectI other;
        bool meets{};
    };
    // Unlike PtInRect, Intersects counts right and bottom edges: a shared corner at 10,10 meets, a
    // start at 11 does not.
    for (const Pair& c : {Pair{{10, 10, 20, 20}, true}, Pair{{-5, -5, 0, 0}, true}, Pair{{11, 0, 20, 10}, false},
                          Pair{{0, 11, 10, 20}, false}, Pair{{-9, 0, -1, 10}, false}, Pair{{0, -9, 10, -1}, false},
                          Pair{{2, 2, 3, 3}, true}}) {
        SCOPED_TRACE(testing::Message() << c.other.left << ", " << c.other.top);
        EXPECT_EQ(ten.Intersects(c.other), c.meets) << "touching edges and corners intersect";
    }
}

TEST(BitArrays, BitOrderIsLowBitFirst) {
    CBitArray bits;
    // Thirteen bits need two bytes, leaving three spare bits. Index 13 falls in those, so GetAt
    // must check against the bit count rather than the byte size.
    bits.SetSize(13);
    EXPECT_EQ(bits.GetByteSize(), 2);
    bits.SetAt(9, true);
    EXPECT_EQ(bits.GetData()[1], 0x02) << "bit 9 is the second-lowest bit of the second byte";
    EXPECT_TRUE(bits.GetAt(9));
    EXPECT_FALSE(bits.GetAt(13)) << "outside the array";
    bits.SetAt(200, true); // refused, nothing written
    EXPECT_EQ(bits.GetData()[0], 0);
}

TEST(BitArrays, NinetySixBitsRoundTripAsTwelveRawBytes) {
    C96BitArray bits;
    bits.SetAt(0, true);
    bits.SetAt(95, true);
    CAr out;
    bits.Serialize(out);
    int length = 0;
    unsigned char* bytes = out.GetBuffer(&length);
    // Stops the test before bytes[11] is read from a shorter buffer. Twelve bytes for 96 bits also
    // means no length prefix is written.
    ASSERT_EQ(length, 12);
    EXPECT_EQ(bytes[0], 0x01);
    // Bit 95 is 11 * 8 + 7, the top bit of the last byte.
    EXPECT_EQ(bytes[11], 0x80);
    CAr in(bytes, 12, 1);
    C96BitArray back;
    // The same Serialize call reads here and wrote above; the archive decides the direction.
    back.Serialize(in);
    EXPECT_TRUE(back.GetAt(0));
    EXPECT_TRUE(back.GetAt(95));
    EXPECT_FALSE(back.GetAt(50));
}
