#include "platform/core/main_queue.h"

#include <atomic>
#include <deque>
#include <thread>
#include <mutex>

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
    std::deque<std::function<void()>> batch;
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

void setMainThread() { g_mainThread.store(std::this_thread::get_id()); }

bool isMainThread() { return g_mainThread.load() == std::this_thread::get_id(); }

} // namespace plat::core
