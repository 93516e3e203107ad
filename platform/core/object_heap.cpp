#include "platform/core/object_heap.h"

#include <sys/mman.h>

#include <algorithm>
#include <memory>
#include <new>

namespace plat::core {

namespace {
constexpr size_t kRunsPerRegion = ObjectHeap::kRegionBytes / ObjectHeap::kRunBytes;
static_assert(kRunsPerRegion <= 32, "a region's runs are one 32-bit mask");
constexpr uint32_t kAllRuns = kRunsPerRegion == 32 ? ~0u : (1u << kRunsPerRegion) - 1;
// A run's blocks start after its header, on a cache line.
constexpr size_t kRunHeader = 64;
static_assert(kRunHeader % ObjectHeap::kCacheLine == 0 && ObjectHeap::kRunBytes % ObjectHeap::kCacheLine == 0);

thread_local uint64_t t_blocksGiven = 0;

struct FreeBlock {
    FreeBlock* next;
};
} // namespace

struct ObjectHeap::Region {
    char* base = nullptr;
    uint32_t usedRuns = 0;
    Region* prev = nullptr; // among the regions with a free run
    Region* next = nullptr;
    bool roomy = false;
};

struct ObjectHeap::Run {
    Region* region;
    uint32_t blockBytes;
    uint32_t live;
    uint32_t bumped; // bytes handed out from the run's untouched end
    FreeBlock* freed;
    Run* prev; // among its size's runs with a free block
    Run* next;
    bool roomy;
    uint32_t first; // where the blocks start: the header, then the run's colour (whole cache lines)

    char* Blocks() { return reinterpret_cast<char*>(this) + first; }
    bool Full() const { return !freed && bumped + blockBytes > kRunBytes - first; }
};

namespace {
// Unlinks from and links to the front of an intrusive list of runs or regions.
template <class T> void Unlink(T*& head, T* item) {
    if (item->prev)
        item->prev->next = item->next;
    else
        head = item->next;
    if (item->next) item->next->prev = item->prev;
    item->prev = item->next = nullptr;
    item->roomy = false;
}
template <class T> void LinkFront(T*& head, T* item) {
    item->prev = nullptr;
    item->next = head;
    if (head) head->prev = item;
    head = item;
    item->roomy = true;
}
} // namespace

ObjectHeap::~ObjectHeap() {
    for (Region* region : m_regions) {
        munmap(region->base, kRegionBytes);
        delete region;
    }
}

ObjectHeap& ObjectHeap::nodes() {
    // Never destroyed: nodes may still be freed while the process ends.
    static ObjectHeap* heap = new ObjectHeap;
    return *heap;
}

uint64_t ObjectHeap::blocksGivenOnThisThread() {
    return t_blocksGiven;
}

void* ObjectHeap::allocate(size_t bytes) {
    if (bytes > kLargestBlock) return ::operator new(bytes);
    // Runs start on a cache line and their blocks after a header of one: blocks of whole lines stay on
    // them.
    const size_t rounded = bytes >= kWholeLinesFrom ? (bytes + kCacheLine - 1) / kCacheLine * kCacheLine : bytes;
    const size_t size = std::max<size_t>(1, (rounded + kGrain - 1) / kGrain);
    std::lock_guard lock(m_mutex);
    Run* run = m_roomyRuns[size];
    if (!run) {
        run = TakeRun(static_cast<uint32_t>(size * kGrain));
        LinkFront(m_roomyRuns[size], run);
    }
    void* block = nullptr;
    if (run->freed) {
        block = run->freed;
        run->freed = run->freed->next;
    } else {
        block = run->Blocks() + run->bumped;
        run->bumped += run->blockBytes;
    }
    ++run->live;
    ++m_blocks;
    ++t_blocksGiven;
    if (run->Full()) Unlink(m_roomyRuns[size], run);
    return block;
}

void ObjectHeap::deallocate(void* block, size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    std::lock_guard lock(m_mutex);
    Run* run = reinterpret_cast<Run*>(reinterpret_cast<uintptr_t>(block) & ~(uintptr_t(kRunBytes) - 1));
    const size_t size = run->blockBytes / kGrain;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = run->freed;
    run->freed = freed;
    --run->live;
    --m_blocks;
    if (run->live == 0) {
        if (run->roomy) Unlink(m_roomyRuns[size], run);
        FreeRun(run);
    } else if (!run->roomy) {
        LinkFront(m_roomyRuns[size], run);
    }
}

ObjectHeap::Usage ObjectHeap::usage() const {
    std::lock_guard lock(m_mutex);
    return {m_regions.size(), m_runs, m_blocks};
}

ObjectHeap::Run* ObjectHeap::TakeRun(uint32_t blockBytes) {
    static_assert(sizeof(Run) <= kRunHeader, "a run's header holds it");
    Region* region = m_roomyRegions ? m_roomyRegions : NewRegion();
    if (region->usedRuns == 0) --m_emptyRegions;
    const int index = __builtin_ctz(~region->usedRuns);
    region->usedRuns |= 1u << index;
    if (region->usedRuns == kAllRuns) Unlink(m_roomyRegions, region);
    auto* run = reinterpret_cast<Run*>(region->base + static_cast<size_t>(index) * kRunBytes);
    // The room the blocks leave at the run's end moves its blocks on by a line more each run of their
    // size, round: runs lie on 64 KB, so the blocks of every run would otherwise start at the same
    // offsets, and the same field of thousands of objects would fall in the same few sets of a cache
    // (a pass over 5,000 movers would find its lines pushed out by each other, not by the work).
    const size_t colours = (kRunBytes - kRunHeader) % blockBytes / kCacheLine + 1;
    uint16_t& next = m_runColours[blockBytes / kGrain];
    const uint32_t colour = next;
    next = static_cast<uint16_t>((colour + 1) % colours);
    *run = Run{region, blockBytes, 0, 0, nullptr, nullptr, nullptr, false, 0};
    run->first = static_cast<uint32_t>(kRunHeader + colour * kCacheLine);
    ++m_runs;
    return run;
}

void ObjectHeap::FreeRun(Run* run) {
    Region* region = run->region;
    const auto index = static_cast<unsigned>((reinterpret_cast<char*>(run) - region->base) / kRunBytes);
    region->usedRuns &= ~(1u << index);
    --m_runs;
    if (!region->roomy) LinkFront(m_roomyRegions, region);
    if (region->usedRuns != 0) return;
    if (m_emptyRegions < kKeptEmptyRegions)
        ++m_emptyRegions;
    else
        ReleaseRegion(region);
}

ObjectHeap::Region* ObjectHeap::NewRegion() {
    auto region = std::make_unique<Region>();
    m_regions.reserve(m_regions.size() + 1);
    // Twice the size, then trimmed to a region on its own alignment: a large page needs one.
    const size_t mapped = 2 * kRegionBytes;
    void* raw = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    char* start = static_cast<char*>(raw);
    char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(start) + kRegionBytes - 1) &
                                         ~(uintptr_t(kRegionBytes) - 1));
    if (base > start) munmap(start, static_cast<size_t>(base - start));
    if (char* end = base + kRegionBytes; end < start + mapped) munmap(end, static_cast<size_t>(start + mapped - end));
#ifdef MADV_HUGEPAGE
    // Only advice: without large pages the blocks stay packed by size all the same.
    madvise(base, kRegionBytes, MADV_HUGEPAGE);
#endif
    region->base = base;
    m_regions.push_back(region.get());
    LinkFront(m_roomyRegions, region.get());
    ++m_emptyRegions;
    return region.release();
}

void ObjectHeap::ReleaseRegion(Region* region) {
    if (region->roomy) Unlink(m_roomyRegions, region);
    m_regions.erase(std::find(m_regions.begin(), m_regions.end(), region));
    munmap(region->base, kRegionBytes);
    delete region;
}

} // namespace plat::core
