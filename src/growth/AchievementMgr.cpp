/*
 * Keeps the player's achievement progress and level summary, and counts the rewards waiting to be
 * taken. Serialize fills everything from the login record; later SetComplete and SetReward change
 * single entries or the summary. The list is indexed by achievement id, the same key used for the
 * static achievement table, which supplies goals, groups and the in-use mark. The waiting count is
 * stored, not computed on request, so code that changes a completion or reward flag has to run
 * CheckRewardCount afterwards, as these methods do.
 */
#include "growth/AchievementMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "features/PropAchievement.h"
#include "world/LoginRecordBlocks.h"

CAchievementMgr* CAchievementMgr::m_pInstance = nullptr;

namespace {
// Bytes one bonus and one progress record take in the stream, 11 and 8; the size checks rely on
// them matching the reads.
constexpr unsigned kBonusBytes = 2 + 1 + 8;
constexpr unsigned kRecordBytes = 2 + 4 + 1 + 1;

} // namespace

IMPLEMENT_SINGLETON(CAchievementMgr)

void CAchievementMgr::ClearBonuses() {
    for (auto& row : m_LevelBonus)
        for (ItemAttrModif& bonus : row) bonus.Clear();
}

void CAchievementMgr::Serialize(CAr& ar) {
    if (!ar.IsLoading()) return;
    m_vecAchievement.clear();
    ClearBonuses();
    const int level = ar.GetWord();
    m_nLevel = level;
    if (level == 0) return;
    m_nExp = ar.GetUnsigned();
    m_nMaxExp = ar.GetUnsigned();
    m_nStartLevel = ar.GetWord();
    for (int row = 0; row < kLevelRows; ++row) {
        m_nLevelImage[row] = ar.GetWord();
        // A row without an image has no bonus block in the stream, so reading a count here would
        // shift everything after it.
        if (m_nLevelImage[row] == 0) continue;
        if (!ReadRowBonuses(ar, m_LevelBonus[row], "achievements")) return;
    }
    const unsigned total = ar.GetWord();
    // Checked before the list is sized, so a bad count allocates nothing: 100 records need 800
    // bytes left.
    if (static_cast<unsigned long long>(total) * kRecordBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "achievements: %u records in %llu bytes: refused", total,
                            ar.GetBytesLeft());
        ar.RefuseRest();
        return;
    }
    // Slots start zeroed because the records may come in any order and leave ids out.
    m_vecAchievement.assign(total, AchievementInfo{});
    for (unsigned n = 0; n < total; ++n) {
        AchievementInfo info;
        info.m_nId = ar.GetWord();
        info.m_nCount = ar.GetUnsigned();
        info.m_bComplete = ar.GetBool();
        info.m_bReward = ar.GetBool();
        // The id picks the slot, not the read position; if an id comes twice, the later record
        // wins.
        if (static_cast<unsigned>(info.m_nId) < total) m_vecAchievement[static_cast<size_t>(info.m_nId)] = info;
    }
    CheckRewardCount();
}

// Slots past the count keep what the caller had in them, which is why Serialize clears the bonuses
// first.
bool CAchievementMgr::ReadRowBonuses(CAr& ar, ItemAttrModif* row, const char* what) {
    const unsigned count = ar.GetByte();
    if (static_cast<unsigned long long>(count) * kBonusBytes > ar.GetBytesLeft()) {
        CLogText::LogMobile(plat::core::kInfo, "%s: %u bonuses of a level row in %llu bytes: refused", what, count,
                            ar.GetBytesLeft());
        ar.RefuseRest();
        return false;
    }
    if (count > kRowBonuses)
        CLogText::LogMobile(plat::core::kInfo, "%s: a level row holds %u bonuses: the first %d kept", what, count,
                            kRowBonuses);
    for (unsigned n = 0; n < count; ++n) {
        ItemAttrModif bonus;
        bonus.nAttribute = ar.GetWord();
        bonus.nValueType = ar.GetByte();
        bonus.dValue = ar.GetDouble();
        // Surplus bonuses are still read, so the stream ends up at the next row.
        if (n < static_cast<unsigned>(kRowBonuses)) row[n] = bonus;
    }
    return true;
}

// Recounts from zero instead of adjusting the old number, so repeated calls do no harm. Without
// the table the count stays 0.
void CAchievementMgr::CheckRewardCount() {
    m_nRewardCnt = 0;
    const CPropAchievement* table = CPropAchievement::GetInstance();
    if (!table) return;
    for (size_t i = 0; i < m_vecAchievement.size(); ++i) {
        const PropAchievement* row = table->GetPropAchievement(static_cast<int>(i));
        const AchievementInfo& info = m_vecAchievement[i];
        if (row && row->id != 0 && row->inUse != 0 && info.m_bComplete && !info.m_bReward) ++m_nRewardCnt;
    }
}

// The pointer leads into the list, so it must not be kept across a Serialize call, which rebuilds
// that list.
AchievementInfo* CAchievementMgr::GetAchievementInfo(int id) {
    if (id <= 0 || id >= static_cast<int>(m_vecAchievement.size())) return nullptr;
    return &m_vecAchievement[static_cast<size_t>(id)];
}

const AchievementInfo* CAchievementMgr::GetAchievementInfo(int id) const {
    // The cast only shares the lookup; the other overload changes nothing.
    return const_cast<CAchievementMgr*>(this)->GetAchievementInfo(id);
}

int CAchievementMgr::IsStatus(int id) const {
    const AchievementInfo* info = GetAchievementInfo(id);
    if (!info || !info->m_bComplete) return 0;
    return info->m_bReward ? 2 : 1;
}

bool CAchievementMgr::SetComplete(int id, bool complete, int count) {
    AchievementInfo* info = GetAchievementInfo(id);
    if (!info) return false;
    // The count is stored before the goal is tested. With a goal of 10, a count of 7 is kept but
    // returns false and leaves the completion flag alone; 10 sets the flag to `complete` and
    // returns true.
    info->m_nCount = static_cast<unsigned>(count);
    const CPropAchievement* table = CPropAchievement::GetInstance();
    const PropAchievement* row = table ? table->GetPropAchievement(id) : nullptr;
    // Without a table record there is no goal to reach: the count is kept, nothing completes.
    if (!row || count < row->goal) return false;
    info->m_bComplete = complete;
    CheckRewardCount();
    return true;
}

bool CAchievementMgr::SetReward(int id, bool rewarded, bool levelData, int level, unsigned exp, unsigned maxExp,
                                const int* images, int startLevel, const ItemAttrModif* bonuses) {
    if (id != 0) {
        AchievementInfo* info = GetAchievementInfo(id);
        // An unknown id stops here, before the level data is touched, so a failed call changes
        // nothing.
        if (!info) return false;
        info->m_bReward = rewarded;
    }
    if (levelData) {
        m_nLevel = level;
        m_nExp = exp;
        m_nMaxExp = maxExp;
        // Null `images` zeroes the row images, and null `bonuses` leaves the bonuses cleared; old
        // values do not survive a new summary.
        for (int row = 0; row < kLevelRows; ++row) m_nLevelImage[row] = images ? images[row] : 0;
        m_nStartLevel = startLevel;
        ClearBonuses();
        if (bonuses)
            for (int row = 0; row < kLevelRows; ++row)
                for (int n = 0; n < kRowBonuses; ++n) m_LevelBonus[row][n] = bonuses[row * kRowBonuses + n];
    } else {
        m_nExp = exp;
    }
    CheckRewardCount();
    return true;
}

int CAchievementMgr::GetNotReward(const PropAchievementSubkey* list, int category) const {
    if (!list) return -1;
    const CPropAchievement* table = CPropAchievement::GetInstance();
    if (!table) return -1;
    for (int id : list->ids) {
        const PropAchievement* row = table->GetPropAchievement(id);
        if (!row || row->inUse == 0 || row->group != category) continue;
        // The first usable record of the category decides: if it is not part of a chain, the
        // search ends, even if later ids have rewards waiting.
        if (!row->chain) return -1;
        if (IsStatus(row->id) == 1) return row->id;
    }
    return -1;
}

// ---- Installed by the floor list.
void InstallAchievementMgr() {
    // The challenge window's achievement page reads the player's achievements here.
    SetAchievementStateSource([]() -> IAchievementState* { return CAchievementMgr::GetInstance(); });
    // The login record's achievement block; a cut or a refused count inside it stops the record there.
    SetLoginBlockReader(ELoginBlock::kAchievements, [](CAr& ar) {
        if (CAchievementMgr* achievements = CAchievementMgr::GetInstance()) achievements->Serialize(ar);
        // A short read is reported as false, so the caller can tell that the block was cut.
        return !ar.IsShortRead();
    });
}
