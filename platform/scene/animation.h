#pragma once
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/gfx/sprite_frame.h"
#include "platform/gfx/texture2d.h"

// A frame animation: frames that each show a part of a texture for some delay units. Frames hold a
// reference to their texture.
namespace plat::scene {

struct AnimationFrame {
    gfx::Texture2D* texture = nullptr;
    core::Rect rect;
    bool rotated = false;
    float delayUnits = 1;
};

class Animation : public core::Ref {
public:
    static Animation* create();
    static Animation* create(float delayPerUnit, unsigned loops = 1);
    static Animation* createWithSpriteFrames(const std::vector<gfx::SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    bool init(float delayPerUnit = 0, unsigned loops = 1);

    void addSpriteFrame(gfx::SpriteFrame* frame, float delayUnits = 1);

    // One frame showing `rect` of the texture (the whole texture when rect is empty).
    void addSpriteFrameWithTexture(gfx::Texture2D* texture, const core::Rect& rect, bool rotated = false,
                                   float delayUnits = 1);
    const std::vector<AnimationFrame>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setLoops(unsigned loops) { m_loops = loops; }
    unsigned getLoops() const { return m_loops; }
    // When set, the sprite shows its own frame again once the animation stops.
    void setRestoreOriginalFrame(bool restore) { m_restore = restore; }
    bool getRestoreOriginalFrame() const { return m_restore; }
    float getTotalDelayUnits() const;
    // One loop's length in seconds.
    float getDuration() const { return getTotalDelayUnits() * m_delayPerUnit; }

    Animation() = default;

public:
    ~Animation() override;

private:
    std::vector<AnimationFrame> m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restore = false;
};

} // namespace plat::scene
