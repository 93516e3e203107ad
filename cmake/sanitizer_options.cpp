// Default AddressSanitizer options of every program of a sanitizer build (ASAN_OPTIONS adds to them).
// Defined outright: clang links its sanitizer runtime into each program, with a weak default of its own
// that a weak definition here would not always replace. A program that needs options of its own (the
// Java machine's test program) defines umb_program_asan_options instead.
//
// intercept_tls_get_addr=0: the GL driver modules (Mesa's software rasteriser and LLVM, loaded at run
// time) reach their thread-local storage through __tls_get_addr. The sanitizer runtime records each
// such block and, for a block that starts 16 bytes into a page, takes it for an old glibc layout and
// reads a size that is not there; the leak checker then crashes while it scans that range ("Tracer
// caught signal 11"). Not intercepted, the blocks are ordinary heap blocks reached from the thread's
// vector of TLS blocks, and the leak checker scans them as such.
extern "C" __attribute__((weak)) const char* umb_program_asan_options() {
    return nullptr;
}
extern "C" const char* __asan_default_options() {
    const char* own = umb_program_asan_options();
    return own ? own : "intercept_tls_get_addr=0";
}

// Mesa's software rasteriser keeps allocations of its own until the process ends (its screen, shader
// caches and LLVM state), reported as leaks in whichever test program last drew; they are the driver's,
// not ours. Only allocations made inside the driver module are excused.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}
