#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/image.h"
#include "platform/gfx/texture2d.h"

// The engine's texture cache: one texture per key, made on first request and kept (the cache holds one
// reference) until removed. File keys are the full path FileUtils makes of the name; images added by the
// caller are kept under the key given. Main thread only.
namespace plat::gfx {

class TextureCache {
public:
    static TextureCache* getInstance();
    // The cache if it exists, without making one.
    static TextureCache* peekInstance();
    // How many caches have been destroyed: a cache made later is another one.
    static unsigned generation();
    // Releases every texture and the cache itself (shutdown, tests).
    static void destroyInstance();

    // The cached texture of the file, or a new one read through FileUtils::getDataFromFile, decoded and
    // made with `format` (AUTO: Texture2D's choice). Null, with a log line, when the file cannot be read or
    // decoded. The texture is not autoreleased: the cache owns it; retain it to keep it past a removal.
    Texture2D* addImage(const std::string& path, PixelFormat format = PixelFormat::AUTO);
    // The texture cached under `key`, or a new one made from the already decoded image and cached there.
    Texture2D* addImage(const Image* image, const std::string& key, PixelFormat format = PixelFormat::AUTO);

    // Looks the key up as given, then as a file name's full path.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops every texture nobody but the cache holds (reference count 1).
    void removeUnusedTextures();
    void removeAllTextures();

    // Whether addImage multiplies PNG colour by alpha while decoding (on at start, like the engine).
    // Worker threads decode with their own per-call choice and never read this.
    void setPngPremultiplied(bool premultiplied) { m_pngPremultiplied = premultiplied; }
    bool isPngPremultiplied() const { return m_pngPremultiplied; }

    size_t count() const { return m_textures.size(); }
    std::vector<std::string> keys() const;
    // One line per texture: key, size, format, references (the inspector shows it).
    std::string getCachedTextureInfo() const;

private:
    TextureCache() = default;
    ~TextureCache();
    Texture2D* insert(const std::string& key, const Image* image, PixelFormat format);

    std::map<std::string, Texture2D*> m_textures;
    bool m_pngPremultiplied = true;
};

// Sets the cache's PNG premultiplied-alpha switch while it lives and puts back what it was on every way
// out of the scope (a return, an exception): a view loads its straight-alpha pictures inside one.
class ScopedPngPremultiplied {
public:
    explicit ScopedPngPremultiplied(bool premultiplied)
        : m_generation(TextureCache::generation()), m_before(TextureCache::getInstance()->isPngPremultiplied()) {
        TextureCache::getInstance()->setPngPremultiplied(premultiplied);
    }
    ~ScopedPngPremultiplied() {
        // The cache may have been destroyed meanwhile (a shutdown): a new one starts at its default.
        if (TextureCache* cache = TextureCache::peekInstance(); cache && TextureCache::generation() == m_generation)
            cache->setPngPremultiplied(m_before);
    }
    ScopedPngPremultiplied(const ScopedPngPremultiplied&) = delete;
    ScopedPngPremultiplied& operator=(const ScopedPngPremultiplied&) = delete;

private:
    unsigned m_generation;
    bool m_before;
};

} // namespace plat::gfx
