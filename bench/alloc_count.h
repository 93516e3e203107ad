#pragma once
// Counting the heap allocations of one thread: a benchmark program includes this once (it replaces the
// global operator new and delete) and sets t_counting around the work it measures; g_allocations
// holds the count. With t_tracing set too, the callers of each counted allocation go to stderr.
#include <execinfo.h>

#include <atomic>
#include <unistd.h>

#include "platform/core/object_heap.h"

namespace {
// Set only on the thread being measured: the workers' allocations stay out of the count.
thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};
// With UMB_ALLOC_TRACE set, the callers of each counted allocation go to stderr, those of the frame
// before the measured ones and of every measured frame: where the frames' allocations come from.
thread_local bool t_tracing = false;

void Count() {
    if (!t_counting) return;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (t_tracing) {
        t_tracing = false; // the trace's own allocations are not traced
        void* callers[12];
        const int n = backtrace(callers, 12);
        static const char kRule[] = "-- allocation\n";
        (void)!write(2, kRule, sizeof kRule - 1);
        backtrace_symbols_fd(callers, n, 2);
        t_tracing = true;
    }
}
// The measured thread's allocations so far: the general heap's counted while t_counting is set, and
// the blocks the nodes' heap gave it (nodes bypass the general heap). Read before and after the work.
long Allocations() {
    return g_allocations.load() + static_cast<long>(plat::core::ObjectHeap::blocksGivenOnThisThread());
}
} // namespace

// Counting allocations of the measured thread.
#include "heap_hooks.h"
void benchheap::Allocated(void*) {
    Count();
}
void benchheap::Freed(void*) {}
