#pragma once
#include <memory>
#include <vector>

#include "data/PropBase.h"

// An item kind the quick potion and buff slots accept, and how it is used automatically.
struct PropQuickSetting {
    int nIndex = 0;           // setting number: its 1-based position in the file
    int nItemKind2 = 0;       // item sub-kind the slot accepts
    bool bAutoOption = false; // the potion settings show the automatic-use check box
    int nUseMode = 0;         // 1 whenever the cool-down is over; 2 when no buff of the kind is active
};

// configure/propquicksetting.dat:
//   u32 skipped; u32 record count n; n records: i32 index, i32 item sub-kind, bool auto option,
//   i32 use mode; in file order.
class CPropQuickSetting : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropQuickSetting)
public:
    static constexpr unsigned kRecordBytes = 13;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_vecInfos.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_vecInfos.size()); }

    const std::vector<std::unique_ptr<PropQuickSetting>>& GetInfo() const { return m_vecInfos; }
    // The first record of the sub-kind; null when none.
    const PropQuickSetting* GetInfoKind2(int itemKind2) const;
    // The record at the 1-based position; null outside 1 to n.
    const PropQuickSetting* GetInfoIndex(int position) const;

private:
    std::vector<std::unique_ptr<PropQuickSetting>> m_vecInfos;
};
DECLARE_PROP_GLOBAL(CPropQuickSetting)
