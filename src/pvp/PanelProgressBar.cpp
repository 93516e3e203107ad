/*
 * Runs a timed gauge that fills as its time passes and then dispatches a "key" event. The gauge is
 * built by InitBattleFieldProgressBar, while SetProgressBar starts the timer and schedules
 * OnUpdate, which redraws and checks for the end. The static instance pointer follows the newest
 * bar and does not own it.
 */
#include "pvp/PanelProgressBar.h"

#include <algorithm>
#include <new>

#include "controls/ProgressBar.h"
#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "ui/Event.h"
#include "ui/Label.h"

namespace {
constexpr const char* kUpdateKey = "CPanelProgressBar::OnUpdate";
} // namespace

CPanelProgressBar* CPanelProgressBar::m_pInstance = nullptr;

CPanelProgressBar* CPanelProgressBar::create() {
    auto* bar = new (std::nothrow) CPanelProgressBar;
    if (!bar || !bar->init()) {
        delete bar;
        // A failed creation also leaves the class without an instance, even if an earlier bar was
        // registered.
        m_pInstance = nullptr;
        return nullptr;
    }
    bar->autorelease();
    m_pInstance = bar;
    return bar;
}

CPanelProgressBar::~CPanelProgressBar() {
    unschedule(kUpdateKey);
    // An older bar that dies late must not clear the pointer of a newer one.
    if (m_pInstance == this) m_pInstance = nullptr;
}

bool CPanelProgressBar::init() {
    return CBaseControl::init();
}

std::string CPanelProgressBar::SideImage(int side) {
    const char* image = side == 2   ? "prog_default4.png"
                        : side == 1 ? "prog_default5_red.png"
                                    : "prog_default5_green.png";
    return MakePathWithDir(PrefixPath::gui, image);
}

void CPanelProgressBar::InitBattleFieldProgressBar(int side) {
    CProgressBar* gauge = CProgressBar::create();
    if (!gauge) return;
    gauge->MakeProgressBarImage(SideImage(side), plat::core::Size(kWidth, kHeight), 2, 2, 1, false, 15, 15);
    gauge->SetGauge(0, 100, PROGRESS_TYPE_SECOND, true, 0);
    gauge->SetLabel("");
    m_pGauge = gauge;
    addChild(gauge);
    setTag(kFrameId);
}

void CPanelProgressBar::SetProgressBar(float seconds, bool first, bool second) {
    m_timer.Set(seconds, false);
    m_fSeconds = seconds;
    m_bFirst = first;
    m_bSecond = second;
    schedule([this](float dt) { OnUpdate(dt); }, kUpdateKey);
}

void CPanelProgressBar::SetEventTarget(std::function<void(CEvent*)> listener) {
    // Removing the old entry first keeps a single listener under "key".
    DeleteEventListner("key");
    AddEventListener("key", listener);
}

std::string CPanelProgressBar::GetText() const {
    CLabel* label = m_pGauge ? m_pGauge->GetLabel() : nullptr;
    return label ? label->getString() : std::string();
}

void CPanelProgressBar::OnUpdate(float) {
    if (m_pGauge) {
        m_pGauge->setVisible(true);
        const double length = m_timer.GetInterval();
        // A late frame can pass the end, so the time left stops at 0 and the gauge at full. With
        // 10 seconds set and 3.5 left, the gauge gets 6.5 of 10.
        const double left = std::max(0.0, m_timer.GetRemainingTime());
        m_pGauge->SetGauge(length - left, length, PROGRESS_TYPE_SECOND, true, 0);
    }
    // Nothing here unschedules the update, so after the time is up each further update dispatches
    // again.
    if (!m_timer.IsTimeOut()) return;
    OnCompleteProgress();
    // The listener may have taken the bar away: only the class's own pointer is touched now.
    ClearInstance();
}

void CPanelProgressBar::OnCompleteProgress() {
    CEvent done(kDoneNumber, this, kDoneEventValue);
    DispatchEvent("key", &done);
}
