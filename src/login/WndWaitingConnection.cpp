#include "login/WndWaitingConnection.h"

#include "net/NetAccount.h"
#include "net/NetGame.h"

FRAME_INSTANCE_IMPLEMENT(CWndWaitingConnection, CFrameLayer)
static const CFrameLayerFinder s_frameFinder(1578, "CWndWaitingConnection");

void CWndWaitingConnection::OnUpdate(float) {
    ++m_nUpdates;
    m_nShownOrder = g_NetGame.m_nWaitingOrder;
    m_strShownServer = g_NetAccount.GetSelectedServerName();
}
