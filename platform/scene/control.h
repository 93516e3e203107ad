#pragma once
#include <vector>

#include "platform/scene/layer.h"

// The base of the UI controls (the slider): a layer that takes touches one at a time, swallowing
// them, and tells registered targets about its events. A target is any engine object with a member
// function taking the sender and the event; the control does not hold its targets.
namespace plat::scene {

class Control : public Layer {
public:
    enum class EventType : unsigned {
        TOUCH_DOWN = 1 << 0,
        DRAG_INSIDE = 1 << 1,
        DRAG_OUTSIDE = 1 << 2,
        DRAG_ENTER = 1 << 3,
        DRAG_EXIT = 1 << 4,
        TOUCH_UP_INSIDE = 1 << 5,
        TOUCH_UP_OUTSIDE = 1 << 6,
        TOUCH_CANCEL = 1 << 7,
        VALUE_CHANGED = 1 << 8,
    };
    using Handler = void (core::Ref::*)(core::Ref* sender, EventType event);

    bool init() override;

    // Registers the handler for every event in the mask (events combine with |).
    virtual void addTargetWithActionForControlEvents(core::Ref* target, Handler action, EventType events);
    virtual void removeTargetWithActionForControlEvents(core::Ref* target, Handler action, EventType events);
    // Calls every handler registered for an event in the mask, in registration order.
    virtual void sendActionsForControlEvents(EventType events);

    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    bool isHighlighted() const { return m_highlighted; }

    // Whether the touch lies on the control's box; the touch's place in the control's space.
    virtual bool isTouchInside(Touch* touch);
    Vec2 getTouchLocation(Touch* touch);

private:
    struct Invocation {
        core::Ref* target;
        Handler action;
        unsigned events;
    };
    std::vector<Invocation> m_invocations;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
};

constexpr Control::EventType operator|(Control::EventType a, Control::EventType b) {
    return static_cast<Control::EventType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

} // namespace plat::scene
