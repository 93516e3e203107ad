#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/files/file_utils.h"

namespace plat::gfx {
class Image;
}

// Decodes pictures on a thread of its own, one after another in the order they were handed over, for a
// window that shows one picture at once and the others later: the main thread reads the files' bytes
// (through the resource packs: reading is quick, decoding is what takes a frame) and hands them over,
// the thread decodes them, and the main thread takes each decoded image when it wants it and makes its
// texture there. The thread starts with the first picture handed over. Going away, the decoder waits
// for the picture being decoded (none other is begun) and frees what nobody took.
class CImageDecodeThread {
public:
    CImageDecodeThread() = default;
    ~CImageDecodeThread();
    CImageDecodeThread(const CImageDecodeThread&) = delete;
    CImageDecodeThread& operator=(const CImageDecodeThread&) = delete;

    // Main thread: queues the bytes under the caller's key (a key queued again replaces nothing).
    void Post(const std::string& key, plat::files::Data bytes);
    // Main thread: the image decoded for the key, handed over (the caller releases it), or null while it
    // is not decoded yet; `failed` is set when its bytes are no picture (the key is then forgotten).
    plat::gfx::Image* Take(const std::string& key, bool& failed);
    // Whether every picture handed over has been decoded (or refused).
    bool IsDone() const;

private:
    struct Job {
        std::string key;
        plat::files::Data bytes;
    };
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::map<std::string, plat::gfx::Image*> m_done; // null: the bytes were no picture
    int m_decoding = 0;
    bool m_stop = false;
    std::thread m_thread;
};
