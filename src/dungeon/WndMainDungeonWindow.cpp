#include "dungeon/WndMainDungeonWindow.h"

#include "itemwindows/ItemTooltip.h"
#include "ui/FrameLayerFinder.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainDungeonWindow, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(CWndMainDungeonWindow::kFrameId, "CWndMainDungeonWindow");

CWndMainDungeonWindow::~CWndMainDungeonWindow() {
    if (m_pInstance == this) ClearInstance();
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
}
