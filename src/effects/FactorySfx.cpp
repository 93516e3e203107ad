/*
 * Turns effect ids into objects on screen by two routes. With an owner, AddSfx has CreateEffect
 * build a node and hangs it on that owner; without one, CreateSfx builds a free object for the
 * zone, released if no zone takes it. Item use can add a target object: CreateItemSfx finds the
 * record's effect, CreateTargetSfx looks the id up in kTargetTable, and BuildTarget makes the
 * matching shot, explosion or emitter. An id and motion that the model catalogue lacks yield null,
 * and nothing is shown. The client options can suppress or hide the result.
 */
#include "effects/FactorySfx.h"

#include <initializer_list>

#include "core/PrefixPath.h"
#include "core/ResourcePath.h"
#include "core/Singleton.h"
#include "data/PropItem.h"
#include "effects/Effect.h"
#include "effects/Explosion.h"
#include "effects/SfxEmitter.h"
#include "effects/ThunderBolt.h"
#include "platform/scene/blend.h"
#include "platform/scene/sprite.h"
#include "render/ModelManager2D.h"
#include "resource/SprPack.h"
#include "shell/ClientOption.h"
#include "shell/SoundPlayer.h"
#include "ui/ActionFactory.h"
#include "ui/FactoryControl.h"
#include "world/Mover2D.h"
#include "world/SpecialObj2D.h"
#include "world/Zone2D.h"

CFactorySfx* CFactorySfx::m_pInstance = nullptr;

namespace {

PropItem* ItemRecord(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table && index > 0 ? table->GetPropItem(index) : nullptr;
}

// An id of 0 or less is silent, so callers pass label and record sounds unchecked. The position
// handed on is the origin, not the place of the effect.
void PlaySound(int id) {
    if (id > 0) CSoundPlayer::GetInstance()->Play3d(id, CVector3(), 1.0f, false);
}

CClientOption* Options() {
    return CClientOption::GetInstance();
}

} // namespace

IMPLEMENT_SINGLETON(CFactorySfx)

void CFactorySfx::AddInstantSfx(CZone2D* zone, int id, const CVector3& position) {
    AddInstantSfxWithSpi(zone, id, 0, position);
}

void CFactorySfx::AddInstantSfxWithSpi(CZone2D* zone, int id, int motion, const CVector3& position) {
    if (id <= 0) return;
    CObj2D* sfx = CreateSfx(id, motion, position);
    if (!sfx) return;
    if (!zone || !zone->AddSfx(sfx)) sfx->release();
}

void CFactorySfx::AddSfx(CZone2D* zone, int id, int motion, CObj2D* owner, CObj2D* other, const CVector3& position,
                         int attackIndex, int direction, int buffId, bool flag) {
    if (id <= 0) return;
    // The effect takes its place from the owner, so zone, position, attackIndex and direction go
    // unused on this path. A null effect is an ordinary result: hidden by an option, no label, or
    // already running.
    if (owner) {
        if (CEffect* effect = CreateEffect(id, motion, owner, other, buffId, flag, false)) owner->addChild(effect);
        return;
    }
    CObj2D* made = CreateSfx(id, motion, position);
    if (!made) return;
    auto* sfx = static_cast<CSfx*>(made);
    sfx->SetAttackIndex(attackIndex);
    sfx->SetDirection(direction);
    if (CSprPack* pack = sfx->GetSprPack())
        if (CSprite* frame = sfx->GetAnimation().SetSectionWithFrame(pack, direction, 0)) sfx->SetSpriteInfo(frame);
    if (!zone || !zone->AddSfx(sfx)) {
        sfx->release();
        return;
    }
    // Hidden only once the zone has it: the object still lives there unseen, and its sound has
    // already played in CreateSfx.
    if (Options()->m_nVisibleEffect == 0) sfx->setVisible(false);
}

void CFactorySfx::AddHitSfx(CZone2D* zone, int id, CObj2D* owner, CObj2D* other, const CVector3& position,
                            const CVector3&, int attackIndex, int direction) {
    if (id <= 0 || !owner) return;
    AddSfx(zone, id, 7, owner, other, position, attackIndex, direction, 0, false);
    AddSfx(zone, id, 8, owner, other, position, attackIndex, direction, 0, false);
}

CEffect* CFactorySfx::CreateEffect(int id, int motion, CObj2D* owner, CObj2D* other, int buffId, bool flag, bool) {
    // Three ids at motion 9, and buff 5032 with any id, skip both hide options: they are made and
    // shown whoever the players are.
    const bool exempt = (motion == 9 && (id == 714 || id == 817 || id == 814)) || buffId == 5032;
    if (!exempt && Options()->IsPlayerEffectHide(owner, other)) return nullptr;
    CModelManager2D* models = CModelManager2D::GetInstance();
    const CSpriteLabel* label = models ? models->GetLabelWithMotion(kEffectType, id, motion) : nullptr;
    if (!label) return nullptr;
    // Tested before the sound, so a repeat that is already running on the owner neither stacks nor
    // is heard again.
    if (CEffect::FindSameRepeatEffect(owner, id, motion)) return nullptr;
    PlaySound(label->m_wSoundId);
    CEffect* effect = CEffect::create();
    if (!effect) return nullptr;
    effect->SetEffect(id, motion, owner, flag ? 1 : 0, 0, false);
    effect->SetBuffId(buffId);
    CEffect::m_sameEffectVector.push_back(effect);
    // The two options act differently: IsPlayerEffectHide above prevents the effect and its sound,
    // while this one lets the effect run unseen with its sound played.
    effect->setVisible(exempt || !Options()->IsActiveUserEffectHide(other));
    return effect;
}

CObj2D* CFactorySfx::CreateSfx(int id, int motion, const CVector3& position, bool) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    const CSpriteLabel* label = models ? models->GetLabelWithMotion(kEffectType, id, motion) : nullptr;
    if (!label) return nullptr;
    PlaySound(label->m_wSoundId);
    auto* sfx = new CSfx();
    sfx->SetSfx(id, motion, position);
    return sfx;
}

// After false the pointer may be dead, so a caller may touch the object again only on true, as
// AddItemUseSfx does with setVisible.
bool CFactorySfx::AddToZone(CZone2D* zone, CObj2D* sfx) {
    if (zone && zone->AddSfx(sfx)) return true;
    sfx->release();
    return false;
}

void CFactorySfx::AddItemUseSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                                const CVector3& userPosition, int attackIndex, int direction) {
    const PropItem* record = ItemRecord(item);
    if (!record || record->sfx <= 0) return;
    // Using an item on oneself skips the user layer (motion 3) and sound1, leaving sound2 and the
    // target layer. Two null objects do not count as oneself, so both layers are then placed at
    // the given positions.
    if (target && target == user) {
        PlaySound(record->sound2);
    } else {
        PlaySound(record->sound1);
        PlaySound(record->sound2);
        AddSfx(zone, record->sfx, 3, user, user, userPosition, attackIndex, direction, 0, false);
    }
    AddSfx(zone, record->sfx, 4, target, user, targetPosition, attackIndex, direction, 0, false);
    if (CObj2D* made = CreateItemSfx(item, 5, target, user, targetPosition, userPosition)) {
        auto* sfx = static_cast<CSfx*>(made);
        sfx->SetAttackIndex(attackIndex);
        sfx->SetDirection(direction);
        if (AddToZone(zone, sfx)) sfx->setVisible(!Options()->IsPlayerEffectHide(target, user));
    }
}

void CFactorySfx::AddFakeSkillSfx(CZone2D* zone, int item, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                                  const CVector3& userPosition, int attackIndex, int direction) {
    const PropItem* record = ItemRecord(item);
    if (!record || record->sfx <= 0) return;
    if (CObj2D* made = CreateItemSfx(item, 5, target, user, targetPosition, userPosition)) {
        auto* sfx = static_cast<CSfx*>(made);
        sfx->SetAttackIndex(attackIndex);
        sfx->SetDirection(direction);
        AddToZone(zone, sfx);
    } else {
        // Motion 4 and sound2 stand in for a target object that could not be made, unlike
        // AddItemUseSfx, which asks for both. The motion 7 hit layer below follows in either case,
        // without waiting for a shot to arrive.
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

namespace {

// What an effect id builds at the target, and how it is fired.
enum class TargetKind { Shot, DualShot, Explosion, Vortex, Bolt, Plain, Falling, Grid, Line };

// One setup for a group of ids; which fields count depends on kind. The rows are positional and
// stop where the defaults serve, so a new field belongs at the end, or the values below would
// shift.
struct TargetRow {
    TargetKind kind = TargetKind::Shot;
    int ease = 2;      // the firing call: 0 ease in, 1 ease out, 2 none
    float seconds = 0; // per 256 units for shots; the fall time for falling emitters
    float rate = 1.0f;
    bool rotate = true; // shots: the node turns to the heading
    int pieces = 0;     // emitters
    float scaleMin = 1.0f, scaleMax = 1.0f;
    bool fires = true; // falling emitters: fired with the firing call
};

struct TargetEntry {
    // The list refers to an array it does not own. Initialised in place inside the static table,
    // that array lives as long as the table; an entry filled from a local list would dangle.
    std::initializer_list<int> ids;
    TargetRow row;
};

// The first row that lists an id wins, so an id belongs in one row. Read 862 as a shot that eases
// in, 0.3 s per 256 units, rate 2.0, without turning to its heading.
const TargetEntry kTargetTable[] = {
    {{200, 201, 205, 225, 226, 227, 236, 250, 251, 253, 254, 322, 331, 332, 336, 337, 338, 500, 501, 502, 503, 504, 505,
      506, 511, 512, 513, 533, 538, 551, 552, 553, 555, 557, 558, 559, 562, 563, 564, 600, 601, 602, 603, 604, 605},
     {TargetKind::Shot, 2, 1.0f, 1.0f}},
    {{704, 731, 732, 733}, {TargetKind::Shot, 2, 0.2f, 1.0f}},
    {{735, 737}, {TargetKind::Shot, 0, 0.2f, 1.5f}},
    {{734}, {TargetKind::Shot, 1, 0.2f, 1.5f}},
    {{803, 831, 833}, {TargetKind::Shot, 0, 0.4f, 1.5f}},
    {{862}, {TargetKind::Shot, 0, 0.3f, 2.0f, false}},
    {{333}, {TargetKind::DualShot, 2, 1.0f, 1.0f}},
    {{203, 234, 302, 323, 324, 326, 334, 554, 560, 565, 832, 835, 836, 863}, {TargetKind::Explosion}},
    {{215, 233}, {TargetKind::Vortex}},
    {{308, 327, 530, 536, 60}, {TargetKind::Bolt}},
    {{150, 711}, {TargetKind::Plain}},
    {{717}, {TargetKind::Falling, 0, 0.4f, 1.5f, true, 0, 1.0f, 1.0f, false}},
    {{752}, {TargetKind::Falling, 0, 0.28f, 1.5f, true, 0, 1.0f, 1.0f, false}},
    {{736}, {TargetKind::Falling, 0, 0.4f, 1.5f, true, 10, 1.0f, 1.0f}},
    {{834}, {TargetKind::Falling, 0, 0.4f, 1.5f, true, 10, 0.5f, 0.8f}},
    {{815}, {TargetKind::Grid, 2, 0, 0, true, 20, 0.7f, 1.0f}},
    {{753}, {TargetKind::Line, 0, 200.4f, 1.5f, true, 10}},
};

const TargetRow* TargetRowOf(int id) {
    for (const TargetEntry& entry : kTargetTable)
        for (int listed : entry.ids)
            if (listed == id) return &entry.row;
    return nullptr;
}

// The cast rests on the order of the class types: values from OBJTYPE_CTRL up must be CCtrl2D or
// derived from it. Other objects become null, and the effect is built as if no control were given.
CCtrl2D* AsControl(CObj2D* obj) {
    return obj && obj->GetClassType() >= OBJTYPE_CTRL ? static_cast<CCtrl2D*>(obj) : nullptr;
}

// The emitters' spread: the record's area range.
float SpreadOf(const PropItem* item) {
    return item ? static_cast<float>(item->areaRange) : 0.0f;
}

// The result carries one reference for the caller, or is null. Shots are built with motion 5
// whatever motion was asked; Plain is the kind that uses the argument.
CSfx* BuildTarget(int id, int motion, const TargetRow& row, CCtrl2D* target, CCtrl2D* source,
                  const CVector3& targetPoint, const CVector3& sourcePoint, const PropItem* item) {
    switch (row.kind) {
    case TargetKind::Shot: {
        auto* shot = new CShoot(id, 5, target, source, targetPoint, sourcePoint, row.rotate, false, 0.4f, 0);
        shot->SetAction(row.ease, row.seconds, row.rate);
        return shot;
    }
    case TargetKind::DualShot: {
        auto* shot = new CDualShot(id, target, source, targetPoint, sourcePoint);
        shot->SetAction(row.ease, row.seconds, row.rate);
        return shot;
    }
    case TargetKind::Explosion: return target ? new CExplosion(id, target, source) : nullptr;
    case TargetKind::Vortex: return target ? new CManaVortex(id, target, source) : nullptr;
    case TargetKind::Bolt:
        // Id 60 draws the bolt of 57.
        return new CThunderBolt(id == 60 ? CThunderBolt::kSegmentModel : id, target, source, targetPoint, sourcePoint);
    case TargetKind::Plain: return new CSfx(id, motion, targetPoint);
    case TargetKind::Falling: {
        // The fall is vertical and the target's own height is dropped: a target at (120, 40, 75)
        // gives air (120, 300, 75) and ground (120, 0, 75).
        const CVector3 ground(targetPoint.x, 0, targetPoint.z);
        const CVector3 air(targetPoint.x, 300, targetPoint.z);
        auto* emitter = new CSfxActionEmitter(id, target, source, ground, air);
        emitter->SetAction(row.ease, row.seconds, row.rate);
        // Ids 717 and 752 stop before SetEmitter; their rows have no pieces to spread.
        if (row.fires)
            emitter->SetEmitter(row.pieces, SpreadOf(item), 0.05f, row.scaleMin, row.scaleMax, true, true, false);
        return emitter;
    }
    case TargetKind::Grid: {
        auto* emitter = new CSfxEmitter(id, target, source, targetPoint);
        emitter->SetEmitter(true, row.pieces, SpreadOf(item), 0, row.scaleMin, row.scaleMax, true, false, false);
        return emitter;
    }
    case TargetKind::Line: {
        auto* emitter = new CSfxForwardEmitter(id, target, source, targetPoint, sourcePoint);
        emitter->SetAction(row.ease, row.seconds, row.rate);
        const float first = item ? static_cast<float>(item->extra4) : 0.0f;
        const float width = item ? static_cast<float>(item->extra2) : 0.0f;
        const float length = item ? static_cast<float>(item->extra3) : 0.0f;
        emitter->SetEmitter(row.pieces, first, width, length, CVector3(0.05f, 0.05f, 0.05f), 1.0f, true, true, true);
        // The source's facing becomes the node's rotation; without a source the emitter keeps the
        // rotation it was built with.
        if (source) emitter->setRotation(DirToAngle(source->GetDirection()));
        return emitter;
    }
    }
    return nullptr;
}

} // namespace

CObj2D* CFactorySfx::CreateTargetSfx(int id, int motion, CObj2D* target, CObj2D* user, const CVector3& targetPosition,
                                     const CVector3& userPosition, PropItem* item) {
    CModelManager2D* models = CModelManager2D::GetInstance();
    if (!models || !models->IsSpritePack(kEffectType, id, motion)) return nullptr;
    CCtrl2D* targetCtrl = AsControl(target);
    CCtrl2D* source = AsControl(user);
    CVector3 targetPoint = targetPosition;
    const CVector3 sourcePoint = userPosition;
    // A position of exactly (0, 0, 0) counts as not given when there is a target control, whose
    // action point is used instead. Without a control the origin is taken as it is.
    if (targetCtrl && targetPoint == CVector3()) targetPoint = targetCtrl->GetActionPtz();
    const TargetRow* row = TargetRowOf(id);
    if (!row) return nullptr;
    CSfx* made = BuildTarget(id, motion, *row, targetCtrl, source, targetPoint, sourcePoint, item);
    // Hidden, not refused: an explosion or vortex also makes the source play its attack, which
    // would be lost without the object.
    if (made && Options()->IsPlayerEffectHide(target, user)) made->setVisible(false);
    return made;
}

void CFactorySfx::AddLightSprite(plat::scene::Node* parent) {
    plat::scene::Sprite* glow = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "main_hud_eff_light.png"),
                                                            plat::core::Vec2(0, 0), plat::core::Vec2(0.5f, 0.5f));
    if (!glow || !parent) return;
    glow->setBlendFunc(plat::scene::BlendFunc::ADDITIVE);
    parent->addChild(glow, 10);
    glow->setScale(1.0f);
    glow->setOpacity(100);
    CActionFactory::GetInstance()->FadeOut(glow, 0.2f);
    // The 10 above ranks the glow among its siblings; the global order lifts it over the rest of
    // the scene as well.
    glow->setGlobalZOrder(9999999.0f);
}
