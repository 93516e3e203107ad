#pragma once
#include <atomic>
#include <cstdint>

// The patch and resource-loading screen. Only its unpack progress lives here so far: the total of
// bytes to unpack and the bytes unpacked, added to by the uncompress worker and the patcher's
// data-loading thread while the main thread draws the ratio.
class CFTP_Loading {
public:
    // The open screen, or null when it is not open.
    static CFTP_Loading* GetInstance();
    // Opens the screen (an open one is returned as it is).
    static CFTP_Loading* CreateObject();
    static void DestroyInstance();

    // Add to the open screen's counters; nothing when no screen is open. Safe from any thread: the
    // screen cannot close while the count is added.
    static void AddUnCompressTotalSize(int64_t bytes);
    static void AddUnCompressSize(int64_t bytes);

    int64_t GetUnCompressTotalSize() const { return m_nUnCompressTotalSize.load(); }
    int64_t GetUnCompressSize() const { return m_nUnCompressSize.load(); }

private:
    CFTP_Loading() = default;

    std::atomic<int64_t> m_nUnCompressTotalSize{0};
    std::atomic<int64_t> m_nUnCompressSize{0};
};
