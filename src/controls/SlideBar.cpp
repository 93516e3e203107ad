/*
 * Wraps the engine slider as a control that a layout record can describe. InitWithProp derives
 * three pictures from the record's one image name and builds the slider with a range of 0 to 100.
 * Until that has succeeded there is no slider: the setters do nothing and the getter answers 0.
 */
#include "controls/SlideBar.h"

#include <new>
#include <string>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "platform/scene/control_slider.h"
#include "platform/scene/create.h"
#include "ui/FactoryControl.h"
#include "ui/PropWnd.h"

using plat::core::Vec2;

RTTI_IMPLEMENT(CSlideBar, CBaseControl, &CSlideBar::CreateObject, nullptr)

namespace {
constexpr float kMaximum = 100;
} // namespace

CRTTI* CSlideBar::CreateObject() {
    return new (std::nothrow) CSlideBar;
}

CSlideBar* CSlideBar::create() {
    return plat::scene::createWith<CSlideBar>([](CSlideBar* bar) { return bar->init(); });
}

void CSlideBar::InitWithProp(CPropWndCtrl* record, CBaseControl* parent) {
    CBaseControl::InitWithProp(record, parent);
    // The base step above runs on each call, but the slider is built only once.
    if (!record || m_pSlider) return;
    const size_t bar = record->m_strImage.view().find("bar");
    if (bar == std::string::npos) {
        CLogText::LogMobile(plat::core::kWarn, "slide bar %d: image \"%s\" names no bar", record->m_nId,
                            record->m_strImage.str().c_str());
        return;
    }
    // The text before the first "bar" names the whole set: "volume_bar.png" gives "volume_", hence
    // volume_bar.png, volume_prgs.png and volume_knob.png. An earlier "bar" in the path would cut
    // it there.
    const std::string prefix = record->m_strImage.str().substr(0, bar);
    m_pSlider = CFactoryControl::MakeSlider(MakePathWithDir(PrefixPath::gui, prefix + "bar.png"),
                                            MakePathWithDir(PrefixPath::gui, prefix + "prgs.png"),
                                            MakePathWithDir(PrefixPath::gui, prefix + "knob.png"), Vec2(0, 0),
                                            static_cast<float>(record->m_rect.Width()), record->m_nId, Vec2(0, 0));
    if (!m_pSlider) return;
    m_pSlider->setMaximumValue(kMaximum);
    // The margins are used as slider values here, not as distances: left 10 and right 15 allow 10
    // to 85 of the 0 to 100 range.
    m_pSlider->setMaximumAllowedValue(kMaximum - static_cast<float>(record->m_rcMargin.right));
    m_pSlider->setMinimumValue(0);
    m_pSlider->setMinimumAllowedValue(static_cast<float>(record->m_rcMargin.left));
    m_pSlider->setValue(kMaximum);
    addChild(m_pSlider);
}

void CSlideBar::SetEventTargetChangedValue(plat::core::Ref* target, plat::scene::Control::Handler handler,
                                           plat::scene::Control::EventType events) {
    // A target given before the slider exists is not kept for later, so register after
    // InitWithProp.
    if (m_pSlider) m_pSlider->addTargetWithActionForControlEvents(target, handler, events);
}

void CSlideBar::SetSliderValue(int value) {
    if (m_pSlider) m_pSlider->setValue(static_cast<float>(value));
}

int CSlideBar::GetSliderValue() const {
    // The fraction is cut off, not rounded: 49.9 reads as 49.
    return m_pSlider ? static_cast<int>(m_pSlider->getValue()) : 0;
}

void CSlideBar::SetSliderMinValue(int value) {
    // Passes on only the end of the range; the allowed limits are not worked out from the margins
    // again.
    if (m_pSlider) m_pSlider->setMinimumValue(static_cast<float>(value));
}

void CSlideBar::SetSliderMaxValue(int value) {
    if (m_pSlider) m_pSlider->setMaximumValue(static_cast<float>(value));
}

// ---- Installed by the floor list.
void InstallSlideBar() {
    INSTALL_RTTI_CLASS(CSlideBar);
}
