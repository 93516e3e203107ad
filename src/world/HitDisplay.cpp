#include "world/HitDisplay.h"

#include "render/effects/FactorySfx.h"
#include "render/effects/HitEffect.h"
#include "world/Ctrl2D.h"

namespace {

// The game's own display: the hit-effect layer's numbers and labels, the factory's hit layers.
class CEffectsHitDisplay : public CHitDisplay {
public:
    void AddHit(const CVector3& position, int damage, bool onOther, int flags, unsigned colour, bool queued,
                int subValue, bool bossRaid) override {
        CHitEffect::GetInstance()->AddHit(position, static_cast<uint32_t>(damage), onOther,
                                          static_cast<uint32_t>(flags), colour, queued, subValue, bossRaid);
    }
    void AddCritical(const CVector3& position, bool onOther, unsigned colour, bool queued, bool bossRaid) override {
        CHitEffect::GetInstance()->AddCritical(position, onOther, colour, queued, bossRaid);
    }
    void AddMiss(const CVector3& position, bool onOther, unsigned colour, bool queued, bool bossRaid) override {
        CHitEffect::GetInstance()->AddMiss(position, onOther, colour, queued, bossRaid);
    }
    void AddHitSfx(int sfxId, CCtrl2D* target, CCtrl2D* attacker) override {
        if (!target || !attacker) return;
        CFactorySfx::GetInstance()->AddHitSfx(target->GetZone(), sfxId, target, attacker, target->GetPosition(),
                                              attacker->GetPosition(), 0, attacker->GetDirection());
    }
};

} // namespace

CHitDisplay* CHitDisplay::Get() {
    static CEffectsHitDisplay effects;
    return m_pDisplay ? m_pDisplay : &effects;
}
