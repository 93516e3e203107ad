#pragma once
#include <cstdint>

#include "core/AppTimer.h"

// A millisecond timer on the application clock: an end time and an interval, both unsigned 32-bit
// milliseconds. A new timer has run out already.
class CTimerMS {
public:
    CTimerMS() { Set(0, false); }

    // The application clock in milliseconds, cut to 32 bits.
    static uint32_t GetTime() {
        return static_cast<uint32_t>(static_cast<uint64_t>(AppTimer::GetCurrentAppTime() * 1000.0));
    }
    // Stores the interval; the end time becomes now when `startNow`, else now plus the interval.
    void Set(uint32_t interval, bool startNow) {
        m_dwInterval = interval;
        m_dwEndTime = startNow ? GetTime() : GetTime() + interval;
    }
    bool IsTimeOut() const { return GetTime() >= m_dwEndTime; }
    uint32_t GetEndTime() const { return m_dwEndTime; }
    uint32_t GetInterval() const { return m_dwInterval; }

private:
    uint32_t m_dwEndTime = 0;
    uint32_t m_dwInterval = 0;
};
