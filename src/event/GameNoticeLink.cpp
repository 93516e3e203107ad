#include "event/AttendanceMgr.h"
#include "features/PropAttendanceEvent.h"
#include "maps/GameNoticeMng.h"

namespace {

// The access-time rewards of the notice badges, from the attendance state.
struct CAccessTimeLink final : IAccessTimeRewards {
    bool IsTaken(int rewardIndex) override { return CAttendanceMgr::GetInstance()->GetTimeRewardFlag(rewardIndex); }
    int GetPlayMinutes() override { return CAttendanceMgr::GetInstance()->GetMinPlayTime(); }
};

// An attendance reward is due while the month's flag is up with at most 27 taken, or a serial row not
// taken has a day count the player's serial attendance has reached.
bool IsAttendanceDue() {
    const CAttendanceMgr* attendance = CAttendanceMgr::GetInstance();
    if (attendance->IsRewardFlag() && attendance->GetRewardCnt() <= 27) return true;
    const CPropAttendanceEvent* rows = CPropAttendanceEvent::GetInstance();
    if (!rows) return false;
    for (int i = 0; i < rows->GetAttendanceSerialSize(); ++i)
        if (!attendance->GetSerialRewardFlag(i) && rows->GetPropAttendanceSerialDay(i) <= attendance->GetSerialDay())
            return true;
    return false;
}

} // namespace

// ---- Installed by the floor list.
void InstallGameNoticeLink() {
    {
        static CAccessTimeLink link;
        CGameNoticeMng::SetAccessTimeRewards(&link);
        CGameNoticeMng::SetChecker(3, [](bool) { return IsAttendanceDue(); });
    }
}
