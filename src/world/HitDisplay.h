#pragma once
#include "core/Geometry.h"

class CCtrl2D;

// Where the hits the world plays become visible: damage numbers, critical and miss labels and the hit
// effect of an attack that lands. The effects install the one display (Set); without one, hits are
// still applied (hit points, knockback, death) and nothing is drawn.
class CHitDisplay {
public:
    // Number colours, 0xRRGGBB; a colour picks a set of digit images.
    static constexpr unsigned HITCOLOR_WHITE = 0xFFFFFF;
    static constexpr unsigned HITCOLOR_YELLOW = 0xF2F200;
    static constexpr unsigned HITCOLOR_RED = 0xCE1A00;
    static constexpr unsigned HITCOLOR_BLUE = 0x8080FF;
    static constexpr unsigned HITCOLOR_GREEN = 0x80FF80;

    virtual ~CHitDisplay() = default;

    // A damage number at a world position; `onOther` is true when the number is not over the player's
    // own character; `flags` are the attack result's; `subValue` the second, smaller number (0 none).
    virtual void AddHit(const CVector3& position, int damage, bool onOther, int flags, unsigned colour, bool queued,
                        int subValue, bool bossRaid) = 0;
    virtual void AddCritical(const CVector3& position, bool onOther, unsigned colour, bool queued, bool bossRaid) = 0;
    virtual void AddMiss(const CVector3& position, bool onOther, unsigned colour, bool queued, bool bossRaid) = 0;
    // The hit effect `sfxId` of an attack by `attacker` landing on `target`.
    virtual void AddHitSfx(int sfxId, CCtrl2D* target, CCtrl2D* attacker) = 0;

    static CHitDisplay* Get() { return m_pDisplay; }
    // The display in use, or null for none; the caller keeps ownership.
    static void Set(CHitDisplay* display) { m_pDisplay = display; }

private:
    static inline CHitDisplay* m_pDisplay = nullptr;
};
