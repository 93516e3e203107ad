#pragma once
#include <chrono>

#include "core/AppTimer.h"

// Countdown timer on the application clock: an end time (in T seconds) and an interval (float
// seconds). A default timer has run out already: it ends at the clock's start, so that making one (a
// mover holds several) reads no clock.
template <typename T> class CTimer {
public:
    CTimer() = default;
    CTimer(T interval, bool expireNow) { Set(interval, expireNow); }
    CTimer(const CTimer&) = default;
    CTimer& operator=(const CTimer&) = default;
    virtual ~CTimer() = default;

    // The application clock, in the timer's precision.
    static T GetTime() { return static_cast<T>(AppTimer::GetCurrentAppTime()); }

    // Stores the interval; the end time becomes now, or now plus the interval unless `expireNow`.
    void Set(T interval, bool expireNow) {
        StartAt(AppTimer::GetCurrentAppTime(), expireNow ? T(0) : interval);
        m_fInterval = static_cast<float>(interval);
    }
    // As Set(interval, false), from a clock reading already taken (timers started together).
    void StartAt(double now, T interval) {
        m_fInterval = static_cast<float>(interval);
        m_tEndTime = static_cast<T>(now) + interval;
    }
    // A fresh run of the stored interval.
    void Reset() { Set(static_cast<T>(m_fInterval), false); }
    void SetEndTime(T endTime) { m_tEndTime = endTime; }
    T GetEndTime() const { return m_tEndTime; }
    bool IsTimeOut() const { return GetTime() >= m_tEndTime; }
    bool IsTimeOver() const { return IsTimeOut(); }
    // Seconds left; negative once the end has passed.
    T GetRemainingTime() const { return m_tEndTime - GetTime(); }
    float GetInterval() const { return m_fInterval; }
    // Sets the interval, then waits without yielding until the timer runs out. A clock that does not
    // move on its own (the tests' stepped one) would hold the caller for ever: the wait also ends once
    // the interval has passed on the steady clock.
    void operator()(T interval) {
        Set(interval, false);
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(static_cast<double>(interval));
        while (!IsTimeOut() && std::chrono::steady_clock::now() < until) continue;
    }

private:
    T m_tEndTime = 0;
    float m_fInterval = 0;
};
