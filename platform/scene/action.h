#pragma once
#include <string>

#include "platform/core/ref.h"

// The base of every action. The action manager calls startWithTarget once, then step(dt) every frame
// until isDone, then stop. Interval actions turn the elapsed time into a progress t in [0, 1] and call
// update(t). Subclasses override the hooks; clone makes a fresh copy that has not been run, reverse
// the action that undoes this one (null where none exists).
namespace plat::scene {

class Node;

class Action : public core::Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float time);

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // For dumps: the class name and, for interval actions, the elapsed and total time.
    virtual std::string describe() const;

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float m_duration = 0;
};

// An action that runs over a duration. Its progress is elapsed / duration, 1 once the duration is
// over (a zero duration completes on its first step).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return m_elapsed; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }
    std::string describe() const override;

protected:
    float m_elapsed = 0;
};

// An action that happens at once, on its first step.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

private:
    bool m_done = false;
};

} // namespace plat::scene
