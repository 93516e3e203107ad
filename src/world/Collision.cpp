/*
 * Answers movement questions on a byte grid and paints the bits those questions read. Sizing
 * allocates the cells, and an empty cell vector marks an unusable map, which the public tests and
 * painters check before they divide by the cell size. Point, rectangle and line tests turn world
 * units into cells and compare the bytes with a mask; line tests share one cell stepper, and the
 * position searches build on the same tests. Painting goes the other way, from points, rectangles
 * or tile bit arrays into the same bytes, so a change is seen by the next query.
 */
#include "world/Collision.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/BitArray.h"

namespace {

// A walk between two cells along the major axis (x when the column difference is the greater, else
// z; a tie goes to z), stepping the minor axis by the usual error term 2 * dminor - dmajor.
struct CellWalk {
    // From (0,0) to (4,2) x is major and the error starts at 2 * 2 - 4 = 0. The steps then visit
    // (1,1), (2,1), (3,2) and (4,2), the error alternating between -4 and 0.
    CellWalk(int fromColumn, int fromRow, int toColumn, int toRow) {
        const int dx = std::abs(toColumn - fromColumn);
        const int dz = std::abs(toRow - fromRow);
        xMajor = dx > dz;
        major = xMajor ? fromColumn : fromRow;
        minor = xMajor ? fromRow : fromColumn;
        majorEnd = xMajor ? toColumn : toRow;
        dMajor = xMajor ? dx : dz;
        dMinor = xMajor ? dz : dx;
        stepMajor = (xMajor ? toColumn > fromColumn : toRow > fromRow) ? 1 : -1;
        stepMinor = (xMajor ? toRow > fromRow : toColumn > fromColumn) ? 1 : -1;
        error = 2 * dMinor - dMajor;
    }
    // Test this before each Step: the major coordinate is compared for equality, so a walk stepped
    // past its end would not stop. A walk within one cell is at its end from the start.
    bool AtEnd() const { return major == majorEnd; }
    int Column() const { return xMajor ? major : minor; }
    int Row() const { return xMajor ? minor : major; }
    // Turns any major and minor pair back into a column and row, which lets a caller name a cell
    // the walk does not stand on, such as a cut corner.
    int ColumnOf(int aMajor, int aMinor) const { return xMajor ? aMajor : aMinor; }
    int RowOf(int aMajor, int aMinor) const { return xMajor ? aMinor : aMajor; }
    // One step; true when the minor coordinate moved.
    bool Step() {
        bool moved = false;
        if (error < 0) {
            error += 2 * dMinor;
        } else {
            minor += stepMinor;
            error += 2 * (dMinor - dMajor);
            moved = true;
        }
        major += stepMajor;
        return moved;
    }

    bool xMajor;
    int major, minor, majorEnd, dMajor, dMinor, stepMajor, stepMinor, error;
};

} // namespace

void CCollision::SetSize(int width, int height, int cellWidth, int cellHeight, int offsetX, int offsetZ) {
    // Freeing first means that rejected sizes leave an empty map instead of the previous cells.
    Free();
    m_nOffsetX = offsetX;
    m_nOffsetZ = offsetZ;
    m_nCellWidth = cellWidth;
    m_nCellHeight = cellHeight;
    if (width <= 0 || height <= 0 || cellWidth <= 0 || cellHeight <= 0) return;
    m_rcBounds = CClipRect(0, 0, width, height);
    m_size = CSizeI(width, height);
    // The division drops a partial last cell: a width of 100 with cells of 16 gives 6 columns
    // covering 96 units. Points at 96 to 99 are then on the map but have no cell, which is why
    // OnMap is followed by an InGrid check.
    m_grid = CSizeI(width / cellWidth, height / cellHeight);
    m_vecCells.assign(static_cast<size_t>(m_grid.cx) * static_cast<size_t>(m_grid.cy), 0);
}

void CCollision::Free() {
    // Swapping with a temporary releases the memory, where clear() would keep the capacity. The
    // cell sizes and offsets stay, so readers must go by the empty vector.
    std::vector<unsigned char>().swap(m_vecCells);
    m_rcBounds = CClipRect();
    m_size = CSizeI();
    m_grid = CSizeI();
}

void CCollision::Copy(const CCollision* other) {
    if (!other || other == this) return;
    m_rcBounds = other->m_rcBounds;
    m_size = other->m_size;
    m_grid = other->m_grid;
    m_nCellWidth = other->m_nCellWidth;
    m_nCellHeight = other->m_nCellHeight;
    m_nOffsetX = other->m_nOffsetX;
    m_nOffsetZ = other->m_nOffsetZ;
    // The vector assignment copies the bytes, so the two maps can be painted independently
    // afterwards.
    m_vecCells = other->m_vecCells;
}

void CCollision::ClearCtrlCollision() {
    // Removes bit 7 from the whole map and leaves the ground and layer bits, so standing controls
    // can be drawn afresh without rebuilding the terrain.
    for (unsigned char& cell : m_vecCells) cell = static_cast<unsigned char>(cell & ~kMoverBit);
}

int CCollision::IsMoverValue(int index) const {
    if (index < 0 || index >= GetCellCount()) return 0;
    return (m_vecCells[static_cast<size_t>(index)] & kMoverBit) ? 1 : 0;
}

void CCollision::SetMoverValue(int index, bool on) {
    if (index < 0 || index >= GetCellCount()) return;
    unsigned char& cell = m_vecCells[static_cast<size_t>(index)];
    cell = on ? static_cast<unsigned char>(cell | kMoverBit) : static_cast<unsigned char>(cell & ~kMoverBit);
}

unsigned char CCollision::GetBkgrBlock(const CPoint3& point) const {
    // 255 has every bit set, so a caller testing any non-zero mask against the result sees a place
    // without a cell as blocked.
    if (!OnMap(point)) return 255;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    if (!InGrid(column, row)) return 255;
    return m_vecCells[static_cast<size_t>(row) * m_grid.cx + column];
}

unsigned char CCollision::GetBkgrBlock(int index) const {
    if (index < 0 || index >= GetCellCount()) return 255;
    return m_vecCells[static_cast<size_t>(index)];
}

void CCollision::SetBkgrBlock(const CPoint3& point, unsigned char value) {
    if (!OnMap(point)) return;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    // The value is ORed in, so bits only accumulate here; taking one away needs DrawCollision with
    // set false, or SetMoverValue for bit 7.
    if (InGrid(column, row)) m_vecCells[static_cast<size_t>(row) * m_grid.cx + column] |= value;
}

void CCollision::SetBkgrBlock(int index, unsigned char value) {
    if (index >= 0 && index < GetCellCount()) m_vecCells[static_cast<size_t>(index)] |= value;
}

void CCollision::AdjustRectPos(CRectI& rect) const {
    // A map that was never sized has zero cell sizes, and the divisions below would fail on them.
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0) {
        rect = CRectI();
        return;
    }
    rect.OffsetRect(m_nOffsetX, m_nOffsetZ);
    rect.left /= m_nCellWidth;
    rect.right /= m_nCellWidth;
    rect.top /= m_nCellHeight;
    rect.bottom /= m_nCellHeight;
    // With cells of 10 and no offset, 12 to 38 becomes columns 1 up to 3, so 1 and 2 are covered.
    // A body from 12 to 15 gives 1 and 1, and without this step it would cover no cell and hit
    // nothing.
    if (rect.right == rect.left) ++rect.right;
    if (rect.bottom == rect.top) ++rect.bottom;
}

bool CCollision::IsCollision(const CPoint3& point, unsigned mask, bool movers) const {
    if (!OnMap(point)) return true;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    if (!InGrid(column, row)) return true;
    const unsigned cell = m_vecCells[static_cast<size_t>(row) * m_grid.cx + column];
    // One shared bit is enough here, while IsCollisionWithOffset wants the full mask: a cell of 1
    // tested with mask 3 is blocked here but free there.
    return (cell & mask) != 0 || (movers && (cell & kMoverBit));
}

bool CCollision::IsCollisionWithOffset(int index, unsigned mask, bool movers) const {
    if (index < 0 || index >= GetCellCount()) return true;
    const unsigned cell = m_vecCells[static_cast<size_t>(index)];
    return (mask != 0 && (cell & mask) == mask) || (movers && (cell & kMoverBit));
}

bool CCollision::IsWalkedCellBlocked(int column, int row, unsigned mask, bool movers) const {
    // The grid check must come first, because a column past the right edge would otherwise give a
    // valid index in the next row.
    if (!InGrid(column, row)) return true;
    return IsCollisionWithOffset(row * m_grid.cx + column, mask, movers);
}

bool CCollision::IsCollisionWithRect(const CRectI& rect, unsigned mask, bool movers, bool boundsTest) const {
    if (m_vecCells.empty()) return true;
    // The bounds are compared with the rectangle as given, before the offsets move it. Without
    // this test, cells outside the grid still block in the loop below.
    if (boundsTest && !m_rcBounds.RectInRect(rect)) return true;
    CRectI cells = rect;
    AdjustRectPos(cells);
    for (int row = cells.top; row < cells.bottom; ++row) {
        for (int column = cells.left; column < cells.right; ++column) {
            if (!InGrid(column, row)) return true;
            const unsigned cell = m_vecCells[static_cast<size_t>(row) * m_grid.cx + column];
            if ((cell & mask) != 0 || (movers && (cell & kMoverBit))) return true;
        }
    }
    return false;
}

// The walk runs from the second point's cell to the first's and tests, besides each cell, the corner
// cell it cut when the minor coordinate moved: a diagonal cannot slip between two blocked cells that
// touch at a corner.
bool CCollision::IsLineCollision(const CPoint3& first, const CPoint3& second, unsigned mask, bool movers) const {
    // A line with an end off the map reports no collision, the opposite of IsCollision's answer
    // for such a point, so callers that care must check the ends themselves.
    if (!OnMap(first) || !OnMap(second)) return false;
    const int firstColumn = first.x / m_nCellWidth, firstRow = first.z / m_nCellHeight;
    const int secondColumn = second.x / m_nCellWidth, secondRow = second.z / m_nCellHeight;
    // Two points of equal height in one cell are free without a look at that cell. If only y
    // differs, the walk goes on and tests the single cell.
    if (firstColumn == secondColumn && first.y == second.y && firstRow == secondRow) return false;
    CellWalk walk(secondColumn, secondRow, firstColumn, firstRow);
    if (InGrid(firstColumn, firstRow) && InGrid(secondColumn, secondRow)) {
        // Every cell of the walk lies in the box of its two end cells, so in the grid: the walk steps
        // a cell index, and the corner cell of a minor step is one minor stride back.
        const unsigned char* cells = m_vecCells.data();
        const int columns = m_grid.cx;
        // With x as major axis a major step moves the index by one and a minor step by a whole
        // row; with z as major axis the two swap. The signs come from the walk's directions.
        const int majorStride = walk.xMajor ? walk.stepMajor : walk.stepMajor * columns;
        const int minorStride = walk.xMajor ? walk.stepMinor * columns : walk.stepMinor;
        const unsigned all = mask;
        const unsigned any = movers ? kMoverBit : 0;
        auto blocked = [&](int index) {
            const unsigned cell = cells[index];
            return (all != 0 && (cell & all) == all) || (cell & any) != 0;
        };
        int index = secondRow * columns + secondColumn;
        int error = walk.error;
        // Counting down from dMajor tests dMajor + 1 cells, both ends included. The test comes
        // before the exit, so the last cell is not skipped.
        for (int left = walk.dMajor;; --left) {
            if (blocked(index)) return true;
            if (left == 0) return false;
            index += majorStride;
            if (error < 0) {
                error += 2 * walk.dMinor;
            } else {
                error += 2 * (walk.dMinor - walk.dMajor);
                if (blocked(index)) return true; // the corner: the new major, the old minor
                index += minorStride;
            }
        }
    }
    // Reached when an end lies in the strip of the map that has no cells. Indices cannot be
    // stepped freely there, so each cell goes through the checked test, which counts cells outside
    // the grid as blocked.
    int previousMinor = walk.minor;
    bool minorMoved = false;
    for (;;) {
        // The corner joins the new major coordinate to the old minor one. For a step from (1,1) to
        // (2,2) with x as major axis it is (2,1).
        if (minorMoved && IsWalkedCellBlocked(walk.ColumnOf(walk.major, previousMinor),
                                              walk.RowOf(walk.major, previousMinor), mask, movers))
            return true;
        if (IsWalkedCellBlocked(walk.Column(), walk.Row(), mask, movers)) return true;
        if (walk.AtEnd()) return false;
        previousMinor = walk.minor;
        minorMoved = walk.Step();
    }
}

bool CCollision::IsForwardCollision(const CPoint3& goal, const CPoint3& start, const CPoint3& current, int distance,
                                    unsigned mask, bool movers) const {
    if (!OnMap(goal) || !OnMap(start)) return false;
    const int goalColumn = goal.x / m_nCellWidth, goalRow = goal.z / m_nCellHeight;
    const int startColumn = start.x / m_nCellWidth, startRow = start.z / m_nCellHeight;
    // Clamping into the box of the two ends guarantees that the walk reaches the current major
    // coordinate, even when the mover has strayed beyond the line.
    const int currentColumn =
        std::clamp(current.x / m_nCellWidth, std::min(startColumn, goalColumn), std::max(startColumn, goalColumn));
    const int currentRow =
        std::clamp(current.z / m_nCellHeight, std::min(startRow, goalRow), std::max(startRow, goalRow));
    if (goalColumn == startColumn && goal.y == start.y && goalRow == startRow) return false;
    CellWalk walk(startColumn, startRow, goalColumn, goalRow);
    // The distance becomes whole cells along the major axis. A distance of 35 with cells of 10
    // gives 3 steps, so the current cell and the three after it are tested.
    int steps = distance / (walk.xMajor ? m_nCellWidth : m_nCellHeight);
    // Only the major coordinate places the mover on the line; the minor one comes from the walk,
    // so a mover standing beside the line is judged from the matching cell on it.
    const int currentMajor = walk.xMajor ? currentColumn : currentRow;
    while (walk.major != currentMajor && !walk.AtEnd()) walk.Step();
    while (steps != 0 && !walk.AtEnd()) {
        if (IsWalkedCellBlocked(walk.Column(), walk.Row(), mask, movers)) return true;
        --steps;
        walk.Step();
    }
    // Tests the cell where the loop stopped, either the last one in reach or the goal's. Cut
    // corners are not tested here, unlike in IsLineCollision.
    return IsWalkedCellBlocked(walk.Column(), walk.Row(), mask, movers);
}

template <class Blocked>
CPoint3 CCollision::WalkToCollision(const CPoint3& goal, const CPoint3& start, Blocked blocked) const {
    // Divides by the cell sizes without a check, so callers must have ruled out an empty map
    // first.
    const int goalColumn = goal.x / m_nCellWidth, goalRow = goal.z / m_nCellHeight;
    const int startColumn = start.x / m_nCellWidth, startRow = start.z / m_nCellHeight;
    if (goalColumn == startColumn && goal.y == start.y && goalRow == startRow) return start;
    CellWalk walk(startColumn, startRow, goalColumn, goalRow);
    int freeColumn = startColumn, freeRow = startRow;
    for (;;) {
        // With cells of 10, a walk along row 0 from column 1 with column 4 blocked returns x = 30,
        // the corner of column 3. If the first cell is already blocked, the result is that cell's
        // own corner. The height is 0 here, while the other returns keep the y of start or goal.
        if (blocked(walk.Column(), walk.Row())) return CPoint3(freeColumn * m_nCellWidth, 0, freeRow * m_nCellHeight);
        if (walk.AtEnd()) return goal;
        freeColumn = walk.Column();
        freeRow = walk.Row();
        walk.Step();
    }
}

CPoint3 CCollision::GetLineCollisionPoint(const CPoint3& goal, const CPoint3& start, unsigned mask, bool movers) const {
    if (!OnMap(goal) || !OnMap(start)) return start;
    return WalkToCollision(goal, start,
                           [&](int column, int row) { return IsWalkedCellBlocked(column, row, mask, movers); });
}

CPoint3 CCollision::GetLineCollisionPoint(const CPoint3& goal, const CPoint3& start, const CRectI& body, unsigned mask,
                                          bool movers) const {
    // The body is relative to a position, and adding a point places it there. Both end placements
    // must lie within the bounds, otherwise the mover stays at start.
    if (m_vecCells.empty() || !m_rcBounds.RectInRect(body + goal) || !m_rcBounds.RectInRect(body + start)) return start;
    return WalkToCollision(goal, start, [&](int column, int row) {
        // The body is tried at each cell's corner, not at the exact point on the line. The bounds
        // test is off because the ends have passed it; a cell outside the grid still stops the
        // body.
        return IsCollisionWithRect(body + CPoint3(column * m_nCellWidth, 0, row * m_nCellHeight), mask, movers, false);
    });
}

// Searches outwards one ring at a time, trying all eight directions at one distance before going
// farther, with the straight ones ahead of the diagonals. The position itself is not tried and
// comes back when no place is free.
CPoint3 CCollision::SlideCollision(const CPoint3& position, CRectI body, int mask, int reach, int* stepFound) const {
    const int w = m_nCellWidth, h = m_nCellHeight;
    const CPoint3 directions[8] = {{0, 0, -h},  {0, 0, h},  {-w, 0, 0}, {w, 0, 0},
                                   {-w, 0, -h}, {w, 0, -h}, {-w, 0, h}, {w, 0, h}};
    for (int step = 0; step < reach; ++step) {
        for (const CPoint3& d : directions) {
            // With cells of 10 and position (50, 0, 50), step 1 in the first direction tries (50,
            // 0, 30).
            const CPoint3 candidate(position.x + d.x * (step + 1), position.y, position.z + d.z * (step + 1));
            if (!IsCollisionWithRect(body + candidate, static_cast<unsigned>(mask), true, true)) {
                // Holds the ring counted from 0, so one cell away gives 0. It is left untouched
                // when the search fails, so the caller should set it beforehand.
                if (stepFound) *stepFound = step;
                return candidate;
            }
        }
    }
    return position;
}

CPoint3 CCollision::FindUncollisionPosFromAround(const CPoint3& position, int mask, int steps) const {
    if (m_vecCells.empty()) return position;
    // Rounds down to an even column, the left edge of a 2 x 2 block: x = 57 with cells of 10 gives
    // 57 / 20 * 2 = 4.
    const int baseColumn = (position.x / (2 * m_nCellWidth)) * 2;
    const int baseRow = (position.z / (2 * m_nCellHeight)) * 2;
    const int directions[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const unsigned blocking = static_cast<unsigned>(mask) | kMoverBit;
    // Unlike SlideCollision, this follows one direction to its full length before trying the next.
    // Every block on the way must be free, so the result can be reached in a straight run.
    for (const auto& d : directions) {
        bool dropped = false;
        for (int step = 1; step <= steps && !dropped; ++step) {
            const int column = baseColumn + d[0] * step, row = baseRow + d[1] * step;
            for (int r = row; r < row + 2 && !dropped; ++r)
                for (int c = column; c < column + 2 && !dropped; ++c)
                    dropped = !InGrid(c, r) || (m_vecCells[static_cast<size_t>(r) * m_grid.cx + c] & blocking);
        }
        // The point is the middle of the last block. From base column 4, three steps right end on
        // columns 7 and 8, and 7 * 10 + 10 = 80 is the line between them. With zero steps no cell
        // is tested and the middle of the base block is returned.
        if (!dropped)
            return CPoint3((baseColumn + steps * d[0]) * m_nCellWidth + m_nCellWidth, position.y,
                           (baseRow + steps * d[1]) * m_nCellHeight + m_nCellHeight);
    }
    return position;
}

// True when the point's cell and its four straight neighbours all carry a bit of the mask; one
// free cell among them is a way out. Standing controls count only if the mask includes bit 7.
bool CCollision::IsSandwichedCollision(const CPoint3& point, unsigned mask) const {
    if (m_vecCells.empty()) return true;
    const CRectI around(point.x - m_nCellWidth, point.z - m_nCellHeight, point.x + m_nCellWidth,
                        point.z + m_nCellHeight);
    // A point whose surrounding box leaves the map counts as enclosed, whatever its cells hold.
    if (!m_rcBounds.RectInRect(around)) return true;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    const int cells[5][2] = {{column, row}, {column, row - 1}, {column, row + 1}, {column - 1, row}, {column + 1, row}};
    for (const auto& c : cells) {
        if (!InGrid(c[0], c[1])) continue; // outside the grid counts as a wall
        if (!(m_vecCells[static_cast<size_t>(c[1]) * m_grid.cx + c[0]] & mask)) return false;
    }
    return true;
}

template <class Change> void CCollision::PaintRect(const CRectI& rect, Change change) {
    if (m_vecCells.empty()) return;
    tagRECTI clipped = rect;
    // Clipping works in world units, before AdjustRectPos applies the offsets, so the cell range
    // has to be limited again afterwards.
    if (!m_rcBounds.Clipping(clipped)) return;
    CRectI cells(clipped);
    AdjustRectPos(cells);
    // The offset can push the far edge one column or row past the grid: those cells do not exist.
    const int top = std::max(cells.top, 0), left = std::max(cells.left, 0);
    const int bottom = std::min(cells.bottom, m_grid.cy), right = std::min(cells.right, m_grid.cx);
    for (int row = top; row < bottom; ++row) {
        unsigned char* line = &m_vecCells[static_cast<size_t>(row) * m_grid.cx];
        // The callback gets the old byte and returns the new one, which lets setting and clearing
        // share this loop.
        for (int column = left; column < right; ++column) line[column] = change(line[column]);
    }
}

// A point is not moved by the map offsets but a rectangle is, so with non-zero offsets the two
// overloads can paint different cells for the same place.
void CCollision::DrawCollision(const CPoint3& point, unsigned mask, bool set) {
    if (!OnMap(point)) return;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    if (!InGrid(column, row)) return;
    unsigned char& cell = m_vecCells[static_cast<size_t>(row) * m_grid.cx + column];
    cell = set ? static_cast<unsigned char>(cell | mask) : static_cast<unsigned char>(cell & ~mask);
}

void CCollision::DrawCollision(const CRectI& rect, unsigned mask, bool set) {
    // Cells are one byte wide, so only the low eight bits of the mask have an effect.
    const auto bits = static_cast<unsigned char>(mask);
    if (set)
        PaintRect(rect, [bits](unsigned char c) { return static_cast<unsigned char>(c | bits); });
    else
        PaintRect(rect, [bits](unsigned char c) { return static_cast<unsigned char>(c & ~bits); });
}

void CCollision::DrawCtrlCollision(const CPoint3& point, bool set) {
    DrawCollision(point, kMoverBit, set);
}

void CCollision::DrawCtrlCollision(const CRectI& rect, bool set) {
    DrawCollision(rect, kMoverBit, set);
}

namespace {

// Byte b spread to eight bytes: bit k of b becomes byte k (value 1).
struct SpreadTable {
    uint64_t bytes[256];
    // For b = 5 bytes 0 and 2 become 1, giving 0x10001; multiplied by a mask of 2 that is 0x20002.
    // Each byte is 0 or 1 and the mask at most 255, so no product carries into its neighbour. Byte
    // k of the value lands on cell k in memory on a little-endian machine.
    constexpr SpreadTable() : bytes() {
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned k = 0; k < 8; ++k)
                if (b & (1u << k)) bytes[b] |= uint64_t{1} << (8 * k);
    }
};
constexpr SpreadTable kSpread;

// Calls visit(i) for every set bit i below count, skipping zero bytes eight at a time.
template <class Visit> void ForEachSetBit(const CBitArray& bits, int count, Visit visit) {
    const unsigned char* bytes = bits.GetData();
    const int size = (count + 7) / 8;
    int at = 0;
    for (; at + 8 <= size; at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, sizeof(word));
        if (!word) continue;
        for (int b = at; b < at + 8; ++b)
            for (unsigned v = bytes[b]; v; v &= v - 1) {
                const int i = b * 8 + __builtin_ctz(v);
                // The last byte may hold bits past the end: a count of 10 reads two bytes, and
                // bits 10 to 15 are passed over.
                if (i < count) visit(i);
            }
    }
    for (; at < size; ++at)
        for (unsigned v = bytes[at]; v; v &= v - 1) {
            const int i = at * 8 + __builtin_ctz(v);
            if (i < count) visit(i);
        }
}

} // namespace

void CCollision::DrawBitArray(const CBitArray* bits, int tileWidth, int tileHeight, unsigned mask) {
    if (!bits || m_vecCells.empty() || tileWidth <= 0 || tileHeight <= 0) return;
    const int across = m_size.cx / tileWidth, down = m_size.cy / tileHeight;
    const int spanX = tileWidth / m_nCellWidth, spanZ = tileHeight / m_nCellHeight;
    // A tile smaller than a cell spans no whole cell, and then nothing is painted.
    if (spanX <= 0 || spanZ <= 0 || across <= 0) return;
    const auto value = static_cast<unsigned char>(mask);
    // Limits the work to what both the array holds and the map has tiles for, so neither is
    // overrun.
    const int count = std::min(bits->GetSize(), across * down);
    unsigned char* cells = m_vecCells.data();
    if (spanX == 1 && spanZ == 1 && across == m_grid.cx) {
        // One cell per tile, rows of the same length: cell i is tile i. Eight tiles a step, each bit
        // spread to its byte and multiplied by the mask.
        const unsigned char* bytes = bits->GetData();
        // A count of 77 has 9 whole bytes: the first loop takes bytes 0 to 7, the second byte 8,
        // and the last one tiles 72 to 76 singly.
        const int whole = count / 8;
        int b = 0;
        for (; b + 8 <= whole; b += 8) {
            uint64_t word = 0;
            std::memcpy(&word, bytes + b, sizeof(word));
            if (!word) continue; // a free stretch of 64 tiles
            for (int k = b; k < b + 8; ++k) {
                uint64_t eight = 0;
                std::memcpy(&eight, cells + 8 * k, sizeof(eight));
                // ORing keeps the bits the cells already have, so several layers can be drawn one
                // after another with different masks.
                eight |= kSpread.bytes[bytes[k]] * value;
                std::memcpy(cells + 8 * k, &eight, sizeof(eight));
            }
        }
        for (; b < whole; ++b) {
            uint64_t eight = 0;
            std::memcpy(&eight, cells + 8 * b, sizeof(eight));
            eight |= kSpread.bytes[bytes[b]] * value;
            std::memcpy(cells + 8 * b, &eight, sizeof(eight));
        }
        for (int i = whole * 8; i < count; ++i)
            if (bits->GetAt(i)) cells[i] |= value;
        return;
    }
    // Both counters live outside the callback and only move forward, which replaces a division per
    // tile. With 10 tiles across and spans of 2, tile 23 is row 2, column 3 and fills columns 6
    // and 7 of rows 4 and 5.
    int row = 0, rowStart = 0;
    ForEachSetBit(*bits, count, [&](int i) {
        while (i >= rowStart + across) rowStart += across, ++row;
        const int c = i - rowStart, r = row;
        for (int z = r * spanZ; z < (r + 1) * spanZ && z < m_grid.cy; ++z)
            for (int x = c * spanX; x < (c + 1) * spanX && x < m_grid.cx; ++x) cells[z * m_grid.cx + x] |= value;
    });
}

// A 2 x 2 block of tiles is marked when any of its tiles is set; tiles past the last column or row of
// the array count as clear (nothing beyond it is read).
void CCollision::DrawBitArrayToLow(const CBitArray* bits, int tileWidth, int tileHeight, unsigned mask) {
    if (!bits || m_vecCells.empty() || tileWidth <= 0 || tileHeight <= 0) return;
    const int across = m_size.cx / tileWidth, down = m_size.cy / tileHeight;
    if (across <= 0) return;
    const auto value = static_cast<unsigned char>(mask);
    // The cell sizes play no part here: a low cell is always two tiles each way, and the grid
    // limits only cut off what does not fit.
    const int count = std::min(bits->GetSize(), across * down);
    unsigned char* cells = m_vecCells.data();
    if (across % 8 == 0 && count == across * down) {
        // Rows start on byte boundaries: the two rows of a block row are ORed a byte at a time and
        // each pair of bits is one low cell.
        const unsigned char* bytes = bits->GetData();
        const int rowBytes = across / 8;
        for (int r = 0; r < down; r += 2) {
            const unsigned char* upper = bytes + r * rowBytes;
            // With an odd number of tile rows the last one has no partner, and a null lower row
            // counts as clear.
            const unsigned char* lower = r + 1 < down ? upper + rowBytes : nullptr;
            if (r / 2 >= m_grid.cy) break;
            unsigned char* line = cells + (r / 2) * m_grid.cx;
            for (int k = 0; k < rowBytes; ++k) {
                const unsigned m = upper[k] | (lower ? lower[k] : 0u);
                // One bit per pair of tiles: bit j of `pairs` is pair j of the byte.
                const unsigned odd = (m | (m >> 1)) & 0x55u;
                // Gathers bits 0, 2, 4 and 6 into the low four. For m = 0x24, tiles 2 and 5 are
                // set, odd is 0x14 and pairs is 6, which marks low cells 1 and 2.
                const unsigned pairs = (odd & 1u) | ((odd >> 1) & 2u) | ((odd >> 2) & 4u) | ((odd >> 3) & 8u);
                // Writing four cells at once is allowed only if all four belong to this row; at
                // the right edge the loop below goes cell by cell, so nothing spills into the next
                // row.
                if (4 * k + 4 <= m_grid.cx) {
                    uint32_t four = 0;
                    std::memcpy(&four, line + 4 * k, sizeof(four));
                    // Only four bits of the index are in use, so the lower half of the table entry
                    // holds the whole result.
                    four |= static_cast<uint32_t>(kSpread.bytes[pairs]) * value;
                    std::memcpy(line + 4 * k, &four, sizeof(four));
                    continue;
                }
                for (int j = 0; j < 4; ++j)
                    if (((pairs >> j) & 1u) && 4 * k + j < m_grid.cx) line[4 * k + j] |= value;
            }
        }
        return;
    }
    // Taken when rows do not start on byte boundaries or the array is shorter than the map. With
    // 10 tiles across, tile 23 is row 2, column 3 and marks low cell (1,1); other set tiles of
    // that block OR the same value again without effect.
    int row = 0, rowStart = 0;
    ForEachSetBit(*bits, count, [&](int i) {
        while (i >= rowStart + across) rowStart += across, ++row;
        const int column = (i - rowStart) / 2, lowRow = row / 2;
        if (InGrid(column, lowRow)) cells[lowRow * m_grid.cx + column] |= value;
    });
}
