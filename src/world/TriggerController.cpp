#include "world/TriggerController.h"

#include "core/Ar.h"
#include "world/Trigger.h"

CTriggerController::CTriggerController() : CCtrl2D(OBJTYPE_TRIGGER_CONTROLLER) {
    m_pTrigger = new CTrigger;
}

CTriggerController::CTriggerController(const CVector3& position, int index, int frame)
    : CCtrl2D(position, 1, index, 0, frame) {
    m_nClassType = OBJTYPE_TRIGGER_CONTROLLER;
    if (!m_pTrigger) m_pTrigger = new CTrigger;
}

void CTriggerController::SerializeAround(CAr& ar) {
    CCtrl2D::SerializeAround(ar);
    if (ar.IsLoading())
        m_bActive = ar.GetBool();
    else
        ar.PutBool(m_bActive);
}
