/*
 * Opens or reuses the single revival window and stores on it the killer's name and the values for
 * the revive choices.
 */
#include "hud/menus/WndRevival.h"

#include "ui/RootLayer.h"

// The layout tables' frame id of the window.
FRAME_WINDOW_IMPLEMENT(CWndRevival, 1471)

CWndRevival* CWndRevival::OpenWindow(const std::string& killer) {
    CWndRevival* window = GetInstance();
    if (!window) {
        CRootLayer::GetInstance()->OpenUIFrame("CWndRevival", 0, true, true);
        // The window is looked up again after the opening, and may still be null.
        window = GetInstance();
    }
    if (window) window->m_strKiller = killer;
    return window;
}

void CWndRevival::SetDelayTime(int normalSeconds, int immediateSeconds, int gold, int item, int count) {
    m_nNormalDelay = normalSeconds;
    m_nImmediateDelay = immediateSeconds;
    m_nGold = gold;
    m_nItemIndex = item;
    m_nItemCount = count;
}
