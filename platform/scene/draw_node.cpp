/*
 * Records shapes as flat point lists and turns them into render commands at each draw. The public
 * draw calls compute points in the node's own space and end in addTriangles or addLines, which
 * append a Shape to m_shapes. Later, draw maps those points through the transform it is given, so
 * a shape recorded once follows the node. Line width is captured when lines are recorded, while
 * the blend function, displayed colour and displayed opacity are read at draw time.
 */
#include "platform/scene/draw_node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/ref.h"
#include "platform/scene/actions.h"
#include "platform/scene/renderer.h"

namespace plat::scene {
namespace {

constexpr float kPi = 3.14159265358979f;
// Round shapes without a segment count of their own (dots, segment ends).
constexpr unsigned kRoundSegments = 24;

Vec2 onCircle(const Vec2& center, float radius, float angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

bool finitePoint(const Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

DrawNode* DrawNode::create() {
    return core::createAutoreleased<DrawNode>();
}

// Drops the whole shape when it has fewer than three points or a NaN or infinite coordinate. A
// recorded triangle shape is therefore never empty, which draw relies on when it reads the first
// point for its bounds.
void DrawNode::addTriangles(std::vector<Vec2> points, const Color4F& color) {
    if (points.size() < 3 || !std::all_of(points.begin(), points.end(), finitePoint)) return;
    m_shapes.push_back({Shape::Kind::Triangles, std::move(points), color, 1});
}

// The current line width is copied into the shape, so a later setLineWidth changes only the lines
// recorded after it.
void DrawNode::addLines(std::vector<Vec2> points, const Color4F& color) {
    if (points.size() < 2 || !std::all_of(points.begin(), points.end(), finitePoint)) return;
    m_shapes.push_back({Shape::Kind::Lines, std::move(points), color, m_lineWidth});
}

// Builds the disc as separate triangles of centre and two rim points. With 4 segments and angle 0
// the rim points lie at 0, 90, 180, 270 and 360 degrees, giving 4 triangles and 12 points.
void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, const Color4F& color) {
    // Written as a negated comparison so that a NaN radius is refused too; radius <= 0 would let
    // it through.
    if (segments < 3 || !(radius > 0)) return;
    std::vector<Vec2> points;
    points.reserve(segments * 3);
    for (unsigned i = 0; i < segments; ++i) {
        // Both angles are computed from the index instead of adding up a step, so rounding errors
        // do not pile up around the circle and each piece starts where the last one ended.
        const float a0 = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = angle + 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        points.push_back(center);
        points.push_back(onCircle(center, radius, a0));
        points.push_back(onCircle(center, radius, a1));
    }
    addTriangles(std::move(points), color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, 0, kRoundSegments, color);
}

void DrawNode::drawPoint(const Vec2& point, float pointSize, const Color4F& color) {
    // A size of 0 or less falls back to 1. A point at (10,10) then covers the square from 9.5 to
    // 10.5 on both axes.
    const float half = (pointSize > 0 ? pointSize : 1) / 2;
    drawSolidRect(Vec2(point.x - half, point.y - half), Vec2(point.x + half, point.y + half), color);
}

void DrawNode::drawLine(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addLines({origin, destination}, color);
}

// Puts the band and both round ends into a single shape. When the two points coincide there is no
// direction to build a band from, and the result is one full circle.
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (!(radius > 0)) return;
    const Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    std::vector<Vec2> points;
    if (length > 0) {
        // The normal of the line, scaled to the radius. From (0,0) to (10,0) with radius 2 it is
        // (0,2), so the two triangles cover y from -2 to 2.
        const Vec2 n(-d.y / length * radius, d.x / length * radius);
        points = {from - n, to - n, to + n, from - n, to + n, from + n};
    }
    // Round ends: half circles about each end, facing away from the band.
    const float base = length > 0 ? std::atan2(d.y, d.x) : 0;
    for (int end = 0; end < 2; ++end) {
        const Vec2& c = end ? to : from;
        // Each half circle turns counter-clockwise by half a turn. For a line pointing along +x,
        // the end at `from` runs from 90 through 180 to 270 degrees and the one at `to` from -90
        // through 0 to 90, so both bulge outward.
        const float start = end ? base - kPi / 2 : base + kPi / 2;
        // Half the pieces for half the turn keeps 15 degrees a piece in both cases.
        const unsigned half = length > 0 ? kRoundSegments / 2 : kRoundSegments;
        const float sweep = length > 0 ? kPi : 2 * kPi;
        for (unsigned i = 0; i < half; ++i) {
            points.push_back(c);
            points.push_back(onCircle(c, radius, start + sweep * static_cast<float>(i) / static_cast<float>(half)));
            points.push_back(onCircle(c, radius, start + sweep * static_cast<float>(i + 1) / static_cast<float>(half)));
        }
        // The first pass has already made the full circle; a second would cover the same area
        // again and darken translucent colours.
        if (length <= 0) break;
    }
    addTriangles(std::move(points), color);
}

// The two points may be any pair of opposite corners. The corners are listed around the outline,
// so closing the polygon gives four edges and no diagonal.
void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(corners, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

// A border width of 0 makes drawPolygon return after the fill.
void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
    drawPolygon(vertices, count, color, 0, Color4F());
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // Must come before the reserve below: a count under 2 would make count - 2 negative, and the
    // cast to size_t would turn it into a huge size.
    if (!vertices || count < 3) return;
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(count - 2) * 3);
    // The fan yields count - 2 triangles: five vertices give (0,1,2), (0,2,3) and (0,3,4), which
    // is 9 points.
    for (int i = 1; i + 1 < count; ++i) {
        points.push_back(vertices[0]);
        points.push_back(vertices[i]);
        points.push_back(vertices[i + 1]);
    }
    // The fill is recorded before the border, so the border is drawn over it. A fully transparent
    // fill adds no shape, yet the border can still follow.
    if (fill.a > 0) addTriangles(std::move(points), fill);
    if (!(borderWidth > 0) || !(border.a > 0)) return;
    std::vector<Vec2> edges;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = vertices[i];
        const Vec2& b = vertices[(i + 1) % count];
        const Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A repeated vertex makes an edge without direction. Dividing by its zero length would
        // give NaN, and addTriangles would then drop the entire border.
        if (!(length > 0)) continue;
        const Vec2 n(-d.y / length * borderWidth, d.x / length * borderWidth);
        edges.insert(edges.end(), {a - n, b - n, b + n, a - n, b + n, a + n});
    }
    addTriangles(std::move(edges), border);
}

// Expands the strip into independent point pairs, as line shapes hold two points a line. Four
// vertices give 3 lines when open and 4 when closed.
void DrawNode::drawPoly(const Vec2* vertices, int count, bool closed, const Color4F& color) {
    if (!vertices || count < 2) return;
    std::vector<Vec2> points;
    for (int i = 0; i + 1 < count; ++i) points.insert(points.end(), {vertices[i], vertices[i + 1]});
    // With two points the closing line would only retrace the first, so it is left out.
    if (closed && count > 2) points.insert(points.end(), {vertices[count - 1], vertices[0]});
    addLines(std::move(points), color);
}

void DrawNode::drawCardinalSpline(const PointArray* points, float tension, unsigned segments, const Color4F& color) {
    if (!points || points->count() == 0 || segments == 0) return;
    std::vector<Vec2> line;
    // Both ends of the curve are sampled, so n segments need n + 1 points.
    line.reserve(static_cast<size_t>(segments) + 1);
    for (unsigned i = 0; i <= segments; ++i)
        line.push_back(cardinalSplinePoint(*points, tension, static_cast<float>(i) / static_cast<float>(segments)));
    drawPoly(line.data(), static_cast<int>(line.size()), false, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    addTriangles({a, b, c}, color);
}

// Records the outline as one point pair a segment. Two segments are enough here, unlike the filled
// circle, and give a line drawn there and back.
void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments, bool lineToCenter,
                          const Color4F& color) {
    if (segments < 2 || !(radius > 0)) return;
    std::vector<Vec2> points;
    for (unsigned i = 0; i < segments; ++i) {
        points.push_back(
            onCircle(center, radius, angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments)));
        points.push_back(
            onCircle(center, radius, angle + 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments)));
    }
    if (lineToCenter) points.insert(points.end(), {onCircle(center, radius, angle), center});
    addLines(std::move(points), color);
}

void DrawNode::clear() {
    m_shapes.clear();
}

// A line shape becomes one command for each point pair, while a triangle shape becomes a single
// command holding all its points.
void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    // Clamps to 0..1 before scaling, so out-of-range colours cannot wrap around in the byte: 0.5
    // gives 128 and 1.7 gives 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (const Shape& shape : m_shapes) {
        // The shape's colour is tinted by the node's displayed colour, with 255 leaving it
        // unchanged: 128 times 128 over 255 gives 64.
        const Color3B color(static_cast<uint8_t>(byte(shape.color.r) * m_visitColor.r / 255),
                            static_cast<uint8_t>(byte(shape.color.g) * m_visitColor.g / 255),
                            static_cast<uint8_t>(byte(shape.color.b) * m_visitColor.b / 255));
        const uint8_t opacity = static_cast<uint8_t>(byte(shape.color.a) * m_visitOpacity / 255);
        if (shape.kind == Shape::Kind::Lines) {
            for (size_t i = 0; i + 1 < shape.points.size(); i += 2) {
                DrawCommand& c = renderer->newCommand(this);
                c.kind = DrawCommand::Kind::Line;
                c.corners[DrawCommand::BL] = transform.apply(shape.points[i]);
                c.corners[DrawCommand::BR] = transform.apply(shape.points[i + 1]);
                // A line has only two ends, so the upper corners repeat them and all four corners
                // lie on the line.
                c.corners[DrawCommand::TR] = c.corners[DrawCommand::BR];
                c.corners[DrawCommand::TL] = c.corners[DrawCommand::BL];
                c.updateBox();
                c.vertexCount = 2;
                c.lineWidth = shape.width;
                c.color = color, c.opacity = opacity, c.blend = m_blend;
            }
            continue;
        }
        DrawCommand& c = renderer->newCommand(this);
        c.kind = DrawCommand::Kind::Triangles;
        std::vector<Vec2>& points = c.editExtras().points;
        points.reserve(shape.points.size());
        for (const Vec2& p : shape.points) points.push_back(transform.apply(p));
        // The bounds are taken from the transformed points, so the corners form an upright box
        // even when the node is rotated. They are set before updateBox, which works on the command
        // they belong to.
        float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
        for (const Vec2& p : points)
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y),
            maxY = std::max(maxY, p.y);
        c.corners[DrawCommand::BL] = Vec2(minX, minY), c.corners[DrawCommand::BR] = Vec2(maxX, minY);
        c.corners[DrawCommand::TR] = Vec2(maxX, maxY), c.corners[DrawCommand::TL] = Vec2(minX, maxY);
        c.updateBox();
        c.vertexCount = static_cast<unsigned>(points.size());
        c.color = color, c.opacity = opacity, c.blend = m_blend;
    }
}

// Counts primitives as well as shapes: a filled triangle with a border is two shapes and 7
// triangles, one for the fill and two for each of the three edges.
std::string DrawNode::describe() const {
    size_t triangles = 0, lines = 0;
    for (const Shape& s : m_shapes)
        (s.kind == Shape::Kind::Triangles ? triangles : lines) +=
            s.points.size() / (s.kind == Shape::Kind::Triangles ? 3 : 2);
    char buf[96];
    std::snprintf(buf, sizeof buf, "shapes=%zu triangles=%zu lines=%zu", m_shapes.size(), triangles, lines);
    return buf;
}

} // namespace plat::scene
