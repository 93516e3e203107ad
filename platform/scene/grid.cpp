/*
 * Builds flat lattices of vertices, hangs them on grid nodes and displaces them while an action
 * runs. Starting an action either resets the node's current grid for another use or has a new one
 * made and installed; its updates then reach the vertices through the target node, and without a
 * 3D grid there they change nothing. A 3D grid keeps two arrays of equal length and order, the
 * untouched lattice and the current one, and lookups by position share one index calculation. The
 * node holds one reference to its grid.
 */
#include "platform/scene/grid.h"

#include <cmath>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/scene/create.h"
#include "platform/scene/director.h"

namespace plat::scene {
namespace {

constexpr int kMaxCells = 256;

} // namespace

bool GridBase::initWithSize(const Size& gridSize, const Rect& rect) {
    const int w = static_cast<int>(gridSize.width), h = static_cast<int>(gridSize.height);
    // Casting and comparing back refuses fractional sizes: 10.5 becomes 10, which differs from
    // 10.5. Nothing has been stored yet, so a refusal leaves the members as they were.
    if (w < 1 || h < 1 || w > kMaxCells || h > kMaxCells || w != gridSize.width || h != gridSize.height) {
        core::Log::write(core::kError, "plat",
                         "Grid: refused size " + std::to_string(gridSize.width) + " x " +
                             std::to_string(gridSize.height));
        return false;
    }
    m_gridSize = gridSize;
    m_rect = rect;
    // An empty or negative rectangle is replaced whole, origin included. This must precede the
    // step, which is derived from the final rectangle: a 16 x 9 grid over 1280 x 720 gets steps of
    // 80 by 80.
    if (m_rect.size.width <= 0 || m_rect.size.height <= 0) {
        Director* director = Director::peekInstance();
        const Size win = director ? director->getWinSizeInPixels() : Size(1280, 720);
        m_rect = Rect(0, 0, win.width, win.height);
    }
    m_step = Vec2(m_rect.size.width / gridSize.width, m_rect.size.height / gridSize.height);
    return true;
}

std::string GridBase::describe() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "grid %gx%g%s", m_gridSize.width, m_gridSize.height, m_active ? " active" : "");
    return buf;
}

Grid3D* Grid3D::create(const Size& gridSize) {
    return create(gridSize, Rect());
}

Grid3D* Grid3D::create(const Size& gridSize, const Rect& rect) {
    return createWith<Grid3D>([&](Grid3D* g) { return g->init(gridSize, rect); });
}

bool Grid3D::init(const Size& gridSize, const Rect& rect) {
    if (!initWithSize(gridSize, rect)) return false;
    const int w = static_cast<int>(gridSize.width), h = static_cast<int>(gridSize.height);
    m_original.clear();
    // The row j runs fastest, and index() depends on that order. The inclusive bounds give (w + 1)
    // * (h + 1) vertices, so a 4 x 3 grid has 20.
    for (int i = 0; i <= w; ++i)
        for (int j = 0; j <= h; ++j)
            m_original.emplace_back(m_rect.origin.x + static_cast<float>(i) * m_step.x,
                                    m_rect.origin.y + static_cast<float>(j) * m_step.y, 0.0f);
    m_vertices = m_original;
    return true;
}

int Grid3D::index(const Vec2& pos) const {
    const int w = static_cast<int>(m_gridSize.width), h = static_cast<int>(m_gridSize.height);
    const int i = static_cast<int>(pos.x), j = static_cast<int>(pos.y);
    // Comparing with the untruncated position refuses places between vertices, and also -0.5,
    // which truncates to 0 and would pass the range test. The far edges i == w and j == h are
    // valid.
    if (i < 0 || j < 0 || i > w || j > h || i != pos.x || j != pos.y) return -1;
    // A column holds h + 1 vertices: in a 4 x 3 grid (2, 1) is 2 * 4 + 1 = 9.
    return i * (h + 1) + j;
}

Vec3 Grid3D::getVertex(const Vec2& pos) const {
    const int k = index(pos);
    return k < 0 ? Vec3() : m_vertices[static_cast<size_t>(k)];
}

Vec3 Grid3D::getOriginalVertex(const Vec2& pos) const {
    const int k = index(pos);
    return k < 0 ? Vec3() : m_original[static_cast<size_t>(k)];
}

// A position that index() refuses changes nothing.
void Grid3D::setVertex(const Vec2& pos, const Vec3& vertex) {
    const int k = index(pos);
    if (k >= 0) m_vertices[static_cast<size_t>(k)] = vertex;
}

void Grid3D::reuse() {
    m_vertices = m_original;
}

// Only z counts, so a shake confined to x and y reports 0. One index serves both arrays because
// init() and reuse() copy the whole original.
float Grid3D::maxDisplacement() const {
    float most = 0;
    for (size_t k = 0; k < m_vertices.size(); ++k) most = std::fmax(most, std::fabs(m_vertices[k].z - m_original[k].z));
    return most;
}

std::string Grid3D::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, " bent=%.3g", maxDisplacement());
    return GridBase::describe() + buf;
}

NodeGrid* NodeGrid::create() {
    return core::createAutoreleased<NodeGrid>();
}

NodeGrid* NodeGrid::create(const Rect& rect) {
    NodeGrid* n = create();
    if (n) n->setGridRect(rect);
    return n;
}

NodeGrid::~NodeGrid() {
    if (m_grid) m_grid->release();
}

void NodeGrid::setGrid(GridBase* grid) {
    if (grid == m_grid) return;
    // The new grid is retained before the old one is released, so it survives even if the old one
    // held its last reference.
    if (grid) grid->retain();
    if (m_grid) m_grid->release();
    m_grid = grid;
}

std::string NodeGrid::describe() const {
    return m_grid ? m_grid->describe() : "no grid";
}

bool GridAction::initWithDuration(float duration, const Size& gridSize) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    m_gridSize = gridSize;
    return true;
}

void GridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // For any other kind of target this becomes null, which the vertex accessors and makeGrid()
    // check for.
    m_gridNode = dynamic_cast<NodeGrid*>(target);
    if (!m_gridNode) {
        core::Log::write(core::kError, "plat", "a grid action runs only on a grid node");
        return;
    }
    GridBase* old = m_gridNode->getGrid();
    // Each reuse uses up one count: with a count of 1 this start keeps the grid, flat again, and
    // the next start replaces it.
    if (old && old->getReuseGrid() > 0) {
        old->setReuseGrid(old->getReuseGrid() - 1);
        if (auto* g = dynamic_cast<Grid3D*>(old)) g->reuse();
        return;
    }
    // The old grid is switched off first, because setGrid() may release its last reference.
    if (old) old->setActive(false);
    GridBase* grid = makeGrid();
    m_gridNode->setGrid(grid);
    // A size that Grid3D refuses yields null here, and the node is then left without a grid.
    if (grid) grid->setActive(true);
}

GridBase* Grid3DAction::makeGrid() const {
    return Grid3D::create(m_gridSize, m_gridNode ? m_gridNode->getGridRect() : Rect());
}

Vec3 Grid3DAction::getVertex(const Vec2& pos) const {
    auto* g = m_gridNode ? dynamic_cast<Grid3D*>(m_gridNode->getGrid()) : nullptr;
    return g ? g->getVertex(pos) : Vec3();
}

Vec3 Grid3DAction::getOriginalVertex(const Vec2& pos) const {
    auto* g = m_gridNode ? dynamic_cast<Grid3D*>(m_gridNode->getGrid()) : nullptr;
    return g ? g->getOriginalVertex(pos) : Vec3();
}

void Grid3DAction::setVertex(const Vec2& pos, const Vec3& vertex) {
    if (auto* g = m_gridNode ? dynamic_cast<Grid3D*>(m_gridNode->getGrid()) : nullptr) g->setVertex(pos, vertex);
}

Shaky3D* Shaky3D::create(float duration, const Size& gridSize, int range, bool shakeZ) {
    return createWith<Shaky3D>(
        [&](Shaky3D* shake) { return shake->initWithDuration(duration, gridSize, range, shakeZ); });
}

bool Shaky3D::initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ) {
    if (range < 0 || gridSize.width < 1 || gridSize.height < 1 || gridSize.width > 256 || gridSize.height > 256)
        return false;
    if (!GridAction::initWithDuration(duration, gridSize)) return false;
    m_range = range;
    m_shakeZ = shakeZ;
    return true;
}

Shaky3D* Shaky3D::clone() const {
    Shaky3D* copy = create(getDuration(), m_gridSize, m_range, m_shakeZ);
    // The generator's current state is copied, so the clone continues with the same draws the
    // original would make next.
    if (copy) copy->m_random = m_random;
    return copy;
}

// The unsigned state wraps on overflow by definition. From state 1 the next state is 1103527590,
// whose bits 16 to 30 give 16838; with a range of 5, 16838 % 10 - 5 is 3.
int Shaky3D::draw() {
    // A small linear congruential generator of the action's own: no shared state between shakes.
    m_random = m_random * 1103515245u + 12345u;
    const unsigned value = (m_random >> 16) & 0x7FFF;
    // A range of 0 is answered apart, since the remainder would divide by zero.
    return m_range > 0 ? static_cast<int>(value % static_cast<unsigned>(2 * m_range)) - m_range : 0;
}

void Shaky3D::update(float) {
    for (int i = 0; i <= static_cast<int>(m_gridSize.width); ++i) {
        for (int j = 0; j <= static_cast<int>(m_gridSize.height); ++j) {
            const Vec2 at(static_cast<float>(i), static_cast<float>(j));
            // Starting from the original vertex keeps the offsets from adding up over successive
            // updates.
            Vec3 v = getOriginalVertex(at);
            v.x += static_cast<float>(draw());
            v.y += static_cast<float>(draw());
            // Without the z shake no number is drawn for it, so the same seed gives different x
            // and y offsets with and without it.
            if (m_shakeZ) v.z += static_cast<float>(draw());
            setVertex(at, v);
        }
    }
}

void Shaky3D::stop() {
    // The picture is left as it was before the shake.
    if (auto* g = m_gridNode ? dynamic_cast<Grid3D*>(m_gridNode->getGrid()) : nullptr) g->reuse();
    Grid3DAction::stop();
}

} // namespace plat::scene
