/*
 * Loads the main menu buttons enabled for the configured language and tells whether their content
 * is unlocked. The language is applied once, in Load, so a change of language shows only after
 * another Load. The unlock queries go from button id to page to content index and then ask
 * CContentsOpenMgr.
 */
#include "data/PropMainSummaryPage.h"

#include "core/Ar.h"
#include "data/ContentsOpenMgr.h"
#include "data/PropText.h"
#include "resource/ConfigValues.h"

IMPLEMENT_PROP_INSTANCE(CPropMainSummaryPage)

void CPropMainSummaryPage::Load(CAr& ar) {
    Clear();
    IConfigValues* config = GetConfigValues();
    const int language = config ? config->GetLanguage() : 0;
    ar.GetUnsigned();
    // The smallest record is 41 bytes: seven i32, one byte of string and twelve flags.
    const unsigned count = BoundedCount(ar, ar.GetUnsigned(), kMinRecordBytes, "propmainsummarypage");
    for (unsigned r = 0; r < count; ++r) {
        PropMainSummaryPage page;
        page.nPageIndex = ar.GetInt();
        page.strPicture = ar.GetString();
        page.nButtonId = ar.GetInt();
        page.wFrameId = static_cast<uint16_t>(ar.GetInt());
        page.nTabId = ar.GetInt();
        page.nPosX = ar.GetInt();
        page.nPosY = ar.GetInt();
        page.nContentIndex = ar.GetInt();
        bool shown = false;
        // Every column is read even after the match, or the next record would start in the middle
        // of the flags.
        for (int column = 0; column < CPropLanguage::kLanguageColumns; ++column) {
            const bool on = ar.GetBool();
            if (column == language) shown = on;
        }
        // A record that is off leaves an earlier one with the same button id in place.
        if (shown) m_mapPages[page.nButtonId] = std::move(page);
    }
}

const PropMainSummaryPage* CPropMainSummaryPage::GetPropMainSummaryPage(int buttonId) const {
    auto it = m_mapPages.find(buttonId);
    return it != m_mapPages.end() ? &it->second : nullptr;
}

bool CPropMainSummaryPage::IsOpen(int buttonId, bool alert) const {
    const PropMainSummaryPage* page = GetPropMainSummaryPage(buttonId);
    CContentsOpenMgr* contents = CContentsOpenMgr::m_pInstance; // null while the table does not exist
    if (!page || !contents) return true;
    return contents->IsOpen(page->nContentIndex, alert);
}

PropText* CPropMainSummaryPage::GetContentsOpenInfoText(int buttonId) const {
    const PropMainSummaryPage* page = GetPropMainSummaryPage(buttonId);
    CContentsOpenMgr* contents = CContentsOpenMgr::m_pInstance;
    if (!page || !contents) return nullptr;
    const ContentsOpenInfo* info = contents->GetContentsOpenInfo(page->nContentIndex);
    CPropText* texts = CPropText::GetInstance();
    // A missing text table gives null as well, so callers must check the result.
    return info && texts ? texts->GetPropText(info->nTextId) : nullptr;
}
