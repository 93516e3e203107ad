/*
 * Keeps the clear count and the claimed-reward bits of each dungeon and answers from them which
 * rewards can still be taken. SerializeClient resets the state and passes the stream to
 * SerializeInfo, which fills two parallel vectors; the reward queries then compare these with the
 * clears the reward table asks for. The install function connects the reader to the login record
 * and the remaining-reward query to the menu bar's badge.
 */
#include "dungeon/PunitiveForce.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "dungeon/WndPunitiveForce.h"
#include "features/PropPunitiveForce.h"
#include "maps/GameNoticeMng.h"
#include "world/LoginRecordBlocks.h"

CPunitiveForce* CPunitiveForce::m_pInstance = nullptr;

namespace {
constexpr unsigned kDungeonBytes = 8;
constexpr int kRewardBadge = 11;
} // namespace

IMPLEMENT_SINGLETON(CPunitiveForce)

void CPunitiveForce::Init() {
    m_vecClearCount.clear();
    m_vecRewardFlags.clear();
    m_bEnterStatus = false;
}

bool CPunitiveForce::SerializeClient(CAr& ar) {
    Init();
    // The entry flag follows the last dungeon in the stream, so it is read only after a whole
    // progress record; otherwise it stays false from Init.
    if (!SerializeInfo(ar)) return false;
    m_bEnterStatus = ar.GetBool();
    return !ar.IsShortRead();
}

bool CPunitiveForce::SerializeInfo(CAr& ar) {
    m_vecClearCount.clear();
    m_vecRewardFlags.clear();
    const unsigned count = ar.GetByte();
    // A count that does not fit skips the loop: both vectors stay empty and of equal length, which
    // the index checks rely on.
    const bool fits = !ar.IsShortRead() && ar.CountFits(count, kDungeonBytes, "punitive force", "dungeons", true);
    for (unsigned n = 0; fits && n < count; ++n) {
        m_vecClearCount.push_back(static_cast<int32_t>(ar.GetUnsigned()));
        m_vecRewardFlags.push_back(ar.GetUnsigned());
    }
    // This also runs after a refused record, so an open page then shows the emptied progress.
    if (CWndMainPunitiveforceDungeonInfo* page = CWndMainPunitiveforceDungeonInfo::GetInstance())
        page->UpdateRewardInfo();
    // A reward the new record leaves to take lights the menu bar's badge (11), one taken puts it out.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) notices->CheckGameNotice(kRewardBadge, false);
    return fits;
}

int CPunitiveForce::GetClearCount(int index) const {
    return index >= 0 && index < GetDungeonCount() ? m_vecClearCount[static_cast<size_t>(index)] : 0;
}

bool CPunitiveForce::IsReward(int index, int slot) const {
    // A shift by 32 or more on a 32-bit value is undefined, hence the upper bound on the slot.
    if (index < 0 || index >= GetDungeonCount() || slot < 0 || slot >= 32) return false;
    // Bit n stands for slot n: flags 5 (binary 101) mean that slots 0 and 2 are claimed.
    return (m_vecRewardFlags[static_cast<size_t>(index)] >> slot) & 1;
}

bool CPunitiveForce::IsRemainReward(int index) const {
    const int clears = GetClearCount(index);
    const CPropPunitiveForce* table = CPropPunitiveForce::GetInstance();
    const PropPunitiveForce* record = table ? table->GetPunitiveForceData(index) : nullptr;
    if (!record) return false;
    for (int slot = 0; slot < 3; ++slot) {
        const PropClearReward* reward = CPropPunitiveForce::GetPunitiveClearReward(record, slot);
        // With 12 clears, a reward asking for 10 counts while its bit is unset; one asking for 15
        // does not.
        if (reward && clears >= reward->clears && !IsReward(index, slot)) return true;
    }
    return false;
}

bool CPunitiveForce::IsRemainReward() const {
    for (int index = 0; index < GetDungeonCount(); ++index)
        if (IsRemainReward(index)) return true;
    return false;
}

// ---- Installed by the floor list.
void InstallPunitiveForce() {
    SetLoginBlockReader(ELoginBlock::kPunitiveForce, [](CAr& ar) {
        CPunitiveForce* force = CPunitiveForce::GetInstance();
        return force && force->SerializeClient(ar);
    });
    // The menu bar's badge: a clear reward still to be taken.
    CGameNoticeMng::SetChecker(kRewardBadge, [](bool) {
        const CPunitiveForce* force = CPunitiveForce::GetInstance();
        return force && force->IsRemainReward();
    });
}
