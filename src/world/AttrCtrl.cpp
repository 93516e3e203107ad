/*
 * Stores an object's attributes as a table of doubles and carries each change on to the owner and
 * the bars. Values read from an archive go through SetCurValue, which maps the attribute to a
 * slot, bounds point values, stores, then runs the reactions. The record readers then call
 * HoldPoints, which corrects points through SetCurValue again, so a corrected value sets off the
 * same reactions. The set for plain objects maps all attributes onto three slots, so many numbers
 * share one.
 */
#include "world/AttrCtrl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "world/AttrMask.h"
#include "world/Ctrl2D.h"
#include "world/HudEvents.h"
#include "world/Obj2D.h"
#include "world/VelocityInputs.h"
#include "world/Zone2D.h"

CAttr::CAttr(CObj2D* owner, int length) : m_pOwner(owner) {
    if (length != 0) AllocAttr(length);
}

void CAttr::AllocAttr(int n) {
    CVelocityInputs::Touch();
    m_nLength = n > 0 ? n : 0;
    // The trailing () zeroes the values. A length of 0 or less leaves a null table, which the slot
    // checks keep from being read.
    m_pOwnedValues.reset(m_nLength ? new double[static_cast<size_t>(m_nLength)]() : nullptr);
    m_pValues = m_pOwnedValues.get();
}

void CAttr::Clear() {
    CVelocityInputs::Touch();
    for (int i = 0; i < m_nLength; ++i) m_pValues[i] = 0.0;
}

bool CAttr::HasSlot(int attr) const {
    if (attr < 0) return false;
    const int slot = AttributeToIndex(attr);
    return slot >= 0 && slot < m_nLength;
}

double CAttr::PointValue(int attr, double value) {
    if (!IsPointAttr(attr)) return value;
    // NaN is tested first because clamp would let it through: its comparisons with both bounds are
    // false.
    return std::isnan(value) ? 0.0 : std::clamp(value, -kMaxPoints, kMaxPoints);
}

double CAttr::TakePoint(int attr, double value) const {
    const double stored = PointValue(attr, value);
    // NaN differs even from itself, so the second test is what keeps a NaN point stored as 0 out
    // of the log.
    if (stored != value && !(std::isnan(value) && stored == 0.0))
        CLogText::LogMobile(plat::core::kInfo, "attributes: attribute %d of object %u sent as %g: stored as %g", attr,
                            m_pOwner ? m_pOwner->GetId() : 0u, value, stored);
    return stored;
}

void CAttr::SetCurValue(int attr, double value) {
    if (attr < 0) return;
    const int slot = AttributeToIndex(attr);
    if (slot < 0 || slot >= m_nLength) return;
    CVelocityInputs::Touch();
    // The value goes in before the reactions, so that whatever they read from the set is already
    // the new one.
    m_pValues[slot] = TakePoint(attr, value);
    UpdateLinkValue(attr);
    if (m_pOwner) m_pOwner->UpdateVelocity(attr);
    NotifyBars(IsPointAttr(attr));
}

void CAttr::NotifyBars(bool points) {
    if (!m_pOwner) return;
    // The target bar shows the selection's attributes, the status bar the player's hit and mana points.
    if (m_pOwner == CZone2D::GetSelectObj())
        if (ITargetBarListener* bar = CRegistered<ITargetBarListener>::Find()) bar->OnTargetChanged();
    if (points && m_pOwner->IsActiveObj())
        if (ICharacterBarListener* bar = CRegistered<ICharacterBarListener>::Find()) bar->OnHpMpChanged();
}

void CAttr::SetAbilityValue(int attr, double value, bool flag) {
    if (!HasSlot(attr)) return;
    // A huge value from the wire changes the ability by at most what an int holds.
    const double change = value - GetValue(attr);
    if (std::isnan(change)) return;
    // Truncates toward zero, so a change from 10 to 10.6 shows nothing.
    const int delta = static_cast<int>(std::clamp(change, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    if (delta != 0) UpdateAbility(attr, delta, flag);
}

double CAttr::GetValueWithRatio(int attr, int scale) const {
    const double max = GetLinkMax(attr);
    // A value of 50 with a link maximum of 200 and a scale of 100 gives 25.
    return max == 0.0 ? 0.0 : GetValue(attr) * scale / max;
}

bool CAttr::HoldPoints(const char* record) {
    // One pair: the maximum within lowest..kMaxPoints (or only the points within 0..kMaxPoints when the
    // set has no slot for a maximum), then the points within 0..the maximum.
    const auto hold = [this](int attr, int maxAttr, double lowest) {
        if (!HasSlot(attr)) return false;
        bool moved = false;
        double max = kMaxPoints;
        // The maximum is settled first because it bounds the points: 500 hit points sent with a
        // maximum of -5 become 1 of 1.
        if (HasSlot(maxAttr)) {
            const double sent = GetValue(maxAttr);
            max = std::isnan(sent) ? lowest : std::clamp(sent, lowest, kMaxPoints);
            if (max != sent) {
                SetCurValue(maxAttr, max);
                moved = true;
            }
        }
        // A magic point maximum of 0 is one not known yet: it bounds nothing.
        if (max == 0.0) max = kMaxPoints;
        const double value = GetValue(attr);
        const double held = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, max);
        if (held != value) {
            SetCurValue(attr, held);
            moved = true;
        }
        return moved;
    };
    // Run apart from the magic points rather than inside one || expression, which would skip the
    // second pair once the first had moved.
    const bool hp = hold(ATTR_HP, ATTR_MAX_HP, 1.0);
    // A plain object's set keeps every other number in the hit points' slot.
    const bool ownMp = AttributeToIndex(ATTR_MP) != AttributeToIndex(ATTR_HP) &&
                       AttributeToIndex(ATTR_MAX_MP) != AttributeToIndex(ATTR_HP);
    const bool mp = ownMp && hold(ATTR_MP, ATTR_MAX_MP, 0.0);
    if ((hp || mp) && record)
        CLogText::LogMobile(
            plat::core::kInfo,
            "attributes: the %s of object %u sent points the bars cannot print: held within 0 .. their maximum", record,
            m_pOwner ? m_pOwner->GetId() : 0u);
    return hp || mp;
}

void CAttr::SerializeValueByFloat(CAr& ar, int attr) {
    if (ar.IsLoading()) SetCurValue(attr, ar.GetFloat());
}

double CAttr::ReadMaskedValue(CAr& ar, int attr) {
    const float value = UnmaskAttrValue(ar.GetUnsigned());
    if (std::isfinite(value)) return value;
    // Nothing can show a value that is not a number: it reads as 0.
    CLogText::LogMobile(plat::core::kInfo, "attributes: attribute %d sent as a value that is not finite: read as 0",
                        attr);
    return 0;
}

void CAttr::SerializeValueByFloatEncryption(CAr& ar, int attr) {
    if (ar.IsLoading()) SetCurValue(attr, ReadMaskedValue(ar, attr));
}

CAttrCtrl::CAttrCtrl(CObj2D* owner, int length) : CAttr(owner, length) {
    // Slots 0 and 1 are the hit points and their maximum here, so a new set starts at 1 of 1.
    if (m_nLength >= 1) m_pValues[0] = 1.0;
    if (m_nLength >= 2) m_pValues[1] = 1.0;
}

CAttrCtrl::CAttrCtrl(CObj2D* owner, int length, double* storage) : CAttr(owner, length, storage) {
    if (m_nLength >= 1) m_pValues[0] = 1.0;
    if (m_nLength >= 2) m_pValues[1] = 1.0;
}

int CAttrCtrl::AttributeToIndex(int attr) const {
    if (attr == ATTR_MAX_HP) return 1;
    if (attr == ATTR_SLOT3) return 2;
    // Any other number lands on the hit points' slot, so setting ATTR_SPEED on such a set
    // overwrites them.
    return 0;
}

double CAttrCtrl::GetLinkMax(int attr) const {
    if (attr == ATTR_HP) return GetMaxHP();
    if (attr == ATTR_MP) return GetMaxMP();
    return CAttr::GetLinkMax(attr);
}

void CAttrCtrl::SerializeAround(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutUnsigned(MaskAttrValue(static_cast<float>(GetValue(kHP))));
        ar.PutUnsigned(MaskAttrValue(static_cast<float>(GetValue(kMaxHP))));
        return;
    }
    SerializeValueByFloatEncryption(ar, kHP);
    SerializeValueByFloatEncryption(ar, kMaxHP);
    // Held only after both reads: with an old maximum of 300, an incoming 500 of 600 would be cut
    // to 300 if checked before the new maximum arrived.
    HoldPoints("surrounding record");
}

void CAttrStructure::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    // This record brings no maximum, so the points are held against the one already in the set.
    SetCurValue(kHP, ar.GetFloat());
    HoldPoints("structure record");
}
