/*
 * Chooses where hits are drawn, falling back to a display that ignores everything, so Get does not
 * return null.
 */
#include "world/HitDisplay.h"
#include "core/Registered.h"

namespace {

// Shows nothing: the world runs without the effects floor.
class CNoHitDisplay : public CHitDisplay {
public:
    void AddHit(const CVector3&, int, bool, int, unsigned, bool, int, bool) override {}
    void AddCritical(const CVector3&, bool, unsigned, bool, bool) override {}
    void AddMiss(const CVector3&, bool, unsigned, bool, bool) override {}
    void AddHitSfx(int, CCtrl2D*, CCtrl2D*) override {}
};

} // namespace

IMPLEMENT_REGISTERED_SLOT(CHitDisplay*, s_pDisplay, CHitDisplay::Set)
IMPLEMENT_REGISTERED_SLOT(CHitDisplay*, s_pEffectsDisplay, CHitDisplay::SetEffectsDisplay)

CHitDisplay* CHitDisplay::Get() {
    static CNoHitDisplay none;
    // A display installed through Set outranks the effects floor's, whichever came first; setting
    // null uncovers the latter again.
    if (s_pDisplay) return s_pDisplay;
    return s_pEffectsDisplay ? s_pEffectsDisplay : &none;
}
