#pragma once

// The decompression hook the launch installs into CResFile::Uncompress before anything is opened.
// `size` is the expected inflated size on entry and the inflated length on return. On success the
// new[] buffer is stored through `out` (the caller frees it with delete[]) and the answer is true; on
// any failure no buffer is left behind, `*out` is null, `size` is unchanged and the answer is false.
bool Uncompress_Local(unsigned char** out, int& size, unsigned char* src, int srcSize);
