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
    DrawCommand c;
    c.node = this;
    c.texture = m_sprite->getTexture() ? m_sprite->getTexture()->getDebugName() : std::string();
    c.rect = transform.applyToRect(shown);
    c.textureRect = m_sprite->getTextureRect();
    c.color = m_visitColor;
    c.opacity = m_visitOpacity;
    c.globalZ = getGlobalZOrder();
    renderer->addCommand(std::move(c));
}

std::string ProgressTimer::describe() const {
    char buf[64];
    std::snprintf(buf, sizeof buf, "percentage=%g %s", m_percentage, m_type == Type::BAR ? "bar" : "radial");
    return buf;
}

} // namespace plat::scene
