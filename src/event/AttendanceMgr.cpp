#include "event/AttendanceMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/DestroyInstance.h"
#include "data/features/PropAttendanceEvent.h"
#include "world/LoginRecordBlocks.h"

CAttendanceMgr* CAttendanceMgr::m_pInstance = nullptr;

CAttendanceMgr* CAttendanceMgr::GetInstance() {
    if (!m_pInstance) {
        m_pInstance = new (std::nothrow) CAttendanceMgr;
        if (m_pInstance) AddDestroyInstance(&CAttendanceMgr::DestroyInstance);
    }
    return m_pInstance;
}

void CAttendanceMgr::DestroyInstance() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CAttendanceMgr::Serialize(CAr& ar, bool table) {
    if (!ar.IsLoading()) return;
    // Each value is taken only when it arrived whole, so that a cut keeps what came before it.
    const int rewardFlag = ar.GetInt();
    if (ar.IsShortRead()) return;
    m_nRewardFlag = rewardFlag;
    const int month = ar.GetInt();
    if (ar.IsShortRead()) return;
    m_nMonth = month % 100;
    const int rewardCount = ar.GetInt();
    if (ar.IsShortRead()) return;
    m_nRewardCnt = rewardCount;
    const uint8_t serialDay = ar.GetByte();
    if (ar.IsShortRead()) return;
    m_bySerialDay = serialDay;
    m_SerialRewardFlag.Serialize(ar);
    if (table && !ar.IsShortRead())
        if (CPropAttendanceEvent* events = CPropAttendanceEvent::GetInstance()) events->Serialize(ar);
}

void CAttendanceMgr::SerializeTimeReward(CAr& ar) {
    if (!ar.IsLoading()) return;
    const int seconds = ar.GetInt();
    if (ar.IsShortRead()) return;
    m_nPlaySeconds = seconds;
    m_TimeRewardFlag.Serialize(ar);
    SetPlayTimer();
}

void CAttendanceMgr::SetPlayTimer() {
    m_PlayTimer.Set(static_cast<double>(kDaySeconds) - m_nPlaySeconds, false);
}

int CAttendanceMgr::GetPlayTime() const {
    return kDaySeconds - static_cast<int>(m_PlayTimer.GetRemainingTime());
}

void CAttendanceMgr::ClearPlayTime() {
    m_nPlaySeconds = 0;
    m_TimeRewardFlag.Clear();
    SetPlayTimer();
}

namespace {

// The login record's attendance block, with the attendance reward table; a cut inside it stops the
// record there.
const struct CAttendanceLoginBlock {
    CAttendanceLoginBlock() {
        SetLoginBlockReader(ELoginBlock::kAttendance, [](CAr& ar) {
            if (CAttendanceMgr* attendance = CAttendanceMgr::GetInstance()) attendance->Serialize(ar, true);
            return !ar.IsShortRead();
        });
    }
} s_attendanceLoginBlock;

} // namespace
