// How a control plays the hits the server decided: the queued results of an attack slot when the
// attack lands, direct damage and death, knockback and fragments.
#include <cmath>

#include "core/LogText.h"
#include "core/PrefixPath.h"
#include "core/Random.h"
#include "core/Registered.h"
#include "core/ResourcePath.h"
#include "data/PropItem.h"
#include "platform/scene/actions.h"
#include "platform/scene/sprite.h"
#include "render/EarthQuake.h"
#include "shell/ClientOption.h"
#include "ui/FactoryControl.h"
#include "ui/RootLayer.h"
#include "world/AttrCtrl.h"
#include "world/Ctrl2D.h"
#include "world/FieldContents.h"
#include "world/HitDisplay.h"
#include "world/IdMgr.h"
#include "world/Mover2D.h"
#include "world/User2D.h"
#include "world/ZoneLayer2D.h"

namespace act = plat::scene;

namespace {

constexpr int kDefaultHitSfx = 150;
// Travel time per 128 units of distance, so a push of 64 units lasts 0.35 seconds.
constexpr float kKnockbackSecondsPer128 = 0.7f;
constexpr float kKnockbackRate = 4.0f;
constexpr float kKnockbackFragmentInterval = 0.2f;
// Names the fragment timer. Knockback schedules under this key and OnEndKnockbackSfx cancels by
// it, so both must use the same one.
const char* const kKnockbackKey = "knockback-fragments";
constexpr int kCriticalShake = 15;
constexpr int kAlarmHPPercent = 30;
constexpr int kHudAlarmZOrder = 9999999;
constexpr uint8_t kHudAlarmOpacity = 70;

// Resolves an id at the moment of use. Id 0, a missing manager, an unknown object and a class type
// numbered below OBJTYPE_CTRL all come out as null, so callers need a single test. The comparison
// relies on the numeric order of the class types.
CCtrl2D* ControlOf(unsigned id) {
    CIdMgr* ids = CIdMgr::m_pInstance;
    CCtrl2D* ctrl = ids && id ? ids->GetObj(id) : nullptr;
    return ctrl && ctrl->GetClassType() >= OBJTYPE_CTRL ? ctrl : nullptr;
}

// The static_cast checks nothing at run time, so the two exact class types tested here are what
// make it valid. A mover class with another type number gives null and so counts neither as party
// nor as servant.
CMover2D* MoverOf(CCtrl2D* ctrl) {
    return ctrl && (ctrl->GetClassType() == OBJTYPE_MOVER || ctrl->GetClassType() == OBJTYPE_USER)
               ? static_cast<CMover2D*>(ctrl)
               : nullptr;
}

bool IsMyParty(CCtrl2D* ctrl) {
    CMover2D* mover = MoverOf(ctrl);
    return mover && mover->IsMyParty();
}

bool IsMyAllServant(CCtrl2D* ctrl) {
    CMover2D* mover = MoverOf(ctrl);
    return mover && mover->IsMyAllServant();
}

// Labels show for the local player's own fights and those of its servants, never for its party's.
bool ShowsLabel(CCtrl2D* attacker, CCtrl2D* target) {
    if (!attacker || !target) return false;
    // Tested ahead of the party rule, so a fight between the player and a party member still gets
    // its label.
    if (attacker->IsActiveObj() || target->IsActiveObj()) return true;
    // One party member on either side hides the label, even when the other side is the player's
    // servant.
    if (IsMyParty(attacker) || IsMyParty(target)) return false;
    return IsMyAllServant(attacker) || IsMyAllServant(target);
}

} // namespace

// Plays each queued result of the slot and returns the last target that was really hit. The answer
// is null for a slot out of range, an empty queue or a queue of misses only.
CCtrl2D* CCtrl2D::ApplyAttackEffect(int slot, int sfxId) {
    if (slot < 0 || slot >= GetHitSlotCount()) return nullptr;
    // The results are taken out first: a target's reaction may queue new hits on this control.
    std::vector<AttackResult> results;
    if (m_pendingHits) results.swap((*m_pendingHits)[static_cast<size_t>(slot)]);
    CCtrl2D* lastHit = nullptr;
    unsigned selectId = 0;
    bool shown = false;
    CHitDisplay* display = CHitDisplay::Get();
    for (AttackResult& result : results) {
        CCtrl2D* target = ControlOf(result.dwTargetId);
        CCtrl2D* attacker = ControlOf(result.dwAttackerId);
        // Read before the skip below, so a result whose target is gone still supplies its id. The
        // last nonzero one wins: 7, 0, 9 leaves 9 for OnSendHit.
        if (result.dwSelectId != 0) selectId = result.dwSelectId;
        // Objects may have left or died between queueing and landing; such a result is dropped
        // without label, sound or push.
        if (!target || !target->IsLive() || !attacker) continue;
        if (result.bHit) {
            lastHit = target;
            shown = true;
            if (display) display->AddHitSfx(sfxId < 1 ? kDefaultHitSfx : sfxId, target, this);
            if (result.nFlags & AttackResult::kCritical)
                AddHitEffectDamageCritical(attacker, target, CHitDisplay::HITCOLOR_YELLOW, result.bBossRaid);
            // The two zeros ask Knockback to work out the duration from the distance and to take
            // its default easing rate. A result that also carries kHitEffect is not pushed.
            if ((result.nFlags & AttackResult::kHasPosition) && !(result.nFlags & AttackResult::kHitEffect))
                target->Knockback(attacker, result.vPos, 0, 0, true);
            // Item records carry no shake strength: only a critical hit of the player's own shakes.
            if ((result.nFlags & AttackResult::kCritical) && IsActiveObj())
                if (CEarthQuake* quake = CEarthQuake::GetInstance()) quake->Play(kCriticalShake, 8, 1.0f, 0, false);
            target->PlayHitSound(result.nSkillIndex, (result.nFlags & AttackResult::kCritical) != 0);
            target->SetHitEffect();
            HudPlayerAttackAlarm(target, attacker);
        } else {
            // A miss leaves both lastHit and shown alone, so it gets a label but neither a sound
            // nor a report.
            AddHitEffectDamageMiss(attacker, target, GetEffectColor(result, selectId, target, attacker),
                                   result.bBossRaid);
        }
    }
    // The emptied queue's room goes back to the slot unless a reaction queued new hits on it meanwhile.
    results.clear();
    if (m_pendingHits && (*m_pendingHits)[static_cast<size_t>(slot)].empty())
        (*m_pendingHits)[static_cast<size_t>(slot)].swap(results);
    // Sent once per call, however many targets were hit.
    if (shown) OnSendHit(selectId, slot);
    return lastHit;
}

// The order of the tests decides. When this control is the player's, only the weapon flag counts;
// next, a target on the player's side gives red; what remains is split by skill. A monster missing
// the player gives red, while another user's result with skill index 12 against a monster gives
// yellow. The select id has no influence.
unsigned CCtrl2D::GetEffectColor(const AttackResult& result, unsigned, CCtrl2D* target, CCtrl2D* attacker) const {
    if (!target || !attacker) return CHitDisplay::HITCOLOR_RED;
    if (IsActiveObj()) return result.bWeaponAttack ? CHitDisplay::HITCOLOR_WHITE : CHitDisplay::HITCOLOR_YELLOW;
    if (target->IsActiveObj() || IsMyParty(target) || IsMyAllServant(target)) return CHitDisplay::HITCOLOR_RED;
    return result.nSkillIndex != 0 ? CHitDisplay::HITCOLOR_YELLOW : CHitDisplay::HITCOLOR_WHITE;
}

void CCtrl2D::AddHitEffectDamageCritical(CCtrl2D* attacker, CCtrl2D* target, unsigned colour, bool bossRaid) {
    CHitDisplay* display = CHitDisplay::Get();
    // ShowsLabel refuses a null attacker or target, which is why target can be dereferenced
    // without a test of its own.
    if (display && ShowsLabel(attacker, target))
        display->AddCritical(target->GetPosition(), !IsActiveObj(), colour, false, bossRaid);
}

void CCtrl2D::AddHitEffectDamageMiss(CCtrl2D* attacker, CCtrl2D* target, unsigned colour, bool bossRaid) {
    CHitDisplay* display = CHitDisplay::Get();
    if (display && ShowsLabel(attacker, target))
        display->AddMiss(target->GetPosition(), !IsActiveObj(), colour, false, bossRaid);
}

// Flashes a warning over the screen when the player's own character is hit and either its hit
// points are low or the player is looking elsewhere. The low hit point case needs no option; the
// other depends on the client option for the attacker's kind.
void CCtrl2D::HudPlayerAttackAlarm(CCtrl2D* victim, CCtrl2D* attacker) {
    if (!victim || !victim->IsActiveObj() || victim->GetClassType() != OBJTYPE_USER) return;
    CRootLayer* root = CRootLayer::PeekInstance();
    // The tagged sprite doubles as the "already running" mark, so a burst of hits starts one flash
    // and not a stack of them.
    if (!root || root->getChildByTag(kHudAlarmTag)) return;
    const CAttrCtrl* attr = victim->GetAttr();
    const double maxHP = attr ? attr->GetMaxHP() : 0;
    // The cast cuts the fraction off before comparing: 309 of 1000 is 30.9, becomes 30 and alarms,
    // while 310 gives 31 and does not. Missing attributes leave maxHP at 0, which stops the
    // expression before attr is used or the division is made.
    bool alarm = maxHP > 0 && static_cast<int>(attr->GetHP() * 100 / maxHP) <= kAlarmHPPercent;
    if (!alarm && attacker) {
        CClientOption* options = CClientOption::m_pInstance;
        CMover2D* mover = MoverOf(attacker);
        // The number selects the option to ask: 1 for a player, 2 for a monster. With 0 no option
        // is asked and no alarm follows.
        const int kind = attacker->IsPlayer() ? 1 : mover && mover->GetContentType() == CONTENT_MONSTER ? 2 : 0;
        CZoneLayer2D* zoneLayer = CZoneLayer2D::GetInstance();
        // Without a zone layer only the open mail window counts as being away.
        const bool away = (zoneLayer && !zoneLayer->isVisible()) || FieldContents().IsMailOpen();
        alarm = kind != 0 && options && options->IsOptionAlarm(kind) && away;
    }
    if (!alarm) return;
    act::Sprite* sprite = CFactoryControl::MakeSprite(MakePathWithDir(PrefixPath::gui, "main_hud_alarm.png"),
                                                      plat::core::Vec2(0, 0), plat::core::Vec2(0, 0));
    if (!sprite) return;
    sprite->setOpacity(0);
    root->addChild(sprite, kHudAlarmZOrder, kHudAlarmTag);
    // Lasts 2 seconds: half a second in, half a second out, then one second unseen. The sprite
    // keeps its tag through that last second, which spaces out repeated alarms, and then removes
    // itself.
    sprite->runAction(act::Sequence::create(act::FadeTo::create(0.5f, kHudAlarmOpacity), act::FadeTo::create(0.5f, 0),
                                            act::DelayTime::create(1.0f), act::RemoveSelf::create(true), nullptr));
}

IMPLEMENT_REGISTERED_SLOT(CCtrl2D::SendHitHook, s_pfnSendHit, CCtrl2D::SetSendHitHook)

void CCtrl2D::OnSendHit(unsigned selectId, int slot) {
    CObj2D* active = CObj2D::m_pActiveObj;
    // A user reports only its own hits as the local player. Any other control reports when the
    // select id is that of the active object, and never while there is none.
    const bool reports = GetClassType() == OBJTYPE_USER ? IsActiveObj() : active && selectId == active->GetId();
    if (reports && s_pfnSendHit) s_pfnSendHit(slot, this);
}

// The remaining hit points are written before death is applied, and both steps run on the target
// with this control passed as the attacker.
void CCtrl2D::UpdateDamage(CCtrl2D* target, AttackResult& result) {
    if (!target) return;
    target->ApplyDamage(this, result);
    if (result.nHPAfter != 0) return;
    target->ApplyDeath(this, result);
    const int type = target->GetClassType();
    if ((type == 5 || type == 6) && target->IsMonster()) static_cast<CMover2D*>(target)->AniGold();
}

bool CCtrl2D::ApplyDamage(CCtrl2D*, AttackResult& result) {
    if (!HasOwnAttr()) {
        CLogText::LogMobile(plat::core::kWarn, "hit: object %u has no attributes of its own; damage not applied",
                            GetId());
        return true;
    }
    // The result holds the hit points left, not the loss, so nothing is subtracted and applying it
    // twice gives the same value. A negative figure is stored as 0.
    m_pAttr->SetCurValue(CAttrCtrl::kHP, result.nHPAfter > 0 ? result.nHPAfter : 0);
    return true;
}

bool CCtrl2D::ApplyDeath(CCtrl2D*, AttackResult&) {
    if (HasOwnAttr()) m_pAttr->SetCurValue(CAttrCtrl::kHP, 0);
    // Puts the body beneath siblings with a local order of 0 or more.
    setLocalZOrder(-1);
    return true;
}

// Slides the control to the ground point of `to`, with y set to 0, and returns the seconds it
// takes, or 0 when it was placed there at once. A zero for seconds or rate selects the default.
float CCtrl2D::Knockback(CCtrl2D*, const CVector3& to, float seconds, float rate, bool) {
    const CVector3 end(to.x, 0, to.z);
    if (seconds == 0) {
        const CVector3 d = end - GetPosition();
        seconds = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) * kKnockbackSecondsPer128 / 128.0f;
    }
    if (rate == 0) rate = kKnockbackRate;
    // A negative duration from the caller ends here as well.
    if (seconds <= 0) {
        // No distance to cover: the push ends where it starts.
        SetPosition(end);
        return 0;
    }
    act::MoveTo* move = act::MoveTo::create(seconds, act::Vec3{end.x, end.y, end.z});
    act::EaseOut* eased = move ? act::EaseOut::create(move, rate) : nullptr;
    // Without an action the control still arrives, and neither the knockback flag nor the timer is
    // started.
    if (!eased) {
        SetPosition(end);
        return 0;
    }
    m_bKnockback = true;
    // The callback stands last in the sequence, so the flag and the fragment timer are undone only
    // after the move is complete.
    runAction(act::Sequence::create({eased, act::CallFunc::create([this] { OnEndKnockbackSfx(); })}));
    schedule([this](float dt) { OnUpdateKnockbackSfx(dt); }, kKnockbackFragmentInterval, kKnockbackKey);
    return seconds;
}

void CCtrl2D::OnEndKnockbackSfx() {
    m_bKnockback = false;
    // The timer repeats without limit, so fragments would go on after the push if it were not
    // cancelled.
    unschedule(kKnockbackKey);
}

void CCtrl2D::OnUpdateKnockbackSfx(float) {
    if (!m_bFragmentsOnKnockback) return;
    // With 1000 maximum hit points the figure is 200 for a living control and 500 for a dead one.
    // Without attributes it is 0, which also keeps the warning in DropFragment quiet.
    const double maxHP = m_pAttr ? m_pAttr->GetMaxHP() : 0.0;
    DropFragment(static_cast<int>(maxHP * (IsDeath() ? 0.5 : 0.2)), 32);
}

void CCtrl2D::DropFragment(int damage, int spread) {
    const double maxHP = m_pAttr ? m_pAttr->GetMaxHP() : 0.0;
    if (damage != 0 && maxHP <= 0)
        CLogText::LogMobile(plat::core::kWarn,
                            "hit: object %u has maximum hit points %.0f; a fragment frame would be drawn at random",
                            GetId(), maxHP);
    if (GetFragmentModel() < 1) return;
    // The fragment effect objects come with the effects; the frame is chosen as it will be drawn.
    (void)spread;
}
