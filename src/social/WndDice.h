#pragma once
#include "core/Timer.h"
#include "ui/FrameLayer.h"

class CItem;

// The loot dice window (frame 1220): the item diced for in the player's party, the seconds left to
// choose, and the roll and give-up buttons. Either button, or the close button (which gives up), sends
// the choice and closes the window; the countdown running out closes it without sending anything.
class CWndDice : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndDice)
public:
    static constexpr int kFrameId = 1220;
    enum { kItemSlot = 1320, kItemName = 1371, kTimeLeft = 1382, kGiveUp = 1043, kRoll = 1054 };

    ~CWndDice() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    // Shows the item, restarts the countdown at `seconds` and names the item the slot holds.
    void SetInfo(CItem* item, int seconds);
    void OnUpdate(float dt) override;
    bool OnControlEventHandler(CEvent* event) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    void OnTouchClose(plat::core::Ref* sender) override;

private:
    static const TapRow<CWndDice> kTaps[2];
    void OnButton_GiveUp();
    void OnButton_Roll();

    static constexpr const char* kUpdateKey = "dice countdown";
    CTimer<double> m_timer{20.0, false};
};
