/*
 * Holds one reference on the player the window is about, taken in SetUserInfo and given back when
 * another player replaces it or the window is destroyed.
 */
#include "hud/WndTargetPlayerInfo.h"

#include "ui/FrameLayerFinder.h"
#include "world/User2D.h"

FRAME_INSTANCE_IMPLEMENT(CWndTargetPlayerInfo, CFrameLayer)

CWndTargetPlayerInfo::~CWndTargetPlayerInfo() {
    if (m_pInstance == this) m_pInstance = nullptr;
    if (m_pUser) m_pUser->release();
}

void CWndTargetPlayerInfo::SetUserInfo(CUser2D* user) {
    if (user == m_pUser) return;
    if (user) user->retain();
    if (m_pUser) m_pUser->release();
    m_pUser = user;
}

static const CFrameLayerFinder s_frameFinder(1487, "CWndTargetPlayerInfo");
