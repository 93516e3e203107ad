#pragma once
#include <memory>
#include <new>

#include "core/Geometry.h"
#include "core/Timer.h"
#include "net/NetRecord.h"
#include "world/Action.h"

class CAr;
class CCtrl2D;
class CObj2D;
class CMover2D;
class CPathNode;
class CZone2D;
struct PropItem;

// A command record: the mover's position, one action and the path about to be walked.
//   u16 x | u16 z (truncated) | action (CAction) | u8 node count n | n x (u16 x, u16 z)
// Reading: a count above 50 counts as 0 (no node read); a move (8) with nodes gains a point argument
// with the last node, since the server names the destination only through the path.
class CMsgCommand : public INetRecord {
public:
    static constexpr int kMaxNodes = 50;

    CMsgCommand() = default;
    CMsgCommand(float x, float y, float z, const CAction* action, const CPathNode* path);
    virtual ~CMsgCommand() = default;
    CMsgCommand(const CMsgCommand&) = default;
    CMsgCommand& operator=(const CMsgCommand&) = default;
    bool Serialize(CAr& ar) override;

    CVector3 m_vNodes[kMaxNodes];
    CAction m_action;
    const CAction* m_pAction = nullptr;
    int m_nNodeCount = 0;
    CVector3 m_vPos;
};

// The command queue of a mover. For the player's own character it turns touches, the joystick, skills
// and the AI's decisions into actions: it queues the action (at most 10, the first is the primary one),
// plans the walk, plays the motion and reports the primary action to the server (530). For every other
// mover it replays the commands the server sends for it (at most 20 waiting), catching up when it
// falls behind. A command of the player's that waits for the server's answer is stopped after 3 s.
//
// Running-command record (SerializeCommand, both directions):
//   u8 action count n | n x action (CAction) |
//   when a move (8) is queued: u16 way point x | u16 way point z | u8 direction | u8 move status |
//     u8 path tail | u8 path head | (tail - head) x (i16 x, i16 z)
//   else when a move by angle (10) is queued: u8 direction | u8 move status
// More than 10 actions, a tail above 50 or a head above the tail is refused (the rest of the record
// is not read, the queue stays empty). The actions' own wire form is CAction's.
class CMoverCommand final {
public:
    static constexpr int kMaxActions = 10;
    static constexpr int kMaxMsgCommands = 20;
    // The timer interval that means no time-out.
    static constexpr double kNoTimeOut = 3.1536e8;
    // Armed for the player's own character while a command waits for the server.
    static CTimer<double> m_resetCommandTimer;

    explicit CMoverCommand(CMover2D* mover = nullptr);
    // A mover's member, never a base: no table of virtual functions, so that the counts below open its
    // first cache line.
    ~CMoverCommand();
    CMoverCommand(const CMoverCommand&) = delete;
    CMoverCommand& operator=(const CMoverCommand&) = delete;
    void SetMover(CMover2D* mover) { m_pMover = mover; }

    // ---- the queue ------------------------------------------------------------------------------------
    // Queues an action of the type (with `clear` the queue is emptied first) and answers it; null when
    // 10 are queued. Queued actions of the same type are taken out first, the later ones moving up, so
    // that the new one never overwrites an unrelated action.
    CAction* AddAction(int type, bool clear);
    // Queues a copy of an action behind the others (the same rules); false when 10 are queued.
    bool AddAction(const CAction& action);
    const CAction* FindAction(int type) const;
    // Removes the first action of the type, the later ones moving up; true when one was found.
    bool DeleteAction(int type);
    // Keeps only the first action of the type (true), or empties the queue (false).
    bool ClearActionWithout(int type);
    void ClearAction() { m_nActionCount = 0; }
    void ClearNextAction() { m_nextAction.Init(); }
    void InitCommand() {
        ClearAction();
        ClearNextAction();
    }
    // The primary action, or null for an empty queue.
    const CAction* GetPrimaryAction() const { return m_nActionCount > 0 ? &m_actions[0] : nullptr; }
    CAction* GetPrimaryAction() { return m_nActionCount > 0 ? &m_actions[0] : nullptr; }
    int GetPrimaryActionType() const { return m_nActionCount > 0 ? m_actions[0].GetType() : 0; }
    int GetActionSize() const { return m_nActionCount; }
    int GetActionCount() const { return m_nActionCount; }
    const CAction* GetAction(int i) const { return i >= 0 && i < m_nActionCount ? &m_actions[i] : nullptr; }
    // Type 0 asks whether the queue is empty.
    bool IsAction(int type) const { return type == 0 ? m_nActionCount == 0 : FindAction(type) != nullptr; }
    bool IsPrimaryAction(int type) const {
        return type == 0 ? m_nActionCount == 0 : m_nActionCount > 0 && m_actions[0].GetType() == type;
    }
    bool IsNextAction(int type) const { return m_nextAction.GetType() == type; }
    // False while a move, an attack, a skill or a stop is primary; true otherwise (an empty queue too).
    bool IsStop() const {
        const int kind = GetPrimaryActionType();
        return kind != CAction::TYPE_MOVE && kind != CAction::TYPE_ATTACK && kind != CAction::TYPE_SKILL &&
               kind != CAction::TYPE_STOP;
    }
    // Arguments go to the last queued action; nothing when the queue is empty or the last AddAction
    // was refused.
    void AddActionArg(const CActionArg& arg);
    void AddActionArg(CCtrl2D* obj);
    void AddActionArg(const CVector3& point);
    void AddActionArg(int value);

    // ---- argument readers ---------------------------------------------------------------------------
    static CCtrl2D* Arg2Obj(const CActionArg& arg) { return arg.IsObjId() ? arg.GetObj() : nullptr; }
    static CVector3 Arg2Point3(const CActionArg& arg) { return arg.IsPoint() ? arg.GetPoint() : CVector3(); }
    static int Arg2Value(const CActionArg& arg) { return arg.IsValue() ? arg.GetValue() : -1; }
    PropItem* Arg2SkillProp(const CActionArg& arg) const;

    // ---- commands (each answers whether it was taken) -----------------------------------------------
    bool CmdAttack(CCtrl2D* target);
    bool CmdAttack(const CVector3& point);
    bool CmdMoveForControl(CCtrl2D* target);
    bool CmdTrade(CCtrl2D* target);
    bool CmdWaiting(CCtrl2D* target);
    bool CmdMoveToObj(CCtrl2D* target, bool send, bool straightFirst);
    bool CmdMoveToIdDst(unsigned id, bool send);
    bool CmdMoveToTarget(const CVector3& point, bool send, bool straightFirst);
    // A touch on the ground: a walk when one may be planned now.
    bool CmdMoveToTargetByTouch(const CVector3& point);
    // The auto-play bot's long walk, over the zone's saved way points when they lead there.
    bool CmdMoveToPath(const CVector3& goal, bool lowMap);
    // The joystick: a stretch of 256 toward the angle (degrees clockwise from north).
    bool CmdMoveByAngle(float angle);
    // A position whose three values are 0 means the mover's own position, direction -1 its own
    // direction.
    bool CmdStop(const CVector3& position, int direction);
    bool CmdMotion(int motion, bool send);
    bool CmdSkill(CActionArgArray& args);

    // ---- execution ----------------------------------------------------------------------------------
    // Stops the mover where it stands (nothing while server commands wait to be replayed).
    bool DoStop(bool clear = true);
    bool DoMotion(int motion, bool clear);
    bool DoControl(CCtrl2D* target);
    // A walk ended, or a command arrived at once.
    void Arrival(CCtrl2D* target, const CVector3& point);
    // Gives a blocked walk's action again, planning on the main map only.
    void Recommand(CAction& action);

    // The attack the server decided on a target, with the order of its hit slot: recorded, then the
    // attack motion plays (a player's three attack motions in turn, one on a low device) and the
    // mover faces the target with its attack sound. Refused (false, no motion) without a target, for a
    // target that is not the mover's destination object, while frozen, while a skill is primary or
    // while the motion already plays. On the player's own character the AI hears of the attack's
    // start (17, the target as first object).
    bool DoAttack(CCtrl2D* target, int order); // inline, with CMover2D (world/Mover2D.h)
    // The skill use the server decided: recorded, then, while a skill is primary and the order is the
    // one the skill's hit count expects (-1 takes any), its motion, voice, sound and effects.
    void DoUseSkill(int skill, CCtrl2D* target, int order);
    // The records of the primary skill action's first argument: the skill and its active record, or
    // for a value both the item record of that value. False when the primary action is no skill or
    // there is no record. Either pointer may be null.
    bool GetSkillPropOfPrimaryAction(PropItem** prop, PropItem** active) const;
    bool GetSkillPropOfPrimaryAction(const CActionArg& arg, PropItem** prop, PropItem** active) const;
    // The order the next hit at an action point plays, without advancing it.
    int GetServerActionOrder() const { return m_nServerActionOrder; }
    // Auto attack, run by the player character's battle state: refused (false) while frozen, for a
    // target that cannot be attacked, or for a mover without an AI or other than the player's own;
    // else the AI takes the target (39, sub-code 3).
    bool AutoAttack(CCtrl2D* target);
    // The AI drops its auto-attack target (19).
    void StopAutoAttack();
    // Whether the AI holds an auto-attack target (39, sub-code 4).
    bool IsAutoAttack();
    int GetAttackCount() const { return m_nAttackCount; }
    // The attack motions played since the first (14, 15 and 16 in turn).
    int GetAttackMotionCount() const { return m_nAttackMotionCount; }
    int GetLastAttackSkill() const { return m_nLastSkill; }
    unsigned GetLastAttackTarget() const { return m_dwLastTarget; }
    int GetLastAttackSlot() const { return m_nLastSlot; }

    // Stops so far (DoStop and CmdStop calls that were taken), and the last CmdStop's arguments.
    int GetStopCount() const { return m_nStopCount; }
    const CVector3& GetLastStopPosition() const { return m_vLastStop; }
    int GetLastStopDirection() const { return m_nLastStopDirection; }

    // ---- server commands ----------------------------------------------------------------------------
    bool SerializeCommand(CAr& ar);
    // Whether the queue was last filled from a running-command record.
    bool IsFromServer() const { return m_bFromServer; }
    // Queues a server command record (530); false when 20 wait (the record is left unread), when the
    // record is short, or for an object that is not a mover.
    bool AddMsgAction(CAr& ar);
    void ClearMsgAction() { m_nMsgCommandCount = 0; }
    int GetMsgActionCount() const { return m_nMsgCommandCount; }
    const CMsgCommand* GetMsgAction(int i) const {
        return i >= 0 && i < m_nMsgCommandCount ? &m_msgCommands[i] : nullptr;
    }
    // Catches up when more than 3 commands wait or the newest is over 512 away, then replays the
    // oldest.
    void UpdateMsgAction(float dt);
    // Replays one server command.
    bool DoAction(const CAction* action, const CVector3* nodes, int count);
    bool IsServerAction() const { return m_bServerAction; }
    // Sends the primary action of the player's own character (530) unless a server command queued it.
    void SendCommand();
    // Told of every command the player's own character sends, with the zone it stands in (a content
    // that removes idle players restarts its timer). Returns the listener it replaces.
    using PlayerCommandListener = void (*)(CZone2D* zone);
    static PlayerCommandListener SetPlayerCommandListener(PlayerCommandListener listener);

    // ---- counters and timer -------------------------------------------------------------------------
    int CountHitOrder(int n);
    int CountServerActionOrder(int n);
    int GetHitOrder() const { return m_nHitOrder; }
    // A new first target tells the event handler (the player may be told who attacks it).
    void SetFirstAttackTarget(CCtrl2D* target);
    CCtrl2D* GetFirstAttackTarget() const { return m_pFirstAttackTarget; }
    void ResetCommandTimer(double seconds);
    bool IsWaitingServerResponseCommand() const;
    bool IsPathMove() const { return m_bPathMove; }
    bool IsStopOnUpdate() const { return m_bStopOnUpdate; }

    // ---- per frame ----------------------------------------------------------------------------------
    void Update(float dt);
    void UpdateCommand(float dt);

private:
    bool IsLocal() const;
    // Walks to a control to use it and reports the walk; an unplannable walk empties the queue.
    bool WalkToUse(CCtrl2D* target);
    // The stand motion (combat or peace) with the weapon's offset, and whether it needs playing.
    int StandMotion() const;
    bool NeedsStandMotion() const;
    // Shows the section of a motion for the current direction and starts its animation.
    void PlayMotion(int motion);
    void RecordAttack(int skill, unsigned targetId, int slot) {
        ++m_nAttackCount;
        m_nLastSkill = skill;
        m_dwLastTarget = targetId;
        m_nLastSlot = slot;
    }
    // DoAttack past its first tests: the target must be the mover's own and nothing hold the attack back.
    bool StartAttack(CCtrl2D* target, int order);
    // The hits and effects of an attack or skill motion at the action point its animation passed.
    void UpdateActionPoint();
    // A skill's voice (no record field: none) and its sound.
    void PlaySkillSound(const PropItem* skill);
    // A skill that is not an attack shows its effect on the caster and on the target.
    void ShowSkillEffect(const PropItem* skill, CCtrl2D* target);
    // The mover's AI message, 0 without an AI.
    int SendAIMessage(unsigned type, unsigned first, unsigned second, CObj2D* obj1);

    // What a standing mover's frame reads of its queue, on one cache line: the mover, the counts and the
    // stop asked for the next update.
    CMover2D* m_pMover;
    int m_nActionCount = 0;
    int m_nMsgCommandCount = 0;
    bool m_bStopOnUpdate = false;
    int m_nAttackMotionCount = 0;
    bool m_bPathMove = false;
    bool m_bUseLowCollision = true;
    // The server commands waiting, made on the first one: most movers never get one, and the 20 slots
    // are some 18 KB.
    std::unique_ptr<CMsgCommand[]> m_msgCommands;
    bool m_bArgsTaken = true; // the last AddAction queued its action
    bool m_bServerAction = false;
    bool m_bFromServer = false;
    int m_nHitOrder = 0;
    int m_nServerActionOrder = 0;
    CCtrl2D* m_pFirstAttackTarget = nullptr;

    int m_nAttackCount = 0;
    int m_nLastSkill = 0;
    unsigned m_dwLastTarget = 0;
    int m_nLastSlot = -1;
    int m_nStopCount = 0;
    CVector3 m_vLastStop;
    int m_nLastStopDirection = -1;
    int m_nActionsMade = 0;
    // Slot i (below kMaxActions), made with the slots before it when the queue reaches it first.
    CAction& ActionSlot(int i) {
        while (m_nActionsMade <= i) new (&m_actions[m_nActionsMade++]) CAction();
        return m_actions[i];
    }
    // The queue last, some 2.8 KB: a frame of a standing mover reads the counts and flags above (one or
    // two cache lines) and none of its actions. Its slots are each made in place when the queue first
    // reaches it (most movers of a zone never queue an action); the first m_nActionsMade are alive, and
    // every queued one is among them.
    union {
        CAction m_actions[kMaxActions];
    };
    CAction m_nextAction;
};
