/*
 * Keeps the ranking rows the server sends in two caches, one for the whole-server lists and one
 * for the player's own rows. Both read their rows through CRankingInfo::SetData, after CountFits
 * has checked the row count against the archive. A list request carries the load date key held for
 * that list, and the answer's key then tells CWholeRankingMgr::SetData whether to keep the held
 * rows. The own rows have no such key and are read afresh each time, first through the reader that
 * InstallRanking sets.
 */
#include "social/Ranking.h"

#include <algorithm>
#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "social/NetMsgRanking.h"
#include "world/LoginRecordBlocks.h"

CWholeRankingMgr* CWholeRankingMgr::m_pInstance = nullptr;
CMyRankingMgr* CMyRankingMgr::m_pInstance = nullptr;

// Each read starts where the last one stopped, so the order is the wire format. A field added here
// also changes kMinBytes, now 16 + 8 + 16 + 1 + 1 + 8 = 50, which the count checks rely on.
void CRankingInfo::SetData(CAr& ar) {
    m_nRace = ar.GetInt();
    m_nRankingType = ar.GetInt();
    m_nRank = ar.GetInt();
    m_nExtra = ar.GetInt();
    m_nUserId = ar.GetUInt64();
    m_nTierGroup = ar.GetInt();
    m_nTierLevel = ar.GetInt();
    m_nClass = ar.GetInt();
    m_nLevel = ar.GetInt();
    m_strName = ar.GetString();
    m_strGuildName = ar.GetString();
    m_nValue = ar.GetUInt64();
}

// The pointers last until the list is emptied or destroyed. An answer with the same load date key
// rewrites the rows behind them.
std::vector<CRankingInfo*> CWholeRanking::GetRankingInfo() const {
    std::vector<CRankingInfo*> rows;
    rows.reserve(m_vecRankingInfo.size());
    for (const auto& row : m_vecRankingInfo) rows.push_back(row.get());
    return rows;
}

// ---- the whole-server lists ------------------------------------------------------------------------------

IMPLEMENT_SINGLETON(CWholeRankingMgr)

void CWholeRankingMgr::ClearInstance() {
    m_pInstance = nullptr;
}

void CWholeRankingMgr::SendRankingInfo(int race, int kind) {
    const int key = GetLoadDateKey(race, kind);
    // The handler takes the kind before the race, the reverse of this method's own order.
    if (CNetMsgRanking* handler = CNetMsgRanking::GetInstance()) handler->SendRankingInfo(key, kind, race);
}

std::vector<CRankingInfo*> CWholeRankingMgr::GetData(int race, int kind) {
    return m_mapRanking[MakeRankingListKey(race, kind)].GetRankingInfo();
}

int CWholeRankingMgr::GetLoadDateKey(int race, int kind) {
    return m_mapRanking[MakeRankingListKey(race, kind)].GetLoadDateKey();
}

int CWholeRankingMgr::SetData(CAr& ar) {
    const int loadDateKey = ar.GetInt();
    const int kind = ar.GetByte();
    const int race = ar.GetByte();
    const unsigned count = ar.GetWord();
    // Race 2 and kind 5 give 205. Kinds have to stay below 100 for two lists not to share a key.
    const int key = MakeRankingListKey(race, kind);
    if (ar.IsShortRead()) return key;
    if (!IsCheckRnakKey(key)) m_vecRankingKey.push_back(key);
    CWholeRanking& list = m_mapRanking[key];
    // Checked before Init, so a refused count leaves the old rows and their load date key as they
    // were.
    if (!ar.CountFits(count, CRankingInfo::kMinBytes, "rankings", "rows", true)) return key;
    if (list.GetLoadDateKey() != loadDateKey) list.Init();
    list.SetLoadDateKey(loadDateKey);
    for (unsigned n = 0; n < count; ++n) {
        // With 5 rows held and 3 in the answer, rows 0 to 2 are overwritten. After Init nothing is
        // held, so each row is added.
        if (CRankingInfo* held = list.GetAt(n)) {
            held->SetData(ar);
            continue;
        }
        auto row = std::make_unique<CRankingInfo>();
        row->SetData(ar);
        list.AddInfo(std::move(row));
    }
    return key;
}

bool CWholeRankingMgr::IsCheckRnakKey(int key) const {
    return std::find(m_vecRankingKey.begin(), m_vecRankingKey.end(), key) != m_vecRankingKey.end();
}

void CWholeRankingMgr::Clear() {
    // Both go together, or IsCheckRnakKey would still report lists that are gone.
    m_mapRanking.clear();
    m_vecRankingKey.clear();
}

// ---- the player's own rows ----------------------------------------------------------------------------------

IMPLEMENT_SINGLETON(CMyRankingMgr)

void CMyRankingMgr::ClearInstance() {
    m_pInstance = nullptr;
}

bool CMyRankingMgr::SerializeClient(CAr& ar) {
    Clear();
    const unsigned count = ar.GetByte();
    if (ar.IsShortRead() || !ar.CountFits(count, CRankingInfo::kMinBytes, "own rankings", "rows", true)) return false;
    m_vecMyRanking.reserve(count);
    for (unsigned n = 0; n < count; ++n) {
        auto row = std::make_unique<CRankingInfo>();
        row->SetData(ar);
        m_vecMyRanking.push_back(std::move(row));
    }
    // Names make rows longer than the minimum, so the bytes can run out even after the count was
    // accepted. The rows read so far stay in the list, but the caller gets false.
    return !ar.IsShortRead();
}

const CRankingInfo* CMyRankingMgr::GetMyRanking(int race, int kind) const {
    for (const auto& row : m_vecMyRanking)
        if (row->m_nRace == race && row->m_nRankingType == kind) return row.get();
    return nullptr;
}

// ---- Installed by the floor list.
void InstallRanking() {
    // The login record's own-ranking block; a refused count stops the record there.
    SetLoginBlockReader(ELoginBlock::kOwnRankings, [](CAr& ar) {
        CMyRankingMgr* rankings = CMyRankingMgr::GetInstance();
        return rankings && rankings->SerializeClient(ar);
    });
}
