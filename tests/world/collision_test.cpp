/*
 * Checks the collision grid that turns world positions into cells and answers point, rectangle,
 * line, slide and free-spot questions. Most tests build a small map of 24-unit cells, paint some
 * cells with a mask and compare the answers with values worked out by hand. Background bits and
 * the marks of movers are kept apart, and a flag on the queries decides whether movers count. The
 * last tests paint whole tile arrays into a full and a half resolution map and compare them with a
 * plain rule for each cell.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BitArray.h"
#include "world/Collision.h"

namespace {

// The main map of a zone of 10 x 10 tiles: cells of 24, rectangles moved by 12.
CCollision MainMap(int width = 240, int height = 240) {
    // 240 / 24 gives 10 columns and 10 rows, so a cell's index is row * 10 + column.
    return CCollision(width, height, 24, 24, 12, 12);
}

// Paints through a point one unit inside the cell, clear of the border: column 4 gives x = 97, and
// 97 / 24 is 4 again.
void Block(CCollision& map, int column, int row, unsigned mask = 1) {
    map.DrawCollision(CPoint3(column * 24 + 1, 0, row * 24 + 1), mask, true);
}

// The centre of a cell: column 5, row 1 gives (132, y, 36).
CPoint3 Cell(int column, int row, int y = 0) {
    return CPoint3(column * 24 + 12, y, row * 24 + 12);
}

} // namespace

TEST(Collision, PointsOnTheFarEdgesAreOffTheMap) {
    CCollision map = MainMap();
    // Valid coordinates run from 0 to 239, and 240 would already be column 10. Points off the map
    // count as blocked, and their block value 255 has each bit of a byte set.
    EXPECT_TRUE(map.IsCollision(CPoint3(240, 0, 5), 1, false));
    EXPECT_TRUE(map.IsCollision(CPoint3(5, 0, 240), 1, false));
    EXPECT_EQ(map.GetBkgrBlock(CPoint3(240, 0, 0)), 255);
    // The line queries take the goal first and the start second. For a goal off the map the line
    // test reports no collision while the point query answers with the start, so a caller cannot
    // rely on the line test alone for bounds.
    EXPECT_FALSE(map.IsLineCollision(CPoint3(240, 0, 5), CPoint3(5, 0, 5), 1, false));
    EXPECT_EQ(map.GetLineCollisionPoint(CPoint3(240, 0, 5), CPoint3(5, 0, 5), 1, false), CPoint3(5, 0, 5));
    EXPECT_FALSE(map.IsCollision(CPoint3(239, 0, 239), 1, false));
}

TEST(Collision, RectangleToCellsUsesTheOffset) {
    CCollision map = MainMap();
    // Both edges are moved by 12 before the division: 30 / 24 gives 1 and 54 / 24 gives 2. The
    // right and bottom cells are exclusive, so this is one cell.
    CRectI r(18, 18, 42, 42);
    map.AdjustRectPos(r);
    EXPECT_EQ(r, CRectI(1, 1, 2, 2)) << "the single cell (1, 1)";
    CRectI flat(30, 30, 30, 30);
    map.AdjustRectPos(flat);
    EXPECT_EQ(flat.Width(), 1) << "a zero width covers one column";
}

TEST(Collision, RectangleBoundsAndEmptyShapes) {
    CCollision map = MainMap();
    EXPECT_FALSE(map.IsCollisionWithRect(CRectI(0, 0, 200, 200), 1, false, true));
    EXPECT_FALSE(map.IsCollisionWithRect(CRectI(0, 0, 240, 240), 1, false, true)) << "edges from inside pass";
    // The bounds are compared in units, not in cells: 241 + 12 still divides to 10, just as 240 +
    // 12 does.
    EXPECT_TRUE(map.IsCollisionWithRect(CRectI(0, 0, 241, 240), 1, false, true)) << "one unit beyond";
    Block(map, 4, 4);
    // A zero-width rectangle still tests one column; an inverted one tests none.
    EXPECT_TRUE(map.IsCollisionWithRect(CRectI(90, 90, 90, 100), 1, false, false));
    // The edges become columns 5 and 3, a negative width. It is not widened to one column as a
    // zero width is, so blocked column 4 between them is not seen.
    EXPECT_FALSE(map.IsCollisionWithRect(CRectI(120, 90, 60, 100), 1, false, false));
}

TEST(Collision, OffsetTestNeedsEveryMaskBitWhileThePointTestNeedsOne) {
    CCollision map = MainMap();
    Block(map, 2, 2, 1);
    const int index = 2 * 10 + 2;
    // The cell holds 1 and the mask is 3. They share a bit, which is enough for the point test,
    // but bit 2 is missing for the offset test.
    EXPECT_TRUE(map.IsCollision(Cell(2, 2), 3, false));
    EXPECT_FALSE(map.IsCollisionWithOffset(index, 3, false));
    EXPECT_TRUE(map.IsCollisionWithOffset(index, 1, false));
    map.SetMoverValue(index + 1, true);
    EXPECT_FALSE(map.IsCollisionWithOffset(index + 1, 1, false));
    EXPECT_TRUE(map.IsCollisionWithOffset(index + 1, 1, true)) << "the mover bit counts with movers";
    map.ClearCtrlCollision();
    EXPECT_EQ(map.IsMoverValue(index + 1), 0);
}

TEST(Collision, LineWithinOneCell) {
    CCollision map = MainMap();
    Block(map, 3, 3);
    // The cell is blocked, yet a line that stays inside it at one height is accepted without
    // looking at the cell. A change in y removes that shortcut.
    EXPECT_FALSE(map.IsLineCollision(CPoint3(75, 0, 75), CPoint3(80, 0, 80), 1, false)) << "same cell, same y";
    EXPECT_TRUE(map.IsLineCollision(CPoint3(75, 5, 75), CPoint3(80, 0, 80), 1, false)) << "different y";
}

TEST(Collision, DiagonalBetweenCornerCellsIsBlocked) {
    CCollision map = MainMap();
    // (3, 2) and (2, 3) touch at a corner; the diagonal from (2, 2) to (3, 3) passes between them.
    Block(map, 3, 2);
    Block(map, 2, 3);
    // Both end cells are free, so only a check of the two cells beside the diagonal step can find
    // this collision.
    EXPECT_TRUE(map.IsLineCollision(Cell(3, 3), Cell(2, 2), 1, false));
    CCollision open = MainMap();
    EXPECT_FALSE(open.IsLineCollision(Cell(3, 3), Cell(2, 2), 1, false));
}

TEST(Collision, LineAcrossAWall) {
    CCollision map = MainMap();
    for (int row = 0; row < 10; ++row) Block(map, 5, row);
    // The goal is in column 8 and the start in column 1, so the line must cross the wall in column
    // 5. The next line ends in column 4 and stays on one side.
    EXPECT_TRUE(map.IsLineCollision(Cell(8, 1), Cell(1, 7), 1, false));
    EXPECT_FALSE(map.IsLineCollision(Cell(4, 1), Cell(1, 7), 1, false));
    // The farthest free cell before the wall, as its corner point.
    EXPECT_EQ(map.GetLineCollisionPoint(Cell(8, 4), Cell(1, 4), 1, false), CPoint3(4 * 24, 0, 4 * 24));
    EXPECT_EQ(map.GetLineCollisionPoint(Cell(4, 4), Cell(1, 4), 1, false), Cell(4, 4)) << "free: the goal";
    // A blocked start answers with its own cell's corner.
    EXPECT_EQ(map.GetLineCollisionPoint(Cell(8, 4), Cell(5, 4), 1, false), CPoint3(5 * 24, 0, 4 * 24));
}

TEST(Collision, ForwardLookAheadSeesOnlyStandingControls) {
    CCollision map = MainMap();
    map.DrawCtrlCollision(Cell(5, 1), true);
    // The third point is the current position. From x = 84 a look of 48 units reaches 132, the
    // centre of column 5; from column 1 it ends at 84, in column 3.
    EXPECT_TRUE(map.IsForwardCollision(Cell(9, 1), Cell(0, 1), Cell(3, 1), 48, 0, true));
    EXPECT_FALSE(map.IsForwardCollision(Cell(9, 1), Cell(0, 1), Cell(1, 1), 48, 0, true)) << "beyond the distance";
    EXPECT_FALSE(map.IsForwardCollision(Cell(9, 1), Cell(0, 1), Cell(3, 1), 48, 0, false));
}

TEST(Collision, SlideTakesTheFirstFreeDirection) {
    CCollision map = MainMap();
    // At the centre of a cell this body covers just that cell, so each result depends on one
    // neighbour.
    const CRectI body(-6, -6, 6, 6);
    int step = -1;
    EXPECT_EQ(map.SlideCollision(Cell(5, 5), body, 1, 0, &step), Cell(5, 5));
    EXPECT_EQ(step, -1) << "a reach of 0 finds nothing and leaves the step alone";
    EXPECT_EQ(map.SlideCollision(Cell(5, 5), body, 1, 3, &step), Cell(5, 4)) << "toward smaller z first";
    EXPECT_EQ(step, 0);
    Block(map, 5, 4);
    EXPECT_EQ(map.SlideCollision(Cell(5, 5), body, 1, 3, &step), Cell(5, 6));
}

TEST(Collision, FreeSpotSearchAtTheGridEdges) {
    CCollision map = MainMap();
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column) Block(map, column, row);
    const CPoint3 corner(5, 7, 5);
    EXPECT_EQ(map.FindUncollisionPosFromAround(corner, 1, 2), corner) << "all blocked: the position, with its y";
    // The block found covers columns 0 and 1 and rows 2 and 3, that is x 0 to 48 and z 48 to 96,
    // with its centre at (24, 72).
    CCollision open = MainMap();
    // From the top-left corner the first direction (smaller z) leaves the grid: it is dropped, never read;
    // the second (larger z) gives the centre of its last 2 x 2 block.
    EXPECT_EQ(open.FindUncollisionPosFromAround(CPoint3(5, 0, 5), 1, 2), CPoint3(24, 0, 2 * 24 + 24));
}

TEST(Collision, WalledInNearTheEdgeAndInsideWalls) {
    CCollision map = MainMap();
    EXPECT_TRUE(map.IsSandwichedCollision(CPoint3(10, 0, 100), 1)) << "within one cell of the edge";
    EXPECT_FALSE(map.IsSandwichedCollision(Cell(5, 5), 1));
    // The cell and its four side neighbours are blocked; the diagonal neighbours stay free and are
    // not needed for the answer.
    for (auto [c, r] : {std::pair{5, 5}, {5, 4}, {5, 6}, {4, 5}, {6, 5}}) Block(map, c, r);
    EXPECT_TRUE(map.IsSandwichedCollision(Cell(5, 5), 1));
}

TEST(Collision, PaintersStayInsideTheGrid) {
    // 250 is not a multiple of 24: the offset pushes a far edge one column past the grid.
    CCollision map(250, 250, 24, 24, 12, 12);
    map.DrawCollision(CRectI(-100, -100, 400, 400), 1, true);
    map.DrawCtrlCollision(CRectI(200, 200, 250, 250), true);
    // Drawing the mover marks over part of the map must leave the background bit of each cell in
    // place.
    for (int i = 0; i < map.GetCellCount(); ++i) ASSERT_TRUE(map.GetBkgrBlock(i) & 1);
    EXPECT_EQ(map.GetCellCount(), 10 * 10);
    map.DrawCollision(CRectI(300, 300, 400, 400), 1, false); // wholly outside: nothing
    // Cell 99 is the last one. Had the outside rectangle been pulled back to the edge instead of
    // dropped, erasing it would have cleared this bit.
    EXPECT_TRUE(map.GetBkgrBlock(99) & 1);
}

TEST(Collision, TileBitsPaintFullAndHalfResolution) {
    CBitArray bits;
    bits.SetSize(5 * 4);         // 5 x 4 tiles: odd columns
    bits.SetAt(0 * 5 + 4, true); // the last column
    bits.SetAt(3 * 5 + 1, true);
    CCollision main(120, 96, 24, 24, 12, 12);
    main.DrawBitArray(&bits, 24, 24, 1);
    EXPECT_EQ(main.GetBkgrBlock(4), 1);
    EXPECT_EQ(main.GetBkgrBlock(3 * 5 + 1), 1);
    EXPECT_EQ(main.GetBkgrBlock(0), 0);
    CCollision low(120, 96, 48, 48, 24, 24);
    low.DrawBitArrayToLow(&bits, 24, 24, 1);
    // 120 / 48 gives 2 columns, so the fifth tile column gets no cell in the low map.
    ASSERT_EQ(low.GetGrid().cx, 2);
    EXPECT_EQ(low.GetBkgrBlock(1 * 2 + 0), 1) << "tiles (0..1, 2..3) hold tile (1, 3)";
    EXPECT_EQ(low.GetBkgrBlock(0), 0);
    EXPECT_EQ(low.GetBkgrBlock(1), 0) << "tile column 4 pairs with a column past the array";
}

TEST(Collision, TilePaintersAgreeWithTheCellByCellRule) {
    // The sizes cover rows longer than one machine word, odd widths and heights, and a single row,
    // for which the low map has no rows at all.
    for (auto [across, down] : {std::pair{64, 40}, {13, 7}, {24, 9}, {8, 1}}) {
        SCOPED_TRACE(std::to_string(across) + " x " + std::to_string(down));
        CBitArray bits;
        bits.SetSize(across * down);
        // A fixed seed gives the same pattern on each run, with about a third of the tiles set.
        // The unsigned arithmetic wraps by definition, and the upper bits are used because the low
        // ones of such a generator repeat quickly.
        unsigned seed = 12345;
        for (int i = 0; i < across * down; ++i) {
            seed = seed * 1103515245u + 12345u;
            bits.SetAt(i, (seed >> 16) % 3 == 0);
        }
        CCollision main(across * 24, down * 24, 24, 24, 12, 12);
        main.DrawBitArray(&bits, 24, 24, 1);
        CCollision low(across * 24, down * 24, 48, 48, 24, 24);
        low.DrawBitArrayToLow(&bits, 24, 24, 1);
        // The bindings are captured by copy: clang does not capture structured bindings by reference.
        auto tile = [&, across = across, down = down](int c, int r) {
            return c < across && r < down && bits.GetAt(r * across + c);
        };
        for (int r = 0; r < down; ++r)
            for (int c = 0; c < across; ++c) ASSERT_EQ(main.GetBkgrBlock(r * across + c), tile(c, r) ? 1 : 0);
        for (int r = 0; r < low.GetGrid().cy; ++r)
            for (int c = 0; c < low.GetGrid().cx; ++c) {
                // A low cell is blocked as soon as one of its 2 x 2 tiles is, so the coarse map
                // never shows a blocked tile as free.
                const bool any = tile(2 * c, 2 * r) || tile(2 * c + 1, 2 * r) || tile(2 * c, 2 * r + 1) ||
                                 tile(2 * c + 1, 2 * r + 1);
                ASSERT_EQ(low.GetBkgrBlock(r * low.GetGrid().cx + c), any ? 1 : 0) << c << ", " << r;
            }
    }
}
