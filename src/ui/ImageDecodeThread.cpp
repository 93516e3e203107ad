/*
 * Carries each picture from m_queue through Run to m_done, one mutex guarding both, the stop flag
 * and the decoding count. Decoding runs outside the lock, so Post and Take don't wait for it. An
 * image in m_done holds one reference, which passes to the taker.
 */
#include "ui/ImageDecodeThread.h"

#include <utility>

#include "platform/gfx/image.h"

CImageDecodeThread::~CImageDecodeThread() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, or the thread could test the flag, miss the notify and sleep on,
        // blocking the join.
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    for (auto& [key, image] : m_done)
        if (image) image->release();
}

void CImageDecodeThread::Post(const std::string& key, plat::files::Data bytes) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(Job{key, std::move(bytes)});
    }
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    m_wake.notify_one();
}

plat::gfx::Image* CImageDecodeThread::Take(const std::string& key, bool& failed) {
    failed = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_done.find(key);
    if (found == m_done.end()) return nullptr;
    plat::gfx::Image* image = found->second;
    m_done.erase(found);
    failed = image == nullptr;
    return image;
}

bool CImageDecodeThread::IsDone() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A picture being decoded is in neither container, so the count stands for it.
    return m_queue.empty() && m_decoding == 0;
}

void CImageDecodeThread::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop) return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
            ++m_decoding;
        }
        auto* image = new plat::gfx::Image();
        if (!image->initWithImageData(job.bytes.data(), job.bytes.size())) {
            image->release();
            image = nullptr;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        --m_decoding;
        // A key posted twice before a Take already has an entry: the later result replaces it,
        // even with null.
        if (auto [at, added] = m_done.emplace(job.key, image); !added) {
            if (at->second) at->second->release();
            at->second = image;
        }
    }
}
