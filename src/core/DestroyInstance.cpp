#include "core/DestroyInstance.h"

#include <mutex>
#include <vector>

namespace {

// Created at the first registration and deleted at process exit.
struct DestroyInstancesAllocator {
    std::mutex mutex;
    std::vector<std::function<void()>>* list = nullptr;
    ~DestroyInstancesAllocator() { delete list; }
};

DestroyInstancesAllocator& Registry() {
    static DestroyInstancesAllocator registry;
    return registry;
}

} // namespace

void AddDestroyInstance(std::function<void()> destroyer) {
    if (!destroyer) return;
    DestroyInstancesAllocator& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (!registry.list) registry.list = new std::vector<std::function<void()>>;
    registry.list->push_back(std::move(destroyer));
}

void DestroyAllocInstances() {
    DestroyInstancesAllocator& registry = Registry();
    // One entry at a time, copied under the lock and called outside it, so a destroyer that makes
    // or tears down another singleton (and so registers) does not wait on itself.
    for (size_t i = 0;; ++i) {
        std::function<void()> destroyer;
        {
            std::lock_guard<std::mutex> lock(registry.mutex);
            if (!registry.list || i >= registry.list->size()) return;
            destroyer = (*registry.list)[i];
        }
        destroyer();
    }
}
