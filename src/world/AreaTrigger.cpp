/*
 * Reads and writes a zone's area triggers and area attributes, and looks up a trigger's linked
 * control by its string id. Both directions must keep the same field order and widths, because
 * nothing but the bare values is written. The zone pointer is not archived, so a newly loaded
 * trigger needs SetField before ClearTarget, which without a zone drops the id.
 */
#include "world/AreaTrigger.h"

#include "core/Ar.h"
#include "world/Zone2D.h"

void CAreaTrigger::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutUnsigned(static_cast<unsigned>(m_dwId));
        ar.PutShort(static_cast<short>(m_rect.left));
        ar.PutShort(static_cast<short>(m_rect.top));
        ar.PutShort(static_cast<short>(m_rect.right));
        ar.PutShort(static_cast<short>(m_rect.bottom));
        ar.PutString(m_strTargetId);
        // The low 16 bits are written and read back unsigned: -1 returns as 65535.
        ar.PutWord(static_cast<unsigned short>(m_nValue1));
        ar.PutWord(static_cast<unsigned short>(m_nValue2));
    } else {
        m_dwId = ar.GetUnsigned();
        m_rect.left = ar.GetShort();
        m_rect.top = ar.GetShort();
        m_rect.right = ar.GetShort();
        m_rect.bottom = ar.GetShort();
        m_strTargetId = ar.GetString();
        m_nValue1 = ar.GetWord();
        m_nValue2 = ar.GetWord();
    }
    m_trigger.Serialize(ar);
}

void CAreaTrigger::ClearTarget() {
    if (!m_strTargetId.empty() && (!m_pZone || !m_pZone->GetObjWithKey(m_strTargetId))) m_strTargetId.clear();
}

bool CAreaTrigger::ExecuteLinkObj(int) {
    if (m_strTargetId.empty()) return false;
    if (m_pZone) m_pZone->GetObjWithKey(m_strTargetId);
    return true;
}

void CAreaAttribute::Serialize(CAr& ar) {
    if (ar.IsStoring()) {
        ar.PutRect(m_rect);
        ar.PutUnsigned(m_dwAttr);
        ar.PutByte(static_cast<unsigned char>(m_nKind));
    } else {
        ar.GetRect(m_rect);
        m_dwAttr = ar.GetUnsigned();
        m_nKind = ar.GetByte();
    }
}
