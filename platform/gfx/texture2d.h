#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"

// A texture as the game sees it. Nothing is uploaded anywhere: the pixels are kept, so tests can look at
// them and the renderer's draw list can name the texture. Textures are made on the main thread only.
namespace plat::gfx {

enum class PixelFormat { RGBA8888, RGBA4444, RGB888, RGB565, A8, I8, AI88 };

// Bytes per pixel of a format.
int bytesPerPixel(PixelFormat format);

class Texture2D : public core::Ref {
public:
    Texture2D();

    // Takes a copy of the pixels (width x height in `format`); false for an empty or too-short buffer,
    // or when called off the main thread.
    bool initWithData(const void* data, size_t length, PixelFormat format, int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    core::Size getContentSize() const {
        return {static_cast<float>(m_width), static_cast<float>(m_height)};
    }
    PixelFormat getPixelFormat() const { return m_format; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    void setPremultipliedAlpha(bool premultiplied) { m_premultiplied = premultiplied; }
    void setAliasTexParameters() { m_alias = true; }
    void setAntiAliasTexParameters() { m_alias = false; }
    bool isAlias() const { return m_alias; }

    // A stable name for draw lists and dumps: the cache key, or "texture#N".
    const std::string& getDebugName() const { return m_name; }
    void setDebugName(const std::string& name) { m_name = name; }

    static int64_t liveTextures();

protected:
    ~Texture2D() override;

private:
    std::vector<uint8_t> m_pixels;
    PixelFormat m_format = PixelFormat::RGBA8888;
    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    bool m_alias = false;
    std::string m_name;
};

} // namespace plat::gfx
