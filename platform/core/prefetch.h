#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::core {

// Asks the memory for every cache line over [begin, begin + bytes), for reading or (`forWrite`) for
// writing, and changes nothing: a pass over many objects long out of the cache starts the next ones'
// misses while it works on this one. The address may be freed by the time the lines come: a prefetch
// reads nothing.
template <bool forWrite = false> inline void prefetchBytes(const void* begin, size_t bytes) {
    constexpr uintptr_t kLine = 64;
    const uintptr_t first = reinterpret_cast<uintptr_t>(begin) & ~(kLine - 1);
    const uintptr_t last = reinterpret_cast<uintptr_t>(begin) + (bytes ? bytes - 1 : 0);
    for (uintptr_t line = first; line <= last; line += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line), forWrite ? 1 : 0);
}

} // namespace plat::core
