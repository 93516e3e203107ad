#pragma once
#include <functional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/scene/action.h"
#include "platform/scene/affine.h"
#include "platform/scene/animation.h"

// The actions the client runs on nodes. Every class has create(...) (null when the arguments make no
// action) and the engine hooks; clone gives an unrun copy, reverse the undoing action where one exists.
namespace plat::scene {

class Animation;

// --- moves --------------------------------------------------------------------------------------

// Moves by a delta. Moves stack: two moves running on one node add up. A move made with a 2D delta
// reads and writes the node's 2D position (its depth stays), one made with a 3D delta the 3D
// position: a node whose accessors stand for world coordinates takes each in its own terms.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const core::Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);
    bool initWithDuration(float duration, const Vec3& delta);
    bool initWithDuration(float duration, const core::Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec3 positionOf(const Node* target) const;
    Vec3 m_positionDelta;
    Vec3 m_startPosition;
    Vec3 m_previousPosition;
    bool m_flat = false; // made with a 2D delta
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const core::Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);
    bool initWithDuration(float duration, const Vec3& position);
    bool initWithDuration(float duration, const core::Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    Vec3 m_endPosition;
};

struct BezierConfig {
    core::Vec2 endPosition;
    core::Vec2 controlPoint_1;
    core::Vec2 controlPoint_2;
};

// A cubic Bezier path relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig m_config;
    core::Vec2 m_startPosition;
    core::Vec2 m_previousPosition;
};

// A cubic Bezier path through absolute points.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    BezierConfig m_toConfig;
};

// Jumps by a delta: `jumps` hops of `height` above the straight line from the start, in the node's 2D
// position. Jumps stack with other moves as moves do.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const core::Vec2& delta, float height, int jumps);
    bool initWithDuration(float duration, const core::Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    core::Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 1;
    core::Vec2 m_startPosition;
    core::Vec2 m_previousPosition;
};

// The same, landing on an absolute position.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const core::Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    core::Vec2 m_endPosition;
};

// The control points of a spline path, held by the spline actions that use them.
class PointArray : public core::Ref {
public:
    static PointArray* create(size_t capacity);
    bool initWithCapacity(size_t capacity);
    void addControlPoint(const core::Vec2& point) { m_points.push_back(point); }
    // Indexes past either end give the nearest end point; an empty array gives (0, 0).
    core::Vec2 getControlPointAtIndex(long index) const;
    void insertControlPoint(const core::Vec2& point, size_t index);
    void replaceControlPoint(const core::Vec2& point, size_t index);
    void removeControlPointAtIndex(size_t index);
    size_t count() const { return m_points.size(); }
    const std::vector<core::Vec2>& getControlPoints() const { return m_points; }
    PointArray* reverse() const;
    PointArray* clone() const;

private:
    std::vector<core::Vec2> m_points;
};

// The point at progress t (0..1) of the cardinal spline through the control points, reaching point k
// of n at k / (n - 1). Tension 0 gives the Catmull-Rom curve's rounder sibling, 1 straight lines.
core::Vec2 cardinalSplinePoint(const PointArray& points, float tension, float t);

// Moves along a cardinal spline through the control points (cardinalSplinePoint over the duration).
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, PointArray* points, float tension);
    bool initWithDuration(float duration, PointArray* points, float tension);
    PointArray* getPoints() const { return m_points; }
    float getTension() const { return m_tension; }
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    void update(float t) override;
    // The point of the curve at progress t (0..1).
    core::Vec2 pointAt(float t) const;

public:
    ~CardinalSplineTo() override;

protected:
    virtual void updatePosition(const core::Vec2& point);

    PointArray* m_points = nullptr;
    float m_tension = 0;
};

// The same with the control points taken relative to where the node was when the action started.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, PointArray* points, float tension);
    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    void updatePosition(const core::Vec2& point) override;

private:
    core::Vec2 m_startPosition;
};

// Catmull-Rom paths: cardinal splines of tension 0.5.
class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, PointArray* points);
    CatmullRomTo* clone() const override;
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, PointArray* points);
    CatmullRomBy* clone() const override;
};

// --- scale, rotation ----------------------------------------------------------------------------

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_startX = 1, m_startY = 1, m_endX = 1, m_endY = 1, m_deltaX = 0, m_deltaY = 0;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

// Turns to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    bool initWithDuration(float duration, float angle);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_dst = 0, m_start = 0, m_diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    // Turns about x, y and z (Node::setRotation3D); z is the 2D rotation.
    static RotateBy* create(float duration, const Vec3& deltaAngle3D);
    bool initWithDuration(float duration, float deltaAngle);
    bool initWithDuration(float duration, const Vec3& deltaAngle3D);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_delta = 0, m_start = 0;
    bool m_is3D = false;
    Vec3 m_delta3D, m_start3D;
};

// --- opacity, colour ----------------------------------------------------------------------------

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t m_to = 0, m_from = 0;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const core::Color3B& color);
    bool initWithDuration(float duration, const core::Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    core::Color3B m_to, m_from;
};

// --- time ---------------------------------------------------------------------------------------

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

// Runs actions one after the other; each starts from where the one before left the node.
class Sequence : public ActionInterval {
public:
    static Sequence* create(FiniteTimeAction* first, ...); // null-terminated
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::string describe() const override;

public:
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_ends; // end time of each action within the sequence
    size_t m_current = 0;      // the first action not yet finished
    bool m_currentStarted = false;
};

// Runs actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(FiniteTimeAction* first, ...); // null-terminated
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    bool init(const std::vector<FiniteTimeAction*>& actions);
    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

public:
    ~Spawn() override;

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }

public:
    ~Repeat() override;

private:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 1;
    unsigned m_completed = 0;
};

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return m_inner; }

public:
    ~RepeatForever() override;

private:
    ActionInterval* m_inner = nullptr;
};

// --- instant actions ----------------------------------------------------------------------------

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void()> m_callback;
};

// Calls back with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    bool init(std::function<void(Node*)> callback);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void(Node*)> m_callback;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override { return clone(); }
    void update(float t) override;

private:
    bool m_cleanup = true;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    void update(float t) override;
};

// --- easing -------------------------------------------------------------------------------------

// Wraps an interval action and bends its progress.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ActionInterval* getInnerAction() const { return m_inner; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The bent progress.
    virtual float ease(float t) const = 0;
    ActionEase* clone() const override = 0;

public:
    ~ActionEase() override;

protected:
    ActionInterval* m_inner = nullptr;
};

class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return m_rate; }
    void setRate(float rate) { m_rate = rate; }

protected:
    float m_rate = 1;
};

#define PLAT_RATE_EASE(Name)                                                                                           \
    class Name : public EaseRateAction {                                                                               \
    public:                                                                                                            \
        static Name* create(ActionInterval* action, float rate);                                                       \
        float ease(float t) const override;                                                                            \
        Name* clone() const override;                                                                                  \
        EaseRateAction* reverse() const override;                                                                      \
    };
PLAT_RATE_EASE(EaseIn)
PLAT_RATE_EASE(EaseOut)
PLAT_RATE_EASE(EaseInOut)
#undef PLAT_RATE_EASE

#define PLAT_EASE(Name)                                                                                                \
    class Name : public ActionEase {                                                                                   \
    public:                                                                                                            \
        static Name* create(ActionInterval* action);                                                                   \
        float ease(float t) const override;                                                                            \
        Name* clone() const override;                                                                                  \
        ActionEase* reverse() const override;                                                                          \
    };
PLAT_EASE(EaseSineIn)
PLAT_EASE(EaseSineOut)
PLAT_EASE(EaseSineInOut)
#undef PLAT_EASE

// --- progress and frames ------------------------------------------------------------------------

// Runs a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(float t) override;

private:
    float m_from = 0, m_to = 100;
};

class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool initWithDuration(float duration, float percentage);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_from = 0, m_to = 100;
};

// Plays a frame animation on a sprite.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    Animation* getAnimation() const { return m_animation; }
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The frame shown last (-1 before the first).
    int getCurrentFrameIndex() const { return m_shown; }

public:
    ~Animate() override;

private:
    Animation* m_animation = nullptr;
    std::vector<float> m_splits; // start of each frame within one loop, in [0, 1)
    int m_shown = -1;
    unsigned m_loopsDone = 0;
    gfx::Texture2D* m_origTexture = nullptr;
    core::Rect m_origRect;
    bool m_origRotated = false;
};

} // namespace plat::scene
