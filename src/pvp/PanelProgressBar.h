#pragma once
#include <functional>
#include <string>

#include "core/Timer.h"
#include "ui/BaseControl.h"
#include "ui/EventDispatcher.h"

class CProgressBar;

// The capture bar over a battlefield tower: a gauge in the picture of the side taking it (2
// "prog_default4.png", 1 "prog_default5_red.png", any other "prog_default5_green.png") that fills over
// the capture time and reads the seconds left ("3.5 초"). When the time is up it tells its listener of
// "key" (event value 2, number 100, the bar as sender) on every update until its owner takes it away.
// Made only through create, which keeps the newest bar as the class instance.
class CPanelProgressBar : public CBaseControl, public CEventDispatcher {
public:
    static constexpr int kFrameId = 50;
    static constexpr int kDoneEventValue = 2;
    static constexpr int kDoneNumber = 100;
    static constexpr float kWidth = 150.0f;
    static constexpr float kHeight = 28.0f;

    static CPanelProgressBar* create();
    static CPanelProgressBar* GetInstance() { return m_pInstance; }
    static void ClearInstance() { m_pInstance = nullptr; }
    // Forgets the class instance; taking the bar off the scene is its owner's part.
    void Delete() { ClearInstance(); }

    virtual int GetFrameId() const { return kFrameId; }
    bool init() override;
    void OnUpdate(float dt) override;
    void OnButtonClick(plat::core::Ref*, int) override {}

    // Builds the gauge in the side's picture, empty and without text, as the bar's child (tag 50).
    void InitBattleFieldProgressBar(int side);
    // Starts the capture time; the two flags are the server's, kept and not read.
    void SetProgressBar(float seconds, bool first, bool second);
    // The listener of "key", replacing an earlier one.
    void SetEventTarget(std::function<void(CEvent*)> listener);
    // Tells the listener the time is up; it may take the bar away and release it during the call.
    void OnCompleteProgress();

    static std::string SideImage(int side);
    CProgressBar* GetGauge() const { return m_pGauge; }
    float GetSeconds() const { return m_fSeconds; }
    // The gauge's text ("" before the first update).
    std::string GetText() const;

protected:
    ~CPanelProgressBar() override;

private:
    static CPanelProgressBar* m_pInstance;

    float m_fSeconds = 0;
    bool m_bFirst = false;
    bool m_bSecond = false;
    CProgressBar* m_pGauge = nullptr; // a child
    CTimer<double> m_timer;
};
