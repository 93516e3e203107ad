/*
 * Stores a shape's points, colour and width, and queues one render command per draw call. The
 * drawing itself happens later, when the renderer runs the command and OnDraw calls the subclass's
 * DrawPrimitive. The transform is fixed at draw, while the stored values are read only when the
 * command runs.
 */
#include "ui/DrawShape.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ref.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/renderer.h"

using plat::core::Vec2;
using plat::scene::MATRIX_STACK_TYPE;

bool CDrawShape::init() {
    if (!Node::init()) return false;
    m_vFirst = m_vSecond = Vec2(0, 0);
    m_color = plat::core::Color4F(0, 0, 0, 0);
    m_fLineWidth = 1.0f;
    return true;
}

void CDrawShape::Set(const Vec2& first, const Vec2& second, const plat::core::Color4F& color, float width) {
    m_vFirst = first;
    m_vSecond = second;
    m_color = color;
    m_fLineWidth = width;
}

// A float outside the unsigned range has no unsigned value: the conversion saturates instead (as the
// phones' processors do), then the low 8 bits are kept.
uint8_t CDrawShape::ColorByte(float component) {
    // The negated test also catches not-a-number, for which every comparison is false.
    if (!(component > 0.0f)) return 0; // negative, zero, not a number
    if (component >= 4294967296.0f) return 0xFF;
    // 255.9 gives 255, while 300.7 becomes 300 and then 300 & 0xFF = 44.
    return static_cast<uint8_t>(static_cast<uint32_t>(component) & 0xFF);
}

void CDrawShape::draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) {
    m_command.init(getGlobalZOrder(), transform, flags);
    // Captures this, so the node must live until the renderer has run the command.
    m_command.func = [this] { OnDraw(); };
    renderer->addCommand(&m_command);
}

void CDrawShape::OnDraw() {
    plat::scene::GL::pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    // Replaces the current matrix rather than multiplying it; the pop below restores it for later
    // commands.
    plat::scene::GL::loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, m_command.getTransform());
    plat::scene::GL::lineWidth(m_fLineWidth);
    plat::scene::DrawPrimitives::setDrawColor4B(ColorByte(m_color.r), ColorByte(m_color.g), ColorByte(m_color.b),
                                                ColorByte(m_color.a));
    DrawPrimitive();
    plat::scene::GL::popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

std::string CDrawShape::describe() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "points=(%g,%g) (%g,%g) color=(%g,%g,%g,%g) width=%g", m_vFirst.x, m_vFirst.y,
                  m_vSecond.x, m_vSecond.y, m_color.r, m_color.g, m_color.b, m_color.a, m_fLineWidth);
    return buf;
}

CDrawLine* CDrawLine::create() {
    return plat::core::createAutoreleased<CDrawLine>();
}

void CDrawLine::DrawPrimitive() const {
    plat::scene::DrawPrimitives::drawLine(m_vFirst, m_vSecond);
}

CDrawBox* CDrawBox::create() {
    return plat::core::createAutoreleased<CDrawBox>();
}

void CDrawBox::DrawPrimitive() const {
    // Origin (10, 20) with size (100, 50) gives the opposite corner (110, 70).
    plat::scene::DrawPrimitives::drawRect(m_vFirst, Vec2(m_vFirst.x + m_vSecond.x, m_vFirst.y + m_vSecond.y));
}
