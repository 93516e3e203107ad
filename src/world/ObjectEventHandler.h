#pragma once

class CContainer;
class CCtrl2D;
class CMover2D;
class CMoverCommand;

// The hook through which movers and their command queues tell the client about events of the player's
// own character and of those who fight it: each callback checks that the event concerns the active
// object, then updates the auto-play driver, closes windows or shows a notice. Game rules stay with the
// movers. No state; one static object.
class CObjectEventHandler {
public:
    static CObjectEventHandler* GetInstance();

    // A command of the queue starts an action (kind 2 walks to a control to use it; kind 0 any other).
    // False for a field item the player may not pick up (its notice shown); callers do not act on it.
    bool OnCommand(CMoverCommand* command, CMover2D* mover, CCtrl2D* control, int kind);
    // The queue arrived at the goal of its primary action (8: a path move).
    bool OnArrival(CMoverCommand* command, CMover2D* mover, int kind);
    bool OnChangeWeight(CContainer*, CMover2D*, float, float) { return true; }
    bool OnFirstAttack(CCtrl2D* attacker, CCtrl2D* target);
    // False ends the caller's damage handling early.
    bool OnApplyDamage(CCtrl2D* victim, CCtrl2D* attacker);
    bool OnApplyDeath(CCtrl2D* victim, CCtrl2D* killer);
    bool OnAttackBack(CCtrl2D* player, CCtrl2D* target);
    bool OnClearMove(CCtrl2D* mover);
    bool OnLostTarget(CCtrl2D* mover, CCtrl2D* target);
};
