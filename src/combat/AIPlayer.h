#pragma once
#include "combat/FSMBattlePlayer.h"
#include "combat/FSMIdle.h"
#include "world/AIBase.h"

// The AI of the player's own character (kind 2): one battle state that repeats normal attacks on the
// auto-attack target.
class CAIPlayer : public CAIBase {
public:
    static constexpr int kKind = 2;

    // The machine and its state, not registered.
    CAIPlayer() = default;
    explicit CAIPlayer(CObj2D* owner);

    CFSMBattlePlayer& GetBattleState() { return m_battle; }

private:
    CFSMBattlePlayer m_battle;
};

// The AI of a pet (kind 7): one idle state that plays the idle motion now and then.
class CAIPet : public CAIBase {
public:
    static constexpr int kKind = 7;

    CAIPet() = default;
    explicit CAIPet(CObj2D* owner);

    CFSMIdle& GetIdleState() { return m_idle; }

private:
    CFSMIdle m_idle;
};
