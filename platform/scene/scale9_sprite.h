#pragma once
#include <array>
#include <string>

#include "platform/gfx/sprite_frame.h"
#include "platform/scene/blend.h"
#include "platform/scene/node.h"

// The nine-slice sprite: a picture cut by its cap insets into nine parts so that it stretches to any
// size. The four corners keep their size, the top and bottom edges stretch across, the left and right
// edges up, the centre both ways. When the size is smaller than the two caps of an axis, both caps
// shrink alike and the middle of that axis vanishes.
//
// The cap insets are the centre part, in the picture's points measured from its top-left corner (x
// right, y down): (left cap, top cap, centre width, centre height). A zero rectangle means the default
// slicing, the middle third each way. Insets reaching past the picture are cut to it.
//
// Every initialiser builds the sprite through the virtual updateWithSprite, so a subclass that cuts
// its picture differently (one cell of an image strip, say) takes part in every way of making one.
// setSpriteFrame applies a frame directly and may be called from such an override.
namespace plat::scene {

class Sprite;

class Scale9Sprite : public Node {
public:
    // An empty nine-slice sprite (no picture).
    static Scale9Sprite* create();
    // The `rect` part of an image file, sliced by `capInsets`; null when the file cannot be read.
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(gfx::SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(gfx::SpriteFrame* frame, const Rect& capInsets);
    // A frame of the sprite-frame cache; null when the cache has no such frame.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    bool init() override;
    // An empty rect means the whole image.
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithFile(const Rect& capInsets, const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrame(gfx::SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithSpriteFrame(gfx::SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Takes the picture from the sprite's texture: `rect` of it (the sprite's own texture rectangle
    // when empty), stored turned when `rotated`, with the frame offset and the original size (the
    // rectangle's size when empty), which also becomes the content size. False without a texture.
    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize, const Rect& capInsets);

    // Shows the frame with the insets; the content size becomes the frame's original size.
    virtual void setSpriteFrame(gfx::SpriteFrame* frame, const Rect& capInsets = Rect());
    gfx::SpriteFrame* getSpriteFrame() const { return m_frame; }
    gfx::Texture2D* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }

    virtual void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    // The four insets one at a time (right and bottom measured from the picture's far edges).
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;

    // The size the picture is stretched to (the content size).
    virtual void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    // The picture's own size, unstretched.
    const Size& getOriginalSize() const { return m_originalSize; }

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    // The nine parts, from the picture's top-left corner in reading order (top-left, top, top-right,
    // left, centre, right, bottom-left, bottom, bottom-right): where each comes from in the texture
    // (pixels; turned like the frame) and where it goes in the node (points, y up).
    struct Slice {
        Rect source;
        Rect dest;
    };
    std::array<Slice, 9> slices() const;
    // The insets in use: the default slicing for a zero rectangle, cut to the picture.
    Rect effectiveCapInsets() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

    Scale9Sprite();
    ~Scale9Sprite() override;

private:
    gfx::SpriteFrame* m_frame = nullptr;
    Rect m_capInsets;
    Size m_originalSize;
    BlendFunc m_blend;
};

} // namespace plat::scene
