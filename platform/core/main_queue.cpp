#include "platform/core/main_queue.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace plat::core {
namespace {

std::mutex g_mutex;
std::deque<std::function<void()>>& Queue() {
    static auto* queue = new std::deque<std::function<void()>>;
    return *queue;
}

} // namespace

void MainQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Queue().push_back(std::move(task));
}

size_t MainQueue::drain() {
    // The outermost drain of a thread swaps the queue with a batch it keeps, so that a drain does not
    // allocate a queue each frame; a drain from within a task takes a batch of its own.
    thread_local std::deque<std::function<void()>> kept;
    thread_local bool draining = false;
    std::optional<std::deque<std::function<void()>>> own;
    if (draining) own.emplace();
    std::deque<std::function<void()>>& batch = own ? *own : kept;
    struct Emptied {
        std::deque<std::function<void()>>& batch;
        bool& flag;
        bool outer;
        ~Emptied() {
            batch.clear(); // also when a task throws: what was taken is never run again
            if (outer) flag = false;
        }
    } emptied{batch, draining, !draining};
    draining = true;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        batch.swap(Queue());
    }
    for (auto& task : batch) task();
    return batch.size();
}

size_t MainQueue::pending() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return Queue().size();
}

void MainQueue::clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        dropped.swap(Queue());
    }
}

namespace {
std::atomic<std::thread::id> g_mainThread{std::this_thread::get_id()};
} // namespace

void setMainThread() {
    g_mainThread.store(std::this_thread::get_id());
}

bool isMainThread() {
    return g_mainThread.load() == std::this_thread::get_id();
}

} // namespace plat::core
