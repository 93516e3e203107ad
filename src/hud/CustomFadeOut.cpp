/*
 * Fades a node out from a start opacity stored in the action, which clone has to copy because
 * create resets it to 255.
 */
#include "hud/CustomFadeOut.h"

#include <algorithm>
#include <new>

#include "platform/scene/node.h"

CCustomFadeOut* CCustomFadeOut::create(float duration) {
    CCustomFadeOut* action = new (std::nothrow) CCustomFadeOut;
    if (!action) return nullptr;
    if (!action->initWithDuration(duration, 0)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

void CCustomFadeOut::SetOpacity(int opacity) {
    m_nOpacity = std::clamp(opacity, 0, 255);
}

CCustomFadeOut* CCustomFadeOut::clone() const {
    CCustomFadeOut* copy = create(getDuration());
    if (copy) copy->SetOpacity(m_nOpacity);
    return copy;
}

void CCustomFadeOut::update(float t) {
    plat::scene::Node* target = getTarget();
    if (!target) return;
    // Halfway from 255, 127.5 becomes 127. A t above 1 gives a negative value, which the floor
    // keeps from wrapping in the uint8_t cast.
    const int opacity = static_cast<int>(static_cast<float>(m_nOpacity) * (1.0f - t));
    target->setOpacity(static_cast<uint8_t>(std::max(0, opacity)));
}
