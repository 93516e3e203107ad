#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The small HUD of an event dungeon (frame 1512, a sub-window of the field quick menu, top right): the
// zone's name (1371), the monsters still to kill (1407) and the time left in minutes and seconds (1393),
// counted down about three times a second until the time runs out.
//
// The event-dungeon state lives with the events above; it tells the HUD through the source it
// registers here.
class CWndMainEventDungeonIngameHud : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndMainEventDungeonIngameHud)
public:
    static constexpr int kFrameId = 1512;
    enum { kLabelZone = 1371, kLabelTime = 1393, kLabelCount = 1407 };
    static constexpr float kStepSeconds = 0.33f;

    // The current event dungeon as the HUD reads it: the target kill count and the seconds left.
    struct Source {
        int (*targetKillCount)();
        int (*remainTime)();
    };
    static void SetSource(Source source);

    ~CWndMainEventDungeonIngameHud() override;
    int GetFrameId() const override { return kFrameId; }
    bool OnControlEventHandler(CEvent*) override { return false; }

    // The zone's name, the full target count, the countdown's first step and the place on screen.
    void SetHudData();
    // The monsters to go (below 0 shown as 0).
    void UpdateKillcount(int count);
    // One countdown step: the time left, then the next step 0.33 s later; once the time left is below 0
    // the label keeps its text and the countdown stops.
    void RunTimeAction(plat::scene::Node*);
    // Minutes and seconds with the unit words, as the time label shows them.
    static std::string FormatTime(int seconds);
};
