#pragma once
#include "core/Geometry.h"

class CCtrl2D;
class CQuest;

// What the auto-play driver, the movers and the zone layer ask of the automatic hunt, the automatic
// collection, the reserved actions and the shortcuts above them; the combat floor registers its answer when its floor
// is installed. The hunt and the collection are made on first use, except where `make` is false. Main thread only.
struct IAutoPlay {
    // One frame of the hunt, of the collection.
    virtual void UpdateHunt() = 0;
    virtual void UpdateCollect() = 0;
    virtual void SetAutoHunt(bool on) = 0;
    virtual void SetAutoHuntHalf(bool on) = 0;
    // Whether the hunt runs (false while it is not made and `make` is false).
    virtual bool IsAutoHunting(bool make) = 0;
    // Where the hunt starts from and returns to.
    virtual void SetStartAutoHuntPos(const CVector3& position) = 0;
    // A blow the player's character took, for the hunt's choice of targets.
    virtual void AddAggro(CCtrl2D* attacker, int points) = 0;
    // Forgets every attacker (the player's death, a new entry into the world), one control.
    virtual void InitAggro() = 0;
    virtual void DeleteAggro(CCtrl2D* control) = 0;
    // Another player's blow keeps players among the hunt's candidates for a while.
    virtual void ResetPKTimer() = 0;
    virtual void SetAutoCollect(bool on) = 0;
    // Whether the collection runs (false while it is not made).
    virtual bool IsAutoCollect() = 0;
    virtual void SetCollectQuest(CQuest* quest) = 0;
    // A touch on the ground or on a control, replayed once the character may act (false when refused).
    virtual bool ReserveTouch(const CVector3& position) = 0;
    virtual bool ReserveTouch(CCtrl2D* control) = 0;
    // A counter-attack on whoever hit the busy character, carried out once it is free (false when
    // refused).
    virtual bool ReserveCounterAttack(CCtrl2D* attacker) = 0;
    // One frame of the reserved actions, while there are any.
    virtual void UpdateReserved(float dt) = 0;
    // The skill of the riding shortcut slot, 0 for none.
    virtual int GetRideSkillIndex() = 0;

protected:
    ~IAutoPlay() = default;
};

// The auto-play in use; until the combat floor registers its own, one that never hunts nor collects.
IAutoPlay& AutoPlay();
// Installs the auto-play (null: the one that does nothing); the caller keeps ownership.
void SetAutoPlay(IAutoPlay* autoPlay);
