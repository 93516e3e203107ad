#include "login/LoginWindows.h"

#include "core/LogText.h"

// Frame ids of the layout tables.
FRAME_WINDOW_IMPLEMENT(CWndTermCorvatine, 1171)
FRAME_WINDOW_IMPLEMENT(CWndSystemLoginPopUp, 1302)
FRAME_WINDOW_IMPLEMENT(CWndLoginMobilePopup, 1740)
FRAME_WINDOW_IMPLEMENT(CWndLoginMobileTos, 1742)


FRAME_INSTANCE_IMPLEMENT(CWndMainPrologue, CFrameLayer)
static const CFrameLayerFinder s_frameFinderPrologue(1188, "CWndMainPrologue");

int CWndMainPrologue::GetFrameId() const {
    return 1188;
}

void CWndMainPrologue::MakeSpine() {
    m_bSpineStarted = true;
    CLogText::LogMobile(4, "prologue: the animation is not built yet; its start is recorded");
}
