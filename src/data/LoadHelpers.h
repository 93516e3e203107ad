#pragma once
#include <functional>

class CLoadHelper;

// A piece of loading work offered to the load helpers: threads kept for the whole process (each started
// at its first job, joined at exit) that take work beside the loading thread. A helper thread that sleeps
// is woken at once, where a new thread often waited a scheduler tick for a core.
//
// The work runs exactly once: on a helper that took it, or on the offering thread when no helper did
// (none idle, none could be started, or refused for tests). Whatever the work touches belongs to it from
// Post until Finish returns.
class CLoadJob {
public:
    explicit CLoadJob(std::function<void()> work) : m_work(std::move(work)) {}
    ~CLoadJob() { Finish(); }
    CLoadJob(const CLoadJob&) = delete;
    CLoadJob& operator=(const CLoadJob&) = delete;

    // Hands the work to an idle helper; false when none takes it (Finish then runs it here).
    bool Post();
    // Runs the work here at once when no helper has started it yet.
    void RunHereUnlessStarted();
    // Returns once the work is done; it runs here when no helper has started it.
    void Finish();

    // Tests: no helper takes any work, so that everything runs on the thread that offers it.
    static void RefuseHelpers(bool refuse);
    // The number of jobs helpers have started so far, for tests that wait until work runs beside.
    static unsigned StartedOnHelpers();

private:
    friend class CLoadHelper;

    void RunHere();

    std::function<void()> m_work;
    CLoadHelper* m_pHelper = nullptr; // the helper it was posted to
    bool m_bDone = false;             // set under that helper's lock
    bool m_bFinished = false;
};
