#include "event/AttendanceMgr.h"
#include "hud/maps/GameNoticeMng.h"

namespace {

// The access-time rewards of the notice badges, from the attendance state.
struct CAccessTimeLink final : IAccessTimeRewards {
    bool IsTaken(int rewardIndex) override { return CAttendanceMgr::GetInstance()->GetTimeRewardFlag(rewardIndex); }
    int GetPlayMinutes() override { return CAttendanceMgr::GetInstance()->GetMinPlayTime(); }
};

struct CEventNoticeRegistrar {
    CEventNoticeRegistrar() {
        static CAccessTimeLink link;
        CGameNoticeMng::SetAccessTimeRewards(&link);
        CGameNoticeMng::SetChecker(3, [](bool) { return CAttendanceMgr::GetInstance()->GetAttendanceRewardFlag(); });
    }
} g_eventNoticeRegistrar;

} // namespace
