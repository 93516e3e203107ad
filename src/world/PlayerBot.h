#pragma once
#include <string>

#include "quest/QuestId.h"

// The driver of the player's automatic play. So far its switches (auto-hunt, auto-collect, auto-move and
// whether auto-move follows the traced quest), the revive kind the player last chose and the navigation
// state the game server's route answers fill: the next node to walk to, the quest being navigated to and
// the monster spot asked for. The walking and hunting themselves come with the auto-play machine.
class CPlayerBot {
public:
    // A point of a route: the zone (its name; empty for the current zone) and the node there.
    struct NavNode {
        std::string strName;
        unsigned nId = 0;
        float fX = 0;
        float fZ = 0;
        int nZoneCount = 0; // zones still to cross
    };
    struct NavMonNode {
        int nZone = 0;
        float fX = 0;
        float fZ = 0;
    };

    static CPlayerBot* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    void SetAutoHunt(bool on) { m_bAutoHunt = on; }
    bool IsAutoHunting() const { return m_bAutoHunt; }
    void SetAutoCollect(bool on) { m_bAutoCollect = on; }
    bool IsAutoCollecting() const { return m_bAutoCollect; }
    void SetAutoMove(bool on) { m_bAutoMove = on; }
    bool IsAutoMove() const { return m_bAutoMove; }
    void SetAutoMoveTraceQuest(bool on) { m_bAutoMoveTraceQuest = on; }
    bool IsAutoMoveTraceQuest() const { return m_bAutoMoveTraceQuest; }
    // Whether the player's last action was a tap on the field.
    void SetActiveUserClickAction(bool on) { m_bClickAction = on; }
    bool IsActiveUserClickAction() const { return m_bClickAction; }
    // Whether the player holds the movement pad off centre.
    void SetActiveUserStickAction(bool on) { m_bStickAction = on; }
    bool IsActiveUserStickAction() const { return m_bStickAction; }
    void StopAllAuto() { m_bAutoHunt = m_bAutoMove = m_bAutoMoveTraceQuest = m_bAutoCollect = false; }

    // The revive kind the player chose last (0 at the revival point, 1 at once).
    void SetLastReviveKind(int kind) { m_nLastReviveKind = kind; }
    int GetLastReviveKind() const { return m_nLastReviveKind; }

    void SetNavNode(const std::string& name, unsigned id, float x, float z, int zones);
    void ClearNavNode() { m_navNode = NavNode(); }
    const NavNode& GetNavNode() const { return m_navNode; }
    bool IsNavNode() const { return m_navNode.nId != 0 || m_navNode.fX != 0 || m_navNode.fZ != 0; }

    void SetNavQuest(const QuestId& quest) { m_navQuest = quest; }
    void ClearNavQuest() { m_navQuest = QuestId(); m_nNavLocalQuest = 0; }
    const QuestId& GetNavQuest() const { return m_navQuest; }
    bool IsNavQuestNode() const { return !m_navQuest.IsEmpty(); }

    void SetNavMonNode(int zone, float x, float z) { m_navMonNode = {zone, x, z}; }
    const NavMonNode& GetNavMonNode() const { return m_navMonNode; }

    // Auto-hunting starts when the player arrives at the quest's spot.
    void ArrialvalAutoHuntSet(const QuestId& quest) { m_arrivalQuest = quest; m_bArrivalAutoHunt = true; }
    bool IsArrivalAutoHunt() const { return m_bArrivalAutoHunt; }
    const QuestId& GetArrivalQuest() const { return m_arrivalQuest; }

    // Starts auto-move toward the stored navigation node when a player exists and x and z are both set;
    // the name and id name the node's zone and node. False when nothing starts.
    bool OnNavTarget(const std::string& name, unsigned id, float x, float z);
    // The target of the last auto-move started (its name, id and point).
    const NavNode& GetNavTarget() const { return m_navTarget; }

    static CPlayerBot* m_pInstance;

private:
    bool m_bAutoHunt = false;
    bool m_bAutoCollect = false;
    bool m_bAutoMove = false;
    bool m_bAutoMoveTraceQuest = false;
    bool m_bArrivalAutoHunt = false;
    bool m_bClickAction = false;
    bool m_bStickAction = false;
    int m_nLastReviveKind = 0;
    int m_nNavLocalQuest = 0;
    NavNode m_navNode;
    NavNode m_navTarget;
    NavMonNode m_navMonNode;
    QuestId m_navQuest;
    QuestId m_arrivalQuest;
};
