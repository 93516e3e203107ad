#include "shell/Uncompress.h"

#include <new>

#include <zlib.h>

namespace {

// One inflate state per thread, reset for every entry: inflateInit allocates and initialises about
// 7 KB each time, which for the small entries most packs hold costs as much as the inflate itself.
class InflateStream {
public:
    InflateStream() { m_bReady = inflateInit(&m_stream) == Z_OK; }
    ~InflateStream() {
        if (m_bReady) inflateEnd(&m_stream);
    }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;

    // Inflates one whole zlib stream into out; the inflated length, or -1 when the stream is damaged,
    // cut short or inflates to more than `capacity` bytes (what uncompress refuses).
    long long Inflate(unsigned char* out, unsigned capacity, unsigned char* src, unsigned srcSize) {
        if (!m_bReady || inflateReset(&m_stream) != Z_OK) return -1;
        m_stream.next_in = src;
        m_stream.avail_in = srcSize;
        m_stream.next_out = out;
        m_stream.avail_out = capacity;
        // All the input and all the room at once: with Z_FINISH a stream that completes in this call
        // is inflated straight into `out`, without copying its tail into a sliding window.
        const int status = inflate(&m_stream, Z_FINISH);
        if (status != Z_STREAM_END) return -1;
        return static_cast<long long>(capacity - m_stream.avail_out);
    }

private:
    z_stream m_stream{};
    bool m_bReady = false;
};

} // namespace

bool Uncompress_Local(unsigned char** out, int& size, unsigned char* src, int srcSize) {
    *out = nullptr;
    if (size < 0 || srcSize < 0 || (srcSize > 0 && !src)) return false;
    // new[] of 0 bytes still gives a distinct pointer, so an empty entry inflates like any other.
    unsigned char* buffer = new (std::nothrow) unsigned char[size > 0 ? size : 1];
    if (!buffer) return false;
    thread_local InflateStream stream;
    const long long length = stream.Inflate(buffer, static_cast<unsigned>(size), src, static_cast<unsigned>(srcSize));
    if (length < 0) {
        delete[] buffer;
        return false;
    }
    *out = buffer;
    size = static_cast<int>(length);
    return true;
}
