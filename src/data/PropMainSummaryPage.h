#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "data/PropBase.h"

struct PropText;

// A button of the main menu.
struct PropMainSummaryPage {
    int nPageIndex = 0; // running events mark the pages of this number
    std::string strPicture;
    int nButtonId = 0;     // the map key and the id the menu's click handler receives
    uint16_t wFrameId = 0; // window the button opens
    int nTabId = 0;        // above 0: the button pressed and the tab selected in it
    int nPosX = 0;
    int nPosY = 0;
    int nContentIndex = 0; // content that must be unlocked for the button to open its window
};

// configure/propmainsummarypage.dat:
//   u32 skipped; u32 record count n; n records: i32 page index, string picture, i32 button id,
//   i32 frame id (kept in 16 bits), i32 tab id, i32 x, i32 y, i32 content index, 12 x bool (one per
//   language column)
// A record is kept only when the bool of the configured language is true; a later kept record with
// the same button id replaces the earlier one.
class CPropMainSummaryPage : public CPropBase {
    DECLARE_PROP_INSTANCE(CPropMainSummaryPage)
public:
    static constexpr unsigned kMinRecordBytes = 4 + 1 + 4 * 6 + 12;

    using CPropBase::Load;
    void Load(CAr& ar) override;
    void Clear() override { m_mapPages.clear(); }
    int GetRecordCount() const override { return static_cast<int>(m_mapPages.size()); }

    // In button id order.
    const std::map<int, PropMainSummaryPage>& GetData() const { return m_mapPages; }
    // Null for a button without a page.
    const PropMainSummaryPage* GetPropMainSummaryPage(int buttonId) const;
    // True for a button without a page and while the content unlock table does not exist; otherwise
    // whether the page's content is open (CContentsOpenMgr::IsOpen, with its alert).
    bool IsOpen(int buttonId, bool alert) const;
    // The text explaining the unlock condition of the page's content; null without a page, without the
    // unlock table or without a record for the content.
    PropText* GetContentsOpenInfoText(int buttonId) const;

private:
    std::map<int, PropMainSummaryPage> m_mapPages;
};
DECLARE_PROP_GLOBAL(CPropMainSummaryPage)
