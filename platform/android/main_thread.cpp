/*
 * Moves work from other threads to the main thread, either posted and forgotten or with the caller
 * waiting for it. The waiting form shares a few flags with the queued task under one mutex:
 * whichever side first sets started or abandoned decides whether the work runs.
 */
#include "platform/android/main_thread.h"

#include <condition_variable>
#include <mutex>

#include "platform/core/log.h"
#include "platform/core/main_queue.h"

namespace plat::android {
namespace {

// Shared by the waiting thread and the task on the main queue; either may outlive the other.
struct Handover {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool done = false;
    bool abandoned = false;
};

} // namespace

void runOnMainThread(std::function<void()> work) {
    if (!work) return;
    if (core::isMainThread()) {
        work();
        return;
    }
    core::MainQueue::post(std::move(work));
}

bool runOnMainThreadAndWait(std::function<void()> work, std::chrono::milliseconds timeout) {
    if (!work) return false;
    if (core::isMainThread()) {
        // Waiting here would stop the very thread that has to run the queued task.
        work();
        return true;
    }
    auto handover = std::make_shared<Handover>();
    core::MainQueue::post([handover, work = std::move(work)] {
        {
            std::lock_guard<std::mutex> lock(handover->mutex);
            if (handover->abandoned) return;
            handover->started = true;
        }
        // Runs without the mutex, so a waiter whose time-out expires can take it and see that the
        // work has started.
        work();
        std::lock_guard<std::mutex> lock(handover->mutex);
        handover->done = true;
        handover->changed.notify_all();
    });
    std::unique_lock<std::mutex> lock(handover->mutex);
    if (handover->changed.wait_for(lock, timeout, [&] { return handover->done; })) return true;
    if (handover->started) {
        handover->changed.wait(lock, [&] { return handover->done; });
        return true;
    }
    // The lock has been held since wait_for returned, so the task cannot set started between the
    // check above and this line.
    handover->abandoned = true;
    core::Log::write(core::kWarn, "plat", "jni: the main thread did not take a call from Java in time");
    return false;
}

} // namespace plat::android
