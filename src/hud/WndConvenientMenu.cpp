/*
 * Turns a reported battery level into a label that is created on first use and reused afterwards,
 * and samples the auto-hunt driver into a stored button state.
 */
#include "hud/WndConvenientMenu.h"

#include "combat/AIAutoHunt.h"
#include "core/StringUtil.h"
#include "platform/scene/label.h"

FRAME_INSTANCE_IMPLEMENT(CWndConvenientMenu, CFrameLayer)

CWndConvenientMenu::~CWndConvenientMenu() {
    if (m_pInstance == this) m_pInstance = nullptr;
}

void CWndConvenientMenu::UpdateBatteryInfo(int level) {
    m_nBatteryLevel = level;
    if (!m_pBatteryLabel) {
        m_pBatteryLabel = plat::scene::Label::create();
        // The level is already stored, so a failed label only loses the text until the next call
        // tries again.
        if (!m_pBatteryLabel) return;
        addChild(m_pBatteryLabel, 0, "battery");
    }
    m_pBatteryLabel->setString(StringFormat("%d%%", level));
}

void CWndConvenientMenu::SetHuntBtnVisible() {
    CAIAutoHunt* hunt = CAIAutoHunt::m_pInstance;
    if (!hunt || !hunt->IsAutoHunting())
        m_eHuntBtn = HUNT_OFF;
    else
        m_eHuntBtn = hunt->IsAutoHuntingHalf() ? HUNT_HALF : HUNT_FULL;
}
