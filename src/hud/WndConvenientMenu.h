#pragma once
#include "ui/FrameLayer.h"

namespace plat::scene {
class Label;
}

// The field quick menu. So far what the Android side and the SDK layer write to it: the Wi-Fi signal
// level and the battery level, the latter shown as "N%" in its battery label (named "battery"); its
// layout, gauge and buttons come with the field menus.
class CWndConvenientMenu : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndConvenientMenu)
public:
    ~CWndConvenientMenu() override;

    void UpdateBatteryInfo(int level);

    int m_nWifiLevel = 0;
    int m_nBatteryLevel = 0;

private:
    plat::scene::Label* m_pBatteryLabel = nullptr;
};
