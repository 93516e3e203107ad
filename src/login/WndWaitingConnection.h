#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The game server's queue window: shows the selected server and the waiting order. Stand-in: each
// update keeps what it would show.
class CWndWaitingConnection : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndWaitingConnection)
public:
    int GetFrameId() const override { return 1578; }
    void OnUpdate(float dt) override;

    int m_nUpdates = 0;
    int m_nShownOrder = 0;
    std::string m_strShownServer;
};
