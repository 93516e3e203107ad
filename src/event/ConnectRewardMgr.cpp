/*
 * Reads the connection rewards from the login record and decides, from the reward table, the
 * connected count and the taken bits, what each day's reward can do. InstallConnectRewardMgr hooks
 * this in: a reader for the login block, and one clear for each of the two managers, run through
 * RewardStateReset.
 */
#include "event/ConnectRewardMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "event/RewardStateReset.h"
#include "features/PropHookConnectReward.h"
#include "world/LoginRecordBlocks.h"

CConnectRewardMgr* CConnectRewardMgr::m_pInstance = nullptr;
CHookConnectRewardMgr* CHookConnectRewardMgr::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CConnectRewardMgr)

void CConnectRewardMgr::Serialize(CAr& ar) {
    // All ten bytes are checked before the first read, so a short block leaves the four values as
    // they were.
    if (!ar.IsLoading() || ar.GetBytesLeft() < 4 + 4 + 1 + 1) {
        ar.RefuseRest();
        return;
    }
    m_dwValue1 = ar.GetUnsigned();
    m_dwValue2 = ar.GetUnsigned();
    m_bySerialDayCnt = ar.GetByte();
    m_bySerialDayRewardFlag = ar.GetByte();
}

// The assignment resets the members in place; the static instance pointer is untouched, so
// pointers to the manager stay valid.
void CConnectRewardMgr::Clear() {
    *this = CConnectRewardMgr();
}

IMPLEMENT_SINGLETON(CHookConnectRewardMgr)

bool CHookConnectRewardMgr::SerializeClient(CAr& ar) {
    // Dropped before the size test, so a short block leaves no reward waiting although the old
    // count and bits stay.
    m_bRewardWaiting = false;
    if (!ar.IsLoading() || ar.GetBytesLeft() < 1 + 1 + 4) {
        ar.RefuseRest();
        return false;
    }
    m_byFirstValue = ar.GetByte();
    m_byConnectedCount = ar.GetByte();
    m_TakenFlags.Serialize(ar);
    if (const CPropHookConnectReward* table = CPropHookConnectReward::GetInstance())
        for (const PropHookConnectReward& record : table->GetPropHookData())
            if (!m_TakenFlags.GetAt(record.step)) m_bRewardWaiting = true;
    return true;
}

bool CHookConnectRewardMgr::IsReward(int day) const {
    return IsRewardFlag(day) == 1;
}

// With 5 days connected, day 7 of the table gives 2; day 5 gives 1 while its bit is clear and 0
// once it is set. A day the table lacks gives 0 before the count is looked at.
int CHookConnectRewardMgr::IsRewardFlag(int day) const {
    const CPropHookConnectReward* table = CPropHookConnectReward::GetInstance();
    if (!table || !table->GetPropHookConnectReward(day)) return 0;
    if (m_byConnectedCount < day) return 2;
    return m_TakenFlags.GetAt(day) ? 0 : 1;
}

void CHookConnectRewardMgr::Clear() {
    *this = CHookConnectRewardMgr();
}

// ---- Installed by the floor list.
void InstallConnectRewardMgr() {
    SetLoginBlockReader(ELoginBlock::kHookConnectReward, [](CAr& ar) {
        CHookConnectRewardMgr* rewards = CHookConnectRewardMgr::GetInstance();
        if (!rewards || !rewards->SerializeClient(ar)) return false;
        NoteRewardBlockRead(ERewardState::kHookConnect);
        return true;
    });
    AddRewardStateClear(ERewardState::kHookConnect, [] {
        // m_pInstance rather than GetInstance: a clear must not make a manager just to empty it.
        if (CHookConnectRewardMgr* rewards = CHookConnectRewardMgr::m_pInstance) rewards->Clear();
    });
    // The serial-connection counters come only by message: every record forgets them.
    AddRewardStateClear(ERewardState::kConnectCounters, [] {
        if (CConnectRewardMgr* counters = CConnectRewardMgr::m_pInstance) counters->Clear();
    });
}
