#pragma once
#include "platform/scene/node.h"

// Shows part of a sprite by a percentage: a sweep round the midpoint (radial) or a bar growing from the
// midpoint along the change rate.
namespace plat::scene {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    void setType(Type type) { m_type = type; }
    Type getType() const { return m_type; }
    void setMidpoint(const Vec2& midpoint) { m_midpoint = midpoint; }
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate) { m_barChangeRate = rate; }
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }
    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    std::string describe() const override;

    ProgressTimer();

public:
    ~ProgressTimer() override;

private:
    Sprite* m_sprite = nullptr;
    float m_percentage = 0;
    Type m_type = Type::RADIAL;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    bool m_reverse = false;
};

} // namespace plat::scene
