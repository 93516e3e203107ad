#include "edition/FTP_Loading.h"

#include <cstring>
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

void CFTP_Loading::PushStageMsg(int message) {
    std::lock_guard<std::mutex> lock(m_stageLock);
    StageMsg msg;
    msg.nMsg = message;
    m_vStageMsg.push_back(std::move(msg));
}

void CFTP_Loading::DownloadFailFromUpdater(int code, int detail, std::string name) {
    std::lock_guard<std::mutex> lock(m_stageLock);
    m_lastFailure.nMsg = STAGE_ERROR;
    m_lastFailure.nCode = code;
    m_lastFailure.nDetail = detail;
    m_lastFailure.strName = std::move(name);
    m_vStageMsg.push_back(m_lastFailure);
}

std::vector<CFTP_Loading::StageMsg> CFTP_Loading::TakeStageMsgs() {
    std::lock_guard<std::mutex> lock(m_stageLock);
    std::vector<StageMsg> taken;
    taken.swap(m_vStageMsg);
    return taken;
}

CFTP_Loading::StageMsg CFTP_Loading::GetLastFailure() const {
    std::lock_guard<std::mutex> lock(m_stageLock);
    return m_lastFailure;
}

void CFTP_Loading::SetLastDoneDigest(const unsigned char* digest) {
    std::lock_guard<std::mutex> lock(m_stageLock);
    std::memcpy(m_lastDoneDigest, digest, sizeof m_lastDoneDigest);
}

void CFTP_Loading::GetLastDoneDigest(unsigned char* digest) const {
    std::lock_guard<std::mutex> lock(m_stageLock);
    std::memcpy(digest, m_lastDoneDigest, sizeof m_lastDoneDigest);
}
