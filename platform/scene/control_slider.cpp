/*
 * Ties a value to a place on a horizontal track, in both directions. Touches are turned into a
 * value by valueForLocation and passed to setValue, which clamps, stores, lays the sprites out
 * again and then tells the targets. The range setters go through setValue as well, so a narrowed
 * range can move the value and send VALUE_CHANGED.
 */
#include "platform/scene/control_slider.h"

#include <algorithm>
#include <cstdio>

#include "platform/scene/create.h"
#include "platform/scene/sprite.h"
#include "platform/scene/touch.h"

namespace plat::scene {

ControlSlider* ControlSlider::create(const std::string& backgroundFile, const std::string& progressFile,
                                     const std::string& thumbFile) {
    Sprite* background = Sprite::create(backgroundFile);
    Sprite* progress = Sprite::create(progressFile);
    Sprite* thumb = Sprite::create(thumbFile);
    if (!background || !progress || !thumb) return nullptr;
    return create(background, progress, thumb);
}

ControlSlider* ControlSlider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
    return createWith<ControlSlider>([&](ControlSlider* s) { return s->initWithSprites(background, progress, thumb); });
}

bool ControlSlider::initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb) {
    if (!background || !progress || !thumb || !Control::init()) return false;
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_background = background;
    m_progress = progress;
    m_thumb = thumb;
    // Taken before the first layout, which narrows the sprite's texture rectangle; later layouts
    // crop from this full one.
    m_progressRect = progress->getTextureRect();
    const Size size = background->getContentSize();
    // The box takes the taller of the two heights, since isTouchInside tests against it: a track
    // 20 high with a thumb 40 high gives a box 40 high.
    setContentSize(Size(size.width, std::max(size.height, thumb->getContentSize().height)));
    background->setAnchorPoint(Vec2(0.5f, 0.5f));
    // Anchored at its left edge, so the picture stays at x 0 and grows to the right as it widens.
    progress->setAnchorPoint(Vec2(0, 0.5f));
    thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(background);
    addChild(progress);
    addChild(thumb);
    m_minimum = m_minimumAllowed = 0;
    m_maximum = m_maximumAllowed = 1;
    // Set directly and not through setValue, so initialising sends no event.
    m_value = 0;
    layout();
    return true;
}

void ControlSlider::setValue(float value) {
    const float low = std::max(m_minimum, m_minimumAllowed);
    const float high = std::min(m_maximum, m_maximumAllowed);
    // std::clamp needs low not above high. When the allowed limits cross, say 0.8 up to 0.5, the
    // low one wins and the value becomes 0.8.
    value = std::clamp(value, low, std::max(low, high));
    if (value == m_value) return;
    m_value = value;
    layout();
    // Sent last, so a handler already reads the new value and sees the thumb in place. A handler
    // that sets the same value again stops at the equality test.
    sendActionsForControlEvents(EventType::VALUE_CHANGED);
}

void ControlSlider::setMinimumValue(float value) {
    m_minimum = m_minimumAllowed = value;
    // Keeps the span above zero: a minimum of 5 with a maximum of 1 moves the maximum to 6.
    if (m_minimum >= m_maximum) m_maximum = m_maximumAllowed = m_minimum + 1;
    setValue(m_value);
    layout();
}

void ControlSlider::setMaximumValue(float value) {
    m_maximum = m_maximumAllowed = value;
    if (m_maximum <= m_minimum) m_minimum = m_minimumAllowed = m_maximum - 1;
    setValue(m_value);
    // Needed even when the value stays the same, as setValue then returns before its own layout.
    // With 0.5 in 0 to 1, a new maximum of 2 keeps the value but moves the thumb from half to a
    // quarter of the track.
    layout();
}

void ControlSlider::setMinimumAllowedValue(float value) {
    m_minimumAllowed = value;
    setValue(m_value);
}

void ControlSlider::setMaximumAllowedValue(float value) {
    m_maximumAllowed = value;
    setValue(m_value);
}

void ControlSlider::layout() {
    if (!m_background) return;
    const Size& size = getContentSize();
    const float track = m_background->getContentSize().width;
    const float span = m_maximum - m_minimum;
    const float percent = span > 0 ? std::clamp((m_value - m_minimum) / span, 0.0f, 1.0f) : 0;
    const float x = track * percent;
    m_background->setPosition(Vec2(track / 2, size.height / 2));
    m_thumb->setPosition(Vec2(x, size.height / 2));
    m_progress->setPosition(Vec2(0, size.height / 2));
    // The crop starts at the picture's left and is never wider than the picture. On a track of 200
    // at a quarter, x is 50 and the first 50 units show; at the full 200 a picture 180 wide stays
    // at 180.
    m_progress->setTextureRect(Rect(m_progressRect.origin.x, m_progressRect.origin.y,
                                    std::min(x, m_progressRect.size.width), m_progressRect.size.height));
}

float ControlSlider::valueForLocation(const Vec2& location) const {
    const float track = m_background ? m_background->getContentSize().width : 0;
    // Measured from the track's left end: x 50 on a track of 200 is 0.25, which in a range of 0 to
    // 10 reads as 2.5.
    const float percent = track > 0 ? location.x / track : 0;
    const float value = m_minimum + percent * (m_maximum - m_minimum);
    return std::clamp(value, std::max(m_minimum, m_minimumAllowed), std::min(m_maximum, m_maximumAllowed));
}

Vec2 ControlSlider::locationForValue(float value) const {
    const float track = m_background ? m_background->getContentSize().width : 0;
    const float low = std::max(m_minimum, m_minimumAllowed);
    const float high = std::min(m_maximum, m_maximumAllowed);
    value = std::clamp(value, low, std::max(low, high));
    const float span = m_maximum - m_minimum;
    const float percent = span > 0 ? (value - m_minimum) / span : 0;
    return Vec2(track * percent, getContentSize().height / 2);
}

void ControlSlider::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    if (m_thumb) m_thumb->setOpacity(enabled ? 255 : 128);
}

bool ControlSlider::onTouchBegan(Touch* touch, Event*) {
    if (!isTouchInside(touch) || !isEnabled() || !isVisible()) return false;
    // isVisible was asked of the slider alone, so the parents are walked too: a slider in a hidden
    // panel takes no touch.
    for (Node* n = getParent(); n; n = n->getParent())
        if (!n->isVisible()) return false;
    setSelected(true);
    setValue(valueForLocation(getTouchLocation(touch)));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch, Event*) {
    // There is no test against the box here, so a drag that leaves the slider goes on moving the
    // value.
    setValue(valueForLocation(getTouchLocation(touch)));
}

void ControlSlider::onTouchEnded(Touch*, Event*) {
    setSelected(false);
}

void ControlSlider::onTouchCancelled(Touch*, Event*) {
    setSelected(false);
}

std::string ControlSlider::describe() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "value=%g range=(%g,%g) allowed=(%g,%g)%s%s", m_value, m_minimum, m_maximum,
                  m_minimumAllowed, m_maximumAllowed, isEnabled() ? "" : " disabled", isSelected() ? " dragging" : "");
    return buf;
}

} // namespace plat::scene
