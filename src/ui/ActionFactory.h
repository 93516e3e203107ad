#pragma once
#include <functional>

#include "core/Geometry.h"
#include "platform/core/geometry.h"
#include "platform/scene/actions.h"

namespace plat::scene {
class Node;
}

// The animations the interface plays on nodes: zooming in, fading, sliding by an offset, moving to a
// point, blinking, removal after a delay, and the opening animation of a window by kind, which the
// window stack plays when it opens a window. Each operation builds the engine actions and runs them on
// the node at once; durations are in seconds, `rate` is the ease rate, and slides start from the node's
// position at the call. A null node is ignored.
class CActionFactory {
public:
    using NodeCallback = std::function<void(plat::scene::Node*)>;

    static CActionFactory* GetInstance();

    // Opacity 0 and scale 0, then a 0.3 s fade in alongside a 0.5 s scale to 1 (ease out, rate 100); the
    // two floats are not used.
    void ZoomIn(plat::scene::Node* node, float, float);
    // Does nothing.
    void ZoomOut(plat::scene::Node*, float, float) {}
    // The fade (then the callback with the node, when there is one); returns the action run.
    plat::scene::Action* FadeIn(plat::scene::Node* node, float duration, const NodeCallback& callback = nullptr);
    plat::scene::Action* FadeOut(plat::scene::Node* node, float duration, const NodeCallback& callback = nullptr);
    void ZoomInWithFadeIn(plat::scene::Node* node, float scaleDuration, float fadeDuration, float rate);
    // The counterpart of ZoomInWithFadeIn: a fade out alongside a scale to 0 (ease in).
    void ZoomOutWithFadeOut(plat::scene::Node* node, float scaleDuration, float fadeDuration, float rate);
    void SlideIn(plat::scene::Node* node, const plat::core::Vec2& offset, float duration, float rate);
    void SlideOut(plat::scene::Node* node, const plat::core::Vec2& offset, float duration, float rate,
                  const NodeCallback& callback = nullptr);
    void SlideInWithFadeIn(plat::scene::Node* node, const plat::core::Vec2& offset, float moveDuration,
                           float fadeDuration, float rate);
    void SlideOutWithFadeOut(plat::scene::Node* node, const plat::core::Vec2& offset, float moveDuration,
                             float fadeDuration, float rate);
    void MoveIn(plat::scene::Node* node, const plat::core::Vec2& target, float duration, float rate);
    void MoveOut(plat::scene::Node* node, const plat::core::Vec2& target, float duration, float rate);
    void MoveInWithFadeIn(plat::scene::Node* node, const plat::core::Vec2& target, float moveDuration,
                          float fadeDuration, float rate);
    void MoveOutWithFadeOut(plat::scene::Node* node, const plat::core::Vec2& target, float moveDuration,
                            float fadeDuration, float rate);
    // Fade in then out, each over `duration`: forever for a count of 0, else the whole number of times in
    // `count`. The repeat carries `tag`, so that the caller can stop it by tag, and is returned; null
    // (nothing run) when the count holds no whole cycle.
    plat::scene::Action* Blink(plat::scene::Node* node, float duration, float count, int tag);
    // Removes the node from its parent (with clean-up) after the delay.
    void DelayRemoveSelf(plat::scene::Node* node, float delay);
    // The opening animation of a window: 1 zoom in with a fade; 2 to 5 a 0.3 s slide over 10 points in
    // from the right, the left, above and below, ending where the node was. Other kinds, or with the
    // UI animations off, nothing.
    void UIAction(plat::scene::Node* node, int kind);

    bool IsUIAnimation() const { return m_bUIAnimation; }

private:
    CActionFactory() = default;

    bool m_bUIAnimation = true;
};

// A 3D move-to whose end point can be moved while it runs.
class CMoveToVector3 : public plat::scene::MoveTo {
public:
    static CMoveToVector3* Create(float duration, const plat::scene::Vec3& end);
    // The same with a world point (x, y, z as they are).
    static CMoveToVector3* Create(float duration, const CVector3& end) {
        return Create(duration, plat::scene::Vec3{end.x, end.y, end.z});
    }
    // A new end point for the running move: from where the node is, the rest of the duration carries it
    // to the new end (the same end changes nothing; the float is not used). Before the move runs only
    // the end point is stored.
    void SetEndPosition(float, const plat::scene::Vec3& end);
    void SetEndPosition(float duration, const CVector3& end) {
        SetEndPosition(duration, plat::scene::Vec3{end.x, end.y, end.z});
    }
    const plat::scene::Vec3& GetEndPosition() const { return m_endPosition; }

    CMoveToVector3* clone() const override;
    void update(float t) override;

private:
    float m_fProgress = 0; // the progress of the last update
};

// A node told each step's rotation of a CSeqMoverRotate running on its child (the movers are).
struct ISeqRotationListener {
    virtual void OnUpdateSeqRotation(float degrees) = 0;

protected:
    ~ISeqRotationListener() = default;
};

// A rotate-to that reports every step's rotation to the mover that owns the rotated node (its parent).
class CSeqMoverRotate : public plat::scene::RotateTo {
public:
    static CSeqMoverRotate* create(float duration, float angle);
    CSeqMoverRotate* clone() const override;
    void update(float t) override;

private:
    ISeqRotationListener* m_pMover = nullptr; // the target's parent, once it is a mover
};
