/*
 * Times the progress bar: the duration is brought into range first, then kept and handed to the
 * timer.
 */
#include "ui/WndProgressBar.h"

#include <cmath>

#include "core/LogText.h"

FRAME_INSTANCE_IMPLEMENT(CWndProgressBar, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1466, "CWndProgressBar");

void CWndProgressBar::SetProgressBar(float seconds, bool counterAttack) {
    // NaN compares false with everything, so `seconds < 0` alone would let it through; NaN,
    // infinity and -2 all become 0.
    if (!std::isfinite(seconds) || seconds < 0) {
        CLogText::LogMobile(4, "progress bar: a time that is not a number or below 0 is taken as 0");
        seconds = 0;
    }
    m_fDuration = seconds;
    m_bCounterAttack = counterAttack;
    m_tmProgress.Set(seconds, false);
    CLogText::LogMobile(4, "progress bar: %.2f s timed; its bar and gauge are not drawn", seconds);
}
