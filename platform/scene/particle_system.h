#pragma once
#include <string>

#include "platform/gfx/texture2d.h"
#include "platform/scene/blend.h"
#include "platform/scene/node.h"

namespace plat::files {
struct PlistValue;
}

// Particle systems: emitters with their settings, read from particle files (property lists of the
// particle designers' format) or set up by a preset. The stand-in simulates no particles and draws
// none; it keeps every setting, runs the emitter's clock (emitting for its duration, or until stopped,
// or for ever with a duration of -1) and, when asked to, removes the system from its parent once the
// emitter has stopped and the last particle's life has run out (duration plus life).
namespace plat::scene {

class ParticleSystem : public Node {
public:
    enum class PositionType { FREE, RELATIVE, GROUPED };
    enum class Mode { GRAVITY, RADIUS };
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;

    // Null when the file cannot be read or is not a particle file.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(int count);
    bool init() override;
    virtual bool initWithTotalParticles(int count);
    virtual bool initWithFile(const std::string& plistFile);
    // `folder` is where the file lay (its texture is named relative to it).
    virtual bool initWithDictionary(const files::PlistValue& dictionary, const std::string& folder);

    void setTotalParticles(int count) { m_total = count; }
    int getTotalParticles() const { return m_total; }
    // No particles are simulated: always 0.
    int getParticleCount() const { return 0; }
    void setDuration(float seconds) { m_duration = seconds; }
    float getDuration() const { return m_duration; }
    void setEmissionRate(float rate) { m_emissionRate = rate; }
    float getEmissionRate() const { return m_emissionRate; }
    void setEmitterMode(Mode mode) { m_mode = mode; }
    Mode getEmitterMode() const { return m_mode; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setSourcePosition(const Vec2& position) { m_sourcePosition = position; }
    const Vec2& getSourcePosition() const { return m_sourcePosition; }
    void setPosVar(const Vec2& variance) { m_posVar = variance; }
    const Vec2& getPosVar() const { return m_posVar; }
    void setGravity(const Vec2& gravity) { m_gravity = gravity; }
    const Vec2& getGravity() const { return m_gravity; }
    // The gravity mode's pull toward (below 0) or push from the source, and its variance.
    void setRadialAccel(float accel) { m_radialAccel = accel; }
    float getRadialAccel() const { return m_radialAccel; }
    void setRadialAccelVar(float accel) { m_radialAccelVar = accel; }
    float getRadialAccelVar() const { return m_radialAccelVar; }

    void setLife(float seconds) { m_life = seconds; }
    float getLife() const { return m_life; }
    void setLifeVar(float seconds) { m_lifeVar = seconds; }
    float getLifeVar() const { return m_lifeVar; }
    void setAngle(float degrees) { m_angle = degrees; }
    float getAngle() const { return m_angle; }
    void setAngleVar(float degrees) { m_angleVar = degrees; }
    float getAngleVar() const { return m_angleVar; }
    void setSpeed(float speed) { m_speed = speed; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float speed) { m_speedVar = speed; }
    float getSpeedVar() const { return m_speedVar; }
    void setStartSize(float size) { m_startSize = size; }
    float getStartSize() const { return m_startSize; }
    void setStartSizeVar(float size) { m_startSizeVar = size; }
    float getStartSizeVar() const { return m_startSizeVar; }
    void setEndSize(float size) { m_endSize = size; }
    float getEndSize() const { return m_endSize; }
    void setEndSizeVar(float size) { m_endSizeVar = size; }
    float getEndSizeVar() const { return m_endSizeVar; }
    void setStartSpin(float degrees) { m_startSpin = degrees; }
    float getStartSpin() const { return m_startSpin; }
    void setStartSpinVar(float degrees) { m_startSpinVar = degrees; }
    float getStartSpinVar() const { return m_startSpinVar; }
    void setEndSpin(float degrees) { m_endSpin = degrees; }
    float getEndSpin() const { return m_endSpin; }
    void setEndSpinVar(float degrees) { m_endSpinVar = degrees; }
    float getEndSpinVar() const { return m_endSpinVar; }
    void setStartColor(const Color4F& color) { m_startColor = color; }
    const Color4F& getStartColor() const { return m_startColor; }
    void setStartColorVar(const Color4F& color) { m_startColorVar = color; }
    const Color4F& getStartColorVar() const { return m_startColorVar; }
    void setEndColor(const Color4F& color) { m_endColor = color; }
    const Color4F& getEndColor() const { return m_endColor; }
    void setEndColorVar(const Color4F& color) { m_endColorVar = color; }
    const Color4F& getEndColorVar() const { return m_endColorVar; }

    void setTexture(gfx::Texture2D* texture);
    gfx::Texture2D* getTexture() const { return m_texture; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    // Additive: source alpha, one. Turning it off brings back normal alpha blending.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return m_blend == BlendFunc::ADDITIVE; }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    // Stops emitting now; starts over from the beginning.
    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_active; }
    // Emitting has stopped and the last particle's life is over.
    bool isFinished() const;
    const std::string& getFile() const { return m_file; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    std::string describe() const override;

    ParticleSystem();
    ~ParticleSystem() override;

protected:
    // The settings a preset gives; the particles are emitted over `emissionSeconds`.
    struct Preset {
        float duration = 0;
        Vec2 gravity;
        float angle = 0, angleVar = 0, speed = 0, speedVar = 0, life = 0, lifeVar = 0, startSize = 0, startSizeVar = 0;
        Color4F start, startVar, end, endVar;
        float emissionSeconds = 0;
        bool additive = false;
    };
    void applyPreset(const Preset& preset);

private:
    std::string m_file;
    int m_total = 0;
    float m_duration = DURATION_INFINITY;
    float m_emissionRate = 0;
    Mode m_mode = Mode::GRAVITY;
    PositionType m_positionType = PositionType::FREE;
    Vec2 m_sourcePosition, m_posVar, m_gravity;
    float m_radialAccel = 0, m_radialAccelVar = 0;
    float m_life = 1, m_lifeVar = 0, m_angle = 0, m_angleVar = 0, m_speed = 0, m_speedVar = 0;
    float m_startSize = 0, m_startSizeVar = 0, m_endSize = START_SIZE_EQUAL_TO_END_SIZE, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
    Color4F m_startColor{1, 1, 1, 1}, m_startColorVar, m_endColor{1, 1, 1, 1}, m_endColorVar;
    gfx::Texture2D* m_texture = nullptr;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool m_autoRemove = false;
    bool m_active = true;
    double m_elapsed = 0;    // since the start
    double m_stoppedAt = -1; // when emitting stopped, -1 while it goes on
};

// The engine's quad system (the one particle files and presets make).
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* createWithTotalParticles(int count);
};

// Presets. The meteor burns for ever and drifts up and to the left, additively blended; the explosion
// bursts for a tenth of a second in every direction; the fire burns for ever straight up, orange and
// additive; the flower blooms for ever in every direction, pale and additive.
class ParticleMeteor : public ParticleSystemQuad {
public:
    static ParticleMeteor* create();
    static ParticleMeteor* createWithTotalParticles(int count);
    bool init() override { return initWithTotalParticles(150); }
    bool initWithTotalParticles(int count) override;
};

class ParticleExplosion : public ParticleSystemQuad {
public:
    static ParticleExplosion* create();
    static ParticleExplosion* createWithTotalParticles(int count);
    bool init() override { return initWithTotalParticles(700); }
    bool initWithTotalParticles(int count) override;
};

class ParticleFire : public ParticleSystemQuad {
public:
    static ParticleFire* create();
    static ParticleFire* createWithTotalParticles(int count);
    bool init() override { return initWithTotalParticles(250); }
    bool initWithTotalParticles(int count) override;
};

class ParticleFlower : public ParticleSystemQuad {
public:
    static ParticleFlower* create();
    static ParticleFlower* createWithTotalParticles(int count);
    bool init() override { return initWithTotalParticles(250); }
    bool initWithTotalParticles(int count) override;
};

} // namespace plat::scene
