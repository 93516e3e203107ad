/*
 * Reads and writes a portal's records behind the trigger controller's own, turning each loaded
 * name key into display text.
 */
#include "world/Portal.h"

#include "core/Ar.h"
#include "data/PropText.h"

CPortal::CPortal() {
    m_nClassType = kClassType;
}

CPortal::CPortal(const CVector3& position, int index, int frame) : CTriggerController(position, index, frame) {
    m_nClassType = kClassType;
}

// With no text table the key itself becomes the name.
void CPortal::SetNameKey(const std::string& key) {
    CQuesttellerText* texts = CQuesttellerText::GetInstance();
    m_strName = texts ? texts->GetClientText(key) : key;
}

void CPortal::Serialize(CAr& ar) {
    CTriggerController::Serialize(ar);
    if (ar.IsLoading()) {
        m_bPortalFlag = ar.GetBool();
        SetNameKey(ar.GetString());
        m_byPortalByte = ar.GetByte();
    } else {
        ar.PutBool(m_bPortalFlag);
        ar.PutString(m_strName);
        ar.PutByte(m_byPortalByte);
    }
}

// The byte fills the same field as in the client record, so whichever record loads last decides
// it. Here it comes before the bool.
void CPortal::SerializeAround(CAr& ar) {
    CTriggerController::SerializeAround(ar);
    if (ar.IsLoading()) {
        m_byPortalByte = ar.GetByte();
        m_bAroundFlag = ar.GetBool();
    } else {
        ar.PutByte(m_byPortalByte);
        ar.PutBool(m_bAroundFlag);
    }
}

// Returns without touching the archive when storing.
void CPortal::SerializeAroundName(CAr& ar, int) {
    if (ar.IsStoring()) return;
    SetNameKey(ar.GetString());
    ApplyInit();
}

bool CPortal::OnUpdate(float dt) {
    RenderArrowIcon(dt);
    return CTriggerController::OnUpdate(dt);
}
