#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/PropBase.h"

// A link performed by the root layer (FrameLinkForScript): open a window, press a button in it and
// scroll a list of it to an entry.
struct PropQuestDailyMenuLink {
    int nId = 0;
    int nValue4 = 0;
    std::string strName;
    std::string strText;
    std::string strWindowClass; // class name of the window to open
    int nViaMainMenu = 0;       // 1: open the main menu first and close every main summary page
    int nOpenMode = 0;          // second argument of the window opening
    int nButtonId = 0;          // above 0: the button of the opened window to press
    int nFrameId = 0;           // window in which the list lies
    int nListControlId = 0;     // above 0: the list control inside that window
    int nListEntry = 0;         // above 0: the list is scrolled to entry nListEntry - 1
};

// configure/propquestdailymenulink.dat:
//   u32 link slot count; u32 record count n; n records: i32 id, i32 value4, string window class,
//   u8 via main menu, i32 open mode, i32 button id, i32 frame id, i32 list control id, i32 list entry,
//   lang name, lang text
// A record goes into slot `id`; an id outside the slots is dropped with a log line.
class CPropQuestDailyMenuLink : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropQuestDailyMenuLink)
public:
    static constexpr unsigned kMinRecordBytes = 4 + 4 + 1 + 1 + 4 * 5 + 24;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override;
    int GetRecordCount() const override { return static_cast<int>(m_vecRecords.size()); }

    // Null outside the slots and where the file has no link.
    const PropQuestDailyMenuLink* GetPropQuestDailyMenuLink(int id) const;

private:
    std::vector<std::unique_ptr<PropQuestDailyMenuLink>> m_vecRecords;
    unsigned m_nSlotCount = 0;
    std::unordered_map<int, const PropQuestDailyMenuLink*> m_mapLinks;
};
DECLARE_PROP_GLOBAL(CPropQuestDailyMenuLink)
