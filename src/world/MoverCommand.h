#pragma once
#include <deque>
#include <vector>

#include "combat/Action.h"
#include "core/Geometry.h"

class CAr;
class CCtrl2D;
class CObj2D;
class CMover2D;
class CPathNode;

// A command record: the mover's position, one action and the path about to be walked.
//   u16 x | u16 z (truncated) | action (CAction) | u8 node count n | n x (u16 x, u16 z)
// Reading: a count above 50 counts as 0 (no node read); a move (8) with nodes gains a point argument
// with the last node, since the server names the destination only through the path.
class CMsgCommand {
public:
    static constexpr int kMaxNodes = 50;

    CMsgCommand() = default;
    CMsgCommand(float x, float y, float z, const CAction* action, const CPathNode* path);
    virtual ~CMsgCommand() = default;
    virtual bool Serialize(CAr& ar);

    CVector3 m_vNodes[kMaxNodes];
    CAction m_action;
    const CAction* m_pAction = nullptr;
    int m_nNodeCount = 0;
    CVector3 m_vPos;
};

// The command queue of a mover: the queued actions (the primary first, at most 10) and the server's
// command records waiting to be replayed (at most 20). Walking the queue and replaying the records come
// with movement; so far the queue is read, written and kept.
//
// Running-command record (SerializeCommand, both directions):
//   u8 action count n | n x action (CAction) |
//   when a move (8) is queued: u16 way point x | u16 way point z | u8 direction | u8 move status |
//     u8 path tail | u8 path head | (tail - head) x (i16 x, i16 z)
//   else when a move by angle (10) is queued: u8 direction | u8 move status
// More than 10 actions, a tail above 50 or a head above the tail is refused (the rest of the record
// is not read, the queue stays empty). The actions' own wire form is CAction's.
class CMoverCommand {
public:
    static constexpr int kMaxActions = 10;
    static constexpr int kMaxMsgCommands = 20;

    explicit CMoverCommand(CMover2D* mover = nullptr) : m_pMover(mover) {}
    void SetMover(CMover2D* mover) { m_pMover = mover; }

    // A position whose three values are 0 means the mover's own position, direction -1 its own
    // direction.
    void CmdStop(const CVector3& position, int direction);

    // The attack or skill the server decided, on a target with a hit slot. Recorded for the command
    // queue, which plays the motion; a skill index of 0 is a plain attack. On the player's own
    // character the AI hears of the attack's start (17, the target as first object).
    void DoAttack(unsigned targetId, int slot) { RecordAttack(0, targetId, slot); }
    void DoUseSkill(int skill, unsigned targetId, int slot) { RecordAttack(skill, targetId, slot); }

    // A normal attack on a control: refused (false) for a missing or dead target or a frozen mover.
    // The attack becomes the whole queue, a player enters combat mode, and the player's own character
    // reports it to the server (530).
    bool CmdAttack(CCtrl2D* target);
    // Plays a motion as the action in progress (9); false for motion 0. With `clearMove` the mover's
    // walk ends too.
    bool DoMotion(int motion, bool clearMove);
    // Auto attack, run by the player character's battle state: refused (false) while frozen, for a
    // target that cannot be attacked, or for a mover without an AI or other than the player's own;
    // else the AI takes the target (39, sub-code 3).
    bool AutoAttack(CCtrl2D* target);
    // The AI drops its auto-attack target (19).
    void StopAutoAttack();
    // Whether the AI holds an auto-attack target (39, sub-code 4).
    bool IsAutoAttack();
    // The kind of the action in progress (0 none, 1 attack, 4 skill, 8 move, 9 motion, 10 move by
    // angle, ...), set by the movement code as it starts one; a queue read from the server names its
    // own (its first action's).
    void SetPrimaryAction(int kind) { m_nPrimaryAction = kind; }
    // No move, attack, skill or motion is in progress.
    bool IsStop() const {
        const int kind = GetPrimaryActionType();
        return kind != 1 && kind != 4 && kind != 8 && kind != 9 && kind != 10;
    }
    int GetAttackCount() const { return m_nAttackCount; }
    int GetLastAttackSkill() const { return m_nLastSkill; }
    unsigned GetLastAttackTarget() const { return m_dwLastTarget; }
    int GetLastAttackSlot() const { return m_nLastSlot; }

    int GetStopCount() const { return m_nStopCount; }
    const CVector3& GetLastStopPosition() const { return m_vLastStop; }
    int GetLastStopDirection() const { return m_nLastStopDirection; }
    // Stops the mover where it stands: the queue empties and no action is in progress (counted with
    // the stops).
    void DoStop(bool = true);

    // The primary action, or null for an empty queue.
    const CAction* GetPrimaryAction() const { return m_vActions.empty() ? nullptr : &m_vActions.front(); }
    int GetPrimaryActionType() const { return m_vActions.empty() ? m_nPrimaryAction : m_vActions.front().GetType(); }
    bool IsPrimaryAction(int type) const { return GetPrimaryActionType() == type; }
    const CAction* FindAction(int type) const;
    int GetActionCount() const { return static_cast<int>(m_vActions.size()); }
    const CAction* GetAction(int i) const {
        return i >= 0 && i < GetActionCount() ? &m_vActions[static_cast<size_t>(i)] : nullptr;
    }
    // A local action: the queue is the player's own from then on.
    bool AddAction(const CAction& action);
    void ClearAction() { m_vActions.clear(); }
    // Whether the queue was filled from the server (its actions are never sent back).
    bool IsFromServer() const { return m_bFromServer; }

    bool SerializeCommand(CAr& ar);
    // Queues a server command record (530); false when the queue is full (the record is left unread)
    // or the record is short.
    bool AddMsgAction(CAr& ar);
    int GetMsgActionCount() const { return static_cast<int>(m_msgCommands.size()); }
    const CMsgCommand* GetMsgAction(int i) const {
        return i >= 0 && i < GetMsgActionCount() ? &m_msgCommands[static_cast<size_t>(i)] : nullptr;
    }
    // Plays queued server commands for a time step. The replay comes with movement: the records stay
    // queued (logged once).
    void UpdateMsgAction(float dt);
    // Sends the primary action of the local player (530) unless it came from the server.
    void SendCommand();

private:
    CMover2D* m_pMover;
    std::vector<CAction> m_vActions;
    std::deque<CMsgCommand> m_msgCommands;
    bool m_bFromServer = false;
    void RecordAttack(int skill, unsigned targetId, int slot);
    // The mover's AI message, 0 without an AI.
    int SendAIMessage(unsigned type, unsigned first, unsigned second, CObj2D* obj1);

    int m_nPrimaryAction = 0;
    int m_nAttackCount = 0;
    int m_nLastSkill = 0;
    unsigned m_dwLastTarget = 0;
    int m_nLastSlot = -1;
    int m_nStopCount = 0;
    CVector3 m_vLastStop;
    int m_nLastStopDirection = -1;
};
