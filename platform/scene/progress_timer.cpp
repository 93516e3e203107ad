#include "platform/scene/progress_timer.h"

#include <algorithm>
#include <cstdio>

#include "platform/scene/create.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite.h"

namespace plat::scene {

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite) m_sprite->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    setSprite(sprite);
    m_percentage = 0;
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite) sprite->retain();
    if (m_sprite) m_sprite->release();
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!m_sprite || m_percentage <= 0) return;
    const Size& size = getContentSize();
    Rect shown(0, 0, size.width, size.height);
    if (m_type == Type::BAR) {
        // The bar grows from the midpoint along the axes the change rate names.
        float f = m_percentage / 100.0f;
        float w = size.width * (m_barChangeRate.x > 0 ? f : 1.0f);
        float h = size.height * (m_barChangeRate.y > 0 ? f : 1.0f);
        shown = Rect(m_midpoint.x * (size.width - w), m_midpoint.y * (size.height - h), w, h);
    }
    // The texture part shown follows the bar (a radial sweep is recorded as its whole picture).
    const Rect& full = m_sprite->getTextureRect();
    Rect part = full;
    if (size.width > 0 && size.height > 0 && !m_sprite->isTextureRectRotated()) {
        part.origin.x += full.size.width * shown.origin.x / size.width;
        part.size.width = full.size.width * shown.size.width / size.width;
        // Texture rows run downwards, the node's y upwards.
        part.origin.y += full.size.height * (size.height - shown.getMaxY()) / size.height;
        part.size.height = full.size.height * shown.size.height / size.height;
    }
    gfx::Texture2D* texture = m_sprite->getTexture();
    DrawCommand& c = renderer->newCommand(this);
    c.texture = texture;
    c.setQuad(transform, shown);
    c.textureRect = part;
    c.rotated = m_sprite->isTextureRectRotated();
    Sprite::textureCoords(texture ? static_cast<float>(texture->getPixelsWide()) : 0,
                          texture ? static_cast<float>(texture->getPixelsHigh()) : 0, part, c.rotated,
                          m_sprite->isFlippedX(), m_sprite->isFlippedY(), c.uv);
    c.flipX = m_sprite->isFlippedX();
    c.flipY = m_sprite->isFlippedY();
    c.blend = m_sprite->getBlendFunc();
    // As the engine's timer does, the picture carries its sprite's colour and opacity, under the
    // timer's own (a cool-time overlay is a black copy of its icon).
    const core::Color3B& own = m_sprite->getColor();
    c.color = core::Color3B(static_cast<uint8_t>(own.r * m_visitColor.r / 255),
                            static_cast<uint8_t>(own.g * m_visitColor.g / 255),
                            static_cast<uint8_t>(own.b * m_visitColor.b / 255));
    c.opacity = static_cast<uint8_t>(m_sprite->getOpacity() * m_visitOpacity / 255);
}

std::string ProgressTimer::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "percentage=%g %s", m_percentage, m_type == Type::BAR ? "bar" : "radial");
    return buf;
}

} // namespace plat::scene
