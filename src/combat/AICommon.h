#pragma once
#include "core/Geometry.h"
#include "core/TimerMS.h"
#include "world/AIBase.h"

class CCtrl2D;
class CMover2D;

// A further AI base with the hooks of a roaming AI: moving, attacking and target scans. No AI kind
// builds one; its moves and attacks do nothing and its scans find no target.
class CAICommon : public CAIBase {
public:
    CAICommon() = default;
    explicit CAICommon(CObj2D* owner, bool flag = false) : CAIBase(owner, flag) {}

    using CAIBase::Init;
    virtual void Init(CObj2D* owner) { CAIBase::Init(owner, false); }
    virtual void MoveToDestination(CCtrl2D*) {}
    virtual void MoveToDestination(const CVector3&) {}
    virtual void DoAttack(CCtrl2D*) {}
    virtual unsigned ScanAggroTarget(CMover2D*, int) { return 0; }
    virtual unsigned ScanAnyTarget(CMover2D*, int) { return 0; }
    virtual unsigned ScanCorpseTarget(CMover2D*, int) { return 0; }
    virtual unsigned ScanPCTarget(CMover2D*) { return 0; }
    virtual unsigned ScanSiegeTarget(CMover2D*) { return 0; }
    // The angle from (x2, y2) to (x1, y1) in degrees, 0 to below 360.
    virtual float GetAngleToTarget(float x1, float y1, float x2, float y2);

    int GetRange1() const { return m_nRange1; }
    int GetRange2() const { return m_nRange2; }
    int GetRange3() const { return m_nRange3; }

protected:
    CTimerMS m_timer1;
    CTimerMS m_timer2;
    CVector3 m_vPos1;
    CVector3 m_vPos2;
    int m_nRange1 = 96;
    int m_nRange2 = 960;
    int m_nRange3 = 800;
};
