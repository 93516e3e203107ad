#include "combat/NetMsgHitDecision.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/PropItem.h"
#include "net/NetGameBase.h"
#include "world/Action.h"
#include "world/HitDisplay.h"
#include "world/HudEvents.h"
#include "world/IdMgr.h"
#include "world/User2D.h"
#include "world/WorldEffects.h"
#include "world/Zone2D.h"
#include "world/ZoneRecordRun.h"

namespace {

CNetMsgHitDecision s_handler;

// The damage a hit did, as an int: the hit points are what the server sent (any float), so the
// difference is held within an int and a value that is not a number counts as none.
int DamageOf(double damage) {
    if (std::isnan(damage)) return 0;
    if (damage >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (damage <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(damage);
}

// The attacker is the addressed object when it is a control (class type above 0).
CCtrl2D* AttackerOf(CObj2D* obj) {
    return obj && obj->GetClassType() > 0 ? static_cast<CCtrl2D*>(obj) : nullptr;
}

CMover2D* AsMover(CObj2D* obj) {
    return obj && (obj->GetClassType() == OBJTYPE_MOVER || obj->GetClassType() == OBJTYPE_USER)
               ? static_cast<CMover2D*>(obj)
               : nullptr;
}

[[gnu::always_inline]] inline CCtrl2D* FindObj(unsigned id) {
    CIdMgr* ids = CIdMgr::GetInstance();
    return ids && id ? ids->GetObj(id) : nullptr;
}

// Little-endian fields of a record's bytes.
unsigned Load16(const unsigned char* at) {
    return at[0] | (at[1] << 8);
}
unsigned Load32(const unsigned char* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<unsigned>(at[3]) << 24);
}

PropItem* Record(int index) {
    CPropItem* table = CPropItem::GetInstance();
    return table && index > 0 ? table->GetPropItem(index) : nullptr;
}

// x and z (two u16) follow when flags bit 1 says a knockback point is present.
void ReadPosition(CAr& ar, AttackResult& result) {
    if (!(result.nFlags & AttackResult::kHasPosition)) return;
    result.vPos.x = ar.GetWord();
    result.vPos.z = ar.GetWord();
}

// The attacker's weapon record stands for a plain attack's skill index.
int WeaponIndex(CMover2D* mover) {
    const PropItem* weapon = mover ? mover->GetActiveItemProp() : nullptr;
    return weapon ? weapon->index : 0;
}

// A miss no attack motion carries shows at once, when the player's own character missed or was missed.
void ShowMiss(const CCtrl2D* attacker, const CCtrl2D* target) {
    if (!attacker || !target || (!attacker->IsActiveObj() && !target->IsActiveObj())) return;
    if (CHitDisplay* display = CHitDisplay::Get())
        display->AddMiss(target->GetPosition(), !attacker->IsActiveObj(), 0, false, false);
}

// The skill's client-side effect on the target.
void AddFakeSkill(CCtrl2D* attacker, CCtrl2D* target, int skill, int slot) {
    WorldEffects().AddFakeSkillSfx(target->GetZone(), skill, target, attacker, target->GetPosition(),
                                   attacker->GetActionPtz(), slot, target->GetDirection());
}

// The record's own hit effect on the target (the first hit layer), from the attacker or nobody.
void AddRecordHitSfx(const PropItem& record, CCtrl2D* attacker, CCtrl2D* target) {
    WorldEffects().AddSfx(target->GetZone(), record.GetHitSfx(), 7, target, attacker, target->GetPosition(), -1,
                          target->GetDirection(), 0, false);
}

// What a hit decision's result holds besides its attacker and slot.
struct HitFields {
    unsigned targetId;
    int flags;
    unsigned x, z;
    int skill;
    unsigned selectId;
};

// The attacker's slot holds this hit's one result, written whole. The fields are read (read())
// once the slot is found. A plain attack (skill 0) takes the weapon's index.
template <class Read> [[gnu::always_inline]] inline void PlaceHit(CMover2D& mover, int slot, Read&& read) {
    AttackResult* one = CCtrl2D::TakeOneDamage(mover, slot);
    if (!one) return;
    const HitFields hit = read();
    const bool position = (hit.flags & AttackResult::kHasPosition) != 0;
    new (one)
        AttackResult{.bHit = true,
                     .dwAttackerId = mover.GetId(),
                     .dwTargetId = hit.targetId,
                     .vPos = position ? CVector3(static_cast<float>(hit.x), 0, static_cast<float>(hit.z)) : CVector3(),
                     .nFlags = hit.flags,
                     .nSkillIndex = hit.skill == 0 ? WeaponIndex(&mover) : hit.skill,
                     .dwSelectId = hit.selectId,
                     .bWeaponAttack = hit.skill == 0};
}

void PlayAttack(CNetMsgHitDecision* handler, CMover2D* attacker, CCtrl2D* target, int skill, int slot) {
    if (skill != 0)
        handler->DoUseSkill(attacker, target, skill, slot);
    else
        attacker->GetCommand()->DoAttack(target, slot);
}

// The entries of 775 and 776: each a result on the slot (or, with slot 255, nothing for a hit).
void ReadTargetEntries(CAr& ar, CCtrl2D* attacker, int slot, int skill, unsigned selectId) {
    const unsigned count = ar.GetByte();
    if (attacker) attacker->ClearDamage(slot);
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) {
        AttackResult result;
        result.dwAttackerId = attacker ? attacker->GetId() : 0;
        result.dwTargetId = ar.GetUnsigned();
        result.bHit = ar.GetBool();
        result.nFlags = ar.GetByte();
        ReadPosition(ar, result);
        result.nSkillIndex = skill;
        result.dwSelectId = selectId;
        CCtrl2D* target = FindObj(result.dwTargetId);
        if (!attacker || !target) continue;
        if (slot != CNetMsgHitDecision::kNoSlot)
            attacker->AddDamage(slot, result);
        else if (!result.bHit)
            ShowMiss(attacker, target);
    }
    if (ar.IsShortRead())
        CLogText::LogMobile(plat::core::kWarn, "hit: a target list shorter than its %u entries", count);
}

} // namespace

CNetMsgHitDecision* CNetMsgHitDecision::GetInstance() {
    return &s_handler;
}

void CNetMsgHitDecision::AddMessage() {
    static const CNetGameBase::HandlerRow<CNetMsgHitDecision> kTable[] = {
        {774, &CNetMsgHitDecision::OnHitDecisionWithSelect},
        {775, &CNetMsgHitDecision::OnHitDecisionArray},
        {776, &CNetMsgHitDecision::OnHitDecisionArrayWithSelect},
        {800, &CNetMsgHitDecision::OnRepeatedlyHitDecision},
        {777, &CNetMsgHitDecision::OnMissDecision},
        {778, &CNetMsgHitDecision::OnApplyDamageType},
        {850, &CNetMsgHitDecision::OnApplyDamageNoType},
        {853, &CNetMsgHitDecision::OnApplyDamageDotKnockback},
        {779, &CNetMsgHitDecision::OnApplyDeath},
        {847, &CNetMsgHitDecision::OnResetCommand},
        {519, &CNetMsgHitDecision::OnDamageComboExp},
        {520, &CNetMsgHitDecision::OnHitComboExp},
    };
    CNetGameBase::SetHandlers(this, kTable);
    // Hit decisions come many to a zone packet in a fight.
    CNetGameBase::SetHandler(773, CNetGameBase::NetTargetPair::Make(this, &CNetMsgHitDecision::OnHitDecision),
                             CNetGameBase::NetRunPair::Make(this, &CNetMsgHitDecision::OnHitDecisionRun));
}

// The head of 773 and 774: slot (1); target id (4); skill index (2); flags (1); x, z, then for 774 the
// select id (4). False, logged, when the message is short.
bool CNetMsgHitDecision::ReadHit(CAr& ar, bool withSelect, HitHead& head) {
    head.slot = ar.GetByte();
    head.targetId = ar.GetUnsigned();
    head.skill = ar.GetWord();
    head.flags = ar.GetByte();
    head.x = head.z = 0;
    if (head.flags & AttackResult::kHasPosition) {
        head.x = ar.GetWord();
        head.z = ar.GetWord();
    }
    head.selectId = withSelect ? ar.GetUnsigned() : 0;
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "hit: a hit decision (%s) shorter than its fields",
                            withSelect ? "774" : "773");
        return false;
    }
    return true;
}

// Takes the attacker (a mover) and the target found for the head; false when either is missing or
// the slot is 255.
[[gnu::always_inline]] inline bool CNetMsgHitDecision::FindHit(CObj2D* obj, CCtrl2D* target, HitHead& head) {
    // A mover is a control: as a mover, the object is the attacker too.
    head.mover = AsMover(obj);
    head.attacker = head.mover;
    head.target = target;
    return head.mover && head.target && head.slot != kNoSlot;
}

[[gnu::always_inline]] inline void CNetMsgHitDecision::QueueHit(const HitHead& head) {
    PlaceHit(*head.mover, head.slot,
             [&head] { return HitFields{head.targetId, head.flags, head.x, head.z, head.skill, head.selectId}; });
}

// QueueHit for a 773 record's bytes (slot, target id, skill, flags, x, z as ReadHit reads them).
[[gnu::always_inline]] inline void CNetMsgHitDecision::QueueRecordHit(CMover2D& mover, const unsigned char* body) {
    PlaceHit(mover, body[0], [body] {
        const int flags = body[7];
        const bool position = (flags & AttackResult::kHasPosition) != 0;
        return HitFields{Load32(body + 1),
                         flags,
                         position ? Load16(body + 8) : 0,
                         position ? Load16(body + 10) : 0,
                         static_cast<int>(Load16(body + 5)),
                         0};
    });
}

[[gnu::always_inline]] inline void CNetMsgHitDecision::PlayHit(CObj2D* obj, CCtrl2D* target, HitHead& head) {
    if (!FindHit(obj, target, head)) return;
    PlayAttack(this, head.mover, head.target, head.skill, head.slot);
    QueueHit(head);
}

void CNetMsgHitDecision::OnHitDecision(CAr& ar, CObj2D* obj) {
    HitHead head{};
    if (!ReadHit(ar, false, head)) return;
    PlayHit(obj, FindObj(head.targetId), head);
}

// The records' bytes as ReadHit reads them, each record checked to hold them first. Little is kept in
// registers across the attack, which may call out: the result's fields are read from the record's bytes
// after it, which nothing changes meanwhile.
void CNetMsgHitDecision::OnHitDecisionRun(CZoneRecordRun& run) {
    constexpr unsigned kFields = 8, kPosition = 4;
    // A run's hits mostly fall on a few targets (the player, the monster the party fights).
    CIdMemo targets;
    run.ForEach([&](const CZoneRecordRun::Record& record) {
        const unsigned char* body = record.body;
        if (record.length < kFields) return false;
        const bool position = (body[7] & AttackResult::kHasPosition) != 0;
        if (record.length < kFields + (position ? kPosition : 0)) return false;
        CMover2D* mover = AsMover(record.object);
        if (!mover) {
            // No attacker: FindHit fails whatever the target; FindObj would still have made the
            // registry, were there none. An attacker found in the registry means it stands.
            CIdMgr::GetInstance();
            return true;
        }
        const int slot = body[0];
        CCtrl2D* target = targets.GetObj(Load32(body + 1));
        if (!target || slot == kNoSlot) return true;
        PlayAttack(this, mover, target, Load16(body + 5), slot);
        QueueRecordHit(*mover, body);
        return true;
    });
}

void CNetMsgHitDecision::OnHitDecisionWithSelect(CAr& ar, CObj2D* obj) {
    HitHead head{};
    if (!ReadHit(ar, true, head) || !FindHit(obj, FindObj(head.targetId), head)) return;
    QueueHit(head);
    // An item use (use kind 1) plays the item-use effect; the item records carry no use kind, so every
    // skill index is a skill use.
    if (head.skill != 0 && Record(head.skill))
        head.mover->GetCommand()->DoUseSkill(head.skill, head.target, head.slot);
    else if (head.skill == 0)
        head.mover->GetCommand()->DoAttack(head.target, head.slot);
}

void CNetMsgHitDecision::OnHitDecisionArray(CAr& ar, CObj2D* obj) {
    const int slot = ar.GetByte();
    const unsigned mainId = ar.GetUnsigned();
    const int skill = ar.GetWord();
    CCtrl2D* attacker = AttackerOf(obj);
    CMover2D* mover = AsMover(obj);
    CCtrl2D* main = FindObj(mainId);
    if (attacker && main && mover && slot != kNoSlot) PlayAttack(this, mover, main, skill, slot);
    if (attacker && main && slot == kNoSlot && skill != 0 && main->IsLive()) AddFakeSkill(attacker, main, skill, slot);
    ReadTargetEntries(ar, attacker, slot, skill, 0);
}

void CNetMsgHitDecision::OnHitDecisionArrayWithSelect(CAr& ar, CObj2D* obj) {
    const int slot = ar.GetByte();
    const unsigned mainId = ar.GetUnsigned();
    const int skill = ar.GetWord();
    const unsigned selectId = ar.GetUnsigned();
    CCtrl2D* attacker = AttackerOf(obj);
    CMover2D* mover = AsMover(obj);
    CCtrl2D* main = FindObj(mainId);
    if (attacker && main && mover && slot != kNoSlot) {
        if (skill != 0)
            mover->GetCommand()->DoUseSkill(skill, nullptr, slot);
        else
            mover->GetCommand()->DoAttack(main, slot);
    }
    ReadTargetEntries(ar, attacker, slot, skill, selectId);
}

void CNetMsgHitDecision::OnRepeatedlyHitDecision(CAr& ar, CObj2D* obj) {
    const int slot = ar.GetByte();
    const unsigned targetId = ar.GetUnsigned();
    const int skill = ar.GetWord();
    const unsigned count = ar.GetByte();
    CCtrl2D* attacker = AttackerOf(obj);
    CCtrl2D* target = attacker ? FindObj(targetId) : nullptr;
    if (attacker) attacker->ClearDamage(slot);
    int remembered = -1;
    for (unsigned i = 0; i < count && !ar.IsShortRead(); ++i) {
        AttackResult result;
        const int entrySkill = ar.GetWord();
        result.bHit = ar.GetBool();
        result.nFlags = ar.GetByte();
        ReadPosition(ar, result);
        result.dwTargetId = targetId;
        result.dwAttackerId = attacker ? attacker->GetId() : 0;
        result.nSkillIndex = skill;
        if (entrySkill != skill) remembered = entrySkill;
        if (!attacker || !target) continue;
        if (slot != kNoSlot)
            attacker->AddDamage(slot, result);
        else if (!result.bHit)
            ShowMiss(attacker, target);
    }
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "hit: a repeated hit shorter than its %u entries", count);
        return;
    }
    CMover2D* mover = AsMover(obj);
    if (!mover || !target) return;
    // The entries' own skill (the last that differs from the head's) is what the running action plays.
    if (CAction* primary = mover->GetCommand()->GetPrimaryAction();
        primary && remembered >= 0 && primary->GetActionArgSize() > 0)
        primary->GetActionArgAt(0).SetSkillIndex(remembered);
    PlayAttack(this, mover, target, skill, slot);
}

void CNetMsgHitDecision::OnMissDecision(CAr& ar, CObj2D* obj) {
    AttackResult result;
    const int slot = ar.GetByte();
    result.dwTargetId = ar.GetUnsigned();
    result.nSkillIndex = ar.GetWord();
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "hit: a miss decision shorter than its fields");
        return;
    }
    CCtrl2D* attacker = AttackerOf(obj);
    CCtrl2D* target = FindObj(result.dwTargetId);
    if (!attacker || !target) return;
    if (slot == kNoSlot) {
        ShowMiss(attacker, target);
        AddFakeSkill(attacker, target, result.nSkillIndex, slot);
        return;
    }
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    result.dwAttackerId = attacker->GetId();
    const int skill = result.nSkillIndex;
    if (skill == 0) result.nSkillIndex = WeaponIndex(mover);
    PlayAttack(this, mover, target, skill, slot);
    attacker->SetDamage(slot, result);
}

// The damage messages differ in whether they carry the flags (778, 853) and a knockback point (853).
void CNetMsgHitDecision::ReadDamage(CAr& ar, CObj2D* obj, bool hasFlags, bool hasPosition) {
    AttackResult result;
    result.bHit = true;
    result.dwTargetId = ar.GetUnsigned();
    result.nHPAfter = ar.GetInt();
    if (hasFlags) result.nFlags = ar.GetByte();
    result.nSkillIndex = ar.GetWord();
    result.nDamageType = ar.GetWord();
    if (hasPosition) {
        result.vPos.x = ar.GetWord();
        result.vPos.z = ar.GetWord();
    }
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "hit: a damage message shorter than its fields");
        return;
    }
    ApplyDamage(result, obj);
}

void CNetMsgHitDecision::OnApplyDamageType(CAr& ar, CObj2D* obj) {
    ReadDamage(ar, obj, true, false);
}

void CNetMsgHitDecision::OnApplyDamageNoType(CAr& ar, CObj2D* obj) {
    ReadDamage(ar, obj, false, false);
}

void CNetMsgHitDecision::OnApplyDamageDotKnockback(CAr& ar, CObj2D* obj) {
    ReadDamage(ar, obj, true, true);
}

void CNetMsgHitDecision::ApplyDamage(AttackResult& result, CObj2D* obj) {
    CCtrl2D* attacker = AttackerOf(obj);
    result.dwAttackerId = attacker ? attacker->GetId() : 0;
    CCtrl2D* target = FindObj(result.dwTargetId);
    if (!target) return;
    // The hit points after the blow as the bars print them: within 0 .. the target's maximum.
    const CAttr* attr = target->GetAttr();
    const double max = attr ? std::clamp(attr->GetValue(ATTR_MAX_HP), 1.0, CAttr::kMaxPoints) : CAttr::kMaxPoints;
    const int held = std::clamp(result.nHPAfter, 0, static_cast<int>(max));
    if (held != result.nHPAfter) {
        CLogText::LogMobile(plat::core::kInfo, "hit: object %u sent with %d hit points after a blow, of %d: held at %d",
                            target->GetId(), result.nHPAfter, static_cast<int>(max), held);
        result.nHPAfter = held;
    }
    result.nDamage = DamageOf(target->GetHP() - result.nHPAfter);
    if (attacker) {
        attacker->UpdateDamage(target, result);
    } else {
        // Nobody this client knows struck: the target takes the hit points itself, and dies at 0.
        target->ApplyDamage(nullptr, result);
        if (result.nHPAfter == 0) target->ApplyDeath(nullptr, result);
    }
    const PropItem* record = attacker ? Record(result.nSkillIndex) : nullptr;
    if (!record) return;
    const bool critical = (result.nFlags & AttackResult::kCritical) != 0;
    if (result.nFlags & AttackResult::kHitEffect) {
        AddRecordHitSfx(*record, attacker, target);
        target->PlayHitSound(result.nSkillIndex, critical);
    } else if (result.nFlags & AttackResult::kFakeSkillSfx) {
        AddFakeSkill(attacker, target, result.nSkillIndex, -1);
        target->PlayHitSound(result.nSkillIndex, critical);
    }
}

void CNetMsgHitDecision::OnApplyDeath(CAr& ar, CObj2D* obj) {
    AttackResult result;
    result.bHit = true;
    result.dwTargetId = ar.GetUnsigned();
    result.nFlags = ar.GetByte();
    result.nSkillIndex = ar.GetWord();
    ar.GetWord();
    ReadPosition(ar, result);
    if (ar.IsShortRead()) {
        CLogText::LogMobile(plat::core::kWarn, "hit: a death message shorter than its fields");
        return;
    }
    CCtrl2D* attacker = AttackerOf(obj);
    result.dwAttackerId = attacker ? attacker->GetId() : 0;
    CCtrl2D* target = FindObj(result.dwTargetId);
    if (!target) return;
    result.nDamage = DamageOf(target->GetHP());
    if (attacker)
        attacker->UpdateDamage(target, result);
    else
        target->ApplyDeath(nullptr, result);
    const PropItem* record = Record(result.nSkillIndex);
    if (!(result.nFlags & AttackResult::kHitEffect) || !record) return;
    AddRecordHitSfx(*record, attacker, target);
    target->PlayHitSound(result.nSkillIndex, (result.nFlags & AttackResult::kCritical) != 0);
}

void CNetMsgHitDecision::OnResetCommand(CAr& ar, CObj2D* obj) {
    CMover2D* mover = AsMover(obj);
    if (!mover) return;
    const int code = ar.GetByte();
    if (ar.IsShortRead()) return;
    CMoverCommand* command = mover->GetCommand();
    // Only an attack, a skill or a walk to use a control is what the server refused.
    if (command->IsPrimaryAction(CAction::TYPE_ATTACK) || command->IsPrimaryAction(CAction::TYPE_SKILL) ||
        command->IsPrimaryAction(CAction::TYPE_USE_CTRL))
        command->DoStop(true);
    ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find();
    if (!panel || !mover->IsActiveObj()) return;
    // A skill the player used straight from the panel explains why it failed.
    if (panel->IsDirectUseSkill()) panel->OnCommandResult(code);
    panel->ClearDirectUseSkill();
}

void CNetMsgHitDecision::OnDamageComboExp(CAr& ar, CObj2D*) {
    const int value = ar.GetShort();
    if (ar.IsShortRead() || !CUser2D::GetActiveUser()) return;
    m_nDamageCombo = value;
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnDamageComboExp(value);
}

void CNetMsgHitDecision::OnHitComboExp(CAr& ar, CObj2D*) {
    const int value = ar.GetShort();
    if (ar.IsShortRead() || !CUser2D::GetActiveUser()) return;
    m_nHitCombo = value;
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnHitComboExp(value);
}

void CNetMsgHitDecision::SendHit(int slot, CObj2D* attacker) {
    SendRequest(GetNetManager(), 333, static_cast<unsigned char>(slot), attacker ? attacker->GetId() : 0);
}

void CNetMsgHitDecision::DoUseSkill(CMover2D* attacker, CCtrl2D* target, int skill, int slot) {
    if (!attacker) return;
    attacker->GetCommand()->DoUseSkill(skill, target, slot);
    if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find(); panel && attacker->IsPlayer())
        panel->ClearDirectUseSkill();
}

// The world's controls report their landed hits through this handler.
// ---- Installed by the floor list.
void InstallNetMsgHitDecision() {
    // Bound to the game connection by AddNetMsgHandler, in its place among the feature handlers.
    InstallNetMsgHandler<CNetMsgHitDecision>(20);
    CCtrl2D::SetSendHitHook(
        [](int slot, CCtrl2D* attacker) { CNetMsgHitDecision::GetInstance()->SendHit(slot, attacker); });
}
