#include "world/HitDisplay.h"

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

CHitDisplay* CHitDisplay::Get() {
    static CNoHitDisplay none;
    if (m_pDisplay) return m_pDisplay;
    return m_pEffectsDisplay ? m_pEffectsDisplay : &none;
}
