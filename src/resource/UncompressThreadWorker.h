#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "resource/ThreadWorker.h"

// Unpacks downloaded packs marked for unpacking into loose files under the resource root, on its own
// thread, while the patcher goes on downloading. It keeps the packs handed over and not yet finished,
// which the patcher consults before it unpacks leftovers itself and before the pack scan starts. A
// pack is deleted only when every one of its entries was written. It posts no results.
//
// Request message: the pack's path (PutString).
class CUncompressThreadWorker : public CThreadWorker {
public:
    static CUncompressThreadWorker* GetInstance();
    static void DestroyInstance();
    static void ClearInstance();

    ~CUncompressThreadWorker() override;

    // Main thread: hands a downloaded pack over (nothing when no file is there). The patcher starts
    // the thread (CreateThread(80)) just before.
    void PostResourceFileName(const std::string& path);
    void MsgHandlerThread(int id, CAr& ar) override;

    void PopListResourceFileName(const std::string& path);
    bool IsUnCompressFileName(std::string path);
    bool IsUnCompress();
    // Waits until nothing is pending, at most `timeoutSeconds`; whether nothing is pending.
    bool WaitUnCompress(double timeoutSeconds);

    // Progress of one unpacked entry: adds its stored bytes to the loading screen's count.
    static void UnCompressDataCallBack(std::string packPath, unsigned long bytes);

    // The loading screen follows the unpacking: the bytes a handed-over pack will give, and the bytes
    // of each entry given. It sets the hooks when its floor is installed; either may run on the thread.
    using ProgressHook = void (*)(int64_t bytes);
    static void SetProgressHooks(ProgressHook total, ProgressHook done);

private:
    CUncompressThreadWorker();

    std::vector<std::string> m_pending;
    std::mutex m_listLock;
    std::condition_variable m_listChanged;
};
