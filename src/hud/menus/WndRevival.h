#pragma once
#include <string>

#include "ui/FrameLayer.h"

// The revival window, opened when the player's character died. So far what the game connection gives it:
// the killer's name and the two revive choices (the normal and the immediate revive buttons wait their
// delays; immediate revival costs the gold, or the item count of the item when the player holds enough).
// The player's choice goes back with CNetGame::SendReviveOk.
class CWndRevival : public CFrameLayer {
    FRAME_INSTANCE_DECLARE(CWndRevival)
public:
    int GetFrameId() const override;

    // Opens the window (or reuses the open one) for the killer's name; null when it cannot open.
    static CWndRevival* OpenWindow(const std::string& killer);

    void SetDelayTime(int normalSeconds, int immediateSeconds, int gold, int item, int count);

    const std::string& GetKiller() const { return m_strKiller; }
    int GetNormalDelay() const { return m_nNormalDelay; }
    int GetImmediateDelay() const { return m_nImmediateDelay; }
    int GetGold() const { return m_nGold; }
    int GetItemIndex() const { return m_nItemIndex; }
    int GetItemCount() const { return m_nItemCount; }

private:
    std::string m_strKiller;
    int m_nNormalDelay = 0;
    int m_nImmediateDelay = 0;
    int m_nGold = 0;
    int m_nItemIndex = 0;
    int m_nItemCount = 0;
};
