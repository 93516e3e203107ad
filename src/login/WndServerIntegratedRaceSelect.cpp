#include "login/WndServerIntegratedRaceSelect.h"

FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelect, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1588, "CWndServerIntegratedRaceSelect");

FRAME_INSTANCE_IMPLEMENT(CWndServerIntegratedRaceSelectPopup2, CFrameLayer)
static const CFrameLayerFinder s_popupFinder(1592, "CWndServerIntegratedRaceSelectPopup2");

void CWndServerIntegratedRaceSelectPopup2::VisibleCloseBtn(bool visible) {
    if (visible)
        AddCloseButton(getContentSize().width, getContentSize().height, "");
    else
        DeleteCloseButton();
}
