#pragma once
// The global allocation functions of a benchmark program that watches its heap, replaced in every form
// (plain, array, nothrow, aligned and sized; a form left out would pair the library's allocation with
// these frees, which the sanitizers report). Each allocation is told to benchheap::Allocated and each
// free to benchheap::Freed, which the program including this header (once) defines. Every block comes
// from malloc or aligned_alloc and goes back to free.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchheap {
void Allocated(void* p);
void Freed(void* p);

inline void* Take(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (p) Allocated(p);
    return p;
}

inline void* TakeAligned(std::size_t size, std::align_val_t align) {
    const std::size_t alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = ((size ? size : 1) + alignment - 1) / alignment * alignment;
    void* p = std::aligned_alloc(alignment, rounded);
    if (p) Allocated(p);
    return p;
}

inline void Give(void* p) noexcept {
    if (!p) return;
    Freed(p);
    std::free(p);
}
} // namespace benchheap

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = benchheap::Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = benchheap::Take(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return benchheap::Take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return benchheap::Take(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = benchheap::TakeAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = benchheap::TakeAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return benchheap::TakeAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return benchheap::TakeAligned(size, align);
}
void operator delete(void* p) noexcept {
    benchheap::Give(p);
}
void operator delete[](void* p) noexcept {
    benchheap::Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    benchheap::Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    benchheap::Give(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    benchheap::Give(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    benchheap::Give(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    benchheap::Give(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    benchheap::Give(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    benchheap::Give(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    benchheap::Give(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    benchheap::Give(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    benchheap::Give(p);
}
#pragma GCC diagnostic pop
