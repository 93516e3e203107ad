#include "world/Trigger.h"

#include "core/Ar.h"
#include "world/Mover2D.h"
#include "world/PlayerQuests.h"
#include "world/Zone2D.h"

void CTrigger::Init() {
    m_strName.clear();
    m_nKind = m_nValue2 = 0;
    m_bArrowIcon = false;
    m_nQuestCategory = m_nQuestIndex = 0;
    m_bQuestFlag0 = m_bQuestInProgress = m_bQuestSucceeded = m_bQuestCompleted = false;
    m_nMinLevel = m_nMaxLevel = 0;
    m_nRace = m_nRaceMission = 0;
    m_nItemIndex = m_nItemCount = 0;
    m_bItemFlag0 = m_bItemEffect = false;
}

void CTrigger::SerializeAround(CAr& ar) {
    if (ar.IsStoring()) return;
    m_nKind = ar.GetByte();
    m_nQuestCategory = ar.GetByte();
    m_nQuestIndex = ar.GetByte();
    m_bQuestInProgress = ar.GetBool();
    m_bQuestSucceeded = ar.GetBool();
    m_bQuestCompleted = ar.GetBool();
    m_nMinLevel = ar.GetWord();
    m_nMaxLevel = ar.GetWord();
    m_nRace = ar.GetByte();
    m_nRaceMission = ar.GetWord();
    m_nItemIndex = ar.GetWord();
    m_nItemCount = ar.GetByte();
    m_bItemEffect = ar.GetBool();
}

bool CTrigger::IsEmptyCondition() const {
    return (m_nQuestCategory == 0 || m_nQuestIndex == 0) && (m_nMinLevel == 0 || m_nMaxLevel == 0) && m_nRace == 0 &&
           m_nRaceMission == 0 && (m_nItemIndex == 0 || m_nItemCount == 0) && !m_bItemFlag0;
}

// The quest condition asks the player's quest model: a quest it holds (in progress or succeeded) passes
// by those two flags; one it does not hold passes only when the completed flag is set and it is done.
// A race mission passes while it is in progress. The item condition counts the item in the subject's
// bags only.
bool CTrigger::DecideCondition(CObj2D* subject, CCtrl2D*) const {
    if (!subject || !(subject->IsClassType(OBJTYPE_MOVER) || subject->IsClassType(OBJTYPE_USER))) return false;
    auto* mover = static_cast<CMover2D*>(subject);
    if (m_nQuestCategory != 0 && m_nQuestIndex != 0) {
        const int status = PlayerQuests().GetQuestStatus(QuestId(m_nQuestCategory, m_nQuestIndex));
        if (status < 0) return false;
        const bool held = status == 1 || status == 2;
        const bool pass = held ? ((m_bQuestInProgress && status == 1) || (m_bQuestSucceeded && status == 2))
                               : (m_bQuestCompleted && status > 2);
        if (!pass) return false;
    }
    if (m_nMinLevel != 0 && m_nMaxLevel != 0) {
        const int level = mover->GetLevel();
        if (level < m_nMinLevel || level > m_nMaxLevel) return false;
    }
    if (m_nRace != 0 && mover->GetRace() != m_nRace) return false;
    if (m_nRaceMission != 0 && !PlayerQuests().IsRaceMissionActivity(m_nRaceMission)) return false;
    if (m_nItemIndex != 0 && m_nItemCount != 0 &&
        mover->GetContainer()->SumItemNum(m_nItemIndex, true, false, false) < m_nItemCount)
        return false;
    return true;
}

std::string CTrigger::GetLuaTableName(const CZone2D* zone) {
    return zone ? "Zone_" + zone->GetZoneName() : std::string();
}
