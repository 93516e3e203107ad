#pragma once
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// One piece of work handed to a kept helper thread, or run on the thread that owns it when no helper
// takes it. Whatever the work touches belongs to it from the post until Finish returns.
class CSideJob {
public:
    explicit CSideJob(std::function<void()> work) : m_work(std::move(work)) {}
    CSideJob(const CSideJob&) = delete;
    CSideJob& operator=(const CSideJob&) = delete;

    // Runs the work on this thread.
    void Run() { m_work(); }

private:
    friend class CKeptHelper;

    std::function<void()> m_work;
    std::exception_ptr m_error;       // what the work threw on the helper, thrown again by Finish
    std::atomic<bool> m_bDone{false}; // set once the helper ran it; the helper touches it no more
};

// A thread kept for the whole process, started at its first job and joined at exit, that runs one job
// at a time beside the thread that posts it. Starting a thread for each job cost more than most jobs: a
// new thread often waited a scheduler tick for a core, where a sleeping one is woken at once.
class CKeptHelper {
public:
    // A thread waiting for the other side watches for it this many pauses (some tens of microseconds)
    // before it sleeps: the other side is often done within that, and a sleeping thread is woken late
    // and costs its waker about as long.
    static constexpr int kWatchSpins = 4096;
    static void WatchPause();

    // `name` opens the log line written when no thread can be started.
    explicit CKeptHelper(const char* name) : m_szName(name) {}
    ~CKeptHelper();
    CKeptHelper(const CKeptHelper&) = delete;
    CKeptHelper& operator=(const CKeptHelper&) = delete;

    // Hands the job over; false when the helper cannot take it: no thread, a job waiting already, or,
    // with `idleOnly`, a job running.
    bool Post(CSideJob& job, bool idleOnly = false);
    // True when the posted job has not started: it is handed back for the caller to run. With
    // `behindOnly`, only when it waits behind a running job: a helper that is only waking takes it in a
    // moment.
    bool Reclaim(CSideJob& job, bool behindOnly);
    // Returns once the posted job is done, run here when the helper had not taken it yet. What the work
    // threw on the helper is thrown here.
    void Finish(CSideJob& job);

private:
    bool Start();
    void Loop();

    const char* m_szName;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    CSideJob* m_pWaiting = nullptr;
    bool m_bBusy = false; // running a job
    bool m_bQuit = false;
    bool m_bNoThread = false;
    std::thread m_thread;
};
