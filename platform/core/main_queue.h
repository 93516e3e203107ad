#pragma once
#include <cstddef>
#include <functional>

// Work that other threads hand to the main thread. post() may be called from any thread; the host
// drains the queue at the start of every frame, on the main thread, in posting order.
namespace plat::core {

class MainQueue {
public:
    static void post(std::function<void()> task);
    // Runs every task posted before the call; tasks posted while draining wait for the next drain.
    // Returns how many ran.
    static size_t drain();
    static size_t pending();
    // Drops pending tasks without running them (shutdown).
    static void clear();
};

// The main thread is the one that loaded the library, until the host names another with setMainThread.
void setMainThread();
bool isMainThread();

} // namespace plat::core
