#pragma once

// Which sanitizer the build runs under, the same under GCC (which defines __SANITIZE_*__) and clang
// (which answers __has_feature): PLAT_ADDRESS_SANITIZER, PLAT_THREAD_SANITIZER, and PLAT_SANITIZED for
// either. The sanitizers keep the heap themselves and slow every frame many times over.
#if defined(__SANITIZE_ADDRESS__)
#define PLAT_ADDRESS_SANITIZER 1
#endif
#if defined(__SANITIZE_THREAD__)
#define PLAT_THREAD_SANITIZER 1
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer) && !defined(PLAT_ADDRESS_SANITIZER)
#define PLAT_ADDRESS_SANITIZER 1
#endif
#if __has_feature(thread_sanitizer) && !defined(PLAT_THREAD_SANITIZER)
#define PLAT_THREAD_SANITIZER 1
#endif
#endif
#if defined(PLAT_ADDRESS_SANITIZER) || defined(PLAT_THREAD_SANITIZER)
#define PLAT_SANITIZED 1
#endif
