#pragma once
#include "core/Geometry.h"

class CCtrl2D;

// Where the hits the world plays become visible: damage numbers, critical and miss labels and the hit
// effect of an attack that lands. By default they go to the display the effects floor installs when its
// floor is installed (the hit-effect layer and the effect factory); a test or tool may install another
// display (Set).
class CHitDisplay {
public:
    // The colours of the numbers and labels.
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
    // A balance's change floating over a world position: rubies, souls or sapphires.
    enum ECurrency { CURRENCY_COIN, CURRENCY_SOUL, CURRENCY_SAPPHIRE };
    virtual void AddCurrency(ECurrency, const CVector3&, unsigned /*value*/, unsigned /*colour*/) {}

    // The display in use: the one set, else the effects' (else one that shows nothing).
    static CHitDisplay* Get();
    // Installs a display (null: the effects' again); the caller keeps ownership.
    static void Set(CHitDisplay* display);
    // The effects floor installs its display here when its floor is installed.
    static void SetEffectsDisplay(CHitDisplay* display);
};
