#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace plat::core {

// Blocks for objects made and freed by the thousand, the scene's nodes above all. Blocks of one size
// share runs of 64 KB, and the runs lie in regions of 2 MB that the system is asked to back with large
// pages: a pass over thousands of objects then walks a few pages, where blocks spread over the general
// heap each need a page translation of their own (a field of 5,000 monsters walks some 60 MB of them).
// A region goes back to the system when its last block is freed, but for a few empty ones kept for the
// next objects: a field's monsters are often followed by as many, and a region new from the system
// costs its pages' first touch. Thread-safe.
class ObjectHeap {
public:
    static constexpr size_t kRunBytes = size_t(64) << 10;
    static constexpr size_t kRegionBytes = size_t(2) << 20;
    static constexpr size_t kGrain = 16;
    // A block of this many bytes or more takes whole cache lines and starts on one: the fields a pass
    // over thousands of objects reads then lie on the same lines of each (a mover of 10,504 bytes on
    // the 16-byte grain starts three objects in four inside a line, and its groups of fields read
    // together straddle one line more).
    static constexpr size_t kCacheLine = 64;
    static constexpr size_t kWholeLinesFrom = 256;
    // Bigger blocks come from the general heap.
    static constexpr size_t kLargestBlock = size_t(16) << 10;
    // Empty regions kept at most (16 MB).
    static constexpr size_t kKeptEmptyRegions = 8;

    ObjectHeap() = default;
    // Gives every region back: only for a heap whose blocks are all freed (the nodes' heap is never
    // destroyed).
    ~ObjectHeap();
    ObjectHeap(const ObjectHeap&) = delete;
    ObjectHeap& operator=(const ObjectHeap&) = delete;

    // A block of at least `bytes`, aligned to 16 (to a cache line from kWholeLinesFrom bytes); throws
    // std::bad_alloc when the system has no memory.
    void* allocate(size_t bytes);
    // `bytes` as given to allocate; null is ignored.
    void deallocate(void* block, size_t bytes) noexcept;

    struct Usage {
        size_t regions = 0;
        size_t runs = 0;   // runs holding blocks
        size_t blocks = 0; // blocks given and not freed (the general heap's not counted)
    };
    Usage usage() const;

    // The heap of the scene's nodes.
    static ObjectHeap& nodes();
    // Blocks given to the calling thread so far by every heap (the general heap's not counted): what
    // counts of a thread's allocations add.
    static uint64_t blocksGivenOnThisThread();

private:
    struct Region;
    struct Run;
    static constexpr size_t kClasses = kLargestBlock / kGrain + 1;

    Run* TakeRun(uint32_t blockBytes);
    void FreeRun(Run* run);
    Region* NewRegion();
    void ReleaseRegion(Region* region);

    mutable std::mutex m_mutex;
    Run* m_roomyRuns[kClasses] = {};      // per size, the runs with a free block
    uint16_t m_runColours[kClasses] = {}; // per size, the next run's colour
    Region* m_roomyRegions = nullptr;     // regions with a free run
    std::vector<Region*> m_regions;
    size_t m_emptyRegions = 0;
    size_t m_runs = 0;
    size_t m_blocks = 0;
};

} // namespace plat::core
