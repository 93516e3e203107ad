#pragma once
#include "ui/FrameLayer.h"

// The game server's queue: the chosen server and the player's waiting position, and a button to leave
// the queue. Refreshed (OnUpdate) whenever the game connection reports a new position, not every frame.
class CWndWaitingConnection : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndWaitingConnection)
public:
    enum { IDC_SERVER_NAME = 1420, IDC_POSITION = 1422, IDC_CANCEL = 1078 };

    int GetFrameId() const override { return 1578; }
    // The base set-up, then one refresh.
    bool Initialize(plat::scene::Node* parent, unsigned long anchor) override;
    void OnUpdate(float dt) override;
    void OnButtonClick(plat::core::Ref* sender, int id) override;
    // Leaves the queue: back to the title from the game server, on to the game server when a move to
    // the combination server is under way, else back to the account server; never without a target.
    void OnBnClickedCancel();
};
