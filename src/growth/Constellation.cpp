/*
 * Keeps star levels in a fixed grid and fills it either whole from a record or one level at a
 * time. Every star lookup goes through GetConstellation, whose null for an index outside the grid
 * is what the callers test. The total level and highest constellation index are running values
 * updated beside the star bytes, not recomputed on request. The spirit manager further down shares
 * nothing with the grid; it reads one record and ties its level-up state to a timer.
 */
#include "growth/Constellation.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"

CConstellationMgr* CConstellationMgr::m_pInstance = nullptr;

namespace {
// The smallest entry, one at level 0: constellation, star and level bytes with no values. The
// count check is therefore only a lower bound, and the short-read test in the loop catches the
// rest.
constexpr unsigned kEntryBytes = 3;
} // namespace

IMPLEMENT_SINGLETON(CConstellationMgr)

bool CConstellationMgr::Serialize(CAr& ar) {
    // Cleared before the count is read, so a refused count leaves an empty grid rather than the
    // old levels.
    for (ConstellationMainInfo& main : m_Main) main = ConstellationMainInfo{};
    m_nTotalLevel = 0;
    m_nMaxConstellation = 0;
    const unsigned count = ar.GetWord();
    if (!ar.CountFits(count, kEntryBytes, "constellations", "stars", true)) return false;
    for (unsigned n = 0; n < count; ++n) {
        const int constellation = ar.GetByte();
        const int star = ar.GetByte();
        const int level = ar.GetByte();
        // The level byte can be as high as 255, so the buffer holds that many values. An entry
        // that will be dropped must still be read to its end, or the next one would start in the
        // middle of its values.
        uint8_t values[256] = {};
        for (int v = 0; v < level; ++v) values[v] = ar.GetByte();
        // Tested before anything is stored: the cut entry is lost, while entries stored earlier
        // stay.
        if (ar.IsShortRead()) return false;
        ConstellationSubInfo* sub = GetConstellation(constellation, star);
        if (!sub || level > ConstellationSubInfo::kMaxLevel) {
            CLogText::LogMobile(plat::core::kInfo, "constellations: star %d of %d at level %d: dropped", star,
                                constellation, level);
            continue;
        }
        // Level 3 with values 5, 6, 7 puts 3 in byte 11 and the values in bytes 1 to 3. At level
        // 10 the values end at byte 10, just below the level byte.
        sub->m_Data[ConstellationSubInfo::kLevelByte] = static_cast<uint8_t>(level);
        for (int v = 0; v < level; ++v) sub->m_Data[v + 1] = values[v];
        m_nTotalLevel += level;
        if (constellation > m_nMaxConstellation) m_nMaxConstellation = constellation;
    }
    return true;
}

// The pointer leads into the manager's own grid: callers must not free it or keep it past the
// instance.
ConstellationSubInfo* CConstellationMgr::GetConstellation(int constellation, int star) {
    if (constellation < 0 || constellation >= kConstellations) return nullptr;
    return m_Main[constellation].GetSub(star);
}

int CConstellationMgr::GetLevel(int constellation, int star) {
    const ConstellationSubInfo* sub = GetConstellation(constellation, star);
    return sub ? sub->GetLevel() : 0;
}

bool CConstellationMgr::IsOpen(int constellation, int star) {
    const ConstellationSubInfo* sub = GetConstellation(constellation, star);
    if (!sub || sub->GetLevel() >= ConstellationSubInfo::kMaxLevel) return false;
    // A star already begun stays open up to level 9 without a look at its predecessor.
    if ((constellation == 0 && star == 0) || sub->GetLevel() != 0) return true;
    // Star 0 of constellation 2 depends on star 11 of constellation 1. Star 0 of constellation 0
    // has returned above, so the index never falls to -1 for a valid star.
    const ConstellationSubInfo* before = star == 0
                                             ? GetConstellation(constellation - 1, ConstellationMainInfo::kStars - 1)
                                             : GetConstellation(constellation, star - 1);
    return before && before->GetLevel() != 0;
}

void CConstellationMgr::ConstellationComplete(int constellation, int star, int level, int value) {
    ConstellationSubInfo* sub = GetConstellation(constellation, star);
    if (!sub) return;
    if (level < 0 || level > ConstellationSubInfo::kMaxLevel) {
        CLogText::LogMobile(plat::core::kInfo, "constellations: star %d of %d completed at level %d: refused", star,
                            constellation, level);
        return;
    }
    sub->m_Data[ConstellationSubInfo::kLevelByte] = static_cast<uint8_t>(level);
    sub->m_Data[level] = static_cast<uint8_t>(value); // byte 0 for level 0 is the unused byte
    ++m_nTotalLevel;
    if (constellation > m_nMaxConstellation) m_nMaxConstellation = constellation;
}

void CSpiritSummonMgr::SerializeClient(CAr& ar) {
    m_Info.m_nValue1 = ar.GetInt();
    m_Info.m_nValue3 = ar.GetInt();
    m_Info.m_nValue2 = ar.GetInt();
    for (int& value : m_Info.m_anValues) value = ar.GetInt();
    m_bManagerFlag = ar.GetBool();
    SetLevelUpTime(ar.GetInt());
    // Asks the timer that SetLevelUpTime has just set, so it must come after that call.
    m_Info.m_bLevelUp = !m_LevelUpTimer.IsTimeOut();
    m_Info.m_bFlag = ar.GetBool();
}

void CSpiritSummonMgr::SetLevelUpTime(int seconds) {
    m_LevelUpTimer.Set(static_cast<double>(seconds), false);
    m_Info.m_nLevelUpTime = seconds;
}

// Without the manager flag, this turns true only for a level-up still running when the record was
// read and run out since.
bool CSpiritSummonMgr::IsLevelUpTimeOut() const {
    if (m_bManagerFlag) return true;
    return m_Info.m_bLevelUp && m_LevelUpTimer.IsTimeOut();
}
