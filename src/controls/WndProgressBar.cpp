/*
 * Runs a timed gauge window that announces its end and then closes itself. Initialize builds the
 * window with the gauge hidden, SetProgressBar starts the timer and a per-frame update, and
 * OnProgressUpdate fills the gauge until the time is out. The counter-attack flag is passed to a
 * world object shared by all these windows, which may be absent.
 */
#include "controls/WndProgressBar.h"

#include <algorithm>
#include <cmath>

#include "controls/ProgressBar.h"
#include "core/LogText.h"
#include "ui/Event.h"

FRAME_INSTANCE_IMPLEMENT(CWndProgressBar, CFrameLayer)

namespace {
CWndProgressBar::IWorld* s_world = nullptr;
} // namespace

CWndProgressBar::IWorld* CWndProgressBar::SetWorld(IWorld* world) {
    IWorld* previous = s_world;
    s_world = world;
    return previous;
}

CWndProgressBar::~CWndProgressBar() {
    // However the window ends, by time or by an early close, the player's counter-attack goes back
    // on.
    if (s_world) s_world->SetCounterattack(true);
}

bool CWndProgressBar::Initialize(plat::scene::Node* parent, unsigned long id) {
    CPropWndFrame* record = GetPropFromXML();
    const bool narrow = record && s_world && s_world->IsMountingForAutoMove();
    // The layout record is shared by every window of the id: it is put back right after the build.
    const int width = record ? record->m_size.cx : 0;
    CPropWndCtrl* gauge = record ? record->GetAt(kGaugeId) : nullptr;
    const int gaugeRight = gauge ? gauge->m_rect.right : 0;
    if (narrow) {
        record->m_size.cx = kMountingWidth;
        // This moves the right edge, not the width: a gauge whose left edge is at 20 becomes 230
        // wide.
        if (gauge) gauge->m_rect.right = kMountingWidth;
    }
    const bool built = CFrameLayer::Initialize(parent, id);
    if (narrow) {
        record->m_size.cx = width;
        if (gauge) gauge->m_rect.right = gaugeRight;
    }
    if (plat::scene::Node* node = GetControlAt(kGaugeId)) node->setVisible(false);
    return built;
}

CProgressBar* CWndProgressBar::GetGauge() {
    return Control<CProgressBar>(kGaugeId);
}

void CWndProgressBar::OnButtonClick(plat::core::Ref*, int controlId) {
    if (controlId == kGaugeId) OnBnClickedProgressbar();
}

void CWndProgressBar::SetProgressBar(float seconds, bool counterattack) {
    // NaN compares false with 0, so the finite test is what catches it, along with the infinities.
    if (!std::isfinite(seconds) || seconds < 0) {
        CLogText::LogMobile(plat::core::kInfo, "progress bar: a time that is not a number or below 0 is taken as 0");
        seconds = 0;
    }
    m_tmProgress.Set(seconds, false);
    m_fDuration = seconds;
    m_bCounterattack = counterattack;
    m_bDone = false;
    if (s_world) s_world->SetCounterattack(counterattack);
    schedule(&CWndProgressBar::OnProgressUpdate, 0);
    setPositionY(kTop);
}

void CWndProgressBar::OnProgressUpdate(float) {
    if (m_bDone) return;
    if (plat::scene::Node* node = GetControlAt(kGaugeId)) node->setVisible(true);
    const double remaining = std::max(0.0, m_tmProgress.GetRemainingTime());
    if (CProgressBar* gauge = GetGauge(); gauge && m_fDuration > 0)
        gauge->SetGauge(m_fDuration - std::min<double>(remaining, m_fDuration), m_fDuration, PROGRESS_TYPE_SECOND);
    if (!m_tmProgress.IsTimeOut()) return;
    m_bDone = true;
    // The event lives on this call's stack, so a listener must not keep its address.
    CEvent done(kDoneControlId, this, 2);
    DispatchEvent("key", &done);
    // Must come before the scheduleOnce below, or it would cancel the close as well.
    unscheduleAllCallbacks();
    // Closed after this update returns: the listener may still be reading the window.
    scheduleOnce([this](float) { Delete(); }, 0, "CWndProgressBar::Close");
}

// ---- Installed by the floor list.
void InstallWndProgressBar() {
    INSTALL_FRAME_WINDOW(CWndProgressBar, 1466);
}
