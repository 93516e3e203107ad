#include "edition/FTP_Loading.h"

#include <mutex>

namespace {

std::mutex g_instanceMutex;
CFTP_Loading* g_pInstance = nullptr;

} // namespace

CFTP_Loading* CFTP_Loading::GetInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    return g_pInstance;
}

CFTP_Loading* CFTP_Loading::CreateObject() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_pInstance) g_pInstance = new CFTP_Loading;
    return g_pInstance;
}

void CFTP_Loading::DestroyInstance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    delete g_pInstance;
    g_pInstance = nullptr;
}

void CFTP_Loading::AddUnCompressTotalSize(int64_t bytes) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_pInstance) g_pInstance->m_nUnCompressTotalSize += bytes;
}

void CFTP_Loading::AddUnCompressSize(int64_t bytes) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_pInstance) g_pInstance->m_nUnCompressSize += bytes;
}
