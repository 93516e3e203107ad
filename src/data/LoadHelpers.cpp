#include "data/LoadHelpers.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/LogText.h"

namespace {
std::atomic<bool> g_bRefuseHelpers{false};
std::atomic<unsigned> g_nStartedOnHelpers{0};
}

// One kept thread and the one job it may hold: waiting to be taken, or running.
class CLoadHelper {
public:
    // One for each table the open loads beside.
    static constexpr int kHelpers = 2;
    static CLoadHelper* Helpers() {
        static CLoadHelper helpers[kHelpers];
        return helpers;
    }

    CLoadHelper() = default;
    ~CLoadHelper() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bQuit = true;
            m_wake.notify_one();
        }
        if (m_thread.joinable()) m_thread.join();
    }
    CLoadHelper(const CLoadHelper&) = delete;
    CLoadHelper& operator=(const CLoadHelper&) = delete;

    // False when the helper holds a job already or has no thread.
    bool Take(CLoadJob& job) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pWaiting || m_bBusy || !Start()) return false;
        m_pWaiting = &job;
        job.m_pHelper = this;
        m_wake.notify_one();
        return true;
    }

    // True when the job was still waiting: it is handed back, and the helper holds nothing.
    bool Reclaim(CLoadJob& job) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_pWaiting != &job) return false;
        m_pWaiting = nullptr;
        return true;
    }

    void AwaitDone(CLoadJob& job) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&job] { return job.m_bDone; });
    }

private:
    // Under the lock: the thread runs, started at the first job.
    bool Start() {
        if (m_thread.joinable()) return true;
        if (m_bNoThread) return false;
        try {
            m_thread = std::thread([this] { Loop(); });
        } catch (const std::system_error&) {
            m_bNoThread = true;
            CLogText::LogMobile(5, "data load: no helper thread, its work is done in turn");
            return false;
        }
        return true;
    }

    void Loop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_bQuit || m_pWaiting; });
            if (m_bQuit) return;
            CLoadJob* job = m_pWaiting;
            m_pWaiting = nullptr;
            m_bBusy = true;
            lock.unlock();
            g_nStartedOnHelpers.fetch_add(1, std::memory_order_relaxed);
            job->m_work();
            lock.lock();
            m_bBusy = false;
            job->m_bDone = true;
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    CLoadJob* m_pWaiting = nullptr;
    bool m_bBusy = false;
    bool m_bQuit = false;
    bool m_bNoThread = false;
    std::thread m_thread;
};

bool CLoadJob::Post() {
    if (m_bFinished || m_pHelper || g_bRefuseHelpers.load(std::memory_order_relaxed)) return false;
    CLoadHelper* helpers = CLoadHelper::Helpers();
    for (int i = 0; i < CLoadHelper::kHelpers; ++i)
        if (helpers[i].Take(*this)) return true;
    return false;
}

void CLoadJob::RunHereUnlessStarted() {
    if (m_bFinished || (m_pHelper && !m_pHelper->Reclaim(*this))) return;
    RunHere();
}

void CLoadJob::Finish() {
    if (m_bFinished) return;
    if (m_pHelper && !m_pHelper->Reclaim(*this)) {
        m_pHelper->AwaitDone(*this);
        m_bFinished = true;
        return;
    }
    RunHere();
}

void CLoadJob::RunHere() {
    m_bFinished = true;
    m_work();
}

void CLoadJob::RefuseHelpers(bool refuse) {
    g_bRefuseHelpers.store(refuse, std::memory_order_relaxed);
}

unsigned CLoadJob::StartedOnHelpers() {
    return g_nStartedOnHelpers.load(std::memory_order_relaxed);
}
