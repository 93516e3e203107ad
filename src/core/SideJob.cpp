/*
 * Runs one job at a time on a kept thread beside the caller. Post puts a job into the single slot
 * m_pWaiting, Loop takes it out and runs it, and Finish waits for it or runs it itself. The slot
 * and the flags are guarded by m_mutex, which is released while a job runs. Each successful Post
 * needs a Finish, or a Reclaim that returned true, before the job is destroyed.
 */
#include "core/SideJob.h"

#include <system_error>
#include <utility>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "core/LogText.h"

void CKeptHelper::WatchPause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

CKeptHelper::~CKeptHelper() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bQuit = true;
        m_wake.notify_one();
    }
    if (m_thread.joinable()) m_thread.join();
}

bool CKeptHelper::Post(CSideJob& job, bool idleOnly) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Start comes last, so no thread is made for a job that is refused anyway.
    if (m_pWaiting || (idleOnly && m_bBusy) || !Start()) return false;
    job.m_bDone.store(false, std::memory_order_relaxed);
    job.m_error = nullptr;
    m_pWaiting = &job;
    m_wake.notify_one();
    return true;
}

bool CKeptHelper::Reclaim(CSideJob& job, bool behindOnly) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pWaiting != &job || (behindOnly && !m_bBusy)) return false;
    m_pWaiting = nullptr;
    return true;
}

void CKeptHelper::Finish(CSideJob& job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Not taken yet: emptying the slot under the lock keeps the helper from running it too.
    if (m_pWaiting == &job) {
        m_pWaiting = nullptr;
        lock.unlock();
        job.Run();
        return;
    }
    if (!job.m_bDone.load(std::memory_order_acquire)) {
        lock.unlock();
        for (int spin = 0; spin < kWatchSpins && !job.m_bDone.load(std::memory_order_acquire); ++spin) WatchPause();
        lock.lock();
        m_done.wait(lock, [&job] { return job.m_bDone.load(std::memory_order_relaxed); });
    }
    lock.unlock();
    // The exchange clears the stored error, so it is thrown once.
    if (job.m_error) std::rethrow_exception(std::exchange(job.m_error, nullptr));
}

// Under the lock: the thread runs, started at the first job.
bool CKeptHelper::Start() {
    if (m_thread.joinable()) return true;
    if (m_bNoThread) return false;
    try {
        m_thread = std::thread([this] { Loop(); });
    } catch (const std::system_error&) {
        m_bNoThread = true;
        CLogText::LogMobile(plat::core::kWarn, "%s: no helper thread, its work is done in turn", m_szName);
        return false;
    }
    return true;
}

void CKeptHelper::Loop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_bQuit || m_pWaiting; });
        if (m_bQuit) return;
        CSideJob* job = m_pWaiting;
        m_pWaiting = nullptr;
        m_bBusy = true;
        lock.unlock();
        try {
            job->Run();
        } catch (...) { job->m_error = std::current_exception(); }
        lock.lock();
        m_bBusy = false;
        // The last touch of the job, after m_error is written: the release store makes both
        // visible to a Finish that spins without the lock.
        job->m_bDone.store(true, std::memory_order_release);
        m_done.notify_all();
    }
}
