#pragma once
#include "core/Geometry.h"

class CCtrl2D;

// Where the hits the world plays become visible: damage numbers, critical and miss labels and the hit
// effect of an attack that lands. By default they go to the hit-effect layer (CHitEffect) and the
// effect factory (CFactorySfx); a test or tool may install another display (Set). Colours are
// CHitEffect's.
class CHitDisplay {
public:
    virtual ~CHitDisplay() = default;

    // A damage number at a world position; `onOther` is true when the number is not over the player's
    // own character; `flags` are the attack result's; `subValue` the second, smaller number (0 none).
    virtual void AddHit(const CVector3& position, int damage, bool onOther, int flags, unsigned colour, bool queued,
                        int subValue, bool bossRaid) = 0;
    virtual void AddCritical(const CVector3& position, bool onOther, unsigned colour, bool queued, bool bossRaid) = 0;
    virtual void AddMiss(const CVector3& position, bool onOther, unsigned colour, bool queued, bool bossRaid) = 0;
    // The hit effect `sfxId` of an attack by `attacker` landing on `target`.
    virtual void AddHitSfx(int sfxId, CCtrl2D* target, CCtrl2D* attacker) = 0;

    // The display in use: the one set, else the effects'.
    static CHitDisplay* Get();
    // Installs a display (null: the effects' again); the caller keeps ownership.
    static void Set(CHitDisplay* display) { m_pDisplay = display; }

private:
    static inline CHitDisplay* m_pDisplay = nullptr;
};
