#include "resource/SpriteThreadWorker.h"

#include <chrono>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/LogText.h"
#include "platform/gfx/image.h"
#include "platform/gfx/pixel_convert.h"
#include "resource/ResFile.h"

using plat::gfx::Image;
using plat::gfx::PixelFormat;
using plat::gfx::Texture2D;

namespace {

template <class T> T* FromAddress(unsigned long long address) {
    return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

unsigned long long ToAddress(const void* pointer) {
    return static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer));
}

// One decoded sheet on its way to the main thread.
struct SheetPixels {
    Image* image = nullptr;          // owns `data` when set
    unsigned char* buffer = nullptr; // malloc'ed RGBA4444 pixels when set
    const unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int bytes = 0;
};

// Reads the image block of an open sprite pack file: u32 image offset at the file's start, then at
// that offset u32 length n, from version 4 on a format byte counted in n, and the encoded image.
// Empty when the block does not lie inside the file.
std::vector<uint8_t> ReadImageBlock(CResFile& file, int version, const char* path) {
    const long length = file.GetLength();
    const unsigned long offset = file.GetDWord();
    const unsigned long header = version >= 4 ? 5 : 4;
    if (offset > static_cast<unsigned long>(length) || length - offset < header) {
        CLogText::LogMobile(plat::core::kError,
                            "CSpriteThreadWorker: %s: image offset %lu outside the file (%ld bytes)", path, offset,
                            length);
        return {};
    }
    file.Seek(static_cast<long>(offset), 0);
    unsigned long size = file.GetDWord();
    if (version >= 4) {
        file.GetByte();
        if (size == 0) {
            CLogText::LogMobile(plat::core::kError, "CSpriteThreadWorker: %s: image block without its format byte",
                                path);
            return {};
        }
        --size;
    }
    if (size == 0 || size > static_cast<unsigned long>(length) - offset - header) {
        CLogText::LogMobile(plat::core::kError, "CSpriteThreadWorker: %s: image of %lu bytes runs past the file", path,
                            size);
        return {};
    }
    std::vector<uint8_t> bytes(size);
    if (file.Read(bytes.data(), static_cast<unsigned>(size)) != static_cast<int>(size)) {
        CLogText::LogMobile(plat::core::kError, "CSpriteThreadWorker: %s: short read of the image", path);
        return {};
    }
    return bytes;
}

// Decodes the sheet and, for RGBA4444, converts it into a malloc'ed buffer. An image that does not
// decode to RGBA8888 is first brought to RGBA8888, so the buffer always holds width x height words.
SheetPixels DecodeSheet(const std::vector<uint8_t>& encoded, PixelFormat format, const char* path) {
    SheetPixels out;
    Image* image = new Image;
    if (!image->initWithImageData(encoded.data(), encoded.size(), plat::gfx::AlphaMode::Straight)) {
        CLogText::LogMobile(plat::core::kError, "CSpriteThreadWorker: %s: the sheet does not decode", path);
        delete image;
        return out;
    }
    out.width = image->getWidth();
    out.height = image->getHeight();
    if (format != PixelFormat::RGBA4444) {
        out.image = image;
        out.data = image->getData();
        out.bytes = static_cast<int>(image->getDataLen());
        return out;
    }
    plat::gfx::PixelBuffer converted;
    const uint8_t* rgba = image->getData();
    size_t rgbaLength = image->getDataLen();
    if (image->getPixelFormat() != PixelFormat::RGBA8888) {
        if (!plat::gfx::convertPixels(image->getData(), image->getDataLen(), image->getPixelFormat(), out.width,
                                      out.height, PixelFormat::RGBA8888, converted)) {
            CLogText::LogMobile(plat::core::kError,
                                "CSpriteThreadWorker: %s: the sheet's pixels cannot become RGBA4444", path);
            delete image;
            return SheetPixels{};
        }
        rgba = converted.data();
        rgbaLength = converted.size();
    }
    const int length = static_cast<int>(rgbaLength);
    out.buffer = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(length / 2)));
    if (!out.buffer) {
        CLogText::LogMobile(plat::core::kError, "CSpriteThreadWorker: %s: no memory for the RGBA4444 sheet", path);
        delete image;
        return SheetPixels{};
    }
    CSpriteThreadWorker::convertRGBA8888ToRGBA4444(rgba, length, out.buffer);
    delete image;
    out.data = out.buffer;
    out.bytes = length / 2;
    return out;
}

} // namespace

CSpriteThreadWorker::CSpriteThreadWorker() : CThreadWorker(1) {}

CSpriteThreadWorker::~CSpriteThreadWorker() {
    Close();
    FreeQueue();
    ReleasePlaceholder();
}

void CSpriteThreadWorker::ReleasePlaceholder() {
    delete m_pPlaceholder;
    m_pPlaceholder = nullptr;
}

int CSpriteThreadWorker::CreateThread(int sleepTime) {
    if (!GetThreadId()) {
        ReleasePlaceholder();
        Image* placeholder = new Image;
        if (placeholder->initWithImageFile(kPlaceholderPath, plat::gfx::AlphaMode::Straight)) {
            m_pPlaceholder = placeholder;
        } else {
            CLogText::LogMobile(plat::core::kError,
                                "CSpriteThreadWorker: placeholder %s is missing: sheets decode in place",
                                kPlaceholderPath);
            delete placeholder;
        }
    }
    return CThreadWorker::CreateThread(sleepTime);
}

int CSpriteThreadWorker::GetPendingPixels() {
    std::lock_guard<std::mutex> lock(m_pendingMutex);
    return m_nPendingPixels;
}

void CSpriteThreadWorker::AddPendingPixels(int delta) {
    {
        std::lock_guard<std::mutex> lock(m_pendingMutex);
        m_nPendingPixels += delta;
    }
    // Room for more: a thread held at the ceiling goes on at once.
    if (delta < 0) Wake();
}

bool CSpriteThreadWorker::TakeRequest(TMSG*& msg) {
    msg = nullptr;
    // Queue first, then counter: the loader reads the counter alone.
    std::lock_guard<std::mutex> queueLock(m_toThreadMutex);
    if (m_toThreadQueue.empty()) return false;
    std::lock_guard<std::mutex> counterLock(m_pendingMutex);
    if (m_nPendingPixels >= kMaxPendingPixels) return true;
    msg = m_toThreadQueue.front();
    m_toThreadQueue.pop_front();
    msg->SetLoad();
    return true;
}

void CSpriteThreadWorker::UpdateMsgThread() {
    TMSG* msg = nullptr;
    // While held, the loop still ends when the worker is closed: Close must not wait on the main
    // thread's drain, which may never come again at shutdown. The drain wakes a held thread when it
    // applies pixels; the sleep time is the pause between sheets and the longest wait while held.
    while (!m_bStop.load() && TakeRequest(msg)) {
        if (msg) {
            MsgHandlerThread(msg->m_nMsgId, *msg);
            FreeMsg(msg);
            Pause(GetSleepTime());
        } else {
            std::unique_lock<std::mutex> lock(m_toThreadMutex);
            m_cvWake.wait_for(lock, std::chrono::milliseconds(GetSleepTime() > 0 ? GetSleepTime() : 0),
                              [&] { return m_bStop.load() || GetPendingPixels() < kMaxPendingPixels; });
        }
    }
}

void CSpriteThreadWorker::PostLoadImage(const THREAD_LOADIMAGE& request, PixelFormat format) {
    TMSG* msg = AllocMsg();
    if (!msg) {
        CLogText::LogMobile(plat::core::kError, "CSpriteThreadWorker: no memory to queue %s", request.strPath.c_str());
        FromAddress<Texture2D>(request.texture)->release();
        return;
    }
    msg->PutByte(request.byVersion);
    msg->PutString(request.strPath);
    msg->PutUInt64(request.texture);
    msg->PutDWord(static_cast<unsigned long>(format));
    m_nUnappliedSheets.fetch_add(1);
    PostToThread(msg);
}

void CSpriteThreadWorker::MsgHandlerThread(int, CAr& ar) {
    THREAD_LOADIMAGE request;
    request.byVersion = ar.GetByte();
    request.strPath = ar.GetString();
    request.texture = ar.GetUInt64();
    const unsigned long format = ar.GetDWord();

    SheetPixels pixels;
    CResFile file;
    if (file.Open(request.strPath.c_str(), "rb")) {
        std::vector<uint8_t> encoded = ReadImageBlock(file, request.byVersion, request.strPath.c_str());
        file.Close();
        if (!encoded.empty()) pixels = DecodeSheet(encoded, static_cast<PixelFormat>(format), request.strPath.c_str());
        if (pixels.data) AddPendingPixels(pixels.bytes);
    } else {
        CLogText::LogMobile(plat::core::kError, "CSpriteThreadWorker: %s does not open", request.strPath.c_str());
    }

    TMSG* result = AllocMsg();
    if (!result) {
        // Nothing reaches the main thread: the texture reference is dropped there by nobody, so it
        // leaks rather than being released off the main thread.
        CLogText::LogMobile(plat::core::kError, "CSpriteThreadWorker: no memory for the result of %s",
                            request.strPath.c_str());
        if (pixels.data) AddPendingPixels(-pixels.bytes);
        delete pixels.image;
        std::free(pixels.buffer);
        m_nUnappliedSheets.fetch_sub(1);
        return;
    }
    result->PutUInt64(ToAddress(pixels.image));
    result->PutInt(pixels.width);
    result->PutInt(pixels.height);
    result->PutInt(pixels.bytes);
    result->PutUInt64(ToAddress(pixels.data));
    result->PutUInt64(request.texture);
    result->PutDWord(format);
    PostToProcess(result);
}

namespace {

// A result message's fields, in their order.
struct SheetResult {
    Image* image;
    int width;
    int height;
    int bytes;
    unsigned char* data;
    Texture2D* texture;
    PixelFormat format;

    explicit SheetResult(CAr& ar)
        : image(FromAddress<Image>(ar.GetUInt64())), width(ar.GetInt()), height(ar.GetInt()), bytes(ar.GetInt()),
          data(FromAddress<unsigned char>(ar.GetUInt64())), texture(FromAddress<Texture2D>(ar.GetUInt64())),
          format(static_cast<PixelFormat>(ar.GetDWord())) {}
};

} // namespace

void CSpriteThreadWorker::MsgHandlerProcess(int, CAr& ar, void*) {
    SheetResult result(ar);
    // A count of 1 is the loader's reference alone: the pack went meanwhile and nobody would see it.
    if (result.data && result.texture && result.texture->getReferenceCount() > 1) {
        if (result.image) {
            // The image goes with the message: the texture takes its pixels.
            result.texture->initWithImage(std::move(*result.image), result.image->getPixelFormat());
        } else {
            result.texture->initWithData(result.data, static_cast<size_t>(result.bytes), result.format, result.width,
                                         result.height);
            result.texture->setPremultipliedAlpha(false);
        }
    }
    DropResult(result.image, result.data, result.bytes, result.texture);
}

void CSpriteThreadWorker::DropResult(Image* image, unsigned char* data, int bytes, Texture2D* texture) {
    if (image)
        delete image;
    else if (data)
        std::free(data);
    if (texture) texture->release();
    if (data) AddPendingPixels(-bytes);
    m_nUnappliedSheets.fetch_sub(1);
}

void CSpriteThreadWorker::FreeQueue() {
    {
        std::lock_guard<std::mutex> lock(m_toThreadMutex);
        for (TMSG* msg : m_toThreadQueue) {
            msg->SetLoad();
            msg->GetByte();
            msg->GetString();
            if (auto* texture = FromAddress<Texture2D>(msg->GetUInt64())) texture->release();
            FreeMsg(msg);
            m_nUnappliedSheets.fetch_sub(1);
        }
        m_toThreadQueue.clear();
    }
    std::deque<TMSG*> results;
    {
        std::lock_guard<std::mutex> lock(m_resultMutex);
        results.swap(m_resultQueue);
    }
    for (TMSG* msg : results) {
        msg->SetLoad();
        SheetResult result(*msg);
        DropResult(result.image, result.data, result.bytes, result.texture);
        FreeMsg(msg);
    }
    CThreadWorker::FreeQueue();
}

void CSpriteThreadWorker::convertRGBA8888ToRGBA4444(const unsigned char* src, int length, unsigned char* dst) {
    for (int i = 0; i < length - 3; i += 4) {
        const unsigned word =
            ((src[i] & 0xF0u) << 8) | ((src[i + 1] & 0xF0u) << 4) | (src[i + 2] & 0xF0u) | (src[i + 3] >> 4);
        dst[i / 2] = static_cast<unsigned char>(word & 0xFF);
        dst[i / 2 + 1] = static_cast<unsigned char>(word >> 8);
    }
}
