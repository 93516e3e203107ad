/*
 * Creates and fills sprite frames, and keeps the one texture reference that each holds. Both
 * create functions, both init overloads and clone end in the five-argument init, which hands the
 * texture to setTexture, so the counting sits there and in the destructor.
 */
#include "platform/gfx/sprite_frame.h"

namespace plat::gfx {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const core::Rect& rect) {
    return createWithTexture(texture, rect, false, core::Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const core::Rect& rect, bool rotated,
                                            const core::Vec2& offset, const core::Size& originalSize) {
    auto* frame = new SpriteFrame;
    frame->init(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

bool SpriteFrame::init(Texture2D* texture, const core::Rect& rect) {
    return init(texture, rect, false, core::Vec2(), rect.size);
}

bool SpriteFrame::init(Texture2D* texture, const core::Rect& rect, bool rotated, const core::Vec2& offset,
                       const core::Size& originalSize) {
    setTexture(texture);
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture) {
    // Setting the same texture again leaves its count alone. Otherwise the new one is retained
    // before the old one is released; null is accepted and just drops the old reference.
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(m_texture, m_rect, m_rotated, m_offset, m_originalSize);
}

SpriteFrame::~SpriteFrame() {
    if (m_texture) m_texture->release();
}

} // namespace plat::gfx
