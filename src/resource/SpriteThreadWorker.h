#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/gfx/texture2d.h"
#include "resource/ThreadWorker.h"

namespace plat::gfx {
class Image;
}

// What the sprite-pack loader hands the sprite thread: the pack file's version and full path, and the
// texture (its address) whose placeholder contents the decoded sheet replaces.
struct THREAD_LOADIMAGE {
    uint8_t byVersion = 0;
    std::string strPath;
    uint64_t texture = 0;
};

// Decodes sprite sheets off the main thread. The loader makes the pack's texture from the 8 x 8
// placeholder at once and posts the file's path with the texture; this thread reads the image block,
// decodes it (straight alpha), optionally converts it to RGBA4444 and posts the pixels back; the main
// thread fills the texture in its per-frame drain (UpdateMsgProcess), the only place textures are made.
//
// Request (to the thread):  u8 version, string path, u64 texture address, u32 pixel format
// Result (to the main thread): u64 decoded image address (0 when the pixels are a converted buffer or
//   nothing decoded), i32 width, i32 height, i32 pixel byte count, u64 pixel data address (0: nothing
//   decoded), u64 texture address, u32 pixel format. The message owns the image or the malloc'ed buffer.
//
// Every request holds one extra reference on its texture (the loader's); the drain, or FreeQueue for
// work never applied, releases it. At most 32 MiB of decoded pixels wait for the main thread: the
// thread takes no request while the pending counter is at that ceiling.
class CSpriteThreadWorker : public CThreadWorker {
public:
    static constexpr int kMaxPendingPixels = 0x2000000;
    static constexpr const char* kPlaceholderPath = "updater/empty.png";
    static constexpr int kPlaceholderSide = 8;

    CSpriteThreadWorker();
    ~CSpriteThreadWorker() override;

    // Holds while kMaxPendingPixels bytes wait (and returns when the worker is being closed).
    void UpdateMsgThread() override;
    void MsgHandlerThread(int id, CAr& ar) override;
    void MsgHandlerProcess(int id, CAr& ar, void* context) override;
    // Loads the placeholder image (through the engine's file hooks) when a new thread starts, then starts
    // it as the base does.
    int CreateThread(int sleepTime) override;
    // Frees every queued request and result: images, converted buffers and the loader's texture
    // references (main thread: a texture may be freed).
    void FreeQueue() override;

    // Main thread: queues the decode of `request.strPath`'s sheet into the texture, in `format`
    // (RGBA8888 or RGBA4444). The caller has taken the extra reference on the texture.
    void PostLoadImage(const THREAD_LOADIMAGE& request, plat::gfx::PixelFormat format);

    // The 8 x 8 placeholder, null until a thread was started with it readable.
    const plat::gfx::Image* GetPlaceholder() const { return m_pPlaceholder; }
    void ReleasePlaceholder();

    // Sheets requested whose result the main thread has not yet applied or dropped: 0 when every sheet
    // asked for so far is in its texture (or failed and left its placeholder).
    int GetUnappliedSheets() const { return m_nUnappliedSheets.load(); }

    // Bytes of decoded pixels posted and not yet applied, under the counter lock.
    int GetPendingPixels();
    void AddPendingPixels(int delta);

    // For each whole group of four bytes R, G, B, A writes the little-endian word
    // (R & 0xF0) << 8 | (G & 0xF0) << 4 | (B & 0xF0) | A >> 4; dst receives length / 2 bytes. A last
    // partial group is left unconverted.
    static void convertRGBA8888ToRGBA4444(const unsigned char* src, int length, unsigned char* dst);

protected:
    // False when no request waits. Otherwise true, with `msg` the front request switched to loading,
    // or null while kMaxPendingPixels bytes of decoded pixels wait for the main thread.
    bool TakeRequest(TMSG*& msg);

private:
    // Frees what one result carries (the image, else the converted buffer), releases its texture
    // reference and takes its pixels off the pending counter.
    void DropResult(plat::gfx::Image* image, unsigned char* data, int bytes, plat::gfx::Texture2D* texture);

    plat::gfx::Image* m_pPlaceholder = nullptr;
    int m_nPendingPixels = 0;
    std::mutex m_pendingMutex;
    std::atomic<int> m_nUnappliedSheets{0};
};
