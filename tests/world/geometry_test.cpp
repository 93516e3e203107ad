#include <gtest/gtest.h>

#include "core/Ar.h"
#include "core/Geometry.h"
#include "core/BitArray.h"

TEST(GeometryValues, TruncateTowardZero) {
    const CPoint3 p(CVector3(-0.5f, 0, 1.9f));
    EXPECT_EQ(p, CPoint3(0, 0, 1));
    EXPECT_EQ(CPoint2(CVector2(-1.7f, 2.9f)), CPoint2(-1, 2));
}

TEST(GeometryValues, PackedSizeIsTwoSignedHalves) {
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
    ASSERT_TRUE(clip.Clipping(wide));
    EXPECT_EQ(CRectI(wide), CRectI(0, 2, 10, 8));
}

TEST(GeometryValues, OffsetByVectorRoundsEachEdgeButPlusTruncatesTheVector) {
    CRectI offset(-1, 0, 1, 0);
    offset.OffsetRect(CVector3(0.5f, 0, 0));
    EXPECT_EQ(offset, CRectI(0, 0, 1, 0));
    EXPECT_EQ(CRectI(-1, 0, 1, 0) + CVector3(0.5f, 0, 0), CRectI(-1, 0, 1, 0));
}

TEST(BitArrays, BitOrderIsLowBitFirst) {
    CBitArray bits;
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
    ASSERT_EQ(length, 12);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[11], 0x80);
    CAr in(bytes, 12, 1);
    C96BitArray back;
    back.Serialize(in);
    EXPECT_TRUE(back.GetAt(0));
    EXPECT_TRUE(back.GetAt(95));
    EXPECT_FALSE(back.GetAt(50));
}
