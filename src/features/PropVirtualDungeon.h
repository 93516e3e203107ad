#pragma once
#include <vector>

#include "data/PropBase.h"

// configure/propvirtualdungeon.dat: u16 free minutes a day | u32 extension cash item | u16 extension
// time | u16 extension cap (minutes) | u8 n | n x u32 suggested items
class CPropVirtualDungeon : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropVirtualDungeon)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override {
        m_nDailyFreeTime = m_nExtensionCash = m_nExtensionTime = m_nExtensionTimeMax = 0;
        m_vecSuggested.clear();
    }
    int GetRecordCount() const override { return static_cast<int>(m_vecSuggested.size()); }

    int GetDailyFreeTime() const { return m_nDailyFreeTime; }
    int GetExtensionTimeCash() const { return m_nExtensionCash; }
    int GetExtensionTime() const { return m_nExtensionTime; }
    int GetExtensionTimeMax() const { return m_nExtensionTimeMax; }
    const std::vector<int>& GetSuggestedItem() const { return m_vecSuggested; }

private:
    CPropVirtualDungeon() = default;

    int m_nDailyFreeTime = 0, m_nExtensionCash = 0, m_nExtensionTime = 0, m_nExtensionTimeMax = 0;
    std::vector<int> m_vecSuggested;
};
DECLARE_PROP_GLOBAL(CPropVirtualDungeon)
