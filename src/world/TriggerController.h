#pragma once
#include "world/Ctrl2D.h"

// A control that always carries a trigger and an active flag (portals, the smashable object and the
// battlefield towers derive from it). Its surrounding record is the control's, then bool active.
// The star effect over it while the player meets its condition is drawn with the field.
class CTriggerController : public CCtrl2D {
public:
    CTriggerController();
    CTriggerController(const CVector3& position, int index, int frame);

    void SerializeAround(CAr& ar) override;
    void Serialize(CAr& ar) override { CCtrl2D::Serialize(ar); }
    bool IsActivity() const { return m_bActive; }
    void SetActivity(bool active) { m_bActive = active; }

private:
    bool m_bArrowDone = false;
    bool m_bArrowListener = false;
    float m_fArrowPhase = 0;
    int m_nValue = 0;
    bool m_bActive = true;
};
