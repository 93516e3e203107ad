#pragma once
#include <string>

#include "platform/scene/control.h"

// The slider: a track (the background), a progress picture filling the track from the left up to the
// value, and a thumb at the value. The value runs from the minimum at the track's left end to the
// maximum at its right end and is held inside the allowed range (within the minimum and maximum); each
// change of it sends VALUE_CHANGED once. A touch on the track moves the value to the touch and drags
// it along.
namespace plat::scene {

class Sprite;

class ControlSlider : public Control {
public:
    // Null when a picture cannot be made.
    static ControlSlider* create(const std::string& backgroundFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    static ControlSlider* create(Sprite* background, Sprite* progress, Sprite* thumb);
    virtual bool initWithSprites(Sprite* background, Sprite* progress, Sprite* thumb);

    // Clamped to the allowed range.
    virtual void setValue(float value);
    float getValue() const { return m_value; }
    // Setting the minimum (maximum) also makes it the lowest (highest) allowed value; a minimum at or
    // above the maximum moves the maximum to the minimum plus one (and the other way round).
    virtual void setMinimumValue(float value);
    virtual void setMaximumValue(float value);
    float getMinimumValue() const { return m_minimum; }
    float getMaximumValue() const { return m_maximum; }
    void setMinimumAllowedValue(float value);
    void setMaximumAllowedValue(float value);
    float getMinimumAllowedValue() const { return m_minimumAllowed; }
    float getMaximumAllowedValue() const { return m_maximumAllowed; }

    // The point of the control's space (on the track, half way up) that a touch reads as `value`; the
    // value is taken into the allowed range first.
    Vec2 locationForValue(float value) const;

    Sprite* getBackgroundSprite() const { return m_background; }
    Sprite* getProgressSprite() const { return m_progress; }
    Sprite* getThumbSprite() const { return m_thumb; }

    void setEnabled(bool enabled) override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    std::string describe() const override;

protected:
    // The value at a point of the control's space, allowed range applied.
    float valueForLocation(const Vec2& location) const;
    void layout();

private:
    Sprite* m_background = nullptr; // children of the slider
    Sprite* m_progress = nullptr;
    Sprite* m_thumb = nullptr;
    Rect m_progressRect; // the progress picture's whole texture rectangle
    float m_value = 0;
    float m_minimum = 0;
    float m_maximum = 1;
    float m_minimumAllowed = 0;
    float m_maximumAllowed = 1;
};

} // namespace plat::scene
