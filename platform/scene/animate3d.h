#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/action.h"
#include "platform/scene/model_format.h"

// 3D animations of a model file and the action that plays one on a 3D sprite. The stand-in's model
// has no bones: an animation moves whole meshes by its keys (platform/scene/model_format.h). The sprite
// keeps the state a test can read (which animations play, the time into each and its weight) and the
// pose they make, stepped by the action manager on the stepped clock like every other action.
//
// Cross-fade: an Animate3D that starts on a sprite where another already plays fades in over the
// transition time while every other one fades out; one faded out leaves the sprite's state and is done
// (a plain run of it ends; inside a repeat it stays quiet).
namespace plat::scene {

class Sprite3D;

enum class Animate3DQuality { QUALITY_NONE = 0, QUALITY_LOW = 1, QUALITY_HIGH = 2 };

class Animation3D : public core::Ref {
public:
    // The named animation of a model file of the stand-in's format (the file's first when the name is
    // empty). The file is read once and the animation kept by the 3D sprite cache: asking again gives
    // the same object. Null, with a log line, for a file that cannot be read, a model of another
    // exporter (its animations are not read) or a name the model lacks.
    static Animation3D* create(const std::string& modelFile, const std::string& animationName = "");
    bool init(const std::string& modelFile, std::shared_ptr<const ModelAnimation> data);

    const std::string& getFile() const { return m_file; }
    const std::string& getName() const { return m_data->name; }
    // Its length in seconds.
    float getDuration() const { return m_data->duration; }
    // Its keys, as the file gives them.
    const std::shared_ptr<const ModelAnimation>& getData() const { return m_data; }

private:
    std::string m_file;
    std::shared_ptr<const ModelAnimation> m_data;
};

class Animate3D : public ActionInterval {
public:
    // The whole animation.
    static Animate3D* create(Animation3D* animation);
    // `duration` seconds of it from `fromTime`; null, with a log line, for a span outside it.
    static Animate3D* create(Animation3D* animation, float fromTime, float duration);
    // Frames `startFrame` to `endFrame` at `frameRate` frames a second; null outside the animation.
    static Animate3D* createWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate = 30);
    bool init(Animation3D* animation, float fromTime, float duration);

    Animate3D* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    bool isDone() const override;
    std::string describe() const override;

    Animation3D* getAnimation() const { return m_animation; }
    // Above 0; the action's duration is the span divided by it. False, with a log line, otherwise.
    bool setSpeed(float speed);
    float getSpeed() const { return m_speed; }
    // Kept for the game to read: without bones there is nothing to interpolate more finely.
    void setQuality(Animate3DQuality quality) { m_quality = quality; }
    Animate3DQuality getQuality() const { return m_quality; }
    // Seconds into the animation at the last step.
    float getCurrentTime() const { return m_time; }
    float getWeight() const { return m_weight; }
    // Faded out by a later animation: it no longer plays.
    bool isFadedOut() const { return m_fadedOut; }

    // The cross-fade's length in seconds (0.1 at start); one for every animation, as in the engine.
    static float getTransitionTime();
    static void setTransitionTime(float seconds);

    Animate3D() = default;
    ~Animate3D() override;

private:
    Sprite3D* sprite() const;

    Animation3D* m_animation = nullptr; // held
    uint64_t m_serial = 0;              // tells this action's state on the sprite from the others'
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0); // the sprite's sign that it lives
    float m_from = 0, m_span = 0;                                        // seconds of the animation played
    float m_speed = 1;
    Animate3DQuality m_quality = Animate3DQuality::QUALITY_LOW;
    float m_time = 0, m_weight = 1, m_lastT = 0;
    bool m_begun = false;     // started once: a repeat's restart does not cross-fade again
    bool m_fadingOut = false; // kept over a repeat's restart
    bool m_fadedOut = false;
};

} // namespace plat::scene
