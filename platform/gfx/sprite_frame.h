#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"

// A rectangle of a texture that a sprite shows: the rectangle in the texture's pixels, whether the
// region is stored turned by 90 degrees, the offset of the trimmed region from the centre of the untrimmed
// picture, and the untrimmed size. Holds one reference on its texture. (Content scale is 1 in the stand-in,
// so points and pixels agree.)
namespace plat::gfx {

class SpriteFrame : public core::Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const core::Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const core::Rect& rect, bool rotated,
                                          const core::Vec2& offset, const core::Size& originalSize);

    SpriteFrame() = default;
    // Without an original size the rectangle's size is taken.
    bool init(Texture2D* texture, const core::Rect& rect);
    bool init(Texture2D* texture, const core::Rect& rect, bool rotated, const core::Vec2& offset,
              const core::Size& originalSize);

    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture);
    const core::Rect& getRect() const { return m_rect; }
    void setRect(const core::Rect& rect) { m_rect = rect; }
    const core::Rect& getRectInPixels() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    const core::Vec2& getOffset() const { return m_offset; }
    void setOffset(const core::Vec2& offset) { m_offset = offset; }
    const core::Vec2& getOffsetInPixels() const { return m_offset; }
    const core::Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const core::Size& size) { m_originalSize = size; }
    const core::Size& getOriginalSizeInPixels() const { return m_originalSize; }

    // A new, autoreleased frame with the same values and texture.
    SpriteFrame* clone() const;

protected:
    ~SpriteFrame() override;

private:
    Texture2D* m_texture = nullptr;
    core::Rect m_rect;
    bool m_rotated = false;
    core::Vec2 m_offset;
    core::Size m_originalSize;
};

} // namespace plat::gfx
