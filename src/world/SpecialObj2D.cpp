/*
 * Gives several special map objects their own behaviour on top of the common object and control
 * classes. Effects remove themselves when their animation ends, smashable objects break on death,
 * mines run a countdown to a fade, and training dummies carry a small block of values. Smashable
 * objects and dummies share one helper for the hit sound.
 */
#include "world/SpecialObj2D.h"

#include "core/Ar.h"
#include "data/PropItem.h"
#include "platform/scene/actions.h"
#include "render/ShaderSprite.h"
#include "shell/SoundPlayer.h"
#include "world/IdMgr.h"

bool CSfx::OnUpdate(float dt) {
    CObj2D::OnUpdate(dt);
    // The base update runs first, so an animation that ends in this step marks the effect for
    // removal at once.
    if (!m_animation.IsStatus()) SetDestroy();
    return true;
}

namespace {

// The broken look of a smashable object.
constexpr int kBrokenMotion = 1;

// The hit sound of an item record, where the sound is heard (positional at the zero point, volume 1).
void PlayItemHitSound(int itemIndex) {
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* record = items ? items->GetPropItem(itemIndex) : nullptr;
    // A sound number of 0 means the item has none.
    if (!record || record->GetHitSound(1) == 0) return;
    if (CSoundPlayer* sound = CSoundPlayer::GetInstance())
        sound->Play3d(record->GetHitSound(1), CVector3(), 1.0f, false);
}

} // namespace

bool CSfx::IsInvalidObjId(unsigned long id) {
    CIdMgr* ids = CIdMgr::m_pInstance;
    // Without the id manager no id can be resolved, so each one counts as invalid.
    return id == 0 || !ids || !ids->GetObj(id);
}

bool CSfx::IsInvalidObj(CObj2D* obj) {
    return !obj || obj->IsDestroy() || !obj->GetZone();
}

CSmashable::CSmashable() {
    SetClassType(15);
    m_pAttr = &m_attrSmashable;
    m_bOwnAttr = false;
    // Current and maximum hit points are both 2, so the object starts at full.
    m_attrSmashable.SetCurValue(ATTR_HP, 2);
    m_attrSmashable.SetCurValue(ATTR_MAX_HP, 2);
    m_attrSmashable.SetCurValue(ATTR_SLOT3, 1);
}

bool CSmashable::ApplyDeath(CCtrl2D* attacker, AttackResult& result) {
    const bool applied = CCtrl2D::ApplyDeath(attacker, result);
    // The broken look and the loss of collision follow whatever the base class answers; its answer
    // is only passed on.
    SetSectionPos(m_animation.GetSection(), kBrokenMotion, 0.0f);
    DrawCollision(false);
    return applied;
}

void CSmashable::PlayHitSound(int itemIndex, bool) {
    PlayItemHitSound(itemIndex);
}

void CTrainingDummy::PlayHitSound(int itemIndex, bool) {
    PlayItemHitSound(itemIndex);
}

void CStormMine::SerializeAround(CAr& ar) {
    CCtrl2D::SerializeAround(ar);
    m_vPos.x += 1;
    m_vPos.z += 1;
    NoteSortKey();
    if (!ar.IsLoading()) return;
    // The word counts hundredths: 350 sets a countdown of 3.5.
    m_tmCountdown.Set(ar.GetWord() / 100.0, false);
    m_nMineId = ar.GetUInt64();
}

bool CStormMine::OnUpdate(float dt) {
    setVisible(true);
    if (m_tmCountdown.GetRemainingTime() <= 0.25) {
        // Setting the timer again keeps the next updates from starting the fade anew; it would
        // start again only if the object were still there 9.75 seconds later.
        m_tmCountdown.Set(10.0, false);
        // The mine's sprite fades and shrinks away; the object stays until the server removes it (772).
        if (CShaderSpriteColor* sprite = GetNodeSprite())
            sprite->runAction(plat::scene::Spawn::create(
                {plat::scene::FadeOut::create(0.15f), plat::scene::ScaleTo::create(0.15f, 0.0f)}));
    }
    return CCtrl2D::OnUpdate(dt);
}

// Both branches must keep the same order and widths. Values 2 and 3 travel as single bytes, so
// only 0 to 255 come back unchanged.
void CTrainingDummy::SerializeValues(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutBool(m_bFlag);
        ar.PutUnsigned(m_dwValue1);
        ar.PutByte(static_cast<unsigned char>(m_nValue2));
        ar.PutByte(static_cast<unsigned char>(m_nValue3));
        ar.PutUnsigned(m_dwValue4);
        ar.PutUnsigned(m_dwValue5);
        return;
    }
    m_bFlag = ar.GetBool();
    m_dwValue1 = ar.GetUnsigned();
    m_nValue2 = ar.GetByte();
    m_nValue3 = ar.GetByte();
    m_dwValue4 = ar.GetUnsigned();
    m_dwValue5 = ar.GetUnsigned();
}
