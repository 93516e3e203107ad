/*
 * Keeps the play-time event in two halves: the dated periods with their step rewards, and the
 * player's own progress. The login block fills the progress first and the period list after it,
 * while the progress can also be read alone. Claims are worked out on demand: the progress
 * supplies the event date, the period list is searched with it, and without a matching period
 * nothing can be claimed.
 */
#include "event/PlayTimeEvent.h"

#include <new>

#include "core/Ar.h"
#include "core/Singleton.h"
#include "event/RewardStateReset.h"
#include "world/LoginRecordBlocks.h"

CPlayTimeEventMgr* CPlayTimeEventMgr::m_pInstance = nullptr;
CPlayTimeEvent* CPlayTimeEvent::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CPlayTimeEventMgr)

bool CPlayTimeEventMgr::SerializeClient(CAr& ar) {
    m_vecInfo.clear();
    if (ar.GetBytesLeft() < 4) {
        ar.RefuseRest();
        return false;
    }
    const int count = ar.GetInt();
    // One period takes 4 + 4 + 5 x (4 + 3 x 8) = 148 bytes, so a count of 2 needs 296. This must
    // be checked before the reserve below, which allocates for whatever count was received.
    constexpr unsigned kPeriodBytes = 4 + 4 + CPlayTimeEventInfo::kSteps * (4 + 3 * (4 + 4));
    if (count < 0 ||
        !ar.CountFits(static_cast<unsigned long long>(count), kPeriodBytes, "play-time event", "periods", true))
        return false;
    m_vecInfo.reserve(static_cast<size_t>(count));
    for (int n = 0; n < count; ++n) {
        CPlayTimeEventInfo info;
        info.nStartDate = static_cast<int>(ar.GetUnsigned());
        info.nEndDate = static_cast<int>(ar.GetUnsigned());
        for (CPlayTimeEventItem& step : info.steps) {
            step.nStep = static_cast<int>(ar.GetUnsigned());
            for (int entry = 0; entry < 3; ++entry) {
                const int item = static_cast<int>(ar.GetUnsigned());
                const int itemCount = static_cast<int>(ar.GetUnsigned());
                // Both values are read before the skip, so a dropped entry still uses up its 8
                // bytes. The two vectors grow together: the same index gives an item and its
                // count.
                if (item <= 0 || itemCount <= 0) continue;
                step.vecItemIndex.push_back(item);
                step.vecCount.push_back(itemCount);
            }
        }
        m_vecInfo.push_back(std::move(info));
    }
    return true;
}

const CPlayTimeEventInfo* CPlayTimeEventMgr::GetData() const {
    const CPlayTimeEvent* progress = CPlayTimeEvent::m_pInstance;
    const int date = progress ? progress->GetEventDate() : 0;
    // Both ends are inclusive: a period from 10 to 20 still holds date 20. Where periods overlap,
    // the earlier one in the list wins.
    for (const CPlayTimeEventInfo& info : m_vecInfo)
        if (info.nStartDate <= date && date <= info.nEndDate) return &info;
    return nullptr;
}

IMPLEMENT_SINGLETON(CPlayTimeEvent)

void CPlayTimeEvent::Init() {
    m_StepFlags.Clear();
    m_PlayTimer.Set(0, false);
    m_nEventDate = 0;
}

bool CPlayTimeEvent::SerializeClient(CAr& ar) {
    Init();
    if (!SerializeClientInfo(ar)) {
        // The period list has not been read at this point, so without this it would keep the
        // periods of an earlier login.
        if (CPlayTimeEventMgr* periods = CPlayTimeEventMgr::GetInstance()) periods->Init();
        return false;
    }
    CPlayTimeEventMgr* periods = CPlayTimeEventMgr::GetInstance();
    return periods && periods->SerializeClient(ar);
}

bool CPlayTimeEvent::SerializeClientInfo(CAr& ar) {
    if (ar.GetBytesLeft() < 4 + 4 + 4) {
        ar.RefuseRest();
        return false;
    }
    m_StepFlags.SetData(ar.GetUnsigned());
    const int seconds = ar.GetInt();
    m_PlayTimer.Set(static_cast<double>(seconds), false);
    m_nEventDate = static_cast<int>(ar.GetUnsigned());
    return true;
}

bool CPlayTimeEvent::IsGetReward(int step) const {
    const CPlayTimeEventMgr* periods = CPlayTimeEventMgr::m_pInstance;
    const CPlayTimeEventInfo* period = periods ? periods->GetData() : nullptr;
    // With steps 0 and 1 taken, step 2 passes once the timer has run out, while step 3 fails below
    // because step 2 is still open.
    if (!period || step < 0 || step >= kSteps || m_StepFlags.GetAt(step) || !m_PlayTimer.IsTimeOut()) return false;
    if (step > 0 && !m_StepFlags.GetAt(step - 1)) return false;
    return period->steps[step].IsHaveRewardItem();
}

bool CPlayTimeEvent::IsGetReward() const {
    const CPlayTimeEventMgr* periods = CPlayTimeEventMgr::m_pInstance;
    const CPlayTimeEventInfo* period = periods ? periods->GetData() : nullptr;
    // Step 0 gates the whole answer: if it has no items, the result is false whatever the later
    // steps hold.
    if (!period || !m_PlayTimer.IsTimeOut() || !period->steps[0].IsHaveRewardItem()) return false;
    for (int step = 0; step < kSteps; ++step)
        if (period->steps[step].IsHaveRewardItem() && !m_StepFlags.GetAt(step)) return true;
    return false;
}

// ---- Installed by the floor list.
void InstallPlayTimeEvent() {
    SetLoginBlockReader(ELoginBlock::kPlayTime, [](CAr& ar) {
        CPlayTimeEvent* event = CPlayTimeEvent::GetInstance();
        // A failed read returns before the note, so the end of the login record clears this part.
        if (!event || !event->SerializeClient(ar)) return false;
        NoteRewardBlockRead(ERewardState::kPlayTime);
        return true;
    });
    AddRewardStateClear(ERewardState::kPlayTime, [] {
        if (CPlayTimeEvent* event = CPlayTimeEvent::m_pInstance) event->Init();
        if (CPlayTimeEventMgr* periods = CPlayTimeEventMgr::m_pInstance) periods->Init();
    });
}
