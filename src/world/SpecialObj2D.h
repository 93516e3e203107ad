#pragma once
#include <cstdint>

#include "core/Timer.h"
#include "world/Ctrl2D.h"
#include "world/TriggerController.h"

class CDamage;

// Small object classes that each add one behaviour to the world-object chain.

// An effect object (category 3) that lives as long as its animation, or until its effect ends it.
class CSfx : public CObj2D {
public:
    CSfx() = default;
    CSfx(int index, int motion, const CVector3& position) { SetSfx(index, motion, position); }

    bool OnUpdate(float dt) override;
    virtual void SetAction(int, float, float) {}
    virtual void OnEndEffect() { SetDestroy(); }
    void SetSfx(int index, int motion, const CVector3& position) { SetObj(position, 3, index, motion, 0); }
    int GetDirection() const override { return m_nDir; }
    void SetDirection(int dir) { m_nDir = dir; }
    // The hit slot of the source's pending results the effect plays when it lands; -1 for none.
    void SetAttackIndex(int index) { m_nAttackIndex = index; }
    int GetAttackIndex() const { return m_nAttackIndex; }
    static bool IsInvalidObjId(unsigned long id);
    static bool IsInvalidObj(CObj2D* obj);

private:
    int m_nDir = 0;
    int m_nAttackIndex = -1;
};

// A smashable object (class type 15): a trigger controller with its own 4-slot attributes, starting
// with HP 2, maximum HP 2 and attribute 25 at 1. Its records are the trigger controller's.
class CSmashable : public CTriggerController {
public:
    CSmashable();
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): the control's update alone: no arrow, no stars
    bool OnUpdate(float dt) override { return CCtrl2D::OnUpdate(dt); }
    // The control's death, then the broken look (motion 1 from its first frame, in the section shown)
    // and no more blocking.
    bool ApplyDeath(CCtrl2D* attacker, AttackResult& result) override;
    // The hit sound of the item that struck.
    void PlayHitSound(int itemIndex, bool critical) override;

private:
    CAttrCtrl m_attrSmashable{this, 4};
};

// A storm mine (class type 31): counts down to its explosion and fades out 0.25 s before.
//   around record: the control's, then u16 time (hundredths of a second) | u64 id
// Each read moves it by +1 on x and on z.
class CStormMine : public CCtrl2D {
public:
    CStormMine() : CCtrl2D(31) {}
    void SerializeAround(CAr& ar) override;
    bool OnUpdate(float dt) override;
    // The control's DoDamage with the first three arguments.
    virtual int DoDamage(int value, CAttackInfo* info, bool flag, bool) { return CCtrl2D::DoDamage(value, info, flag); }
    using CCtrl2D::DoDamage;
    double GetRemainingTime() const { return m_tmCountdown.GetRemainingTime(); }
    uint64_t GetMineId() const { return m_nMineId; }

private:
    CTimer<double> m_tmCountdown;
    uint64_t m_nMineId = 0;
};

// A training dummy (class type 18): carries six values it does not interpret and takes no damage.
//   own and around record (both directions), after the control's own and around records:
//   bool | u32 | u8 | u8 | u32 | u32
class CTrainingDummy : public CCtrl2D {
public:
    CTrainingDummy() : CCtrl2D(18) {}
    void Serialize(CAr& ar) override {
        CCtrl2D::Serialize(ar);
        SerializeValues(ar);
    }
    void SerializeAround(CAr& ar) override {
        CCtrl2D::SerializeAround(ar);
        SerializeValues(ar);
    }
    int DoDamage(int, CAttackInfo*, bool) override { return -1; }
    // A damage record changes nothing on a dummy.
    void ApplyDamage(CCtrl2D*, CDamage*) {}
    using CCtrl2D::ApplyDamage;
    // The hit sound of the item that struck.
    void PlayHitSound(int itemIndex, bool critical) override;

    bool m_bFlag = false;
    unsigned m_dwValue1 = 1;
    int m_nValue2 = 0;
    int m_nValue3 = 100;
    unsigned m_dwValue4 = 0;
    unsigned m_dwValue5 = 0;

private:
    void SerializeValues(CAr& ar);
};

// A target dummy: a training dummy whose first value is 1. The factory does not make it.
class CTargetDummy : public CTrainingDummy {
public:
    CTargetDummy() { m_dwValue1 = 1; }
    int DoDamage(int, CAttackInfo*, bool) override { return -1; }
};
