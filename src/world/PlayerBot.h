#pragma once

// The driver of the player's automatic play. So far it keeps whether auto-hunting, auto-moving and
// auto-collecting are switched on and whether the player's last action was a tap; the hunting, moving
// and collecting themselves come with the auto-play machine.
class CPlayerBot {
public:
    static CPlayerBot* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    void SetAutoHunt(bool on) { m_bAutoHunt = on; }
    bool IsAutoHunting() const { return m_bAutoHunt; }
    void SetAutoMove(bool on) { m_bAutoMove = on; }
    // `quest`: only an auto-move toward a quest counts.
    bool IsAutoMove(bool quest) const { return m_bAutoMove && (!quest || m_bAutoMoveQuest); }
    void SetAutoMoveQuest(bool on) { m_bAutoMoveQuest = on; }
    void SetAutoCollect(bool on) { m_bAutoCollect = on; }
    bool IsAutoCollect() const { return m_bAutoCollect; }
    void SetActiveUserClickAction(bool on) { m_bClickAction = on; }
    bool IsActiveUserClickAction() const { return m_bClickAction; }
    void StopAllAuto() { m_bAutoHunt = m_bAutoMove = m_bAutoMoveQuest = m_bAutoCollect = false; }

    static CPlayerBot* m_pInstance;

private:
    bool m_bAutoHunt = false;
    bool m_bAutoMove = false;
    bool m_bAutoMoveQuest = false;
    bool m_bAutoCollect = false;
    bool m_bClickAction = false;
};
