/*
 * Reads the link records into heap objects owned by a vector and answers lookups by id through a
 * map of plain pointers to them. Loading clears the table first, so pointers from an earlier
 * lookup end with a reload.
 */
#include "data/PropQuestDailyMenuLink.h"

#include "core/Ar.h"
#include "core/LogText.h"
#include "data/Project.h"

IMPLEMENT_PROP_INSTANCE(CPropQuestDailyMenuLink)

void CPropQuestDailyMenuLink::Clear() {
    m_vecRecords.clear();
    m_nSlotCount = 0;
    m_mapLinks.clear();
}

void CPropQuestDailyMenuLink::Load(CAr& ar) {
    Clear();
    m_nSlotCount = ar.GetUnsigned();
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kMinRecordBytes, "propquestdailymenulink");
    for (unsigned r = 0; r < count; ++r) {
        auto link = std::make_unique<PropQuestDailyMenuLink>();
        link->nId = ar.GetInt();
        link->nValue4 = ar.GetInt();
        link->strWindowClass = ar.GetString();
        link->nViaMainMenu = ar.GetByte();
        link->nOpenMode = ar.GetInt();
        link->nButtonId = ar.GetInt();
        link->nFrameId = ar.GetInt();
        link->nListControlId = ar.GetInt();
        link->nListEntry = ar.GetInt();
        link->strName = CProject::ReadLangString(ar);
        link->strText = CProject::ReadLangString(ar);
        // Tested only after the whole record is read, so a dropped one still leaves the archive at
        // the next. With 10 slots, ids 0 to 9 pass and 10 is dropped.
        if (link->nId < 0 || static_cast<unsigned>(link->nId) >= m_nSlotCount) {
            CLogText::LogMobile(plat::core::kWarn, "propquestdailymenulink: link id %d outside the %u slots, dropped",
                                link->nId, m_nSlotCount);
            continue;
        }
        // Taken before the move, which empties link but leaves the object at its address. For a
        // repeated id the map keeps the later record.
        m_mapLinks[link->nId] = link.get();
        m_vecRecords.push_back(std::move(link));
    }
}

const PropQuestDailyMenuLink* CPropQuestDailyMenuLink::GetPropQuestDailyMenuLink(int id) const {
    if (id < 0 || static_cast<unsigned>(id) >= m_nSlotCount) return nullptr;
    auto it = m_mapLinks.find(id);
    return it != m_mapLinks.end() ? it->second : nullptr;
}
