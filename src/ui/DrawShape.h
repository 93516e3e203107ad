#pragma once
#include "platform/core/geometry.h"
#include "platform/scene/custom_command.h"
#include "platform/scene/node.h"

// Nodes that draw one straight line (CDrawLine) or one rectangle outline (CDrawBox) with the engine's
// immediate primitives, from a custom render command queued at the node's global z. Points are in the
// node's own space; the colour's four components are on a 0 to 255 scale (callers pass 255 for full
// intensity) and are drawn as bytes: each truncated towards zero and cut to its low 8 bits, a negative
// or not-a-number component giving 0 and one past the unsigned range 255.
class CDrawShape : public plat::scene::Node {
public:
    // Points (0, 0), colour (0, 0, 0, 0), line width 1.
    bool init() override;
    void SetColor(const plat::core::Color4F& color) { m_color = color; }

    void draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

    // The byte a colour component is drawn with.
    static uint8_t ColorByte(float component);

protected:
    void Set(const plat::core::Vec2& first, const plat::core::Vec2& second, const plat::core::Color4F& color,
             float width);
    // Draws the shape in the node's space (the model-view holds the node's transform).
    virtual void DrawPrimitive() const = 0;

    plat::core::Vec2 m_vFirst;
    plat::core::Vec2 m_vSecond;
    plat::core::Color4F m_color;
    float m_fLineWidth = 1.0f;

private:
    void OnDraw();

    plat::scene::CustomCommand m_command;
};

class CDrawLine : public CDrawShape {
public:
    static CDrawLine* create();
    void SetLine(const plat::core::Vec2& start, const plat::core::Vec2& end, const plat::core::Color4F& color,
                 float width) {
        Set(start, end, color, width);
    }

protected:
    void DrawPrimitive() const override;
};

// The second point is the box's size: the outline runs from the origin to origin + size.
class CDrawBox : public CDrawShape {
public:
    static CDrawBox* create();
    void SetBoxLine(const plat::core::Vec2& origin, const plat::core::Vec2& size, const plat::core::Color4F& color,
                    float width) {
        Set(origin, size, color, width);
    }

protected:
    void DrawPrimitive() const override;
};
