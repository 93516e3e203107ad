#pragma once
#include "ui/FrameLayer.h"

class CButtonControl;
namespace plat::scene {
class Label;
}

// The field quick menu: the HUD window of the small controls round the screen's edges. So far what
// the Android side and the SDK layer write to it (the Wi-Fi signal level and the battery level, the
// latter shown as "N%" in its battery label, named "battery") and the auto-hunt button at the right
// bottom: three buttons in one place, one for each state of the hunt (off, full, half), of which the
// one matching the hunt shows. A tap moves the hunt on to the next state, off -> full -> half -> off,
// through the player bot, which refreshes the button. The HUD layer makes the menu (frame id 20)
// under everything else it holds.
class CWndConvenientMenu : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndConvenientMenu)
public:
    static constexpr int kFrameId = 20;
    // The hunt button's three states' control ids.
    static constexpr int kHuntFullId = 53;
    static constexpr int kHuntHalfId = 49;
    static constexpr int kHuntOffId = 54;

    static CWndConvenientMenu* create();
    ~CWndConvenientMenu() override;
    bool init() override;
    int GetFrameId() const override { return kFrameId; }
    void OnButtonClick(plat::core::Ref* sender, int id) override;

    void UpdateBatteryInfo(int level);
    // The three hunt buttons, the off one shown; made once.
    void CreateAutoHuntBtn();
    // Shows the hunt button of the auto-play driver's state: off, full or half auto-hunting; none while
    // the zone keeps the hunt buttons off.
    enum HuntButton { HUNT_OFF, HUNT_FULL, HUNT_HALF };
    void SetHuntBtnVisible();
    HuntButton GetHuntBtnState() const { return m_eHuntBtn; }
    // The button of a state (null before CreateAutoHuntBtn).
    CButtonControl* GetHuntButton(HuntButton state) const;
    void SetShowHuntButtons(bool show) {
        m_bShowHuntButtons = show;
        SetHuntBtnVisible();
    }

    int m_nWifiLevel = 0;
    int m_nBatteryLevel = 0;
    HuntButton m_eHuntBtn = HUNT_OFF;

private:
    plat::scene::Label* m_pBatteryLabel = nullptr;
    CButtonControl* m_pHuntFull = nullptr;
    CButtonControl* m_pHuntHalf = nullptr;
    CButtonControl* m_pHuntOff = nullptr;
    bool m_bShowHuntButtons = true;
};
