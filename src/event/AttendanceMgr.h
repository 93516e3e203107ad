#pragma once

// The attendance and access-time rewards. The client does not read the attendance state from the server
// yet: no reward is due, none is taken and no play time is counted.
class CAttendanceMgr {
public:
    static CAttendanceMgr* GetInstance() {
        static CAttendanceMgr instance;
        return &instance;
    }
    bool GetAttendanceRewardFlag() const { return false; }
    bool GetTimeRewardFlag(int) const { return false; }
    // Accumulated play minutes.
    int GetMinPlayTime() const { return 0; }
};
