#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "core/Ar.h"

// A message between the main thread and a worker: a storing archive the poster writes the fields
// into, switched to loading (and rewound) when it is handed to the handler. Every worker has one kind
// of message per direction, so the id stays 0.
class TMSG : public CAr {
public:
    TMSG() : CAr(false) {}
    void SetLoad() { SetMode(1); }

    int m_nMsgId = 0;
};

// The base of the client's background workers. The worker's thread loops: ThreadWork, every message
// posted to the thread (MsgHandlerThread), then a sleep of the sleep time, which trades latency
// against processor time: a message posted meanwhile waits for the next pass. Results go back through
// a second queue that the owner drains on the main thread once per frame (UpdateMsgProcess ->
// MsgHandlerProcess), where engine objects may be made.
//
// Close sets the stop flag, which the loop reads once a pass, and joins the thread: it returns once the
// pass under way has ended, its sleep included.
//
// Each queue has its own mutex, held only for a push or a pop, never while a handler runs: a handler
// may post, and the main thread never waits for a piece of work. A derived worker whose handlers use
// its own members closes the thread in its own destructor, before those members go.
class CThreadWorker {
public:
    explicit CThreadWorker(int sleepTime);

    virtual void UpdateMsgThread();
    virtual void MsgHandlerThread(int id, CAr& ar);
    virtual void Thread();
    virtual void ThreadWork();
    virtual void MsgHandlerProcess(int id, CAr& ar, void* context);
    virtual ~CThreadWorker();
    // Stores the sleep time (ms) and starts the thread unless one runs. 1 when a thread runs
    // afterwards, 0 when the system refused to start one (logged; the worker stays idle).
    virtual int CreateThread(int sleepTime);
    virtual void SetSleepTime(int sleepTime);
    // Back to the worker's own default sleep time; the base has none.
    virtual void ResetSleepTime();
    // Stops the loop and joins the thread after the current pass and its sleep: when it returns no
    // handler of this worker runs. Queued messages stay queued for a restart.
    virtual void Close();
    // Frees every queued message of both queues.
    virtual void FreeQueue();
    virtual void UpdateMsgProcess(void* context);

    // The worker's thread, null while none runs.
    std::thread* GetThreadId() const { return m_pThread.get(); }
    int GetSleepTime() const { return m_nSleepTime.load(); }

    // Null when memory is exhausted.
    static TMSG* AllocMsg();
    static void FreeMsg(TMSG* msg);
    // Safe from any thread; the queue takes the message over.
    void PostToThread(TMSG* msg);
    void PostToProcess(TMSG* msg);

protected:
    // A derived worker's wait inside a pass: up to `ms` milliseconds on the worker's thread, ended early
    // when the worker is being closed. False once the worker is closed.
    bool Pause(int ms);
    // Wakes a Pause whose condition may have changed; callers change that state first.
    void Wake();

    static void* _Thread(void* arg);
    // Starts the thread running _Thread(this); throws std::system_error when the system refuses.
    virtual std::unique_ptr<std::thread> LaunchThread();

    std::atomic<bool> m_bStop{false};
    std::mutex m_toThreadMutex;
    std::condition_variable m_cvWake; // with m_toThreadMutex: stop, or a derived worker's own
    std::mutex m_resultMutex;
    std::unique_ptr<std::thread> m_pThread;
    std::atomic<int> m_nSleepTime;
    std::deque<TMSG*> m_toThreadQueue;
    std::deque<TMSG*> m_resultQueue;
};
