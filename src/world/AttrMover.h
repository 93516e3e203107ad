#pragma once
#include <cstdint>
#include <map>

#include "core/Timer.h"
#include "world/AttrCtrl.h"

class CMover2D;

// A mover's attribute set: 97 values plus level, class, experience, sex, promotion, alignment, a
// freezing timer and the ability map (attribute -> ability text kind of its floating number).
//
// Own player's block (SerializeClient, loading):
//   97 x masked f32 (slots 0..96) | u8 class | i16 level | u64 experience | u64 second counter |
//   u8 sex | u8 promotion | i32 alignment | i16 closing value
// Another mover's block (SerializeAround, loading):
//   masked f32 for attributes 10, 11, 8, 9, 16, 24, 76, 29 | u8 class | u16 level | u8 sex |
//   u8 promotion | i32 alignment
// Both end in ApplyInit; storing writes nothing.
// The 97 values of a mover's set, held in the set itself: a mover made for every record of a zone
// packet gets its values without an allocation of their own. A base, so that it is there (zeroed)
// before the set's own bases use it.
struct CAttrMoverValues {
    double m_aValues[97] = {};
};

class CAttrMover final : private CAttrMoverValues, public CAttrCtrl {
public:
    static constexpr int kLength = static_cast<int>(sizeof(CAttrMoverValues::m_aValues) / sizeof(double));
    static constexpr int kAroundAttrs[8] = {10, 11, 8, 9, 16, 24, 76, 29};

    // Told after a mover's hit or magic points (8-11) or its HP reduction (29) changed: the arena's
    // match HUD registers it to follow both fighters' gauges; none until then.
    using PointsListener = void (*)();
    static void SetPointsListener(PointsListener listener);

    explicit CAttrMover(CObj2D* owner = nullptr, int = kLength);
    void MakeAbilityString();

    int AttributeToIndex(int attr) const override { return attr; }
    // GetValue of an attribute number below kLength: the set is built over its own values and never
    // sized again, so the slot is read without the length and table pointer.
    double GetSlotValue(int attr) const { return m_aValues[attr]; }
    void InitProp() override;
    void Serialize(CAr&) override { ApplyInit(); }
    void SerializeClient(CAr& ar) override;
    void SerializeAround(CAr& ar) override;
    double GetVelocity() const override;
    double GetAttackSpeed() const override;
    void UpdateLinkValue(int attr) override;
    double GetMaxHP() const override;
    double GetMaxMP() const override { return GetValue(ATTR_MAX_MP); }

    // Attributes 1, 2, 3, 4 of the character views; 10 for a value of 0 or less.
    void InitAbility(int a, int b, int c, int d);
    bool IsHuman() const;
    // Only the own player freezes: attribute 13 or 20 set, or (unless ignoreTimer) the timer running.
    bool IsFreezing(bool ignoreTimer) const;
    void SetFreezingTime(float seconds) { m_tmFreezing.Set(seconds, false); }
    // Seconds of freezing left (0 or less once over), whoever the mover is.
    double GetFreezingTimeLeft() const { return m_tmFreezing.GetRemainingTime(); }
    void RecalcParameter() {}

    int GetLevel() const { return m_nLevel; }
    void SetLevel(int level) { m_nLevel = level; }
    int GetClass() const { return m_nClass; }
    void SetClass(int job) { m_nClass = job; }
    int64_t GetExperience() const { return static_cast<int64_t>(m_nExperience); }
    void SetExperience(unsigned long long experience) { m_nExperience = experience; }
    // The experience the next level needs (the experience gauge's maximum).
    unsigned long long GetSecondCounter() const { return m_nSecondCounter; }
    void SetSecondCounter(unsigned long long needed) { m_nSecondCounter = needed; }
    int GetSex() const { return m_nSex; }
    void SetSex(int sex) { m_nSex = sex; }
    // Promotion step, counted from 1; a change re-applies the owner's sprite.
    int GetPromotion() const { return m_nPromotion; }
    void SetPromotion(int step);
    int GetAlignment() const { return m_nAlignment; }
    int GetClosingValue() const { return m_nClosingValue; }
    const std::map<int, int>& GetAbilityMap() const { return *m_pAbility; }

private:
    CMover2D* Mover() const;
    // A record's values in one pass: each stored, then what SetCurValue runs for each comes once for
    // them all (the HP reduction's buff, the points' listeners, the owner's velocity per attribute, the
    // bars). Numbers outside the set are skipped.
    void SetValues(const int* attrs, const double* values, int count);
    // UpdateLinkValue's two parts: the buff that shows the HP reduction, and the listeners of points.
    void UpdateHpReductionBuff(CMover2D* mover);
    void NotifyPoints(CMover2D* mover);
    // GetValue without the call through AttributeToIndex, which is the identity here.
    double ValueOf(int attr) const { return attr >= 0 && attr < m_nLength ? m_pValues[attr] : 0.0; }

    CTimer<double> m_tmFreezing;
    int m_nPromotion = 0;
    // The same for every set: built once, shared.
    const std::map<int, int>* m_pAbility = nullptr;
    int m_nLevel = 0;
    int m_nClass = 0;
    unsigned long long m_nExperience = 0;
    unsigned long long m_nSecondCounter = 0;
    int m_nSex = 0;
    int m_nAlignment = 100;
    int m_nClosingValue = 0;
};
static_assert(ATTR_HP < CAttrMover::kLength, "the hit points are a slot of every mover's set");
