#pragma once
// Kept helper threads for the bounds of paths that work on helper threads: each a thread started once,
// running one job at a time beside the thread that posts it. Both sides watch a flag for a while before
// they sleep, as a sleeping thread is woken late; a bound on such threads does its work on as many
// threads as its path does, and both are judged on the wall's time.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace benchplain {

class KeptHelper {
public:
    KeptHelper() : m_thread([this] { Loop(); }) {}
    ~KeptHelper() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    KeptHelper(const KeptHelper&) = delete;
    KeptHelper& operator=(const KeptHelper&) = delete;

    // Hands the job over; one at a time.
    void Post(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_job = std::move(job);
            m_done.store(false, std::memory_order_relaxed);
            m_posted.store(true, std::memory_order_release);
        }
        m_wake.notify_one();
    }
    // Returns once the posted job is done.
    void Finish() {
        for (int spin = 0; spin < kSpins; ++spin) {
            if (m_done.load(std::memory_order_acquire)) return;
            Pause();
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [this] { return m_done.load(std::memory_order_acquire); });
    }

private:
    static constexpr int kSpins = 4096;
    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#else
        std::this_thread::yield();
#endif
    }

    void Loop() {
        for (;;) {
            for (int spin = 0; spin < kSpins && !m_posted.load(std::memory_order_acquire); ++spin) Pause();
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || m_posted.load(std::memory_order_acquire); });
                if (m_stop) return;
                job = std::move(m_job);
                m_posted.store(false, std::memory_order_relaxed);
            }
            job();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_done.store(true, std::memory_order_release);
            }
            m_finished.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::function<void()> m_job;
    std::atomic<bool> m_posted{false}, m_done{true};
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace benchplain
