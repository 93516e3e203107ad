// The attacker's side of a mover's attack and skill motions: the hit at an action point, the use
// effects that go with it and the weapon's track.
#include <algorithm>
#include <unordered_set>

#include "core/LogText.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "render/AniSpritePack.h"
#include "render/ModelManager2D.h"
#include "render/ShaderSprite.h"
#include "resource/SprPack.h"
#include "world/Mover2D.h"
#include "world/WorldEffects.h"

namespace {

constexpr int kWeaponTrackTag = 50;
constexpr int kWeaponTrackZOrder = 50;

// Track packs that failed to load, by mover model index x 100 + slot; never loaded again.
std::unordered_set<int>& TrackFailures() {
    // Built on the first call and shared by all movers, so one mover's failed load also stops
    // others with the same key. The 10 is a starting bucket count, not a limit or an entry.
    static std::unordered_set<int> failures(10);
    return failures;
}

// The track slot of a base motion: the three attack motions 14..16 take 0..2, the skill motions
// 24..27 take 3..6; -1 for any other.
int TrackSlot(int motion) {
    if (motion >= 14 && motion <= 16) return motion - 14;
    // Subtracting 21 carries on from the attack slots: 24 gives 3 and 27 gives 6. The result
    // indexes m_apWeaponTrack, so a new motion needs a slot there too.
    if (motion >= 24 && motion <= 27) return motion - 21;
    return -1;
}

// A zero or negative index and an absent table both come back as null, so the caller has one check
// to make.
PropItem* ItemRecord(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table && index > 0 ? table->GetPropItem(index) : nullptr;
}

} // namespace

void CMover2D::HitWithItem(CItem* item) {
    CCtrl2D* target = GetTargetObj();
    if (!item || !target) return;
    CItem* active = GetActiveItem();
    // The effect is looked up by the active item when there is one, while range type and hit
    // effect come from the item passed in.
    const int index = active ? active->GetIndex() : item->GetIndex();
    const PropItem* record = item->GetProp();
    IWorldEffects& effects = WorldEffects();
    if (record && record->GetRangeType() == 2) {
        // The use effect carries the hit to the target.
        effects.AddItemUseSfx(GetZone(), index, target, this, target->GetBodyPtz(), GetActionPtz(),
                              m_command.CountServerActionOrder(1), GetDirection());
        return;
    }
    // A weapon without a record still lands its hit, with the common hit effect.
    ApplyAttackEffect(m_command.CountServerActionOrder(1), record ? record->sfx : 0);
    // The hit has been applied by now, so -1 goes in place of an action order.
    effects.AddItemUseSfx(GetZone(), index, target, this, target->GetBodyPtz(), GetActionPtz(), -1, GetDirection());
}

// The item argument is ignored; everything is read from the active record of the skill. An index
// without such a record does nothing.
void CMover2D::HitWithSkill(int skillIndex, CItem*) {
    PropItem* skill = ItemRecord(skillIndex);
    const PropItem* record = skill ? skill->ActiveSkillProp() : nullptr;
    if (!record) return;
    CCtrl2D* target = GetTargetObj();
    IWorldEffects& effects = WorldEffects();
    if (record->GetRangeType() == 2) {
        // With range type 2 the hit exists only as part of the effect, so without a target nothing
        // happens. In the other case below, the hit is applied even without a target and only the
        // use effect is left out.
        if (target)
            effects.AddItemUseSfx(GetZone(), skillIndex, target, this, target->GetBodyPtz(), GetActionPtz(),
                                  m_command.CountServerActionOrder(1), GetDirection());
        return;
    }
    ApplyAttackEffect(m_command.CountServerActionOrder(1), record->sfx);
    if (target)
        effects.AddItemUseSfx(GetZone(), skillIndex, target, this, target->GetBodyPtz(), GetActionPtz(), -1,
                              GetDirection());
}

void CMover2D::ApplyUseSkill() {
    const CAction* primary = m_command.GetPrimaryAction();
    if (!primary || primary->GetActionArgSize() == 0) return;
    PropItem* skill = nullptr;
    PropItem* item = nullptr;
    // Both records are used unchecked from here on, so a true result has to mean that both
    // pointers were filled.
    if (!m_command.GetSkillPropOfPrimaryAction(&skill, &item)) return;
    const int skillIndex = skill->index;
    CCtrl2D* object = nullptr;
    CVector3 point;
    // The second argument may name an object, a point or neither. With a single argument, object
    // stays null and point keeps its default value, and both still go to the use effect below.
    if (primary->GetActionArgSize() > 1) {
        const CActionArg& second = primary->GetActionArgAt(1);
        object = CMoverCommand::Arg2Obj(second);
        point = CMoverCommand::Arg2Point3(second);
        if (object) SetDst(object);
        if (!point.IsEmpty()) SetDst(point);
    }
    if (item->IsAttackStyle()) {
        HitWithSkill(skillIndex, GetActiveItem());
    } else if (skill->sfx > 0) {
        WorldEffects().AddItemUseSfx(GetZone(), skillIndex, object, this, point, GetActionPtz(),
                                     m_command.GetHitOrder(), GetDirection());
    }
    if (IsPet()) AddPetSkillUseEffect(item->attackStyle);
}

// Never returns less than 1. A skill with a count of 3 gives 3 if its motion's pack loads and 1 if
// it does not; a count of 0 gives 1 either way.
int CMover2D::GetHitCount(const PropItem* skill) {
    if (!skill || skill->GetObjType() != 2 || skill->motion <= 0) return 1;
    // The skill's hit count holds once its motion's pack is there.
    const int count = skill->GetSkillHitCount();
    return LoadSprPack(GetCategory(), GetPrimaryIndex(), skill->motion) && count > 0 ? count : 1;
}

void CMover2D::OnActionPoint(int index) {
    // Only action point 0 starts the track; later points of the same motion leave it alone.
    if (!isVisible() || IsTransForm(true) || index != 0) return;
    if (m_pNodeSprite && !m_pNodeSprite->isVisible()) return;
    const PropMover* prop = GetPropMover(true);
    if (!prop || !prop->partsModel) return;
    CItem* item = GetActiveItem();
    if (!item) return;
    const int slot = TrackSlot(GetBaseMotion());
    if (slot < 0) return;
    const std::string name = item->GetSfxTrackFileName(GetSex() != 0, GetBaseMotionString(GetBaseMotion()).c_str());
    if (name.empty()) return;
    // The sprite is made on first need and reused until FreeWeaponTrack drops it.
    if (!m_pWeaponTrack) {
        m_pWeaponTrack = CAniSpritePack::create();
        if (!m_pWeaponTrack) return;
        m_pWeaponTrack->SetEndHandler(nullptr, [](void*, CAniSpritePack* track) { track->Reset(); });
        m_pWeaponTrack->setTag(kWeaponTrackTag);
        m_pWeaponTrack->SetBlend(true);
        m_pWeaponTrack->SetEndWithStopFrame(true);
        addChild(m_pWeaponTrack, kWeaponTrackZOrder);
    }
    // Slots are told apart by motion only, so packs kept from another item must go before the
    // lookup below, or the new weapon would show the old one's track.
    if (m_nWeaponTrackItem != item->GetIndex()) {
        for (CSprPack*& pack : m_apWeaponTrack) {
            if (pack) pack->release();
            pack = nullptr;
        }
    }
    CSprPack* pack = m_apWeaponTrack[slot];
    // Slots run from 0 to 6, so keys of different models cannot meet: model 12 with slot 3 gives
    // 1203.
    const int key = GetIndex() * 100 + slot;
    if (!pack && !TrackFailures().count(key)) {
        CModelManager2D* models = CModelManager2D::GetInstance();
        pack = models ? (IsActiveObj() ? models->LoadSprPackWithFileName(name, false, false)
                                       : models->LoadSprPackWithFileNameByThread(name, false, false))
                      : nullptr;
        if (pack) {
            // This reference belongs to the slot and is paired with the release on an item change
            // or in FreeWeaponTrack.
            pack->retain();
        } else {
            TrackFailures().insert(key);
            CLogText::LogMobile(plat::core::kWarn, "CMover2D: weapon track %s is not there", name.c_str());
        }
    }
    m_apWeaponTrack[slot] = pack;
    m_nWeaponTrackItem = item->GetIndex();
    if (pack) m_pWeaponTrack->SetSpritePack(pack);
    // The mask drops the top byte, so a value with bits only there counts as no colour and gives
    // white. 0xFF8040 becomes red 255, green 128, blue 64.
    const unsigned colour = item->GetEnhanceColor() & 0xFFFFFF;
    m_pWeaponTrack->setColor(colour != 0
                                 ? plat::core::Color3B(static_cast<uint8_t>(colour >> 16),
                                                       static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour))
                                 : plat::core::Color3B(255, 255, 255));
    m_pWeaponTrack->Reset();
    // The track takes the section of the mover's own animation, set after the reset and before
    // play starts.
    m_pWeaponTrack->SetSection(m_animation.GetSection());
    if (pack) m_pWeaponTrack->Play();
}

// Lets failed packs be tried again at the next action point that needs them, for all movers at
// once.
void CMover2D::ClearWeaponTrackFailures() {
    TrackFailures().clear();
}

void CMover2D::FreeWeaponTrack() {
    for (CSprPack*& pack : m_apWeaponTrack) {
        if (pack) pack->release();
        pack = nullptr;
    }
    // With the item index, slots and sprite pointer all cleared, the next action point builds the
    // track afresh, and a second call here does no harm.
    m_nWeaponTrackItem = 0;
    if (m_pWeaponTrack) m_pWeaponTrack->removeFromParent();
    m_pWeaponTrack = nullptr;
}
