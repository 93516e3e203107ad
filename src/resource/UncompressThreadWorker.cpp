/*
 * Takes pack paths from the poster, unpacks each pack on the worker's thread and deletes it once
 * that succeeded. A path enters the pending list before its message is queued and leaves it when
 * the handler is done, whatever the outcome, so the list tells other threads which packs are still
 * being worked on. The list has its own lock, apart from the queue locks of the base, and a
 * condition variable that wakes waiters when an entry goes. Progress goes out through two optional
 * hooks.
 */
#include "resource/UncompressThreadWorker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/LogText.h"
#include "core/Singleton.h"
#include "platform/files/file_utils.h"
#include "resource/ResFile.h"

namespace {

std::mutex g_instanceMutex;
CUncompressThreadWorker* g_pInstance = nullptr;

} // namespace

CUncompressThreadWorker* CUncompressThreadWorker::GetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return MakeSingleton(g_pInstance, &CUncompressThreadWorker::DestroyInstance,
                         [] { return new (std::nothrow) CUncompressThreadWorker; });
}

void CUncompressThreadWorker::DestroyInstance() {
    CUncompressThreadWorker* instance = nullptr;
    {
        // Only the pointer is detached under the lock. The delete joins the worker's thread, which
        // can take a whole unpacking pass, and GetInstance callers would be blocked for that long.
        std::lock_guard<std::mutex> lock(g_instanceMutex);
        instance = g_pInstance;
        g_pInstance = nullptr;
    }
    delete instance;
}

void CUncompressThreadWorker::ClearInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    g_pInstance = nullptr;
}

// The 1 ms sleep holds only until CreateThread stores the caller's value.
CUncompressThreadWorker::CUncompressThreadWorker() : CThreadWorker(1) {}

namespace {

// The total hook runs inside the poster's call, the done hook inside the unpacking callback; a
// null hook reports nothing.
CUncompressThreadWorker::ProgressHook s_totalHook = nullptr;
CUncompressThreadWorker::ProgressHook s_doneHook = nullptr;

} // namespace

void CUncompressThreadWorker::SetProgressHooks(ProgressHook total, ProgressHook done) {
    s_totalHook = total;
    s_doneHook = done;
}

CUncompressThreadWorker::~CUncompressThreadWorker() {
    // The handler uses the pending list: stop the thread before the list goes.
    Close();
}

void CUncompressThreadWorker::PostResourceFileName(const std::string& path) {
    if (!plat::files::FileUtils::getInstance()->isFileExist(path)) return;
    if (CResources::IsUncompression(path.c_str())) {
        CResources index;
        if (index.AddResource(path.c_str()) && s_totalHook)
            s_totalHook(static_cast<int64_t>(CResFile::GetUnCompressResSize(path.c_str(), index)));
    }
    // The message is allocated before the path is listed: on failure no entry is left behind that
    // no handler would ever remove.
    TMSG* msg = AllocMsg();
    if (!msg) {
        CLogText::LogMobile(plat::core::kError, "CUncompressThreadWorker: no memory to hand %s over", path.c_str());
        return;
    }
    msg->PutString(path);
    {
        // Listed before it is posted, so the worker always finds the entry it removes.
        std::lock_guard<std::mutex> lock(m_listLock);
        m_pending.push_back(path);
    }
    PostToThread(msg);
}

void CUncompressThreadWorker::MsgHandlerThread(int, CAr& ar) {
    const std::string path = ar.GetString();
    // Tested again here, since the file may have changed while the message was queued. A pack not
    // marked for unpacking is left alone.
    if (plat::files::FileUtils::getInstance()->isFileExist(path) && CResources::IsUncompression(path.c_str())) {
        // The path is deleted afterwards: it must be a pack under the resource root.
        if (!IsUnderResourceRoot(path)) {
            CLogText::LogMobile(plat::core::kError,
                                "CUncompressThreadWorker: %s lies outside the resource root, not unpacked",
                                path.c_str());
        } else {
            CResources index;
            index.SetUnCompressCallBackFunc(&CUncompressThreadWorker::UnCompressDataCallBack);
            if (!index.AddResource(path.c_str())) {
                CLogText::LogMobile(plat::core::kError, "CUncompressThreadWorker: %s cannot be indexed, kept",
                                    path.c_str());
            } else if (!CResFile::UnCompressRes(path.c_str(), index)) {
                // Some entries are not on disk: the pack stays, so they are still served from it.
                CLogText::LogMobile(plat::core::kError, "CUncompressThreadWorker: %s was not fully unpacked, kept",
                                    path.c_str());
            } else if (std::remove(path.c_str()) != 0) {
                CLogText::LogMobile(plat::core::kError, "CUncompressThreadWorker: %s unpacked but cannot be removed",
                                    path.c_str());
            }
        }
    }
    // Reached on failures too, otherwise WaitUnCompress would run to its timeout. It comes after
    // the removal, so a path no longer listed is one the worker has finished with.
    PopListResourceFileName(path);
}

void CUncompressThreadWorker::PopListResourceFileName(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        auto it = std::find(m_pending.begin(), m_pending.end(), path);
        // Erases one entry only: a path posted twice stays pending until its second message is
        // handled.
        if (it != m_pending.end()) m_pending.erase(it);
    }
    m_listChanged.notify_all();
}

bool CUncompressThreadWorker::IsUnCompressFileName(std::string path) {
    std::lock_guard<std::mutex> lock(m_listLock);
    return std::find(m_pending.begin(), m_pending.end(), path) != m_pending.end();
}

bool CUncompressThreadWorker::IsUnCompress() {
    std::lock_guard<std::mutex> lock(m_listLock);
    return !m_pending.empty();
}

bool CUncompressThreadWorker::WaitUnCompress(double timeoutSeconds) {
    std::unique_lock<std::mutex> lock(m_listLock);
    // The condition is tested before any waiting, so an empty list returns at once. The wait
    // releases the lock, which lets the worker remove entries meanwhile.
    return m_listChanged.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                                  [this] { return m_pending.empty(); });
}

void CUncompressThreadWorker::UnCompressDataCallBack(std::string, unsigned long bytes) {
    if (s_doneHook) s_doneHook(static_cast<int64_t>(bytes));
}
