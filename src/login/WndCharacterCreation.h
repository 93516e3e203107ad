#pragma once
#include "ui/FrameLayer.h"

// Character creation for one race. Stand-in: keeps the slot and the race.
class CWndCharacterCreation : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndCharacterCreation)
public:
    int GetFrameId() const override { return 1337; }
    void SetSlot(int slot) { m_nSlot = slot; }
    void Make(int race) { m_nRace = race; }
    int m_nSlot = -1;
    int m_nRace = -1;
};
