#pragma once
#include "core/Geometry.h"

// One hit decided by the server, as the attacker plays it when its attack lands.
struct AttackResult {
    // Bits of nFlags.
    static constexpr int kStopTarget = 1;    // the target stops its current action
    static constexpr int kHasPosition = 2;   // vPos is present: the target is knocked back to it
    static constexpr int kCritical = 4;      // a critical hit
    static constexpr int kHitEffect = 8;     // show the skill's hit effect
    static constexpr int kFakeSkillSfx = 16; // show the skill's client-side effect

    int bHit = 0;
    unsigned dwAttackerId = 0;
    unsigned dwTargetId = 0;
    CVector3 vPos;
    int nHPAfter = 0;
    int nDamage = 0;
    int nFlags = 0;
    int nSkillIndex = 0;
    unsigned dwSelectId = 0;
    bool bWeaponAttack = false; // nSkillIndex is the weapon's (a plain attack)
    int nSubDamage = 0;         // the second, smaller number of a damage (0 none)
    bool bBossRaid = false;
    int nDamageType = 0;
};
