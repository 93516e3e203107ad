#pragma once
#include "platform/scene/control.h"
#include "ui/FrameLayer.h"

class CCheckControl;

// The auto-hunting page of the settings window (frame 1434): which potions the hunt drinks first and at
// what HP and MP percentages, whether it prefers quest monsters, whether it takes players, how far it
// searches and whether it resumes after a revival. It keeps no values of its own: every control reads
// and writes the hunt's options record (CAIAutoHunt), the client options or the user-default store at
// once, so the hunt and the quick menu's potions follow a change straight away. The server hears of
// them when the page goes: the options record (953), then the client option word (345).
//
//   1686 / 1690   radios: higher-grade potions first (clears 0x100000 | 0x200000) / lower first (sets both)
//   1691 / 1692   radios: quest monsters first (sets 0x1000000) / not (clears it)
//   1144, 1145    checks: option bits 0x2000000 and 0x4000000 (players as targets)
//   1146          check: "RevivalAutoHunt", written to the store at once
//   1693-1696     radios: search range 6, 10, 15, 0 (any other stored range shows as 0)
//   1024 / 1025   sliders 0-100: the HP / MP potion percentage (100 is kept as 99), shown on 1026 / 1027
// A player of race 2 has no MP: the MP slider, its label and the layout's 1029 and 1549 are hidden.
class CWndAutoHunting : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndAutoHunting)
public:
    static constexpr int kFrameId = 1434;
    enum : int {
        kHighGradeFirst = 1686,
        kLowGradeFirst = 1690,
        kQuestFirst = 1691,
        kQuestNotFirst = 1692,
        kCheckSettings = 1144,
        kCheckPlayers = 1145,
        kCheckRevival = 1146,
        kRange6 = 1693,
        kRange10 = 1694,
        kRange15 = 1695,
        kRangeOther = 1696,
        kHpSlider = 1024,
        kMpSlider = 1025,
        kHpLabel = 1026,
        kMpLabel = 1027,
        kMpFrame = 1029,
        kMpMark = 1549,
    };

    // Stores the search range, sends the options record and the option word, forgets the instance.
    ~CWndAutoHunting() override;
    int GetFrameId() const override { return kFrameId; }
    bool Initialize(plat::scene::Node* parent, unsigned long value) override;
    bool OnControlEventHandler(CEvent* event) override;

    // Shows the stored options on the radios and checks.
    void OnInit();
    // Both sliders at the stored percentages.
    void SetSliderBar();
    void OnHealPotionChanged(plat::core::Ref* sender, plat::scene::Control::EventType event);
    void OnManaPotionChanged(plat::core::Ref* sender, plat::scene::Control::EventType event);

private:
    // The slider's value as a percentage (100 kept as 99), shown on its label; -1 without the slider.
    int TakeSliderValue(int slider, int label);
    void CheckRadio(int leader, int id);
    void OnButton_HighGradeFirst();
    void OnButton_LowGradeFirst();
    void OnButton_QuestFirst();
    void OnButton_QuestNotFirst();
    // The settings, players and revival checks, by the event's id.
    void OnCheck_Option(CEvent* event);
    // The search-range radios, by the event's id.
    void OnButton_Range(CEvent* event);
};
