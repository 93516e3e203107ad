#pragma once
#include <array>

#include "ui/FrameLayer.h"

class CUser2D;

// The information window of another player. So far what the game connection hands it (1120): the
// answer's 11 values (the first is the character's total attack power) and the character it read. While
// the window lives the game connection sends no further information request; its going ends that.
class CWndTargetPlayerInfo : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndTargetPlayerInfo)
public:
    ~CWndTargetPlayerInfo() override;
    int GetFrameId() const override;

    // The character the window shows; the window deletes it when it goes (or another replaces it)
    // unless its opener said it keeps it (m_bReleaseUser false).
    void SetUserInfo(CUser2D* user);
    CUser2D* GetUserInfo() const { return m_pUser; }

    std::array<int, 11> m_anValue{};
    // What an opener other than the game connection sets before SetUserInfo: the attack-power number
    // and whether it shows, and whether the window owns the character.
    int m_nAttackPower = 0;
    bool m_bShowAttackPower = true;
    bool m_bReleaseUser = true;

private:
    CUser2D* m_pUser = nullptr; // owned while m_bReleaseUser
};
