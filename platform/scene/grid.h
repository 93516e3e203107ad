#pragma once
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/scene/action.h"
#include "platform/scene/affine.h"
#include "platform/scene/node.h"

// Vertex grids over a node's picture and the actions that bend them. A grid node draws its children
// through its grid; a 3D grid action gives the grid node a fresh grid of its size when it starts and
// moves the grid's vertices from its update, with the progress t from 0 to 1. Vertices are addressed
// by (i, j), 0..width and 0..height inclusive; the original vertices lie evenly over the grid's
// rectangle (the window in pixels unless the grid node was given one), z 0.
//
// The stand-in keeps the vertices on the CPU for the game to read and write; its children are drawn as
// they are (the bend is not applied to the picture), and the grid shows in dumps.
namespace plat::scene {

class GridBase : public core::Ref {
public:
    const Size& getGridSize() const { return m_gridSize; }
    const Rect& getGridRect() const { return m_rect; }
    // The distance between two columns and two rows of vertices.
    const Vec2& getStep() const { return m_step; }
    bool isActive() const { return m_active; }
    virtual void setActive(bool active) { m_active = active; }
    int getReuseGrid() const { return m_reuseGrid; }
    void setReuseGrid(int times) { m_reuseGrid = times; }
    virtual std::string describe() const;

protected:
    bool initWithSize(const Size& gridSize, const Rect& rect);
    Size m_gridSize;
    Rect m_rect;
    Vec2 m_step;
    bool m_active = false;
    int m_reuseGrid = 0;
};

class Grid3D : public GridBase {
public:
    // Null for a grid of no cells or more than 256 x 256.
    static Grid3D* create(const Size& gridSize);
    static Grid3D* create(const Size& gridSize, const Rect& rect);
    bool init(const Size& gridSize, const Rect& rect);

    // (0, 0, 0) for a position outside the grid.
    Vec3 getVertex(const Vec2& pos) const;
    Vec3 getOriginalVertex(const Vec2& pos) const;
    void setVertex(const Vec2& pos, const Vec3& vertex);
    // The vertices back where they started.
    void reuse();
    // The largest |z - original z| of any vertex (how far the grid is bent).
    float maxDisplacement() const;
    std::string describe() const override;

private:
    int index(const Vec2& pos) const; // -1 outside
    std::vector<Vec3> m_vertices, m_original;
};

class NodeGrid : public Node {
public:
    static NodeGrid* create();
    static NodeGrid* create(const Rect& rect);
    // Retained; null removes the grid.
    void setGrid(GridBase* grid);
    GridBase* getGrid() const { return m_grid; }
    void setGridRect(const Rect& rect) { m_gridRect = rect; }
    const Rect& getGridRect() const { return m_gridRect; }
    std::string describe() const override;

    NodeGrid() = default;
    ~NodeGrid() override;

private:
    GridBase* m_grid = nullptr;
    Rect m_gridRect;
};

// An action that bends a grid node's grid; its target must be a NodeGrid (another target is logged and
// left alone).
class GridAction : public ActionInterval {
public:
    bool initWithDuration(float duration, const Size& gridSize);
    const Size& getGridSize() const { return m_gridSize; }
    void startWithTarget(Node* target) override;
    // A grid of this action's kind over the target's rectangle.
    virtual GridBase* makeGrid() const = 0;

protected:
    NodeGrid* gridNode() const { return m_gridNode; }
    Size m_gridSize;
    NodeGrid* m_gridNode = nullptr;
};

class Grid3DAction : public GridAction {
public:
    GridBase* makeGrid() const override;
    // The target grid's vertices ((0, 0, 0) without one).
    Vec3 getVertex(const Vec2& pos) const;
    Vec3 getOriginalVertex(const Vec2& pos) const;
    void setVertex(const Vec2& pos, const Vec3& vertex);
};

// Shakes a grid node's picture: at every update each vertex sits at its original place moved by a
// whole number drawn from -range .. range - 1 along x and y (and z when `shakeZ`); when the action ends
// every vertex is back where it started. The draws come from the action's own generator, so one seed
// gives one shake.
class Shaky3D : public Grid3DAction {
public:
    // Null for a negative range or a grid Grid3D refuses.
    static Shaky3D* create(float duration, const Size& gridSize, int range, bool shakeZ);
    bool initWithDuration(float duration, const Size& gridSize, int range, bool shakeZ);
    int getRange() const { return m_range; }
    bool shakesZ() const { return m_shakeZ; }
    void setSeed(unsigned seed) { m_random = seed ? seed : 1; }
    Shaky3D* clone() const override;
    void update(float t) override;
    void stop() override;

private:
    int draw();

    int m_range = 0;
    bool m_shakeZ = false;
    unsigned m_random = 1;
};

} // namespace plat::scene
