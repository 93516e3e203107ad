#pragma once
#include "ui/FrameLayer.h"

class CUser2D;

// The player information window. So far what its openers set and hand it: the attack-power number and
// whether it shows, whether the window releases the player when it goes, and the player it shows; its
// equipment, stats and buttons come with the field menus.
class CWndTargetPlayerInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTargetPlayerInfo)
public:
    ~CWndTargetPlayerInfo() override;
    int GetFrameId() const override { return 1487; }

    // Takes the player the window is about (retained while the window lives).
    void SetUserInfo(CUser2D* user);
    CUser2D* GetUser() const { return m_pUser; }

    int m_nAttackPower = 0;
    bool m_bShowAttackPower = true;
    // Whether the player is the window's to give up when it goes (false: its opener keeps it). The
    // window holds a reference of its own either way, so neither form leaves it a freed player.
    bool m_bReleaseUser = true;

private:
    CUser2D* m_pUser = nullptr;
};
