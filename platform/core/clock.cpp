/*
 * Answers steady and wall time either from the system or from two stored values that move on
 * request. One flag picks the source at each read, so switching modes affects the next call at
 * once. Writers of the stored values take turns under a mutex, while readers load atomics without
 * it.
 */
#include "platform/core/clock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <sys/time.h>

namespace plat::core {
namespace {

std::atomic<bool> g_stepped{false};
// Writers take the lock, one after another; readers (every timer of every object, every frame) read
// the atomics without it.
std::mutex g_mutex;
std::atomic<double> g_steady{0};
std::atomic<int64_t> g_wall{0};

} // namespace

double Clock::steadySeconds() {
    if (g_stepped.load(std::memory_order_acquire)) return g_steady.load(std::memory_order_acquire);
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<double>(ns) / 1e9;
}

int64_t Clock::wallMicros() {
    if (g_stepped.load(std::memory_order_acquire)) return g_wall.load(std::memory_order_acquire);
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

void Clock::useStepped(int64_t wallMicrosAtStart, double steadyAtStart) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_wall.store(wallMicrosAtStart, std::memory_order_release);
    g_steady.store(steadyAtStart, std::memory_order_release);
    // Raised last with release order: a reader that sees the flag set also sees both starting
    // values stored above.
    g_stepped.store(true, std::memory_order_release);
}

void Clock::useReal() {
    g_stepped.store(false, std::memory_order_release);
}

bool Clock::isStepped() {
    return g_stepped.load(std::memory_order_acquire);
}

// The wall step is cut to whole microseconds while the steady clock keeps the fraction. Sixty
// steps of 1/60 second add 60 x 16666 = 999960 microseconds to the wall clock but about 1 second
// to the steady one. advanceMicros adds its whole number to the wall clock exactly.
void Clock::advance(double seconds) {
    if (!isStepped()) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    // A relaxed load is enough, because the mutex already orders this writer after the previous
    // one.
    g_steady.store(g_steady.load(std::memory_order_relaxed) + seconds, std::memory_order_release);
    g_wall.store(g_wall.load(std::memory_order_relaxed) + static_cast<int64_t>(seconds * 1e6),
                 std::memory_order_release);
}

void Clock::advanceMicros(int64_t micros) {
    if (!isStepped() || micros < 0) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_steady.store(g_steady.load(std::memory_order_relaxed) + static_cast<double>(micros) / 1e6,
                   std::memory_order_release);
    g_wall.store(g_wall.load(std::memory_order_relaxed) + micros, std::memory_order_release);
}

// Stores the value in either mode. In real mode wallMicros does not read it, and the next
// useStepped replaces it.
void Clock::setWallMicros(int64_t wallMicros) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_wall.store(wallMicros, std::memory_order_release);
}

} // namespace plat::core
