#pragma once
#include <string>

#include "ui/FrameLayer.h"

class CEvent;

// The pending tier help call (1811): the two characters with their levels, the zone and the help-call
// reward of the tier table; the player refuses or moves there. Opened by the quick menu's help-call
// button; it stays across a zone change until answered.
class CWndTierPvpHelpPopup : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTierPvpHelpPopup)
public:
    static constexpr int kFrameId = 1811;
    enum {
        kLevel1 = 1382,
        kName1 = 1393,
        kLevel2 = 1407,
        kName2 = 1408,
        kZone = 1411,
        kFlagOff = 1372,
        kFlagOn = 1409,
        kReward = 1320,
        kRefuse = 1043,
        kMove = 1054
    };
    // The key of the phasing zone's question the move may raise; the popup closes it with itself.
    static constexpr const char* kMoveQuestionKey = "CWndTierPvpHelpPopup::Move";

    ~CWndTierPvpHelpPopup() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent* event) override;

private:
    void OnButton_Refuse();
    void OnButton_Move();
    void OnMove(CEvent* answer);
    void CloseLater();
};

// The race war's tier-buff clock (1807), upper right, 235 below the top: the countdown during the ten
// minutes before a daily tier-buff period, the time left while one runs, hidden otherwise. Ticks once a
// second on the clock alone.
class CWndRaceWarHud : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRaceWarHud)
public:
    static constexpr int kFrameId = 1807;
    static constexpr float kTopGap = 235;
    enum { kCountdown = 1371, kTimeLeft = 1382 };

    ~CWndRaceWarHud() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    plat::scene::Node* MakeCustomControl(CPropWndCtrl*) override { return nullptr; }
    bool OnControlEventHandler(CEvent*) override { return true; }
    void OnUpdate(float dt) override;

    // What the tick shows for `left` seconds of a running period and `toStart` seconds to the next one:
    // false to hide; else the countdown label's text (empty: hidden) and the time-left text.
    static bool Texts(int left, int toStart, std::string& countdown, std::string& timeLeft);

private:
    // Right-aligned, kTopGap below the top of the HUD area.
    void Place();
};
