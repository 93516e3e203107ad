/*
 * Keeps a control's registrations, each a target, a handler and an event mask, and turns a sent
 * mask into handler calls. Initialising makes the layer a touch receiver that swallows what it
 * takes, while tracking the touch and sending the events is left to the subclass.
 */
#include "platform/scene/control.h"

#include <algorithm>

#include "platform/scene/touch.h"

namespace plat::scene {

bool Control::init() {
    if (!Layer::init()) return false;
    m_enabled = true;
    m_selected = m_highlighted = false;
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Control::addTargetWithActionForControlEvents(core::Ref* target, Handler action, EventType events) {
    if (!action) return;
    m_invocations.push_back({target, action, static_cast<unsigned>(events)});
}

void Control::removeTargetWithActionForControlEvents(core::Ref* target, Handler action, EventType events) {
    const unsigned mask = static_cast<unsigned>(events);
    // Clears only the given bits, so an entry for events 3 loses bit 1 and stays registered for 2.
    // A null action matches each handler of the target.
    for (auto& i : m_invocations)
        if (i.target == target && (!action || i.action == action)) i.events &= ~mask;
    m_invocations.erase(
        std::remove_if(m_invocations.begin(), m_invocations.end(), [](const Invocation& i) { return i.events == 0; }),
        m_invocations.end());
}

void Control::sendActionsForControlEvents(EventType events) {
    const unsigned mask = static_cast<unsigned>(events);
    // A handler may remove the control or register others: run over a copy, with the control kept.
    retain();
    std::vector<Invocation> list = m_invocations;
    // Goes from the lowest bit up, so with mask 257 the handlers for 1 all run before those for
    // 256. Testing bit for zero ends the loop once the shift runs out of the top.
    for (unsigned bit = 1; bit && bit <= mask; bit <<= 1) {
        if (!(mask & bit)) continue;
        for (const Invocation& i : list)
            if ((i.events & bit) && i.target) (i.target->*i.action)(this, static_cast<EventType>(bit));
    }
    release();
}

Vec2 Control::getTouchLocation(Touch* touch) {
    return convertToNodeSpace(touch->getLocation());
}

bool Control::isTouchInside(Touch* touch) {
    const Vec2 local = getTouchLocation(touch);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

} // namespace plat::scene
