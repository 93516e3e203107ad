#pragma once
#include <cstdint>
#include <vector>

#include "core/Geometry.h"

class CBitArray;

// The walkability grid of a zone: one byte per square cell, row by row (index = row * columns +
// column). Bit 0 blocked ground, bit 1 the second tile layer, bit 7 a standing control (mover bit);
// the whole byte is also the cell's background block value. A point's cell is (x / cell width,
// z / cell height), truncating; a rectangle is first moved by the map's offsets (points never are).
//
// Masks are compared with the cell byte; with `movers` set a cell with bit 7 counts as blocked too.
// Cells outside the grid are never read or written: a test that would reach one counts it blocked,
// painting skips it. All arithmetic is on ints and allocates nothing.
class CCollision {
public:
    static constexpr unsigned char kMoverBit = 0x80;

    CCollision() = default;
    CCollision(int width, int height, int cellWidth, int cellHeight, int offsetX, int offsetZ) {
        SetSize(width, height, cellWidth, cellHeight, offsetX, offsetZ);
    }
    CCollision(const CSizeI& size, int cellWidth, int cellHeight, int offsetX, int offsetZ) {
        SetSize(size, cellWidth, cellHeight, offsetX, offsetZ);
    }

    // Sizes the map to the zone (world units) with zeroed cells. Sizes or cells that are not positive
    // give an empty map.
    void SetSize(int width, int height, int cellWidth, int cellHeight, int offsetX, int offsetZ);
    void SetSize(const CSizeI& size, int cellWidth, int cellHeight, int offsetX, int offsetZ) {
        SetSize(size.cx, size.cy, cellWidth, cellHeight, offsetX, offsetZ);
    }
    void Free();
    void Copy(const CCollision* other);
    void ClearCtrlCollision();

    const CClipRect& GetBounds() const { return m_rcBounds; }
    const CSizeI& GetSize() const { return m_size; }
    const CSizeI& GetGrid() const { return m_grid; }
    int GetCellWidth() const { return m_nCellWidth; }
    int GetCellHeight() const { return m_nCellHeight; }
    const unsigned char* GetCells() const { return m_vecCells.data(); }
    int GetCellCount() const { return static_cast<int>(m_vecCells.size()); }

    int IsMoverValue(int index) const;
    void SetMoverValue(int index, bool on);
    // 255 for a point off the map.
    unsigned char GetBkgrBlock(const CPoint3& point) const;
    unsigned char GetBkgrBlock(int index) const;
    void SetBkgrBlock(const CPoint3& point, unsigned char value);
    void SetBkgrBlock(int index, unsigned char value);
    // A world rectangle into the cells it covers, in place: moved by the offsets, then divided. The
    // covered columns run from left up to right (excluded); an empty width or height counts as one.
    void AdjustRectPos(CRectI& rect) const;

    bool IsCollision(const CPoint3& point, unsigned mask, bool movers) const;
    // Blocked when the cell holds every bit of a non-zero mask (or bit 7 with movers).
    bool IsCollisionWithOffset(int index, unsigned mask, bool movers) const;
    bool IsCollisionWithRect(const CRectI& rect, unsigned mask, bool movers, bool boundsTest) const;
    bool IsLineCollision(const CPoint3& first, const CPoint3& second, unsigned mask, bool movers) const;
    bool IsForwardCollision(const CPoint3& goal, const CPoint3& start, const CPoint3& current, int distance,
                            unsigned mask, bool movers) const;
    bool IsSandwichedCollision(const CPoint3& point, unsigned mask) const;

    CPoint3 GetLineCollisionPoint(const CPoint3& goal, const CPoint3& start, unsigned mask, bool movers) const;
    CPoint3 GetLineCollisionPoint(const CPoint3& goal, const CPoint3& start, const CRectI& body, unsigned mask,
                                  bool movers) const;
    CPoint3 SlideCollision(const CPoint3& position, CRectI body, int mask, int reach, int* stepFound) const;
    CPoint3 FindUncollisionPosFromAround(const CPoint3& position, int mask, int steps) const;

    void DrawCollision(const CPoint3& point, unsigned mask, bool set);
    void DrawCollision(const CRectI& rect, unsigned mask, bool set);
    void DrawCtrlCollision(const CPoint3& point, bool set);
    void DrawCtrlCollision(const CRectI& rect, bool set);
    // ORs the mask into the cells of every tile whose bit is set (tile i at column i mod tiles across).
    void DrawBitArray(const CBitArray* bits, int tileWidth, int tileHeight, unsigned mask);
    // ORs the mask into one cell per 2 x 2 tiles that hold any set bit.
    void DrawBitArrayToLow(const CBitArray* bits, int tileWidth, int tileHeight, unsigned mask);

private:
    bool OnMap(const CPoint3& p) const {
        return p.x >= 0 && p.x < m_size.cx && p.z >= 0 && p.z < m_size.cy && !m_vecCells.empty();
    }
    bool InGrid(int column, int row) const { return column >= 0 && row >= 0 && column < m_grid.cx && row < m_grid.cy; }
    // A walked cell: blocked when outside the grid or by IsCollisionWithOffset.
    bool IsWalkedCellBlocked(int column, int row, unsigned mask, bool movers) const;
    // The walk of the farthest free point: start when the cells meet, the goal when the walk is free,
    // else the corner of the last free cell before the first blocked one.
    template <class Blocked> CPoint3 WalkToCollision(const CPoint3& goal, const CPoint3& start, Blocked blocked) const;
    // Applies `change` to every grid cell of a world rectangle clipped to the map.
    template <class Change> void PaintRect(const CRectI& rect, Change change);

    CClipRect m_rcBounds;
    CSizeI m_size;
    CSizeI m_grid;
    std::vector<unsigned char> m_vecCells;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nOffsetX = 0;
    int m_nOffsetZ = 0;
};
