#pragma once
#include <cstdint>
#include <map>

#include "data/PropBase.h"

// For a quest whose objective is to visit a window (its summary link): the window and tab to open.
struct PropSubQuestSummary {
    int nValue0 = 0;
    int nKey = 0;          // the quest's summary link
    uint16_t wFrameId = 0; // window to open
    int nTabId = 0;        // above 0: the button pressed and the tab selected in it
};

// configure/propsubquestsummary.dat:
//   u32 skipped; u32 record count n; n records: i32 value0, i32 key, i32 frame id (kept in 16 bits),
//   i32 tab id. A later record with the same key replaces the earlier one.
class CPropSubQuestSummary : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropSubQuestSummary)
public:
    static constexpr unsigned kRecordBytes = 16;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_mapSummaries.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_mapSummaries.size()); }

    // Null for a key without a record.
    const PropSubQuestSummary* GetPropSubQuestSummary(int key) const;

private:
    std::map<int, PropSubQuestSummary> m_mapSummaries;
};
DECLARE_PROP_GLOBAL(CPropSubQuestSummary)
