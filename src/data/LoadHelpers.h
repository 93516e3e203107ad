#pragma once
#include <functional>
#include <thread>

#include "core/SideJob.h"

// A piece of loading work offered to the load helpers, kept threads that take work beside the loading
// thread. The work runs exactly once: on a helper that took it, or on the offering thread when no helper
// did (none idle, none could be started, or refused for tests). Whatever the work touches belongs to it
// from Post until Finish returns.
class CLoadJob {
public:
    explicit CLoadJob(std::function<void()> work);
    ~CLoadJob();
    CLoadJob(const CLoadJob&) = delete;
    CLoadJob& operator=(const CLoadJob&) = delete;

    // Hands the work to an idle helper; false when none takes it (Finish then runs it here).
    bool Post();
    // Runs the work here at once when no helper has started it yet.
    void RunHereUnlessStarted();
    // Runs the work here at once unless a helper takes it soon: not posted, or waiting behind other
    // work of the helper's. A helper that is only waking takes it in a moment.
    void RunHereUnlessTaken();
    // Returns once the work is done; it runs here when no helper has started it. What the work threw on
    // a helper is thrown here.
    void Finish();

    // Tests: no helper takes any work, so that everything runs on the thread that offers it.
    static void RefuseHelpers(bool refuse);
    // The number of jobs helpers have started so far, for tests that wait until work runs beside.
    static unsigned StartedOnHelpers();

private:
    void RunHere();

    std::function<void()> m_work;
    std::thread::id m_owner = std::this_thread::get_id();
    CSideJob m_job;
    CKeptHelper* m_pHelper = nullptr; // the helper it was posted to
    bool m_bFinished = false;
};
