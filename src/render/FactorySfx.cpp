/*
 * Turns an effect id and a motion number into something on screen. With an owner the effect
 * becomes a child node of that object; without one a standalone object goes into the zone. Both
 * ways look up the label for the id and motion first, make nothing when there is none, and play
 * the label's sound. Using an item combines several motions of the one effect id in its record,
 * and the client options decide what is left out or hidden.
 */
#include "render/FactorySfx.h"

#include "app/ClientOption.h"
#include "app/DestroyInstance.h"
#include "app/SoundPlayer.h"
#include "data/PropItem.h"
#include "render/Effect.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "world/SpecialObj2D.h"
#include "world/Zone2D.h"

CFactorySfx* CFactorySfx::m_pInstance = nullptr;

namespace {

// Item numbers start at 1 here: zero, a negative number or a missing table gives null, so callers
// test a single pointer.
PropItem* ItemRecord(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table && index > 0 ? table->GetPropItem(index) : nullptr;
}

void PlaySound(int id) {
    if (id > 0) CSoundPlayer::GetInstance()->Play3d(id, CVector3(), 1.0f, false);
}

CClientOption* Options() {
    return CClientOption::GetInstance();
}

} // namespace

CFactorySfx* CFactorySfx::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new CFactorySfx();
        // Registered on each creation, so an instance made again after DestroyInstance gets its
        // own teardown entry.
        AddDestroyInstance([] { CFactorySfx::DestroyInstance(); });
    }
    return m_pInstance;
}

void CFactorySfx::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CFactorySfx::AddInstantSfx(CZone2D* zone, int id, const CVector3& position) {
    AddInstantSfxWithSpi(zone, id, 0, position);
}

void CFactorySfx::AddInstantSfxWithSpi(CZone2D* zone, int id, int motion, const CVector3& position) {
    if (id <= 0) return;
    CObj2D* sfx = CreateSfx(id, motion, position);
    if (!sfx) return;
    // The reference from CreateSfx stays with the zone only when AddSfx returns true; with no
    // zone, or when it refuses, the object is released here.
    if (!zone || !zone->AddSfx(sfx)) sfx->release();
}

void CFactorySfx::AddSfx(CZone2D* zone, int id, int motion, CObj2D* owner, CObj2D* other, const CVector3& position,
                         int attackIndex, int direction, int buffId, bool flag) {
    if (id <= 0) return;
    if (owner) {
        // An attached effect takes neither the position, the attack index nor the direction. A
        // null result, for instance because the same repeating effect already runs on the owner,
        // adds nothing.
        if (CEffect* effect = CreateEffect(id, motion, owner, other, buffId, flag, false)) owner->addChild(effect);
        return;
    }
    CObj2D* made = CreateSfx(id, motion, position);
    if (!made) return;
    // The cast holds because CreateSfx makes nothing but CSfx objects.
    auto* sfx = static_cast<CSfx*>(made);
    sfx->SetAttackIndex(attackIndex);
    sfx->SetDirection(direction);
    // Puts the object on frame 0 of the section for its direction before it enters the zone;
    // without a pack or a frame the sprite info is left as it was.
    if (CSprPack* pack = sfx->GetSprPack())
        if (CSprite* frame = sfx->GetAnimation().SetSectionWithFrame(pack, direction, 0)) sfx->SetSpriteInfo(frame);
    if (!zone || !zone->AddSfx(sfx)) {
        sfx->release();
        return;
    }
    // This option hides the object instead of skipping it: it is in the zone already and its sound
    // has been started.
    if (Options()->m_nVisibleEffect == 0) sfx->setVisible(false);
}

void CFactorySfx::AddHitSfx(CZone2D* zone, int id, CObj2D* owner, CObj2D* other, const CVector3& position,
                            const CVector3&, int attackIndex, int direction) {
    if (id <= 0 || !owner) return;
    // The owner is not null here, so motions 7 and 8 both become its child nodes; a motion without
    // a label simply adds nothing.
    AddSfx(zone, id, 7, owner, other, position, attackIndex, direction, 0, false);
    AddSfx(zone, id, 8, owner, other, position, attackIndex, direction, 0, false);
}

CEffect* CFactorySfx::CreateEffect(int id, int motion, CObj2D* owner, CObj2D* other, int buffId, bool flag, bool) {
    // Exempt effects ignore both hide options below. Id 714 with motion 9 is exempt, while 714
    // with motion 7 is not, unless the buff id is 5032.
    const bool exempt = (motion == 9 && (id == 714 || id == 817 || id == 814)) || buffId == 5032;
    if (!exempt && Options()->IsPlayerEffectHide(owner, other)) return nullptr;
    CModelManager2D* models = CModelManager2D::GetInstance();
    const CSpriteLabel* label = models ? models->GetLabelWithMotion(kEffectType, id, motion) : nullptr;
    if (!label) return nullptr;
    // Tested before the sound, so a repeat that is already running is neither doubled nor heard
    // again.
    if (CEffect::FindSameRepeatEffect(owner, id, motion)) return nullptr;
    PlaySound(label->m_wSoundId);
    CEffect* effect = CEffect::create();
    if (!effect) return nullptr;
    effect->SetEffect(id, motion, owner, flag ? 1 : 0, 0, false);
    effect->SetBuffId(buffId);
    CEffect::m_sameEffectVector.push_back(effect);
    // This option only makes the effect invisible: it is still returned, attached and heard.
    // IsPlayerEffectHide above prevents the effect and its sound altogether.
    effect->setVisible(exempt || !Options()->IsActiveUserEffectHide(other));
    return effect;
}

// The result carries the reference from `new`, so the caller must give it to a zone or release it.
CObj2D* CFactorySfx::CreateSfx(int id, int motion, const CVector3& position, bool) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    const CSpriteLabel* label = models ? models->GetLabelWithMotion(kEffectType, id, motion) : nullptr;
    if (!label) return nullptr;
    PlaySound(label->m_wSoundId);
    auto* sfx = new CSfx();
    sfx->SetSfx(id, motion, position);
    return sfx;
}

// After false the object has been released and the caller must not touch it again.
bool CFactorySfx::AddToZone(CZone2D* zone, CObj2D* sfx) {
    if (zone && zone->AddSfx(sfx)) return true;
    sfx->release();
    return false;
}

void CFactorySfx::AddItemUseSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user,
                                const CVector3& targetPosition, const CVector3& userPosition, int attackIndex,
                                int direction) {
    const PropItem* record = ItemRecord(item);
    if (!record || record->sfx <= 0) return;
    // Using an item on oneself skips the first sound and motion 3, leaving the second sound and
    // motion 4. A null target counts as someone else.
    if (target && target == user) {
        PlaySound(record->sound2);
    } else {
        PlaySound(record->sound1);
        PlaySound(record->sound2);
        AddSfx(zone, record->sfx, 3, user, user, userPosition, attackIndex, direction, 0, false);
    }
    // With a null target this takes the standalone way and places motion 4 at targetPosition in
    // the zone.
    AddSfx(zone, record->sfx, 4, target, user, targetPosition, attackIndex, direction, 0, false);
    if (CObj2D* made = CreateItemSfx(item, 5, target, user, targetPosition, userPosition)) {
        auto* sfx = static_cast<CSfx*>(made);
        sfx->SetAttackIndex(attackIndex);
        sfx->SetDirection(direction);
        if (AddToZone(zone, sfx)) sfx->setVisible(!Options()->IsPlayerEffectHide(target, user));
    }
}

void CFactorySfx::AddFakeSkillSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user,
                                  const CVector3& targetPosition, const CVector3& userPosition, int attackIndex,
                                  int direction) {
    const PropItem* record = ItemRecord(item);
    if (!record || record->sfx <= 0) return;
    if (CObj2D* made = CreateItemSfx(item, 5, target, user, targetPosition, userPosition)) {
        auto* sfx = static_cast<CSfx*>(made);
        sfx->SetAttackIndex(attackIndex);
        sfx->SetDirection(direction);
        AddToZone(zone, sfx);
    } else {
        // Motion 4 and the second sound are used only when no motion 5 object was made; motion 7
        // follows in either case.
        PlaySound(record->sound2);
        AddSfx(zone, record->sfx, 4, target, user, targetPosition, attackIndex, direction, 0, false);
    }
    AddSfx(zone, record->sfx, 7, target, user, targetPosition, attackIndex, direction, 0, false);
}

CObj2D* CFactorySfx::CreateItemSfx(int item, int motion, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                                   const CVector3& userPosition) {
    PropItem* record = ItemRecord(item);
    if (!record || record->sfx <= 0) return nullptr;
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models || !models->IsSpritePack(kEffectType, record->sfx, motion)) return nullptr;
    return CreateTargetSfx(record->sfx, motion, target, user, targetPosition, userPosition, record);
}

CObj2D* CFactorySfx::CreateTargetSfx(int, int, CObj2D*, CObj2D*, const CVector3&, const CVector3&, PropItem*) {
    return nullptr;
}
