#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "core/Geometry.h"

class CCollision;
class CCtrl2D;
class CZone2D;

// One cell reached by the grid search. The fields up to `next` are the search's own; the rest keeps
// the open set in its list order (see CPathFinder).
struct PATHNODE {
    int f = 0; // g + h
    int h = 0; // squared distance to the mover's cell centre, truncated
    int g = 0; // steps from the destination cell
    CVector3 position;
    PATHNODE* parent = nullptr; // one step nearer the destination; null for the destination itself
    PATHNODE* children[8] = {};
    PATHNODE* next = nullptr; // the closed list, most recently closed first

    PATHNODE* left = nullptr;
    PATHNODE* right = nullptr;
    PATHNODE* up = nullptr;
    unsigned priority = 0;
    int maxF = 0;            // largest f below this node of the open set
    unsigned char state = 0; // 0 new, 1 open, 2 closed
    unsigned char childCount = 0;
    bool inTable = false; // a cell of the finder's table, at `column` and `row` (else off the map)
    int column = 0;
    int row = 0;
};

// A* over the square cells of a collision map, run backwards: from the destination cell to the mover's
// own cell. The node it returns is the mover's first step; its parent links lead, cell by cell, to the
// destination. h is the squared distance while each step adds 1 to g, so the search is close to greedy
// and its paths are not always the shortest: callers shorten them.
//
// The search's order is kept exactly as its linked-list form defines it: the open list is ordered by
// insertion, a new node going before the first node whose f is not smaller (the newest first among
// equals), and a node whose f is lowered keeps its place, so the list is not always sorted. Here the
// open list is a treap in list order whose nodes carry the largest f below them, so that "the first
// node with f >= x" is a descent instead of a walk; membership is a hash table by cell instead of a walk
// of the open and closed lists. The chains are those of the list form, node for node.
class CPathFinder {
public:
    CPathFinder();
    ~CPathFinder();
    CPathFinder(const CPathFinder&) = delete;
    CPathFinder& operator=(const CPathFinder&) = delete;

    // The first node of the path after the mover's own cell, or null when there is no path, more nodes
    // than `limit` were created, or both points lie in one cell. `to` is the destination, `from` the
    // mover's position; `body` the mover's footprint around a cell centre. Target, mover, height and the
    // integer after it are not used. `rectTest` selects 24-unit cells and the footprint test (pets);
    // otherwise the map's cell width and the cell under each centre, standing controls counted.
    // The nodes stay the finder's until the next Generate, Free or its destruction.
    PATHNODE* Generate(CZone2D* zone, CCollision* map, const CVector3& to, const CVector3& from, const CRectI& body,
                       const CCtrl2D* target, const CCtrl2D* mover, int height, int, int limit, bool rectTest);

    // Walks a chain handed over with SetPathCursor: the cursor's position, then on to its parent; the
    // nodes are freed once the chain ends.
    void SetPathCursor(PATHNODE* node) { m_pCursor = node; }
    CVector3 GetNextPtz();
    void Free();

    // Nodes created by the last search (the destination's not counted).
    int GetNodeCount() const { return m_nNodeCount; }
    const CVector3& GetOrigin() const { return m_vOrigin; }
    const CVector3& GetDestination() const { return m_vDestination; }

private:
    PATHNODE* NewNode();
    PATHNODE* ReturnBestNode();
    // Where a cell's node is kept, by position or by a cell of the table.
    struct Cell {
        PATHNODE** slot;
        int column, row;
        bool inTable;
    };
    void GenerateSuccessors(PATHNODE* node);
    void GenerateSucc(PATHNODE* node, const CVector3& position, const Cell& cell);
    // A known cell reached again from `node`: a child of it, and lowered when the way through is shorter.
    void Reach(PATHNODE* node, PATHNODE* known) {
        AddChild(node, known);
        if (node->g + 1 < known->g) Lower(node, known);
    }
    void Lower(PATHNODE* node, PATHNODE* known);
    bool IsBlocked(const CVector3& position) const;
    void PropagateDown(PATHNODE* node);
    static void AddChild(PATHNODE* node, PATHNODE* child) {
        if (node->childCount < 8) node->children[node->childCount++] = child;
    }
    void SetF(PATHNODE* node, int f);
    int SquaredDistanceToOrigin(const CVector3& p) const;

    // Cell lookup (open or closed) by position, and by a cell of the table.
    Cell Slot(const CVector3& position);
    PATHNODE** TableSlot(int column, int row);
    void ResetTable(int expectedNodes);

    // The open list.
    PATHNODE* FirstNotBelow(int f) const;
    void Insert(PATHNODE* node);
    PATHNODE* PopFront();
    void RotateUp(PATHNODE* node);
    static void Recalc(PATHNODE* node);
    void Relax(PATHNODE* node);

    std::vector<PATHNODE*> m_stack;
    int m_nNodeCount = 0;
    PATHNODE* m_pCursor = nullptr;
    PATHNODE* m_pRoot = nullptr;   // the open list's treap
    PATHNODE* m_pClosed = nullptr; // the closed list's first node
    bool m_bLists = false;
    CZone2D* m_pZone = nullptr;
    CCollision* m_pCollision = nullptr;
    int m_nStep = 24;
    bool m_bRectTest = false;
    bool m_bStepCells = false; // the map's cells are the search's: neighbours' cells are the node's +-1
    CRectF m_rcMover;
    CVector3 m_vOrigin;
    CVector3 m_vDestination;
    uint32_t m_nSeed = 0x9E3779B9u;

    // Node storage in blocks that never move, each node built as it is taken.
    struct BlockDelete {
        void operator()(PATHNODE* block) const { ::operator delete(block); }
    };
    std::vector<std::unique_ptr<PATHNODE, BlockDelete>> m_blocks;
    size_t m_nBlockUsed = 0;
    size_t m_nBlockSize = 0;
    size_t m_nFirstBlock = 0;
    struct TableEntry {
        int64_t key;
        PATHNODE* node;
    };
    static size_t Hash(int64_t key, size_t mask);
    std::vector<TableEntry> m_table;
    size_t m_nTableUsed = 0;
    std::vector<PATHNODE*> m_direct;
    std::vector<std::pair<CVector3, PATHNODE*>> m_outside;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nOriginColumn = -1, m_nOriginRow = -1; // the origin's table cell, if it has one
    int m_nMapColumns = 0, m_nMapRows = 0;       // table cells whose centres lie on the map
};
