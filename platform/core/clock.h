#pragma once
#include <cstdint>

// The clock seam. Real by default; a test or the host switches it to stepped mode, where time moves
// only when advance() is called, so timers, timeouts and frame times are exact and repeatable.
namespace plat::core {

class Clock {
public:
    // Monotonic seconds (the application clock).
    static double steadySeconds();
    // Wall-clock time in microseconds since 1 January 1970.
    static int64_t wallMicros();

    // Stepped mode, starting at the given wall time (microseconds since 1970) and steady time.
    static void useStepped(int64_t wallMicrosAtStart = 1735689600LL * 1000000, double steadyAtStart = 1000.0);
    static void useReal();
    static bool isStepped();
    // Moves both clocks forward in stepped mode; ignored in real mode.
    static void advance(double seconds);
    // Moves both clocks forward by a whole number of microseconds (stepped mode; ignored in real mode
    // and for a negative step): a jump of the calendar to an exact second.
    static void advanceMicros(int64_t micros);
    // Sets the wall clock alone (stepped mode), e.g. for tests of dates.
    static void setWallMicros(int64_t wallMicros);
};

} // namespace plat::core
