#include "platform/core/clock.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <sys/time.h>

namespace plat::core {
namespace {

std::atomic<bool> g_stepped{false};
std::mutex g_mutex;
double g_steady = 0;
int64_t g_wall = 0;

} // namespace

double Clock::steadySeconds() {
    if (g_stepped.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(g_mutex);
        return g_steady;
    }
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    return static_cast<double>(ns) / 1e9;
}

int64_t Clock::wallMicros() {
    if (g_stepped.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(g_mutex);
        return g_wall;
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

void Clock::useStepped(int64_t wallMicrosAtStart, double steadyAtStart) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_wall = wallMicrosAtStart;
    g_steady = steadyAtStart;
    g_stepped.store(true, std::memory_order_release);
}

void Clock::useReal() { g_stepped.store(false, std::memory_order_release); }

bool Clock::isStepped() { return g_stepped.load(std::memory_order_acquire); }

void Clock::advance(double seconds) {
    if (!isStepped()) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_steady += seconds;
    g_wall += static_cast<int64_t>(seconds * 1e6);
}

void Clock::advanceMicros(int64_t micros) {
    if (!isStepped() || micros < 0) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    g_steady += static_cast<double>(micros) / 1e6;
    g_wall += micros;
}

void Clock::setWallMicros(int64_t wallMicros) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_wall = wallMicros;
}

} // namespace plat::core
