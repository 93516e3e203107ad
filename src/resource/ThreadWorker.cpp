#include "resource/ThreadWorker.h"

#include <chrono>
#include <new>
#include <system_error>

#include "core/LogText.h"

namespace {

// Pops the front message of a queue under its mutex, switched to loading; null when empty.
TMSG* PopFront(std::mutex& mutex, std::deque<TMSG*>& queue) {
    std::lock_guard<std::mutex> lock(mutex);
    if (queue.empty()) return nullptr;
    TMSG* msg = queue.front();
    queue.pop_front();
    msg->SetLoad();
    return msg;
}

} // namespace

CThreadWorker::CThreadWorker(int sleepTime) : m_nSleepTime(sleepTime) {}

CThreadWorker::~CThreadWorker() {
    Close();
    FreeQueue();
}

void CThreadWorker::UpdateMsgThread() {
    // Messages posted while this runs are handled in the same drain.
    while (TMSG* msg = PopFront(m_toThreadMutex, m_toThreadQueue)) {
        MsgHandlerThread(msg->m_nMsgId, *msg);
        FreeMsg(msg);
    }
}

void CThreadWorker::UpdateMsgProcess(void* context) {
    while (TMSG* msg = PopFront(m_resultMutex, m_resultQueue)) {
        MsgHandlerProcess(msg->m_nMsgId, *msg, context);
        FreeMsg(msg);
    }
}

void CThreadWorker::MsgHandlerThread(int, CAr&) {}

void CThreadWorker::ThreadWork() {}

void CThreadWorker::MsgHandlerProcess(int, CAr&, void*) {}

void CThreadWorker::Thread() {
    // The flag is read once a pass: a pass that has begun ends with its whole sleep.
    while (!m_bStop.load()) {
        ThreadWork();
        UpdateMsgThread();
        const int sleep = m_nSleepTime.load();
        Sleep(static_cast<unsigned long>(sleep > 0 ? sleep : 0));
    }
}

bool CThreadWorker::Pause(int ms) {
    std::unique_lock<std::mutex> lock(m_toThreadMutex);
    m_cvWake.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), [&] { return m_bStop.load(); });
    return !m_bStop.load();
}

void CThreadWorker::Wake() {
    // Taking the lock orders the change before a waiter's test of its condition, so none is missed.
    { std::lock_guard<std::mutex> lock(m_toThreadMutex); }
    m_cvWake.notify_all();
}

void* CThreadWorker::_Thread(void* arg) {
    if (arg) static_cast<CThreadWorker*>(arg)->Thread();
    return nullptr;
}

std::unique_ptr<std::thread> CThreadWorker::LaunchThread() {
    return std::make_unique<std::thread>(&CThreadWorker::_Thread, this);
}

int CThreadWorker::CreateThread(int sleepTime) {
    m_nSleepTime = sleepTime;
    if (m_pThread) return 1;
    m_bStop = false;
    try {
        m_pThread = LaunchThread();
    } catch (const std::system_error& error) {
        CLogText::LogMobile(plat::core::kError, "CThreadWorker::CreateThread: the thread could not start (%s)",
                            error.what());
        m_pThread.reset();
    } catch (const std::bad_alloc&) {
        CLogText::LogMobile(plat::core::kError, "CThreadWorker::CreateThread: no memory for the thread");
        m_pThread.reset();
    }
    return m_pThread ? 1 : 0;
}

void CThreadWorker::SetSleepTime(int sleepTime) {
    m_nSleepTime = sleepTime;
}

void CThreadWorker::ResetSleepTime() {}

void CThreadWorker::Close() {
    m_bStop = true;
    // Ends a derived worker's pause inside a handler; the loop's own sleep is slept out.
    Wake();
    if (!m_pThread) return;
    // A handler that closes its own worker cannot wait for itself; the loop ends after this pass.
    if (m_pThread->get_id() == std::this_thread::get_id()) return;
    if (m_pThread->joinable()) m_pThread->join();
    m_pThread.reset();
}

void CThreadWorker::FreeQueue() {
    while (TMSG* msg = PopFront(m_toThreadMutex, m_toThreadQueue)) FreeMsg(msg);
    while (TMSG* msg = PopFront(m_resultMutex, m_resultQueue)) FreeMsg(msg);
}

TMSG* CThreadWorker::AllocMsg() {
    return new (std::nothrow) TMSG;
}

void CThreadWorker::FreeMsg(TMSG* msg) {
    delete msg;
}

void CThreadWorker::PostToThread(TMSG* msg) {
    if (!msg) return;
    std::lock_guard<std::mutex> lock(m_toThreadMutex);
    m_toThreadQueue.push_back(msg);
}

void CThreadWorker::PostToProcess(TMSG* msg) {
    if (!msg) return;
    std::lock_guard<std::mutex> lock(m_resultMutex);
    m_resultQueue.push_back(msg);
}
