#pragma once
#include "platform/scene/control.h"
#include "ui/BaseControl.h"

class CPropWndCtrl;
namespace plat::scene {
class ControlSlider;
}

// The slider of the window layouts (kind 25): the engine slider from three images named after the
// record's image (prefix + "bar.png" the track, "prgs.png" the fill, "knob.png" the thumb), values 0 to
// 100 read as whole numbers. The record's left margin is the lowest value the player can set and 100
// minus its right margin the highest; a new slide bar stands at the highest. A record image without
// "bar" makes no slider: the control is empty and its value operations do nothing (the value reads 0).
class CSlideBar : public CBaseControl {
    RTTI_DECLARE(CSlideBar)
public:
    static CRTTI* CreateObject();
    static CSlideBar* create();
    void InitWithProp(CPropWndCtrl* record, CBaseControl* parent) override;

    // The handler hears the slider's events of the mask (windows take value changes).
    void SetEventTargetChangedValue(plat::core::Ref* target, plat::scene::Control::Handler handler,
                                    plat::scene::Control::EventType events);
    // Held inside the allowed range by the slider.
    void SetSliderValue(int value);
    // Truncated toward zero.
    int GetSliderValue() const;
    void SetSliderMinValue(int value);
    void SetSliderMaxValue(int value);
    plat::scene::ControlSlider* GetSlider() const { return m_pSlider; }

protected:
    ~CSlideBar() override = default;

private:
    plat::scene::ControlSlider* m_pSlider = nullptr; // a child of the control
};
