#include "world/Collision.h"

#include <algorithm>
#include <cstdlib>

#include "world/BitArray.h"
#include "world/Ctrl2D.h"

namespace {

// A walk between two cells along the major axis (x when the column difference is the greater, else
// z; a tie goes to z), stepping the minor axis by the usual error term 2 * dminor - dmajor.
struct CellWalk {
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
    bool AtEnd() const { return major == majorEnd; }
    int Column() const { return xMajor ? major : minor; }
    int Row() const { return xMajor ? minor : major; }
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
    Free();
    m_nOffsetX = offsetX;
    m_nOffsetZ = offsetZ;
    m_nCellWidth = cellWidth;
    m_nCellHeight = cellHeight;
    if (width <= 0 || height <= 0 || cellWidth <= 0 || cellHeight <= 0) return;
    m_rcBounds = CClipRect(0, 0, width, height);
    m_size = CSizeI(width, height);
    m_grid = CSizeI(width / cellWidth, height / cellHeight);
    m_vecCells.assign(static_cast<size_t>(m_grid.cx) * static_cast<size_t>(m_grid.cy), 0);
}

void CCollision::Free() {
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
    m_vecCells = other->m_vecCells;
}

void CCollision::ClearCtrlCollision() {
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
    if (!OnMap(point)) return 255;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    if (!InGrid(column, row)) return 255;
    return m_vecCells[static_cast<size_t>(row * m_grid.cx + column)];
}

unsigned char CCollision::GetBkgrBlock(int index) const {
    if (index < 0 || index >= GetCellCount()) return 255;
    return m_vecCells[static_cast<size_t>(index)];
}

void CCollision::SetBkgrBlock(const CPoint3& point, unsigned char value) {
    if (!OnMap(point)) return;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    if (InGrid(column, row)) m_vecCells[static_cast<size_t>(row * m_grid.cx + column)] |= value;
}

void CCollision::SetBkgrBlock(int index, unsigned char value) {
    if (index >= 0 && index < GetCellCount()) m_vecCells[static_cast<size_t>(index)] |= value;
}

void CCollision::AdjustRectPos(CRectI& rect) const {
    if (m_nCellWidth <= 0 || m_nCellHeight <= 0) {
        rect = CRectI();
        return;
    }
    rect.OffsetRect(m_nOffsetX, m_nOffsetZ);
    rect.left /= m_nCellWidth;
    rect.right /= m_nCellWidth;
    rect.top /= m_nCellHeight;
    rect.bottom /= m_nCellHeight;
    if (rect.right == rect.left) ++rect.right;
    if (rect.bottom == rect.top) ++rect.bottom;
}

bool CCollision::IsCollision(const CPoint3& point, unsigned mask, bool movers) const {
    if (!OnMap(point)) return true;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    if (!InGrid(column, row)) return true;
    const unsigned cell = m_vecCells[static_cast<size_t>(row * m_grid.cx + column)];
    return (cell & mask) != 0 || (movers && (cell & kMoverBit));
}

bool CCollision::IsCollisionWithOffset(int index, unsigned mask, bool movers) const {
    if (index < 0 || index >= GetCellCount()) return true;
    const unsigned cell = m_vecCells[static_cast<size_t>(index)];
    return (mask != 0 && (cell & mask) == mask) || (movers && (cell & kMoverBit));
}

bool CCollision::IsWalkedCellBlocked(int column, int row, unsigned mask, bool movers) const {
    if (!InGrid(column, row)) return true;
    return IsCollisionWithOffset(row * m_grid.cx + column, mask, movers);
}

bool CCollision::IsCollisionWithRect(const CRectI& rect, unsigned mask, bool movers, bool boundsTest) const {
    if (m_vecCells.empty()) return true;
    if (boundsTest && !m_rcBounds.RectInRect(rect)) return true;
    CRectI cells = rect;
    AdjustRectPos(cells);
    for (int row = cells.top; row < cells.bottom; ++row) {
        for (int column = cells.left; column < cells.right; ++column) {
            if (!InGrid(column, row)) return true;
            const unsigned cell = m_vecCells[static_cast<size_t>(row * m_grid.cx + column)];
            if ((cell & mask) != 0 || (movers && (cell & kMoverBit))) return true;
        }
    }
    return false;
}

// The walk runs from the second point's cell to the first's and tests, besides each cell, the corner
// cell it cut when the minor coordinate moved: a diagonal cannot slip between two blocked cells that
// touch at a corner.
bool CCollision::IsLineCollision(const CPoint3& first, const CPoint3& second, unsigned mask, bool movers) const {
    if (!OnMap(first) || !OnMap(second)) return false;
    const int firstColumn = first.x / m_nCellWidth, firstRow = first.z / m_nCellHeight;
    const int secondColumn = second.x / m_nCellWidth, secondRow = second.z / m_nCellHeight;
    if (firstColumn == secondColumn && first.y == second.y && firstRow == secondRow) return false;
    CellWalk walk(secondColumn, secondRow, firstColumn, firstRow);
    int previousMinor = walk.minor;
    bool minorMoved = false;
    for (;;) {
        if (minorMoved && IsWalkedCellBlocked(walk.ColumnOf(walk.major, previousMinor),
                                              walk.RowOf(walk.major, previousMinor), mask, movers))
            return true;
        if (IsWalkedCellBlocked(walk.Column(), walk.Row(), mask, movers)) return true;
        if (walk.AtEnd()) return false;
        previousMinor = walk.minor;
        minorMoved = walk.Step();
    }
}

bool CCollision::IsForwardCollision(const CPoint3& goal, const CPoint3& start, const CPoint3& current,
                                    int distance, unsigned mask, bool movers) const {
    if (!OnMap(goal) || !OnMap(start)) return false;
    const int goalColumn = goal.x / m_nCellWidth, goalRow = goal.z / m_nCellHeight;
    const int startColumn = start.x / m_nCellWidth, startRow = start.z / m_nCellHeight;
    const int currentColumn = std::clamp(current.x / m_nCellWidth, std::min(startColumn, goalColumn),
                                         std::max(startColumn, goalColumn));
    const int currentRow =
        std::clamp(current.z / m_nCellHeight, std::min(startRow, goalRow), std::max(startRow, goalRow));
    if (goalColumn == startColumn && goal.y == start.y && goalRow == startRow) return false;
    CellWalk walk(startColumn, startRow, goalColumn, goalRow);
    int steps = distance / (walk.xMajor ? m_nCellWidth : m_nCellHeight);
    const int currentMajor = walk.xMajor ? currentColumn : currentRow;
    while (walk.major != currentMajor && !walk.AtEnd()) walk.Step();
    while (steps != 0 && !walk.AtEnd()) {
        if (IsWalkedCellBlocked(walk.Column(), walk.Row(), mask, movers)) return true;
        --steps;
        walk.Step();
    }
    return IsWalkedCellBlocked(walk.Column(), walk.Row(), mask, movers);
}

template <class Blocked>
CPoint3 CCollision::WalkToCollision(const CPoint3& goal, const CPoint3& start, Blocked blocked) const {
    const int goalColumn = goal.x / m_nCellWidth, goalRow = goal.z / m_nCellHeight;
    const int startColumn = start.x / m_nCellWidth, startRow = start.z / m_nCellHeight;
    if (goalColumn == startColumn && goal.y == start.y && goalRow == startRow) return start;
    CellWalk walk(startColumn, startRow, goalColumn, goalRow);
    int freeColumn = startColumn, freeRow = startRow;
    for (;;) {
        if (blocked(walk.Column(), walk.Row())) return CPoint3(freeColumn * m_nCellWidth, 0, freeRow * m_nCellHeight);
        if (walk.AtEnd()) return goal;
        freeColumn = walk.Column();
        freeRow = walk.Row();
        walk.Step();
    }
}

CPoint3 CCollision::GetLineCollisionPoint(const CPoint3& goal, const CPoint3& start, unsigned mask,
                                          bool movers) const {
    if (!OnMap(goal) || !OnMap(start)) return start;
    return WalkToCollision(goal, start,
                           [&](int column, int row) { return IsWalkedCellBlocked(column, row, mask, movers); });
}

CPoint3 CCollision::GetLineCollisionPoint(const CPoint3& goal, const CPoint3& start, const CRectI& body,
                                          unsigned mask, bool movers) const {
    if (m_vecCells.empty() || !m_rcBounds.RectInRect(body + goal) || !m_rcBounds.RectInRect(body + start))
        return start;
    return WalkToCollision(goal, start, [&](int column, int row) {
        return IsCollisionWithRect(body + CPoint3(column * m_nCellWidth, 0, row * m_nCellHeight), mask, movers, false);
    });
}

CPoint3 CCollision::SlideCollision(const CPoint3& position, CRectI body, int mask, int reach, int* stepFound) const {
    const int w = m_nCellWidth, h = m_nCellHeight;
    const CPoint3 directions[8] = {{0, 0, -h}, {0, 0, h},  {-w, 0, 0}, {w, 0, 0},
                                   {-w, 0, -h}, {w, 0, -h}, {-w, 0, h}, {w, 0, h}};
    for (int step = 0; step < reach; ++step) {
        for (const CPoint3& d : directions) {
            const CPoint3 candidate(position.x + d.x * (step + 1), position.y, position.z + d.z * (step + 1));
            if (!IsCollisionWithRect(body + candidate, static_cast<unsigned>(mask), true, true)) {
                if (stepFound) *stepFound = step;
                return candidate;
            }
        }
    }
    return position;
}

CPoint3 CCollision::FindUncollisionPosFromAround(const CPoint3& position, int mask, int steps) const {
    if (m_vecCells.empty()) return position;
    const int baseColumn = (position.x / (2 * m_nCellWidth)) * 2;
    const int baseRow = (position.z / (2 * m_nCellHeight)) * 2;
    const int directions[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const unsigned blocking = static_cast<unsigned>(mask) | kMoverBit;
    for (const auto& d : directions) {
        bool dropped = false;
        for (int step = 1; step <= steps && !dropped; ++step) {
            const int column = baseColumn + d[0] * step, row = baseRow + d[1] * step;
            for (int r = row; r < row + 2 && !dropped; ++r)
                for (int c = column; c < column + 2 && !dropped; ++c)
                    dropped = !InGrid(c, r) || (m_vecCells[static_cast<size_t>(r * m_grid.cx + c)] & blocking);
        }
        if (!dropped)
            return CPoint3((baseColumn + steps * d[0]) * m_nCellWidth + m_nCellWidth, position.y,
                           (baseRow + steps * d[1]) * m_nCellHeight + m_nCellHeight);
    }
    return position;
}

bool CCollision::IsSandwichedCollision(const CPoint3& point, unsigned mask) const {
    if (m_vecCells.empty()) return true;
    const CRectI around(point.x - m_nCellWidth, point.z - m_nCellHeight, point.x + m_nCellWidth,
                        point.z + m_nCellHeight);
    if (!m_rcBounds.RectInRect(around)) return true;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    const int cells[5][2] = {{column, row}, {column, row - 1}, {column, row + 1}, {column - 1, row}, {column + 1, row}};
    for (const auto& c : cells) {
        if (!InGrid(c[0], c[1])) continue; // outside the grid counts as a wall
        if (!(m_vecCells[static_cast<size_t>(c[1] * m_grid.cx + c[0])] & mask)) return false;
    }
    return true;
}

template <class Change> void CCollision::PaintRect(const CRectI& rect, Change change) {
    if (m_vecCells.empty()) return;
    tagRECTI clipped = rect;
    if (!m_rcBounds.Clipping(clipped)) return;
    CRectI cells(clipped);
    AdjustRectPos(cells);
    // The offset can push the far edge one column or row past the grid: those cells do not exist.
    const int top = std::max(cells.top, 0), left = std::max(cells.left, 0);
    const int bottom = std::min(cells.bottom, m_grid.cy), right = std::min(cells.right, m_grid.cx);
    for (int row = top; row < bottom; ++row) {
        unsigned char* line = &m_vecCells[static_cast<size_t>(row * m_grid.cx)];
        for (int column = left; column < right; ++column) line[column] = change(line[column]);
    }
}

void CCollision::DrawCollision(const CPoint3& point, unsigned mask, bool set) {
    if (!OnMap(point)) return;
    const int column = point.x / m_nCellWidth, row = point.z / m_nCellHeight;
    if (!InGrid(column, row)) return;
    unsigned char& cell = m_vecCells[static_cast<size_t>(row * m_grid.cx + column)];
    cell = set ? static_cast<unsigned char>(cell | mask) : static_cast<unsigned char>(cell & ~mask);
}

void CCollision::DrawCollision(const CRectI& rect, unsigned mask, bool set) {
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

void CCollision::DrawBitArray(const CBitArray* bits, int tileWidth, int tileHeight, unsigned mask) {
    if (!bits || m_vecCells.empty() || tileWidth <= 0 || tileHeight <= 0) return;
    const int across = m_size.cx / tileWidth, down = m_size.cy / tileHeight;
    const int spanX = tileWidth / m_nCellWidth, spanZ = tileHeight / m_nCellHeight;
    if (spanX <= 0 || spanZ <= 0) return;
    const auto value = static_cast<unsigned char>(mask);
    const int count = bits->GetSize();
    for (int r = 0; r < down; ++r) {
        for (int c = 0; c < across; ++c) {
            const int i = r * across + c;
            if (i >= count) return;
            if (!bits->GetAt(i)) continue;
            for (int row = r * spanZ; row < (r + 1) * spanZ && row < m_grid.cy; ++row)
                for (int column = c * spanX; column < (c + 1) * spanX && column < m_grid.cx; ++column)
                    m_vecCells[static_cast<size_t>(row * m_grid.cx + column)] |= value;
        }
    }
}

// Tiles past the last column or row of the array count as clear: nothing beyond it is read.
void CCollision::DrawBitArrayToLow(const CBitArray* bits, int tileWidth, int tileHeight, unsigned mask) {
    if (!bits || m_vecCells.empty() || tileWidth <= 0 || tileHeight <= 0) return;
    const int across = m_size.cx / tileWidth, down = m_size.cy / tileHeight;
    const auto value = static_cast<unsigned char>(mask);
    auto tile = [&](int c, int r) { return c < across && r < down && bits->GetAt(r * across + c); };
    for (int r = 0; r < down; r += 2) {
        for (int c = 0; c < across; c += 2) {
            if (!tile(c, r) && !tile(c + 1, r) && !tile(c, r + 1) && !tile(c + 1, r + 1)) continue;
            if (InGrid(c / 2, r / 2)) m_vecCells[static_cast<size_t>((r / 2) * m_grid.cx + c / 2)] |= value;
        }
    }
}
