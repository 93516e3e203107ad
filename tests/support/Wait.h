#pragma once
#include <chrono>
#include <functional>
#include <thread>

namespace umbtest {

// Waits until the condition holds, looking again every millisecond; false when the time-out passes first.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace umbtest
