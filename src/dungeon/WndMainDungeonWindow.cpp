/*
 * Installs the dungeon menu under its frame id and, when the menu is destroyed, gives up its
 * instance pointer and deletes an open item tooltip.
 */
#include "dungeon/WndMainDungeonWindow.h"

#include "itemwindows/ItemTooltip.h"
#include "ui/FrameLayerFinder.h"

FRAME_INSTANCE_IMPLEMENT(CWndMainDungeonWindow, CFrameLayer)

CWndMainDungeonWindow::~CWndMainDungeonWindow() {
    if (m_pInstance == this) ClearInstance();
    if (CWndItemTooltip* tooltip = CWndItemTooltip::GetInstance()) tooltip->Delete();
}

// ---- Installed by the floor list.
void InstallWndMainDungeonWindow() {
    INSTALL_FRAME_WINDOW(CWndMainDungeonWindow, CWndMainDungeonWindow::kFrameId);
}
