#include "event/AttendanceMgr.h"

#include <new>

#include "core/Ar.h"
#include "core/LogText.h"
#include "core/Singleton.h"
#include "event/RewardStateReset.h"
#include "features/PropAttendanceEvent.h"
#include "maps/GameNoticeMng.h"
#include "world/LoginRecordBlocks.h"

CAttendanceMgr* CAttendanceMgr::m_pInstance = nullptr;

IMPLEMENT_SINGLETON(CAttendanceMgr)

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
    // A new state may light or put out the attendance and access-time badges.
    if (CGameNoticeMng* notices = CGameNoticeMng::PeekInstance()) {
        notices->CheckGameNotice(kAttendanceNotice, false);
        notices->CheckGameNotice(kAccessTimeNotice, false);
    }
}

void CAttendanceMgr::SerializeTimeReward(CAr& ar) {
    if (!ar.IsLoading()) return;
    const int seconds = ar.GetInt();
    if (ar.IsShortRead()) return;
    // A day has no more seconds than 86,400 and none fewer than 0: the timer's count stays a day's.
    m_nPlaySeconds = seconds < 0 ? 0 : seconds > kDaySeconds ? kDaySeconds : seconds;
    if (m_nPlaySeconds != seconds)
        CLogText::LogMobile(plat::core::kInfo, "play time: %d seconds played today, kept as %d", seconds,
                            m_nPlaySeconds);
    m_TimeRewardFlag.Serialize(ar);
    SetPlayTimer();
}

void CAttendanceMgr::SetPlayTimer() {
    m_PlayTimer.Set(static_cast<double>(kDaySeconds) - m_nPlaySeconds, false);
}

int CAttendanceMgr::GetPlayTime() const {
    const double remaining = m_PlayTimer.GetRemainingTime();
    // A day without the server's reset keeps counting past its end: the played time stays a day's.
    if (remaining <= 0) return kDaySeconds;
    return kDaySeconds - static_cast<int>(remaining);
}

void CAttendanceMgr::ClearPlayTime() {
    m_nPlaySeconds = 0;
    m_TimeRewardFlag.Clear();
    SetPlayTimer();
}

void CAttendanceMgr::ClearAttendance() {
    m_nMonth = m_nRewardCnt = m_nRewardFlag = 0;
    m_bySerialDay = 0;
    m_SerialRewardFlag.Clear();
}

// ---- Installed by the floor list.
void InstallAttendanceMgr() {
    // The login record's attendance block, with the attendance reward table; a cut inside it stops the
    // record there.
    SetLoginBlockReader(ELoginBlock::kAttendance, [](CAr& ar) {
        if (CAttendanceMgr* attendance = CAttendanceMgr::GetInstance()) attendance->Serialize(ar, true);
        if (ar.IsShortRead()) return false;
        NoteRewardBlockRead(ERewardState::kAttendance);
        return true;
    });
    // The day's play time and the access-time rewards taken, further down the record.
    SetLoginBlockReader(ELoginBlock::kTimeReward, [](CAr& ar) {
        CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
        if (!attendance) return false;
        if (ar.GetBytesLeft() < 4 + 4) {
            ar.RefuseRest();
            return false;
        }
        attendance->SerializeTimeReward(ar);
        NoteRewardBlockRead(ERewardState::kTimeReward);
        return true;
    });
    AddRewardStateClear(ERewardState::kAttendance, [] {
        if (CAttendanceMgr* attendance = CAttendanceMgr::m_pInstance) attendance->ClearAttendance();
    });
    AddRewardStateClear(ERewardState::kTimeReward, [] {
        if (CAttendanceMgr* attendance = CAttendanceMgr::m_pInstance) attendance->ClearPlayTime();
    });
}
