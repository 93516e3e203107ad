#pragma once
#include "login/WndLoading.h"
#include "login/WndMainTitle.h"
#include "ui/FrameLayer.h"

// The login and character-selection windows still to come: each so far its runtime class, single instance and
// frame id, so that every frame id opens a window of its own class. Each grows into its own files with its
// feature.
FRAME_WINDOW_DECLARE(CWndTermCorvatine)
FRAME_WINDOW_DECLARE(CWndSystemLoginPopUp)
FRAME_WINDOW_DECLARE(CWndLoginMobilePopup)
FRAME_WINDOW_DECLARE(CWndLoginMobileTos)

// The prologue shown after the prologue video. So far: the video's end starts its animation, which
// is not built yet (the start is recorded).
class CWndMainPrologue : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainPrologue)
public:
    int GetFrameId() const override;
    void MakeSpine();
    bool IsSpineStarted() const { return m_bSpineStarted; }

private:
    bool m_bSpineStarted = false;
};

