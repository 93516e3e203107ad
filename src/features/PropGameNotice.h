#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/PropBase.h"
#include "data/TableRows.h"

// One notice type of the notice badges.
struct PropGameNotice {
    int id = 0;
    int shortcutFrame = 0; // 0: no shortcut
    int shortcutTab = 0;   // 0: none
    int spare = 0;
    int contentId = 0; // the content that must be open
    std::string icon;  // under "base/noticeicon/", ".png" appended
    std::string text;
    std::string optionLabel;
    bool timeDependent = false;
    bool operator==(const PropGameNotice&) const = default;
};

// configure/propgamenotice.dat: u32 size word S | u32 count | {5 x i32 (id, frame, tab, spare, content) |
//   string icon | string option label | text (12 strings) | bool time-dependent}, entry [id] of S
class CPropGameNotice : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropGameNotice)
public:
    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Init() override {}
    void Clear() override {
        m_records.Clear();
        m_uTimeDependent = 0;
    }
    int GetRecordCount() const override { return static_cast<int>(m_records.GetRecordCount()); }

    PropGameNotice* GetData(int type) const { return m_records.At(type); }
    const std::vector<PropGameNotice*>& GetDatas() const { return m_records.Index(); }
    // Bit t set: type t (1-31) has a record flagged time-dependent; kept with the records at load.
    uint32_t GetTimeDependentTypes() const { return m_uTimeDependent; }

private:
    CPropGameNotice() = default;

    CRecordBlock<PropGameNotice> m_records;
    uint32_t m_uTimeDependent = 0;
};
DECLARE_PROP_GLOBAL(CPropGameNotice)
