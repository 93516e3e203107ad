// The grid path finder against a literal linked-list form of the same search, kept here: the open list
// a sorted-insertion list walked from its head, the closed list walked for membership, f lowered in
// place. The finder must give the same chain, node for node, and the same node count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "world/Collision.h"
#include "world/PathFinder.h"

namespace {

// ---- the literal search ------------------------------------------------------------------------------

struct ListNode {
    // g counts the steps from the destination, h is the squared distance to the mover, and f is
    // their sum.
    int f = 0, h = 0, g = 0;
    CVector3 position;
    // Points one step nearer the destination, since the search starts there; the start node has
    // none.
    ListNode* parent = nullptr;
    // Neighbours this node has reached, filled from the front without gaps. Propagate follows them
    // when a cost drops.
    ListNode* children[8] = {};
    // Links the node into the open or the closed list; a node is in one of them at a time.
    ListNode* next = nullptr;
};

// Searches backwards, from the destination to the mover, so that following parents from the
// mover's cell gives the steps in walking order without reversing anything.
class ListFinder {
public:
    // Returns the first step after the mover's cell, not that cell itself. Null means that the
    // open list ran dry, that the limit was passed, or that both points share a cell, where the
    // start node is the goal and has no parent. The nodes belong to this finder and last until its
    // next search.
    ListNode* Generate(const CCollision& map, const CVector3& to, const CVector3& from, const CRectI& body, int limit,
                       bool rectTest) {
        // Frees the nodes of an earlier search, which leaves both list heads pointing at freed
        // memory until they are reset below.
        m_nodes.clear();
        m_map = &map;
        m_rectTest = rectTest;
        // Must be set before the two points are snapped, because Snap works in this step.
        m_step = rectTest ? 24 : map.GetCellWidth();
        m_origin = CVector3(Snap(from.x), from.y, Snap(from.z));
        m_destination = CVector3(Snap(to.x), to.y, Snap(to.z));
        m_body = body;
        m_open.next = nullptr;
        m_closed.next = nullptr;
        // The start node is not counted; only Succ raises the count.
        m_count = 0;
        ListNode* start = Make();
        start->h = H(m_destination);
        start->f = start->h;
        start->position = m_destination;
        m_open.next = start;
        for (;;) {
            // The head of the open list is the next node to expand, and it moves to the front of
            // the closed list before its neighbours are looked at.
            ListNode* best = m_open.next;
            if (best) {
                m_open.next = best->next;
                best->next = m_closed.next;
                m_closed.next = best;
            }
            // Comes before the goal test, so a search that has already created too many nodes
            // fails even if the mover's cell is the one just taken. A count equal to the limit is
            // still allowed.
            if (m_count > limit) return nullptr;
            if (!best) return nullptr;
            // The comparison includes y. Neighbours inherit the destination's y, so a mover at
            // another height never matches.
            if (best->position == m_origin) return best->parent;
            const int s = m_step;
            // The order matters: among nodes of equal f the one inserted last is expanded first,
            // so another order of neighbours could give another chain.
            const int offsets[8][2] = {{-s, -s}, {0, -s}, {s, -s}, {s, 0}, {s, s}, {0, s}, {-s, s}, {-s, 0}};
            for (const auto& o : offsets) {
                CVector3 p = best->position;
                p.x += static_cast<float>(o[0]);
                p.z += static_cast<float>(o[1]);
                if (!Blocked(p)) Succ(best, p);
            }
        }
    }
    int Count() const { return m_count; }
    // How often an open node's f was lowered in place, and a closed node's cost propagated.
    int m_lowered = 0, m_propagated = 0;

private:
    float Snap(float v) const {
        // Integer division drops the rest and half a step leads to the cell's centre: with a step
        // of 24, 29 becomes 1 * 24 + 12 = 36.
        return static_cast<float>(static_cast<double>(static_cast<int>(v) / m_step * m_step) + m_step / 2.0);
    }
    // No square root is taken, so distance outweighs steps by far: one cell away is 24 * 24 = 576,
    // while a step costs 1. The search is therefore greedy and its chain need not be the shortest.
    int H(const CVector3& p) const {
        const double dx = static_cast<double>(p.x) - m_origin.x, dz = static_cast<double>(p.z) - m_origin.z;
        return static_cast<int>(dx * dx + dz * dz);
    }
    ListNode* Make() {
        // Each node is its own allocation, so the pointers between nodes stay valid when the
        // vector grows.
        m_nodes.push_back(std::make_unique<ListNode>());
        return m_nodes.back().get();
    }
    bool Blocked(const CVector3& p) const {
        // The mover's own cell counts as free; otherwise a mover standing on something blocked
        // could never be reached.
        if (p.x == m_origin.x && p.z == m_origin.z) return false;
        if (m_rectTest) {
            // The body is relative to the position: -12 to 12 around a centre of 36 covers 24 to
            // 48.
            const CRectI r(static_cast<int>(static_cast<float>(m_body.left) + p.x),
                           static_cast<int>(static_cast<float>(m_body.top) + p.z),
                           static_cast<int>(static_cast<float>(m_body.right) + p.x),
                           static_cast<int>(static_cast<float>(m_body.bottom) + p.z));
            return m_map->IsCollisionWithRect(r, 1, false, true);
        }
        return m_map->IsCollision(CPoint3(p), 1, true);
    }
    static void AddChild(ListNode* n, ListNode* c) {
        // Eight slots are enough, because a node is expanded once and has eight different
        // neighbours.
        for (ListNode*& slot : n->children)
            if (!slot) {
                slot = c;
                return;
            }
    }
    static ListNode* Find(ListNode* head, const CVector3& p) {
        // The head is a sentinel that holds no cell, so the walk begins behind it.
        for (ListNode* n = head->next; n; n = n->next)
            if (n->position == p) return n;
        return nullptr;
    }
    void Succ(ListNode* n, const CVector3& p) {
        // A diagonal step costs the same 1 as a straight one.
        const int g = n->g + 1;
        if (ListNode* old = Find(&m_open, p)) {
            // Linked even when the cost does not improve, so that a later drop in this node's cost
            // can reach the neighbour.
            AddChild(n, old);
            if (g < old->g) {
                old->parent = n;
                old->g = g;
                // The node keeps its place in the list although its f is now smaller, so the list
                // may no longer be strictly sorted. That affects the order of expansion and must
                // not be tidied up here, or the chains would differ.
                old->f = old->h + g;
                ++m_lowered;
            }
        } else if (ListNode* closed = Find(&m_closed, p)) {
            AddChild(n, closed);
            // A closed node is not opened again; its better cost is handed on through its children
            // instead.
            if (g < closed->g) {
                closed->parent = n;
                closed->g = g;
                closed->f = closed->h + g;
                ++m_propagated;
                Propagate(closed);
            }
        } else {
            ++m_count;
            ListNode* fresh = Make();
            fresh->parent = n;
            fresh->g = g;
            fresh->h = H(p);
            fresh->f = g + fresh->h;
            fresh->position = p;
            // Starting at the sentinel makes insertion at the front an ordinary case. The loop
            // passes only smaller values, so a new 7 in the list 5, 7, 9 lands before the old 7.
            ListNode* prev = &m_open;
            while (prev->next && prev->next->f < fresh->f) prev = prev->next;
            fresh->next = prev->next;
            prev->next = fresh;
            AddChild(n, fresh);
        }
    }
    // Carries a lowered cost to every node that gains from it, with a stack of its own in place of
    // recursion. Children can point back to their parents, but the walk ends because a node is
    // pushed only when its g really falls.
    void Propagate(ListNode* m) {
        std::vector<ListNode*> stack;
        auto relax = [&](ListNode* d) {
            for (ListNode* c : d->children) {
                // Slots fill from the front, so the first empty one ends the list.
                if (!c) break;
                // With g = 4 here, a child at 7 drops to 5 and is pushed, while a child at 5 is
                // left alone.
                if (d->g + 1 < c->g) {
                    c->g = d->g + 1;
                    c->f = c->h + c->g;
                    c->parent = d;
                    stack.push_back(c);
                }
            }
        };
        relax(m);
        while (!stack.empty()) {
            ListNode* d = stack.back();
            stack.pop_back();
            relax(d);
        }
    }

    // Owns the nodes of the current search; the other node pointers only borrow.
    std::vector<std::unique_ptr<ListNode>> m_nodes;
    const CCollision* m_map = nullptr;
    bool m_rectTest = false;
    int m_step = 24;
    CVector3 m_origin, m_destination;
    CRectI m_body;
    // Sentinel heads, of which only the next pointer is used.
    ListNode m_open, m_closed;
    int m_count = 0;
};

// ---- grids -------------------------------------------------------------------------------------------

// '#' blocked ground, 'c' a standing control, 'S' the mover, 'D' the destination, 'X' both, '.' free.
struct Grid {
    CCollision map;
    CVector3 mover, destination;
};

Grid FromRows(const std::vector<std::string>& rows, int cell = 24) {
    Grid grid;
    // The first row sets the width, so the rows must be equally long.
    const int columns = static_cast<int>(rows[0].size()), height = static_cast<int>(rows.size());
    grid.map.SetSize(columns * cell, height * cell, cell, cell, 12, 12);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int index = r * columns + c;
            // Deliberately off the cell's centre, so the searches have to snap: column 0 gives x =
            // 5, which becomes 12.
            const CVector3 centre(static_cast<float>(c * cell + 5), 0, static_cast<float>(r * cell + 7));
            switch (rows[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
            case '#': grid.map.SetBkgrBlock(index, 1); break;
            case 'c': grid.map.SetMoverValue(index, true); break;
            case 'S': grid.mover = centre; break;
            case 'D': grid.destination = centre; break;
            case 'X': // both in this one cell
                grid.mover = centre;
                // With cells of 24, offsets of 5 and 7 become 15 and 19, still inside the same
                // cell.
                grid.destination = CVector3(centre.x + 10, 0, centre.z + 12);
                break;
            default: break;
            }
        }
    }
    return grid;
}

// A maze of corridors carved by a seeded depth-first walk: cells at odd rows and columns.
std::vector<std::string> Maze(int half, unsigned seed) {
    // A half of 10 gives 21 rows and columns, with rooms at 1, 3 and so on up to 19 and walls
    // between them.
    const int n = half * 2 + 1;
    std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '#'));
    std::mt19937 rng(seed);
    std::vector<std::pair<int, int>> stack{{1, 1}};
    rows[1][1] = '.';
    while (!stack.empty()) {
        auto [r, c] = stack.back();
        std::vector<std::pair<int, int>> next;
        const int dirs[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
        for (const auto& d : dirs) {
            const int nr = r + d[0], nc = c + d[1];
            // A room still marked '#' has not been visited; the bounds keep the outer wall whole.
            if (nr > 0 && nc > 0 && nr < n - 1 && nc < n - 1 &&
                rows[static_cast<size_t>(nr)][static_cast<size_t>(nc)] == '#')
                next.push_back({nr, nc});
        }
        if (next.empty()) {
            // A dead end: go back to the room before and try its other neighbours.
            stack.pop_back();
            continue;
        }
        // The remainder is used in place of a library distribution, whose results may differ
        // between standard libraries, so a seed gives the same maze everywhere.
        auto [nr, nc] = next[rng() % next.size()];
        // Opens the wall between the two rooms: from row 1 to row 3 that is row 2.
        rows[static_cast<size_t>((r + nr) / 2)][static_cast<size_t>((c + nc) / 2)] = '.';
        rows[static_cast<size_t>(nr)][static_cast<size_t>(nc)] = '.';
        stack.push_back({nr, nc});
    }
    rows[1][1] = 'S';
    rows[static_cast<size_t>(n - 2)][static_cast<size_t>(n - 2)] = 'D';
    return rows;
}

std::vector<std::string> Random(int columns, int height, int blockedPercent, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(columns), '.'));
    for (auto& row : rows)
        for (char& cell : row)
            if (static_cast<int>(rng() % 100) < blockedPercent) cell = '#';
    // Placed after the blocks, so a mover or destination replaces whatever its cell held. If both
    // draw the same cell, 'D' overwrites 'S' and the grid's mover keeps its default.
    rows[static_cast<size_t>(rng() % static_cast<unsigned>(height))][rng() % static_cast<unsigned>(columns)] = 'S';
    rows[static_cast<size_t>(rng() % static_cast<unsigned>(height))][rng() % static_cast<unsigned>(columns)] = 'D';
    return rows;
}

// Walls across the grid, each with one gap, the mover and the destination on either side: the search
// floods along each wall and reaches cells again by shorter ways.
std::vector<std::string> Walls(int columns, int height, int walls, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(columns), '.'));
    for (int w = 1; w <= walls; ++w) {
        // Spreads the walls evenly: 3 walls on 48 columns stand at 12, 24 and 36.
        const int column = w * columns / (walls + 1);
        const int gap = static_cast<int>(rng() % static_cast<unsigned>(height));
        for (int r = 0; r < height; ++r)
            if (r != gap) rows[static_cast<size_t>(r)][static_cast<size_t>(column)] = '#';
        // A cup on the wall's mover side catches the greedy search.
        const int cup = static_cast<int>(rng() % static_cast<unsigned>(height - 6)) + 3;
        // The back of the cup; with the wall at column 12 it stands at column 9, its two arms at
        // column 10, and column 11 stays open.
        for (int d = -3; d <= 3; ++d) rows[static_cast<size_t>(cup) + d][static_cast<size_t>(column) - 3] = '#';
        rows[static_cast<size_t>(cup - 3)][static_cast<size_t>(column - 2)] = '#';
        rows[static_cast<size_t>(cup) + 3][static_cast<size_t>(column) - 2] = '#';
    }
    // The outermost columns hold no wall or cup on the grids used here, so nothing is overwritten.
    rows[rng() % static_cast<unsigned>(height)][0] = 'D';
    rows[rng() % static_cast<unsigned>(height)][static_cast<size_t>(columns - 1)] = 'S';
    return rows;
}

// Copies the positions out, so chains of the two node types can be compared and outlive their
// nodes. A null node gives an empty chain.
std::vector<CVector3> Chain(PATHNODE* node) {
    std::vector<CVector3> out;
    for (; node; node = node->parent) out.push_back(node->position);
    return out;
}

std::vector<CVector3> Chain(ListNode* node) {
    std::vector<CVector3> out;
    for (; node; node = node->parent) out.push_back(node->position);
    return out;
}

// One cell of 24 by 24 around the position; the literal search reads it only in the footprint
// test.
const CRectI kBody(-12, -12, 12, 12);

} // namespace

TEST(PathFinder, SameChainsAsTheListFormOnATableOfGrids) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int limit;
        bool rectTest;
        bool found;
    };
    const std::vector<Case> cases = {
        {"open field", {"S.........", "..........", "..........", ".........D"}, 500, false, true},
        {"wall with one gap",
         {"..........#.........", "..........#.........", "....S.....#.........", "..........#....D....",
          "....................", "..........#.........", "..........#........."},
         2000,
         false,
         true},
        {"wall with one gap, a control in it",
         {"..........#.........", "....S.....c....D....", "..........#........."},
         2000,
         false,
         false},
        {"maze", Maze(10, 7), 5000, false, true},
        {"closed room around the mover", {"..........", "...###....", "...#S#....", "...###...D"}, 500, false, false},
        {"closed room around the destination",
         {"S.........", "......###.", "......#D#.", "......###."},
         500,
         false,
         false},
        {"limit hit", Maze(10, 3), 40, false, false},
        {"same cell", {"....", ".X..", "...."}, 100, false, false},
        {"mover on a blocked cell", {"S#####", "....#D", "......"}, 100, false, true},
        {"diagonal squeeze", {"S#....", "#.....", ".....D"}, 100, false, true},
        {"footprint test (pets)", {"S.....#.....", "......#.....", "...........D"}, 500, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid = FromRows(c.rows);
        CPathFinder finder;
        ListFinder literal;
        PATHNODE* got = finder.Generate(nullptr, &grid.map, grid.destination, grid.mover, kBody, nullptr, nullptr, 0, 0,
                                        c.limit, c.rectTest);
        ListNode* want = literal.Generate(grid.map, grid.destination, grid.mover, kBody, c.limit, c.rectTest);
        // Checked against the table as well, because two searches that both wrongly fail would
        // agree on an empty chain.
        EXPECT_EQ(got != nullptr, c.found);
        EXPECT_EQ(Chain(got), Chain(want));
        // Also compares searches that found nothing, where the chains say little.
        EXPECT_EQ(finder.GetNodeCount(), literal.Count());
    }
}

TEST(PathFinder, SameChainsAsTheListFormOnRandomGrids) {
    // 20% blocked and 35% blocked grids: lowered costs and their propagation happen often here.
    int found = 0, lowered = 0, propagated = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // The remainder by 4 picks the grid: 1 gives 20% blocked, 0 gives 35%, and 2 and 3 give
        // walls. Seed 5 is a sparse grid, seed 6 a walled one.
        Grid grid = FromRows(seed % 4 < 2 ? Random(40, 30, seed % 2 ? 20 : 35, seed) : Walls(48, 30, 3, seed));
        // Every third seed gets a small limit, so abandoned searches are compared too.
        const int limit = seed % 3 == 0 ? 150 : 3000;
        CPathFinder finder;
        ListFinder literal;
        PATHNODE* got = finder.Generate(nullptr, &grid.map, grid.destination, grid.mover, kBody, nullptr, nullptr, 0, 0,
                                        limit, seed % 5 == 0);
        ListNode* want = literal.Generate(grid.map, grid.destination, grid.mover, kBody, limit, seed % 5 == 0);
        // Stops at the first seed that differs, since its trace already names the grid to look at.
        ASSERT_EQ(Chain(got), Chain(want));
        ASSERT_EQ(finder.GetNodeCount(), literal.Count());
        found += got != nullptr;
        lowered += literal.m_lowered;
        propagated += literal.m_propagated;
    }
    // These totals guard the test itself: without found paths, lowered costs and propagation the
    // comparison would pass while proving little.
    EXPECT_GT(found, 10) << "the table should find many paths, not only refusals";
    EXPECT_GT(lowered, 0);
    EXPECT_GT(propagated, 0);
    std::printf("random grids: %d found, %d lowered in place, %d propagated\n", found, lowered, propagated);
}

TEST(PathFinder, TheChainStepsFromTheMoverToTheDestination) {
    Grid grid = FromRows({"S.#...", "..#...", ".....D"});
    CPathFinder finder;
    PATHNODE* first =
        finder.Generate(nullptr, &grid.map, grid.destination, grid.mover, kBody, nullptr, nullptr, 0, 0, 100, false);
    ASSERT_NE(first, nullptr);
    // Copied now, because the nodes are gone once the cursor has run through them.
    const std::vector<CVector3> chain = Chain(first);
    // Neighbouring cell centres, ending on the destination's centre, none of them blocked.
    CVector3 previous(12, 0, 12);
    for (const CVector3& p : chain) {
        EXPECT_LE(std::fabs(p.x - previous.x), 24.0f);
        EXPECT_LE(std::fabs(p.z - previous.z), 24.0f);
        EXPECT_FALSE(grid.map.IsCollision(CPoint3(p), 1, true));
        previous = p;
    }
    // The destination was given as (125, 55) and the chain ends on the snapped (132, 60).
    EXPECT_EQ(chain.back(), CVector3(5 * 24 + 12, 0, 2 * 24 + 12));
    // The chain can be handed to the cursor, which frees the nodes at its end.
    finder.SetPathCursor(first);
    for (const CVector3& p : chain) EXPECT_EQ(finder.GetNextPtz(), p);
    // Past the last step the cursor answers with a default vector.
    EXPECT_EQ(finder.GetNextPtz(), CVector3());
}

TEST(PathFinder, TheLimitCountsCreatedNodes) {
    // An open row: each expansion creates the new cells around the best node.
    Grid grid = FromRows({"S...................D"});
    CPathFinder finder;
    EXPECT_NE(
        finder.Generate(nullptr, &grid.map, grid.destination, grid.mover, kBody, nullptr, nullptr, 0, 0, 1000, false),
        nullptr);
    // Read before the next search replaces it. A limit of exactly this many nodes must succeed and
    // one less must fail.
    const int needed = finder.GetNodeCount();
    EXPECT_NE(
        finder.Generate(nullptr, &grid.map, grid.destination, grid.mover, kBody, nullptr, nullptr, 0, 0, needed, false),
        nullptr);
    EXPECT_EQ(finder.Generate(nullptr, &grid.map, grid.destination, grid.mover, kBody, nullptr, nullptr, 0, 0,
                              needed - 1, false),
              nullptr);
}

TEST(PathFinder, AMoverAtAnotherHeightIsNeverReached) {
    Grid grid = FromRows({"S....D"});
    CVector3 mover = grid.mover;
    // The destination stays at height 0 and the search never changes y, so no node can equal the
    // mover's position.
    mover.y = 3;
    CPathFinder finder;
    EXPECT_EQ(finder.Generate(nullptr, &grid.map, grid.destination, mover, kBody, nullptr, nullptr, 0, 0, 50, false),
              nullptr);
}
