#include "pvp/OneOnOneMatchInfo.h"

#include <new>

#include "core/Ar.h"
#include "core/DestroyInstance.h"
#include "world/LoginRecordBlocks.h"

COneOnOneMatchInfo* COneOnOneMatchInfo::m_pInstance = nullptr;

namespace {
const struct COneOnOneLoginBlock {
    COneOnOneLoginBlock() {
        SetLoginBlockReader(ELoginBlock::kOneOnOneMatch, [](CAr& ar) {
            COneOnOneMatchInfo::GetInstance()->SerializeClient(ar);
            return !ar.IsShortRead();
        });
    }
} s_oneOnOneLoginBlock;
} // namespace

COneOnOneMatchInfo* COneOnOneMatchInfo::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) COneOnOneMatchInfo;
        if (m_pInstance) AddDestroyInstance(&COneOnOneMatchInfo::DestroyInstance);
    }
    return m_pInstance;
}

void COneOnOneMatchInfo::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void COneOnOneMatchInfo::SerializeClient(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_nValue1 = ar.GetInt();
    m_nValue2 = ar.GetInt();
    m_nRank = ar.GetInt();
    m_nValue3 = ar.GetInt();
    m_bDailyReward = ar.GetBool();
    m_bWeeklyReward = ar.GetBool();
}
