#pragma once

// The special attendance event. The client does not read it from the server yet: none runs.
class CSpecialAttendEvent {
public:
    static CSpecialAttendEvent* GetInstance() {
        static CSpecialAttendEvent instance;
        return &instance;
    }
    bool IsAttendEvent(int) const { return false; }
};
