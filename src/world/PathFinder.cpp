#include "world/PathFinder.h"

#include <algorithm>

#include "world/Collision.h"

namespace {

constexpr int kBlockNodes = 1024;

// Successor offsets, in the order the search tries them (in steps of x and z).
constexpr int kSuccessors[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};

float SnapToCentre(float value, int step) {
    const int cell = static_cast<int>(value) / step * step;
    return static_cast<float>(static_cast<double>(cell) + static_cast<double>(step) / 2.0);
}

} // namespace

CPathFinder::CPathFinder() {
    m_stack.reserve(64);
}

CPathFinder::~CPathFinder() {
    Free();
}

void CPathFinder::Free() {
    if (!m_bLists) return;
    m_blocks.clear();
    m_nBlockUsed = m_nBlockSize = 0;
    m_table.clear();
    m_direct.clear();
    m_outside.clear();
    m_nTableUsed = 0;
    m_pRoot = nullptr;
    m_pClosed = nullptr;
    m_pCursor = nullptr;
    m_bLists = false;
}

PATHNODE* CPathFinder::NewNode() {
    // Nodes are built as they are taken, in blocks that never move; the first block holds what the
    // limit allows, so a short search does not pay for a large block.
    if (m_blocks.empty() || m_nBlockUsed == m_nBlockSize) {
        m_nBlockSize = m_blocks.empty() ? m_nFirstBlock : static_cast<size_t>(kBlockNodes);
        m_blocks.emplace_back(static_cast<PATHNODE*>(::operator new(m_nBlockSize * sizeof(PATHNODE))));
        m_nBlockUsed = 0;
    }
    PATHNODE* node = new (m_blocks.back().get() + m_nBlockUsed++) PATHNODE;
    // A cheap deterministic draw keeps the treap balanced on average whatever the order of inserts.
    m_nSeed ^= m_nSeed << 13;
    m_nSeed ^= m_nSeed >> 17;
    m_nSeed ^= m_nSeed << 5;
    node->priority = m_nSeed;
    return node;
}

int CPathFinder::SquaredDistanceToOrigin(const CVector3& p) const {
    const double dx = static_cast<double>(p.x) - m_vOrigin.x;
    const double dz = static_cast<double>(p.z) - m_vOrigin.z;
    const double squared = dx * dx + dz * dz;
    // Beyond any zone (1024 tiles a side gives at most 1.21e9): kept where g + h cannot overflow.
    return squared >= 2.0e9 ? 2000000000 : static_cast<int>(squared);
}

void CPathFinder::ResetTable(int expectedNodes) {
    const CSizeI& size = m_pCollision->GetSize();
    m_nColumns = std::max(size.cx, 0) / m_nStep + 2;
    m_nRows = std::max(size.cy, 0) / m_nStep + 2;
    m_outside.clear();
    m_table.clear();
    m_direct.clear();
    m_nTableUsed = 0;
    // A search that may cover a good part of the map indexes every cell directly; a short one on a
    // large map hashes the cells it reaches, so that it does not pay for the whole map.
    const long long cells = static_cast<long long>(m_nColumns) * m_nRows;
    if (cells <= 8LL * expectedNodes) {
        m_direct.assign(static_cast<size_t>(cells), nullptr);
        return;
    }
    size_t capacity = 64;
    while (capacity < static_cast<size_t>(expectedNodes) * 2) capacity <<= 1;
    m_table.assign(capacity, TableEntry{-1, nullptr});
}

size_t CPathFinder::Hash(int64_t key, size_t mask) {
    return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 24) & mask;
}

CPathFinder::Cell CPathFinder::Slot(const CVector3& position) {
    // Cell centres: the truncated coordinate divided by the step gives the cell for any centre at or
    // beyond 0. Centres off the map can only be the mover's own (it is never blocked).
    const int column = static_cast<int>(position.x) / m_nStep, row = static_cast<int>(position.z) / m_nStep;
    if (position.x < 0 || position.z < 0 || column >= m_nColumns || row >= m_nRows) {
        for (auto& [where, node] : m_outside)
            if (where.x == position.x && where.z == position.z) return {&node, 0, 0, false};
        m_outside.push_back({position, nullptr});
        return {&m_outside.back().second, 0, 0, false};
    }
    return {TableSlot(column, row), column, row, true};
}

PATHNODE** CPathFinder::TableSlot(int column, int row) {
    const int64_t key = static_cast<int64_t>(row) * m_nColumns + column;
    if (!m_direct.empty()) return &m_direct[static_cast<size_t>(key)];
    size_t mask = m_table.size() - 1;
    size_t i = Hash(key, mask);
    while (m_table[i].key != -1 && m_table[i].key != key) i = (i + 1) & mask;
    if (m_table[i].key == key) return &m_table[i].node;
    // Kept at most half full; the node count is bounded by the limit, so growing is rare.
    if ((m_nTableUsed + 1) * 2 > m_table.size()) {
        std::vector<TableEntry> old;
        old.swap(m_table);
        m_table.assign(old.size() * 2, TableEntry{-1, nullptr});
        mask = m_table.size() - 1;
        for (const TableEntry& e : old) {
            if (e.key == -1) continue;
            size_t j = Hash(e.key, mask);
            while (m_table[j].key != -1) j = (j + 1) & mask;
            m_table[j] = e;
        }
        i = Hash(key, mask);
        while (m_table[i].key != -1) i = (i + 1) & mask;
    }
    m_table[i].key = key;
    ++m_nTableUsed;
    return &m_table[i].node;
}

PATHNODE* CPathFinder::Generate(CZone2D* zone, CCollision* map, const CVector3& to, const CVector3& from,
                                const CRectI& body, const CCtrl2D*, const CCtrl2D*, int, int, int limit,
                                bool rectTest) {
    m_pZone = zone;
    m_pCollision = map;
    m_bRectTest = rectTest;
    m_nStep = rectTest ? 24 : (map ? map->GetCellWidth() : 0);
    Free();
    if (!map || m_nStep <= 0) return nullptr;
    m_bStepCells = !rectTest && map->GetCellHeight() == m_nStep;

    m_vOrigin = CVector3(SnapToCentre(from.x, m_nStep), from.y, SnapToCentre(from.z, m_nStep));
    m_vDestination = CVector3(SnapToCentre(to.x, m_nStep), to.y, SnapToCentre(to.z, m_nStep));
    m_rcMover = CRectF(static_cast<float>(body.left), static_cast<float>(body.top), static_cast<float>(body.right),
                       static_cast<float>(body.bottom));

    // Every expansion adds at most eight nodes between two limit checks; the table grows past that.
    const int expected = std::min(std::max(limit, 0), 1 << 20) + 16;
    m_nFirstBlock = static_cast<size_t>(std::min(expected, kBlockNodes));
    ResetTable(expected);
    // The origin's cell when its centre lies in the table, and the table cells whose centres lie on the
    // map: a centre's truncated coordinate is column * step + step / 2.
    m_nOriginColumn = m_nOriginRow = -1;
    if (m_vOrigin.x >= 0 && m_vOrigin.z >= 0) {
        const int column = static_cast<int>(m_vOrigin.x) / m_nStep, row = static_cast<int>(m_vOrigin.z) / m_nStep;
        if (column < m_nColumns && row < m_nRows) m_nOriginColumn = column, m_nOriginRow = row;
    }
    auto onMap = [this](int size, int cellsAcross) {
        const int room = size - m_nStep / 2;
        return m_pCollision->GetCellCount() == 0 || room <= 0 ? 0
                                                              : std::min((room + m_nStep - 1) / m_nStep, cellsAcross);
    };
    m_nMapColumns = onMap(map->GetSize().cx, map->GetGrid().cx);
    m_nMapRows = onMap(map->GetSize().cy, map->GetGrid().cy);
    m_bLists = true;
    m_nNodeCount = 0;
    PATHNODE* start = NewNode();
    start->g = 0;
    start->h = SquaredDistanceToOrigin(m_vDestination);
    start->f = start->g + start->h;
    start->position = m_vDestination;
    const Cell cell = Slot(start->position);
    *cell.slot = start;
    start->inTable = cell.inTable;
    start->column = cell.column;
    start->row = cell.row;
    Insert(start);

    for (;;) {
        PATHNODE* best = ReturnBestNode();
        if (m_nNodeCount > limit) return nullptr;
        if (!best) return nullptr;
        if (best->position == m_vOrigin) return best->parent;
        GenerateSuccessors(best);
    }
}

PATHNODE* CPathFinder::ReturnBestNode() {
    PATHNODE* best = PopFront();
    if (!best) return nullptr;
    best->state = 2;
    best->next = m_pClosed;
    m_pClosed = best;
    return best;
}

bool CPathFinder::IsBlocked(const CVector3& p) const {
    if (p.x == m_vOrigin.x && p.z == m_vOrigin.z) return false;
    if (m_bRectTest) {
        const CRectI rect(static_cast<int>(m_rcMover.left + p.x), static_cast<int>(m_rcMover.top + p.z),
                          static_cast<int>(m_rcMover.right + p.x), static_cast<int>(m_rcMover.bottom + p.z));
        return m_pCollision->IsCollisionWithRect(rect, 1, false, true);
    }
    return m_pCollision->IsCollision(CPoint3(p), 1, true);
}

void CPathFinder::GenerateSuccessors(PATHNODE* node) {
    // A node of the table knows its cell: where the map's cells are the search's, a neighbour's cell is
    // one step off it, the same cell the division of its centre gives (a centre off the map is blocked
    // unless it is the origin, which is looked up by position).
    const int step = m_nStep;
    if (!m_bStepCells || !node->inTable) {
        for (const auto& offset : kSuccessors) {
            CVector3 p = node->position;
            p.x += static_cast<float>(offset[0] * step);
            p.z += static_cast<float>(offset[1] * step);
            if (!IsBlocked(p)) GenerateSucc(node, p, Slot(p));
        }
        return;
    }
    // A node of the table knows its cell, and where the map's cells are the search's, a neighbour's cell
    // is one step off it. A table cell's centre lies on the map when the cell is below m_nMapColumns and
    // m_nMapRows, and is blocked there by bit 0 or a standing control (bit 7); elsewhere it is blocked
    // unless it is the origin. Positions are made only for new nodes.
    constexpr unsigned kBlocked = 1u | CCollision::kMoverBit;
    PATHNODE** direct = m_direct.empty() ? nullptr : m_direct.data();
    const unsigned char* cells = m_pCollision->GetCells();
    const int gridColumns = m_pCollision->GetGrid().cx;
    for (const auto& offset : kSuccessors) {
        const int column = node->column + offset[0], row = node->row + offset[1];
        if (column < 0 || row < 0 || column >= m_nColumns || row >= m_nRows) {
            CVector3 p = node->position;
            p.x += static_cast<float>(offset[0] * step);
            p.z += static_cast<float>(offset[1] * step);
            if (!IsBlocked(p)) GenerateSucc(node, p, Slot(p));
            continue;
        }
        const bool origin = column == m_nOriginColumn && row == m_nOriginRow;
        const bool onMap = column < m_nMapColumns && row < m_nMapRows;
        if (!origin && (!onMap || (cells[static_cast<size_t>(row * gridColumns + column)] & kBlocked))) continue;
        PATHNODE** slot = direct ? direct + row * m_nColumns + column : TableSlot(column, row);
        if (*slot) {
            Reach(node, *slot);
            continue;
        }
        CVector3 p = node->position;
        p.x += static_cast<float>(offset[0] * step);
        p.z += static_cast<float>(offset[1] * step);
        GenerateSucc(node, p, {slot, column, row, true});
    }
}

void CPathFinder::Lower(PATHNODE* node, PATHNODE* known) {
    known->parent = node;
    known->g = node->g + 1;
    SetF(known, known->h + known->g);
    if (known->state == 2) PropagateDown(known);
}

void CPathFinder::GenerateSucc(PATHNODE* node, const CVector3& position, const Cell& cell) {
    PATHNODE** slot = cell.slot;
    if (PATHNODE* known = *slot) {
        Reach(node, known);
        return;
    }
    const int g = node->g + 1;
    ++m_nNodeCount;
    PATHNODE* fresh = NewNode();
    fresh->parent = node;
    fresh->g = g;
    fresh->h = SquaredDistanceToOrigin(position);
    fresh->f = g + fresh->h;
    fresh->position = position;
    fresh->inTable = cell.inTable;
    fresh->column = cell.column;
    fresh->row = cell.row;
    *slot = fresh;
    Insert(fresh);
    AddChild(node, fresh);
}

void CPathFinder::Relax(PATHNODE* from) {
    for (int i = 0; i < from->childCount; ++i) {
        PATHNODE* child = from->children[i];
        if (from->g + 1 < child->g) {
            child->g = from->g + 1;
            SetF(child, child->h + child->g);
            child->parent = from;
            m_stack.push_back(child);
        }
    }
}

void CPathFinder::PropagateDown(PATHNODE* node) {
    Relax(node);
    while (!m_stack.empty()) {
        PATHNODE* next = m_stack.back();
        m_stack.pop_back();
        Relax(next);
    }
}

// ---- The open list: a treap in list order ---------------------------------------------------------

void CPathFinder::Recalc(PATHNODE* n) {
    int m = n->f;
    if (n->left && n->left->maxF > m) m = n->left->maxF;
    if (n->right && n->right->maxF > m) m = n->right->maxF;
    n->maxF = m;
}

void CPathFinder::SetF(PATHNODE* node, int f) {
    node->f = f;
    if (node->state != 1) return;
    // Only lowered: the maxima above change until one does not.
    for (PATHNODE* a = node; a; a = a->up) {
        const int old = a->maxF;
        Recalc(a);
        if (a->maxF == old && a != node) break;
    }
}

PATHNODE* CPathFinder::FirstNotBelow(int f) const {
    PATHNODE* n = m_pRoot;
    while (n) {
        if (n->left && n->left->maxF >= f)
            n = n->left;
        else if (n->f >= f)
            return n;
        else if (n->right && n->right->maxF >= f)
            n = n->right;
        else
            return nullptr;
    }
    return nullptr;
}

void CPathFinder::RotateUp(PATHNODE* x) {
    PATHNODE* p = x->up;
    PATHNODE* g = p->up;
    if (p->left == x) {
        p->left = x->right;
        if (x->right) x->right->up = p;
        x->right = p;
    } else {
        p->right = x->left;
        if (x->left) x->left->up = p;
        x->left = p;
    }
    p->up = x;
    x->up = g;
    if (!g)
        m_pRoot = x;
    else if (g->left == p)
        g->left = x;
    else
        g->right = x;
    Recalc(p);
    Recalc(x);
}

void CPathFinder::Insert(PATHNODE* node) {
    node->state = 1;
    node->left = node->right = node->up = nullptr;
    node->maxF = node->f;
    if (!m_pRoot) {
        m_pRoot = node;
        return;
    }
    // Before the first node with f not smaller: as the right-most node of its left part.
    PATHNODE* before = FirstNotBelow(node->f);
    PATHNODE* parent = nullptr;
    if (!before) {
        parent = m_pRoot;
        while (parent->right) parent = parent->right;
        parent->right = node;
    } else if (!before->left) {
        parent = before;
        parent->left = node;
    } else {
        parent = before->left;
        while (parent->right) parent = parent->right;
        parent->right = node;
    }
    node->up = parent;
    for (PATHNODE* a = parent; a && a->maxF < node->f; a = a->up) a->maxF = node->f;
    while (node->up && node->priority > node->up->priority) RotateUp(node);
}

PATHNODE* CPathFinder::PopFront() {
    PATHNODE* n = m_pRoot;
    if (!n) return nullptr;
    while (n->left) n = n->left;
    PATHNODE* parent = n->up;
    PATHNODE* child = n->right;
    if (child) child->up = parent;
    if (parent)
        parent->left = child;
    else
        m_pRoot = child;
    for (PATHNODE* a = parent; a; a = a->up) {
        const int old = a->maxF;
        Recalc(a);
        if (a->maxF == old) break;
    }
    n->left = n->right = n->up = nullptr;
    return n;
}

CVector3 CPathFinder::GetNextPtz() {
    if (!m_pCursor) return CVector3();
    const CVector3 position = m_pCursor->position;
    m_pCursor = m_pCursor->parent;
    if (!m_pCursor) Free();
    return position;
}
