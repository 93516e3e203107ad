#pragma once
// The bound of the path searches: A* with a binary heap (lazy deletion), a g array and a closed flag
// per cell, the same successor order, unit steps and squared-distance estimate as CPathFinder,
// searching from the destination over a plain copy of the same cell bytes.
#include <cstdint>
#include <queue>
#include <vector>

#include "world/Collision.h"

namespace benchpath {

constexpr int kCell = 24;

// The collision map's cells, copied out before a timed loop: the bound reads no class of the game.
struct PlainGrid {
    int columns = 0, rows = 0;
    std::vector<unsigned char> cells;

    explicit PlainGrid(const CCollision& map)
        : columns(map.GetGrid().cx), rows(map.GetGrid().cy),
          cells(map.GetCells(), map.GetCells() + static_cast<size_t>(columns) * static_cast<size_t>(rows)) {}
};

// A point of the field, x and z.
struct PlainPoint {
    float x = 0, z = 0;
};

// The parent of the goal cell on the way found, or -1 when more than `limit` cells were created first.
inline int PlainAStar(const PlainGrid& grid, PlainPoint to, PlainPoint from, int limit) {
    const int columns = grid.columns, rows = grid.rows;
    const unsigned char* cells = grid.cells.data();
    const int goalColumn = static_cast<int>(from.x) / kCell, goalRow = static_cast<int>(from.z) / kCell;
    auto h = [&](int c, int r) {
        const long long dx = (c - goalColumn) * kCell, dz = (r - goalRow) * kCell;
        return static_cast<int>(dx * dx + dz * dz);
    };
    std::vector<int> g(static_cast<size_t>(columns * rows), INT32_MAX);
    std::vector<int> parent(static_cast<size_t>(columns * rows), -1);
    std::vector<unsigned char> closed(static_cast<size_t>(columns * rows), 0);
    using Entry = std::pair<long long, int>; // (f, cell), smallest first
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    const int start = static_cast<int>(to.z) / kCell * columns + static_cast<int>(to.x) / kCell;
    const int goal = goalRow * columns + goalColumn;
    g[static_cast<size_t>(start)] = 0;
    open.push({h(start % columns, start / columns), start});
    int created = 0;
    const int offsets[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    while (!open.empty()) {
        const int cell = open.top().second;
        open.pop();
        if (closed[static_cast<size_t>(cell)]) continue;
        closed[static_cast<size_t>(cell)] = 1;
        if (created > limit) return -1;
        if (cell == goal) return parent[static_cast<size_t>(cell)];
        const int c = cell % columns, r = cell / columns;
        for (const auto& o : offsets) {
            const int nc = c + o[0], nr = r + o[1];
            if (nc < 0 || nr < 0 || nc >= columns || nr >= rows) continue;
            const int next = nr * columns + nc;
            if (next != goal && (cells[next] & 0x81)) continue;
            const int ng = g[static_cast<size_t>(cell)] + 1;
            if (ng >= g[static_cast<size_t>(next)]) continue;
            if (g[static_cast<size_t>(next)] == INT32_MAX) ++created;
            g[static_cast<size_t>(next)] = ng;
            parent[static_cast<size_t>(next)] = cell;
            closed[static_cast<size_t>(next)] = 0;
            open.push({static_cast<long long>(ng) + h(nc, nr), next});
        }
    }
    return -1;
}

} // namespace benchpath
