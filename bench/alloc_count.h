#pragma once
// Counting the heap allocations of one thread: a benchmark program includes this once (it replaces the
// global operator new and delete and, outside the sanitizers, malloc, calloc, realloc and the aligned
// forms, so that what the C libraries the frame calls allocate is counted too) and sets t_counting
// around the work it measures; g_allocations holds the count. With t_tracing set too, the callers of
// each counted allocation go to stderr.
//
// What the GL driver allocates inside its own calls is the driver's (on a phone the vendor's, here
// Mesa's software rasteriser, which takes memory for every draw call and every frame's bins): an
// allocation made directly by the driver's code, or its compiler's, is counted apart, in
// g_driverAllocations, never in g_allocations.
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <unistd.h>

#include "platform/core/object_heap.h"
#include "platform/core/sanitizers.h"

namespace {
// Set only on the thread being measured: the workers' allocations stay out of the count.
thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};
std::atomic<long> g_driverAllocations{0};
// With UMB_ALLOC_TRACE set, the callers of each counted allocation go to stderr, those of the frame
// before the measured ones and of every measured frame: where the frames' allocations come from.
thread_local bool t_tracing = false;

// The code of the loaded GL driver (the segments of the libraries it is made of: the driver, its
// shader compiler and the GL dispatch), and the client's own (the game's and the platform's libraries).
struct CodeRange {
    uintptr_t begin = 0, end = 0;
    bool Holds(uintptr_t at) const { return at >= begin && at < end; }
};
constexpr int kMaxRanges = 32;
CodeRange g_driverCode[kMaxRanges];
CodeRange g_clientCode[kMaxRanges];
int g_driverRanges = 0, g_clientRanges = 0;

bool NameHas(const char* name, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (std::strstr(name, part)) return true;
    return false;
}

// Finds the driver's code and the client's among the libraries loaded now: called once the GL back
// end is up, before the measured work.
[[maybe_unused]] void FindGlDriver() {
    void* warm[2];
    backtrace(warm, 2); // loads what the unwinder needs, outside any count
    g_driverRanges = g_clientRanges = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (!info->dlpi_name) return 0;
            const bool driver = NameHas(info->dlpi_name, {"_dri.so", "libgallium", "libLLVM", "libglapi", "libGLESv2",
                                                          "libEGL", "libGLdispatch"});
            const bool client = NameHas(info->dlpi_name, {"libumbrafel.so", "libplat.so"});
            if (!driver && !client) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
                const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
                if (driver && g_driverRanges < kMaxRanges)
                    g_driverCode[g_driverRanges++] = CodeRange{begin, begin + segment.p_memsz};
                if (client && g_clientRanges < kMaxRanges)
                    g_clientCode[g_clientRanges++] = CodeRange{begin, begin + segment.p_memsz};
            }
            return 0;
        },
        nullptr);
}

bool In(const CodeRange* ranges, int count, const void* address) {
    const auto at = reinterpret_cast<uintptr_t>(address);
    for (int i = 0; i < count; ++i)
        if (ranges[i].Holds(at)) return true;
    return false;
}

// Whether the driver made the allocation: its caller is the driver's code, or the first caller up the
// stack that is the driver's or the client's own (the shared helpers passed over: the C library, and
// the standard library's functions wherever they are instantiated) is the driver's.
thread_local bool t_attributing = false;
bool SharedHelper(const void* address) {
    Dl_info info;
    if (!dladdr(address, &info) || !info.dli_sname) return false;
    const char* name = info.dli_sname;
    return std::strncmp(name, "_ZNSt", 5) == 0 || std::strncmp(name, "_ZNKSt", 6) == 0 ||
           std::strncmp(name, "_ZSt", 4) == 0;
}
bool ByDriver(const void* caller) {
    if (g_driverRanges == 0) return false;
    if (In(g_driverCode, g_driverRanges, caller)) return true;
    if (t_attributing) return false;
    t_attributing = true;
    void* callers[24];
    const int n = backtrace(callers, 24);
    bool driver = false;
    for (int i = 1; i < n; ++i) {
        if (In(g_driverCode, g_driverRanges, callers[i])) {
            driver = true;
            break;
        }
        if (In(g_clientCode, g_clientRanges, callers[i]) && !SharedHelper(callers[i])) break;
    }
    t_attributing = false;
    return driver;
}

void Count(const void* caller) {
    if (!t_counting || t_attributing) return;
    if (ByDriver(caller)) {
        g_driverAllocations.fetch_add(1, std::memory_order_relaxed);
        return;
    }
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

#define UMB_CALLER __builtin_return_address(0)

// The C allocator's own entry points: the program's malloc counts, then calls them. The sanitizers
// replace malloc themselves; under them only operator new is counted.
#ifdef PLAT_SANITIZED
namespace {
void* RawMalloc(std::size_t size) {
    return std::malloc(size);
}
void* RawAligned(std::size_t size, std::size_t alignment) {
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}
} // namespace
#else
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    Count(UMB_CALLER);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count(UMB_CALLER);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count(UMB_CALLER);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count(UMB_CALLER);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(UMB_CALLER);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Count(UMB_CALLER);
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}
namespace {
// operator new counts with its own caller, then takes the memory uncounted.
void* RawMalloc(std::size_t size) {
    return __libc_malloc(size);
}
void* RawAligned(std::size_t size, std::size_t alignment) {
    return __libc_memalign(alignment, size);
}
} // namespace
#endif

// Counting allocations of the measured thread: the replacements pair malloc with free themselves, in
// every form (plain, array, nothrow, aligned and sized; a form left out would pair the library's
// allocation with these frees, which the sanitizers report).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    Count(UMB_CALLER);
    if (void* p = RawMalloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    Count(UMB_CALLER);
    if (void* p = RawMalloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(UMB_CALLER);
    return RawMalloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count(UMB_CALLER);
    return RawMalloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    Count(UMB_CALLER);
    if (void* p = RawAligned(size ? size : 1, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    Count(UMB_CALLER);
    if (void* p = RawAligned(size ? size : 1, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    Count(UMB_CALLER);
    return RawAligned(size ? size : 1, static_cast<std::size_t>(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    Count(UMB_CALLER);
    return RawAligned(size ? size : 1, static_cast<std::size_t>(align));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
