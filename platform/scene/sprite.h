#pragma once
#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/node.h"

// A node that shows a rectangle of a texture: the rectangle may be stored rotated in its sheet, the
// picture may be flipped, and a blend function says how it mixes with what lies below. The sprite
// holds one reference to its texture.
namespace plat::scene {

// Blend factors, with the values the GL gives them.
constexpr unsigned kBlendZero = 0;
constexpr unsigned kBlendOne = 1;
constexpr unsigned kBlendSrcAlpha = 0x0302;
constexpr unsigned kBlendOneMinusSrcAlpha = 0x0303;

struct BlendFunc {
    unsigned src = kBlendOne;
    unsigned dst = kBlendOneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    static const BlendFunc ALPHA_PREMULTIPLIED;     // one, one minus source alpha
    static const BlendFunc ALPHA_NON_PREMULTIPLIED; // source alpha, one minus source alpha
    static const BlendFunc ADDITIVE;                // source alpha, one
    static const BlendFunc DISABLE;                 // one, zero
};

class Sprite : public Node {
public:
    // An empty sprite (no texture, no size).
    static Sprite* create();
    // The whole texture; null without a texture.
    static Sprite* createWithTexture(gfx::Texture2D* texture);
    static Sprite* createWithTexture(gfx::Texture2D* texture, const Rect& rect, bool rotated = false);
    // The image file through the texture cache; null when it cannot be read or decoded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithSpriteFrame(gfx::SpriteFrame* frame);
    // The frame of that name in the sprite-frame cache; null when the cache has none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(gfx::Texture2D* texture);
    virtual bool initWithTexture(gfx::Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithSpriteFrame(gfx::SpriteFrame* frame);

    // Shows the frame: its texture, rectangle, rotation and untrimmed size (the trimmed part placed by
    // the frame's offset).
    virtual void setSpriteFrame(gfx::SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    // A new frame of what the sprite shows now.
    gfx::SpriteFrame* getSpriteFrame() const;

    // Keeps the texture rectangle; a sprite that had no texture takes the whole new one.
    virtual void setTexture(gfx::Texture2D* texture);
    gfx::Texture2D* getTexture() const { return m_texture; }
    // The rectangle shown, in texture pixels; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }

    void setFlippedX(bool flipped) { m_flipX = flipped; }
    void setFlippedY(bool flipped) { m_flipY = flipped; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

    Sprite();

public:
    ~Sprite() override;

private:
    gfx::Texture2D* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_frameOffset; // lower-left of the drawn rectangle within the content size
    bool m_flipX = false;
    bool m_flipY = false;
    BlendFunc m_blend;
};

} // namespace plat::scene
