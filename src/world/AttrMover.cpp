/*
 * Fills a mover's values from property records and packets, and derives walking speed, attack
 * delay and maximum hit points from them. InitProp and SerializeAround hand their batch to
 * SetValues, which stores it whole before it tells anyone; a single change reaches the same point
 * reactions through UpdateLinkValue. The derived getters compute their result on each call from
 * the stored values, the owner and its state, and cache nothing. The points listener sits in one
 * static slot, not one per set.
 */
#include "world/AttrMover.h"
#include "world/HudEvents.h"

#include <algorithm>
#include <iterator>

#include "core/Ar.h"
#include "core/Registered.h"
#include "data/PropItem.h"
#include "data/PropMover.h"
#include "world/Mover2D.h"
#include "world/VelocityInputs.h"
#include "world/Zone2D.h"

namespace {

// The fastest walk of any mover, an admin's too (others stop at 300).
constexpr double kMaxAdminSpeed = 3000;

} // namespace

// The int argument is ignored: the set has kLength slots whatever the caller passes.
CAttrMover::CAttrMover(CObj2D* owner, int) : CAttrCtrl(owner, kLength, m_aValues) {
    MakeAbilityString();
    // The members start cleared; the values are zero but for the two the control's set starts at 1.
    m_aValues[0] = m_aValues[1] = 0.0;
    CVelocityInputs::Touch();
}

// Must run in the constructor, because GetAbilityMap dereferences the pointer without a test. The
// static map outlives the sets that point to it.
void CAttrMover::MakeAbilityString() {
    static const std::map<int, int> kMap = {{12, 0}, {25, 2},  {2, 4},   {16, 5}, {3, 6},   {4, 7},   {75, 9}, {8, 10},
                                            {9, 11}, {74, 13}, {36, 14}, {1, 15}, {28, 24}, {32, 27}, {41, 30}};
    m_pAbility = &kMap;
}

// The class type test is what makes the unchecked cast valid. Callers must expect null, both for a
// set without an owner and for an owner of another type.
CMover2D* CAttrMover::Mover() const {
    if (!m_pOwner) return nullptr;
    const int type = m_pOwner->GetClassType();
    return type == OBJTYPE_MOVER || type == OBJTYPE_USER ? static_cast<CMover2D*>(m_pOwner) : nullptr;
}

void CAttrMover::InitProp() {
    CMover2D* mover = Mover();
    const PropMover* prop = mover ? mover->GetPropMover(true) : nullptr;
    if (!prop) return;
    CPropItem* items = CPropItem::GetInstance();
    const PropItem* item = items ? items->GetPropItem(prop->itemIndex) : nullptr;
    m_nSex = prop->sex;
    static constexpr int kAttrs[] = {ATTR_MAX_MP,       44,         45, ATTR_ATTACK_DELAY, ATTR_SPEED,
                                     ATTR_ATTACK_RANGE, ATTR_MAX_HP};
    // Paired with kAttrs by position, so an entry added to one array needs its partner in the
    // other. Without an item record the range is 0; a maximum HP of -1 in the record is passed on
    // as 1.
    const double values[] = {static_cast<double>(prop->attrValue9),
                             static_cast<double>(prop->attrValue44),
                             static_cast<double>(prop->attrValue45),
                             static_cast<double>(prop->attackSpeed),
                             static_cast<double>(prop->moveSpeed),
                             static_cast<double>(item ? item->range : 0),
                             static_cast<double>(prop->attrValue8 == -1 ? 1 : prop->attrValue8)};
    SetValues(kAttrs, values, static_cast<int>(std::size(kAttrs)));
}

// Works in passes: store, then points, velocity and bars. A listener that reads HP and maximum HP
// thus finds both from the same record, not one new and one old.
void CAttrMover::SetValues(const int* attrs, const double* values, int count) {
    CVelocityInputs::Touch();
    bool points = false, hpReduction = false;
    for (int k = 0; k < count; ++k) {
        const int attr = attrs[k];
        if (attr < 0 || attr >= kLength) continue;
        m_aValues[attr] = TakePoint(attr, values[k]);
        points = points || IsPointAttr(attr);
        hpReduction = hpReduction || attr == ATTR_HP_REDUCTION;
    }
    if (CMover2D* mover = points ? Mover() : nullptr) {
        if (hpReduction) UpdateHpReductionBuff(mover);
        NotifyPoints(mover);
    }
    // A second loop, so that UpdateVelocity runs only once the whole batch is stored. The range
    // test is repeated because skipped numbers are still in attrs.
    if (m_pOwner)
        for (int k = 0; k < count; ++k)
            if (attrs[k] >= 0 && attrs[k] < kLength) m_pOwner->UpdateVelocity(attrs[k]);
    NotifyBars(points);
}

void CAttrMover::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    for (int attr = 0; attr < kLength; ++attr) SerializeValueByFloatEncryption(ar, attr);
    m_nClass = ar.GetByte();
    m_nLevel = ar.GetShort();
    m_nExperience = ar.GetUInt64();
    m_nSecondCounter = ar.GetUInt64();
    m_nSex = ar.GetByte();
    m_nPromotion = ar.GetByte();
    m_nAlignment = ar.GetInt();
    m_nClosingValue = ar.GetShort();
    HoldPoints("character record");
    ApplyInit();
}

void CAttrMover::SerializeAround(CAr& ar) {
    if (!ar.IsLoading()) return;
    double values[std::size(kAroundAttrs)];
    // Collected in a local array first, so nothing reacts to a half-read record.
    for (size_t k = 0; k < std::size(kAroundAttrs); ++k) values[k] = ReadMaskedValue(ar, kAroundAttrs[k]);
    SetValues(kAroundAttrs, values, static_cast<int>(std::size(kAroundAttrs)));
    HoldPoints("surrounding record");
    m_nClass = ar.GetByte();
    // Unsigned here, but signed in SerializeClient: the bits 0xFFFF give level 65535 here and -1
    // there.
    m_nLevel = ar.GetWord();
    m_nSex = ar.GetByte();
    m_nPromotion = ar.GetByte();
    m_nAlignment = ar.GetInt();
    ApplyInit();
}

double CAttrMover::GetVelocity() const {
    CMover2D* mover = Mover();
    double speed = ValueOf(ATTR_SPEED);
    // Every walking mover asks each frame: a mover without buffs has no riding one to look for.
    if (mover) {
        CBuff* buff = mover->GetBuff();
        // The search by item kind runs only when the flag test fails and the buff list is not
        // empty. The riding speed replaces the walking speed, and the caps below apply to it too.
        if (buff->IsBuffItemKind2ByFlags(CBuff::kKind2Riding) ||
            (buff->Getlength() != 0 && buff->IsBuffSameItemKind2(CBuff::kKind2Riding)))
            speed = ValueOf(ATTR_RIDE_SPEED);
    }
    if (mover && !mover->IsAdmin() && speed > 300) speed = 300;
    // An admin walks past the cap, but not without bound: a speed taken as sent (1e16) would carry one
    // step of a frame outside what a position can hold.
    if (speed > kMaxAdminSpeed) speed = kMaxAdminSpeed;
    // A servant under this command drops its own speed for its master's. With the master at 200 it
    // walks at 190, or at about 209 when it lags behind. This comes after the caps, so a master at
    // 300 gives a lagging servant about 313.
    if (mover && mover->IsServant() && mover->GetCommand()->IsPrimaryAction(8)) {
        if (CMover2D* master = mover->GetMaster()) {
            speed = master->GetAttr()->GetVelocity();
            const CVector3 d = master->GetPosition() - mover->GetPosition();
            if (static_cast<int>(d.Distance()) > 256) speed *= 1.1f;
            speed *= 0.95f;
        }
    }
    return speed >= 0 ? speed : 0; // below 0 or not a number: standing
}

// The stored delay is in thousandths and the result has a floor: 1200 gives 1.2, 300 gives 0.45.
double CAttrMover::GetAttackSpeed() const {
    const double speed = GetValue(ATTR_ATTACK_DELAY) / 1000.0;
    return speed < 0.45 ? 0.45 : speed;
}

// The reduction counts only for a player of race 2 outside a battle match instance; a player
// without a zone is reduced as well. A maximum of 2000 with a reduction of 25 gives 1500.
double CAttrMover::GetMaxHP() const {
    const double max = GetValue(ATTR_MAX_HP);
    CMover2D* mover = Mover();
    if (!mover || !mover->IsPlayer() || mover->GetRace() != 2) return max;
    if (mover->GetZone() && mover->GetZone()->IsBattleMatchInstance()) return max;
    // The reduction is a share in percent: one sent outside 0..100 takes nothing or everything.
    return max - std::clamp(GetValue(ATTR_HP_REDUCTION), 0.0, 100.0) / 100 * max;
}

// The HUD's reactions (gauges, the low-HP warning, the target bar, race skills) come with the combat
// HUD; the buff of the HP reduction is kept here.
void CAttrMover::UpdateLinkValue(int attr) {
    if (!IsPointAttr(attr)) return;
    CMover2D* mover = Mover();
    if (!mover) return;
    // The buff is brought up to date before the listeners run, in the same order as in SetValues.
    if (attr == ATTR_HP_REDUCTION) UpdateHpReductionBuff(mover);
    NotifyPoints(mover);
}

// Add is called on every update with a value above 0, not just on the first one; Delete only when
// the buff is found.
void CAttrMover::UpdateHpReductionBuff(CMover2D* mover) {
    if (GetValue(ATTR_HP_REDUCTION) > 0)
        mover->GetBuff()->Add(6200, 0.0f);
    else if (mover->GetBuff()->Find(6200, 0))
        mover->GetBuff()->Delete(6200, 0);
}

IMPLEMENT_REGISTERED_SLOT(CAttrMover::PointsListener, s_pfnPointsChanged, CAttrMover::SetPointsListener)

void CAttrMover::NotifyPoints(CMover2D* mover) {
    // Another mover's points decide whether the player's race skills may aim at it.
    if (CObj2D::GetActiveObj() && !mover->IsActiveObj())
        if (ISkillPanelListener* panel = CRegistered<ISkillPanelListener>::Find()) panel->OnRaceSkillStateChanged();
    // Called for the own player's points as well as for others'. It passes no argument, so a
    // listener has to look up the values itself.
    if (s_pfnPointsChanged) s_pfnPointsChanged();
}

// Goes through SetCurValue, so each attribute sets off its own reactions, unlike a batch in
// SetValues. InitAbility(5, 0, 7, -1) stores 5, 10, 7, 10 in attributes 1 to 4.
void CAttrMover::InitAbility(int a, int b, int c, int d) {
    SetCurValue(1, a > 0 ? a : 10);
    SetCurValue(2, b > 0 ? b : 10);
    SetCurValue(4, d > 0 ? d : 10);
    SetCurValue(3, c > 0 ? c : 10);
}

// Without a mover or a property record the race counts as 0, so the answer is true.
bool CAttrMover::IsHuman() const {
    CMover2D* mover = Mover();
    const PropMover* prop = mover ? mover->GetPropMover(true) : nullptr;
    const int race = prop ? prop->race : 0;
    return race != 11 && race != 12 && race != 13;
}

// ignoreTimer leaves out the timer alone; the two lock attributes still freeze the player.
bool CAttrMover::IsFreezing(bool ignoreTimer) const {
    if (!m_pOwner || !m_pOwner->IsActiveObj()) return false;
    if (GetValue(ATTR_ACTION_LOCK) != 0 || GetValue(ATTR_ACTION_LOCK2) != 0) return true;
    return !ignoreTimer && !m_tmFreezing.IsTimeOver();
}

// An unchanged step returns early and spares the sprite work. The new step is stored before
// ApplySprite, so that the sprite code can already read it.
void CAttrMover::SetPromotion(int step) {
    if (step == m_nPromotion) return;
    m_nPromotion = step;
    if (m_pOwner) m_pOwner->ApplySprite();
}
