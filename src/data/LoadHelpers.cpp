/*
 * Work is offered to four kept threads and otherwise runs on the offering thread. Post remembers
 * the helper that accepted it, the RunHere variants win it back through Reclaim, and Finish
 * settles whatever is left. m_bFinished is a plain bool, so these calls belong on one thread.
 */
#include "data/LoadHelpers.h"

#include <atomic>

namespace {

std::atomic<bool> g_bRefuseHelpers{false};
std::atomic<unsigned> g_nStartedOnHelpers{0};

// One for each lane of tables the open loads beside.
constexpr int kHelpers = 4;

CKeptHelper* Helpers() {
    static CKeptHelper helpers[kHelpers] = {CKeptHelper("data load"), CKeptHelper("data load"),
                                            CKeptHelper("data load"), CKeptHelper("data load")};
    return helpers;
}

} // namespace

CLoadJob::CLoadJob(std::function<void()> work)
    : m_work(std::move(work)), m_job([this] {
          if (std::this_thread::get_id() != m_owner) g_nStartedOnHelpers.fetch_add(1, std::memory_order_relaxed);
          m_work();
      }) {}

CLoadJob::~CLoadJob() {
    // The job's callback uses this object's members, so it must be over before they are destroyed.
    try {
        Finish();
    } catch (...) {
        // Only reached while another exception leaves the offering thread's frame: that one goes on.
    }
}

bool CLoadJob::Post() {
    // A second Post returns false even while a helper holds the job.
    if (m_bFinished || m_pHelper || g_bRefuseHelpers.load(std::memory_order_relaxed)) return false;
    CKeptHelper* helpers = Helpers();
    for (int i = 0; i < kHelpers; ++i)
        if (helpers[i].Post(m_job, true)) {
            m_pHelper = &helpers[i];
            return true;
        }
    return false;
}

void CLoadJob::RunHereUnlessStarted() {
    if (m_bFinished || (m_pHelper && !m_pHelper->Reclaim(m_job, false))) return;
    RunHere();
}

void CLoadJob::RunHereUnlessTaken() {
    if (m_bFinished || (m_pHelper && !m_pHelper->Reclaim(m_job, true))) return;
    RunHere();
}

void CLoadJob::Finish() {
    if (m_bFinished) return;
    // Set before the work runs: if it throws, the destructor's Finish returns at once instead of
    // running it again.
    m_bFinished = true;
    if (m_pHelper)
        m_pHelper->Finish(m_job); // runs it here when the helper had not taken it
    else
        m_job.Run();
}

void CLoadJob::RunHere() {
    m_bFinished = true;
    m_job.Run();
}

void CLoadJob::RefuseHelpers(bool refuse) {
    g_bRefuseHelpers.store(refuse, std::memory_order_relaxed);
}

unsigned CLoadJob::StartedOnHelpers() {
    return g_nStartedOnHelpers.load(std::memory_order_relaxed);
}
