#pragma once
#include <vector>

#include "platform/scene/blend.h"
#include "platform/scene/node.h"

// A node that draws the shapes it was given, in its own space, in the order given, until cleared: dots,
// lines, segments with round ends, outlined and filled rectangles, polygons, circles and triangles.
// Filled shapes are recorded as triangles (a polygon is filled as a fan from its first point, exact for
// convex ones), lines as line commands of the node's line width. Colours carry their own alpha, times
// the node's displayed opacity.
namespace plat::scene {

class PointArray;

class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawPoint(const Vec2& point, float pointSize, const Color4F& color);
    void drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A band of twice the radius along the line, with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Filled with `fill`; a border of `borderWidth` on each side of every edge when it is above 0.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
    void drawPoly(const Vec2* vertices, int count, bool closed, const Color4F& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    // `angle` (radians) turns where the segments start; the line to the centre marks it.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool lineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color);
    // The cardinal spline through the control points (as the spline actions move along it) as a line of
    // `segments` pieces.
    void drawCardinalSpline(const PointArray* points, float tension, unsigned segments, const Color4F& color);
    void clear();

    void setLineWidth(float width) { m_lineWidth = width > 0 ? width : 1; }
    float getLineWidth() const { return m_lineWidth; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // What is recorded: one shape a line, for dumps and tests.
    struct Shape {
        enum class Kind { Triangles, Lines } kind;
        std::vector<Vec2> points; // triangles: three a triangle; lines: two a line
        Color4F color;
        float width = 1;
    };
    const std::vector<Shape>& shapes() const { return m_shapes; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

private:
    void addTriangles(std::vector<Vec2> points, const Color4F& color);
    void addLines(std::vector<Vec2> points, const Color4F& color);

    std::vector<Shape> m_shapes;
    float m_lineWidth = 1;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace plat::scene
