#pragma once
#include "ui/FrameLayer.h"

// Race select, the first step of creating a character. Stand-in: keeps the slot.
class CWndRaceSelect : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRaceSelect)
public:
    int GetFrameId() const override { return 1076; }
    void SetSlot(int slot) { m_nSlot = slot; }
    int m_nSlot = -1;
};
