#pragma once
#include "core/Timer.h"
#include "ui/FrameLayer.h"

// The progress bar over the field (collecting, a flash move on its way, a cast the server times). The
// world's and the combat's actions ask whether it is open. Its bar and gauge are not drawn yet: it
// keeps the time it was started with and says once, in the log, that nothing of it is shown.
class CWndProgressBar : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndProgressBar)
public:
    int GetFrameId() const override { return 1466; }
    // Starts (or restarts) the bar for `seconds`; `counterAttack` marks a bar a hit may break.
    void SetProgressBar(float seconds, bool counterAttack);
    float GetDuration() const { return m_fDuration; }
    bool IsCounterAttack() const { return m_bCounterAttack; }
    double GetRemainingTime() const { return m_tmProgress.GetRemainingTime(); }

private:
    float m_fDuration = 0.0f;
    bool m_bCounterAttack = false;
    CTimer<double> m_tmProgress;
};
