// JPEG through libjpeg. libjpeg reports fatal errors by calling error_exit, which here jumps back to the
// setjmp in ReadJpeg; that function therefore holds no C++ object with a destructor, only plain memory.
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include "platform/gfx/image_decoders.h"

namespace plat::gfx::detail {
namespace {

// `base` must stay the first member: libjpeg only knows the address of `base`, and OnError casts
// it back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires error_exit not to return. The text is formatted before the jump, while the
// decoder state it describes still exists.
void OnError(j_common_ptr info) {
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr, int) {} // warnings are not fatal and not worth a log line

// Carries the outcome out of ReadJpeg as plain data. On success the caller owns `pixels` and must
// free it; on failure only `message` is meaningful.
struct RawResult {
    unsigned char* pixels; // malloc'd RGB888 rows
    unsigned width;
    unsigned height;
    char message[JMSG_LENGTH_MAX];
};

bool ReadJpeg(const uint8_t* data, size_t length, RawResult* result) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    // Fills in the default handlers, so the two replacements below have to come after it.
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.emit_message = OnMessage;
    errors.message[0] = 0;
    // The pointer itself is volatile because it changes after setjmp; otherwise its value would be
    // indeterminate after the jump. Starting at null makes the free harmless when the error comes
    // before the allocation.
    unsigned char* volatile pixels = nullptr;
    // Must be armed before the first libjpeg call that can fail, since OnError jumps here. `info`
    // starts zeroed, so destroying it is valid even if creation failed early.
    if (setjmp(errors.jump)) {
        std::free(pixels);
        jpeg_destroy_decompress(&info);
        std::snprintf(result->message, sizeof result->message, "%s", errors.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    jpeg_read_header(&info, TRUE);
    if (!imageSizeAllowed(info.image_width, info.image_height)) {
        std::snprintf(result->message, sizeof result->message, "jpeg size %ux%u refused", info.image_width,
                      info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Goes between reading the header, which sets a default output colour space, and starting
    // decompression, which acts on it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        std::snprintf(result->message, sizeof result->message, "jpeg with %d components", info.output_components);
        jpeg_destroy_decompress(&info);
        return false;
    }
    size_t stride = static_cast<size_t>(info.output_width) * 3;
    pixels = static_cast<unsigned char*>(std::malloc(stride * info.output_height));
    if (!pixels) {
        std::snprintf(result->message, sizeof result->message, "out of memory");
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, which moves the target on: at width 100,
        // row 7 starts at byte 2100.
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Handed over only after finishing succeeded, because an error in that call still frees the
    // buffer. It came from malloc, not libjpeg's pools, so it outlives the destroy below.
    result->pixels = pixels;
    result->width = info.output_width;
    result->height = info.output_height;
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool decodeJpeg(const uint8_t* data, size_t length, Image::Decoded& out, std::string& error) {
    RawResult result{};
    if (!ReadJpeg(data, length, &result)) {
        error = std::string("jpeg: ") + result.message;
        return false;
    }
    size_t size = static_cast<size_t>(result.width) * result.height * 3;
    // Copies into the buffer type Image uses, then releases the malloc'd block that ReadJpeg
    // handed over.
    out.pixels.assign(result.pixels, result.pixels + size);
    std::free(result.pixels);
    out.width = static_cast<int>(result.width);
    out.height = static_cast<int>(result.height);
    out.format = PixelFormat::RGB888;
    out.premultiplied = false;
    return true;
}

} // namespace plat::gfx::detail
