#include "data/PropMainSummaryPage.h"

#include "app/Config.h"
#include "core/Ar.h"

IMPLEMENT_PROP_INSTANCE(CPropMainSummaryPage)

void CPropMainSummaryPage::Load(CAr& ar) {
    Clear();
    const int language = CConfig::GetInstance()->GetLanguage();
    ar.GetUnsigned();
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
        for (int column = 0; column < CPropLanguage::kLanguageColumns; ++column) {
            const bool on = ar.GetBool();
            if (column == language) shown = on;
        }
        if (shown) m_mapPages[page.nButtonId] = std::move(page);
    }
}

const PropMainSummaryPage* CPropMainSummaryPage::GetPropMainSummaryPage(int buttonId) const {
    auto it = m_mapPages.find(buttonId);
    return it != m_mapPages.end() ? &it->second : nullptr;
}
