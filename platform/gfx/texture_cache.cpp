/*
 * Keeps one texture per key and loads image files on first request. For files the key is the full
 * path, for images made in memory it is the caller's string; both addImage overloads look the key
 * up first and then go through insert. The map owns one reference on each texture and returns
 * plain pointers, so a caller that keeps one past a removal must retain it, as SpriteFrame does.
 */
#include "platform/gfx/texture_cache.h"

#include "platform/core/log.h"
#include "platform/core/main_queue.h"
#include "platform/files/file_utils.h"

namespace plat::gfx {
namespace {

TextureCache* g_instance = nullptr;
const char* const kTag = "plat.texture";

const char* FormatName(PixelFormat format) {
    switch (format) {
    case PixelFormat::RGBA8888: return "RGBA8888";
    case PixelFormat::RGBA4444: return "RGBA4444";
    case PixelFormat::RGB888: return "RGB888";
    case PixelFormat::RGB565: return "RGB565";
    case PixelFormat::A8: return "A8";
    case PixelFormat::I8: return "I8";
    case PixelFormat::AI88: return "AI88";
    case PixelFormat::AUTO: return "AUTO";
    }
    return "?";
}

} // namespace

namespace {
unsigned g_generation = 0; // caches destroyed so far
} // namespace

TextureCache* TextureCache::getInstance() {
    if (!g_instance) g_instance = new TextureCache;
    return g_instance;
}

void TextureCache::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
    // Lets code that remembers a texture pointer notice that the cache it came from may be gone:
    // compare the stored generation before using a pointer that was not retained.
    ++g_generation;
}

TextureCache* TextureCache::peekInstance() {
    // Unlike getInstance this never creates the cache, so the result can be null.
    return g_instance;
}

unsigned TextureCache::generation() {
    return g_generation;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::insert(const std::string& key, const Image* image, PixelFormat format) {
    // The reference from new passes to the map. Callers must have checked that the key is free,
    // because overwriting an entry would lose the reference on the texture stored there.
    auto* texture = new Texture2D;
    if (!texture->initWithImage(image, format)) {
        texture->release();
        core::Log::write(core::kWarn, kTag, "cannot make a texture for " + key);
        return nullptr;
    }
    texture->setDebugName(key);
    m_textures[key] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path, PixelFormat format) {
    if (!core::isMainThread()) {
        core::Log::write(core::kError, kTag, "addImage called off the main thread: " + path);
        return nullptr;
    }
    if (path.empty()) return nullptr;
    std::string key = files::FileUtils::getInstance()->fullPathForFilename(path);
    // A hit returns the texture as it is, whatever format is asked for now; the format matters
    // only when the texture is first made.
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    files::Data data = files::FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        core::Log::write(core::kWarn, kTag, "image file not found: " + path);
        // Failures are not remembered, so the next call for this path tries the file again.
        return nullptr;
    }
    Image image;
    if (!image.initWithImageData(data.data(), data.size(),
                                 m_pngPremultiplied ? AlphaMode::Premultiply : AlphaMode::Straight)) {
        core::Log::write(core::kWarn, kTag, "image file does not decode: " + path);
        return nullptr;
    }
    return insert(key, &image, format);
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key, PixelFormat format) {
    if (!core::isMainThread()) {
        core::Log::write(core::kError, kTag, "addImage called off the main thread: " + key);
        return nullptr;
    }
    // Looked up before the image is checked, so a cached key succeeds even with a null or empty
    // image.
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    if (!image || image->isEmpty()) return nullptr;
    return insert(key, image, format);
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    // The exact key comes first, which finds in-memory images and full paths without asking
    // FileUtils. Only then is the key resolved like a file name, so the short path given to
    // addImage works too.
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    if (key.empty()) return nullptr;
    auto it = m_textures.find(files::FileUtils::getInstance()->fullPathForFilename(key));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end() && !key.empty())
        it = m_textures.find(files::FileUtils::getInstance()->fullPathForFilename(key));
    if (it == m_textures.end()) return;
    Texture2D* texture = it->second;
    // Erased before the release, so the map never holds a pointer to a texture that has just been
    // destroyed.
    m_textures.erase(it);
    texture->release();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        // Compares addresses only, so a pointer that is not in the cache is never dereferenced and
        // the call does nothing. The search is linear in the number of textures.
        if (it->second == texture) {
            m_textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 means that the cache alone holds the texture. Cached sprite frames hold
        // references of their own, so an atlas texture stays until its frames have gone.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    // The member map is empty before the first release, so anything a texture's destruction sets
    // off sees a cleared cache and cannot disturb this loop.
    textures.swap(m_textures);
    for (auto& [key, texture] : textures) texture->release();
}

std::vector<std::string> TextureCache::keys() const {
    std::vector<std::string> out;
    for (const auto& entry : m_textures) out.push_back(entry.first);
    return out;
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string out;
    for (const auto& [key, texture] : m_textures) {
        // One line per texture in key order, such as "ui/a.png 64x32 RGBA8888 refs=3", where the
        // cache's own reference is included in the count.
        out += key + " " + std::to_string(texture->getPixelsWide()) + "x" + std::to_string(texture->getPixelsHigh()) +
               " " + FormatName(texture->getPixelFormat()) + " refs=" + std::to_string(texture->getReferenceCount()) +
               "\n";
    }
    return out;
}

} // namespace plat::gfx
