#pragma once
#include "ui/FrameLayer.h"

namespace plat::scene {
class Label;
}

// The field quick menu. So far what the Android side and the SDK layer write to it: the Wi-Fi signal
// level and the battery level, the latter shown as "N%" in its battery label (named "battery"), and the
// state its hunt button shows; its layout, gauge and buttons come with the field menus.
class CWndConvenientMenu : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndConvenientMenu)
public:
    ~CWndConvenientMenu() override;

    void UpdateBatteryInfo(int level);
    // Refreshes the hunt button from the auto-play driver: off, full or half auto-hunting.
    enum HuntButton { HUNT_OFF, HUNT_FULL, HUNT_HALF };
    void SetHuntBtnVisible();
    HuntButton GetHuntBtnState() const { return m_eHuntBtn; }

    int m_nWifiLevel = 0;
    int m_nBatteryLevel = 0;
    HuntButton m_eHuntBtn = HUNT_OFF;

private:
    plat::scene::Label* m_pBatteryLabel = nullptr;
};
