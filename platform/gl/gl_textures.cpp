#include "platform/gl/gl_textures.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/gfx/pixel_convert.h"
#include "platform/gfx/texture2d.h"
#include "platform/gl/gl_context.h"

namespace plat::gl {
namespace {

// Puts back, as it goes, the context that was current when it was made (another renderer's, in the
// middle of its drawing), after work made in a store's own context.
class KeepCurrentContext {
public:
    KeepCurrentContext()
        : m_display(eglGetCurrentDisplay()), m_context(eglGetCurrentContext()), m_draw(eglGetCurrentSurface(EGL_DRAW)),
          m_read(eglGetCurrentSurface(EGL_READ)) {}
    ~KeepCurrentContext() {
        if (m_context != EGL_NO_CONTEXT && m_context != eglGetCurrentContext())
            eglMakeCurrent(m_display, m_draw, m_read, m_context);
    }
    KeepCurrentContext(const KeepCurrentContext&) = delete;
    KeepCurrentContext& operator=(const KeepCurrentContext&) = delete;

private:
    EGLDisplay m_display;
    EGLContext m_context;
    EGLSurface m_draw, m_read;
};

const char* const kTag = "plat.gl";

struct UploadFormat {
    GLenum format = 0;
    GLenum type = 0;
};

// How each pixel format of the texture goes to GL ES 2 as it is stored (16-bit formats are
// little-endian words, which is what GL reads on this machine).
UploadFormat uploadFormatOf(gfx::PixelFormat format) {
    switch (format) {
    case gfx::PixelFormat::RGBA8888: return {GL_RGBA, GL_UNSIGNED_BYTE};
    case gfx::PixelFormat::RGB888: return {GL_RGB, GL_UNSIGNED_BYTE};
    case gfx::PixelFormat::RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case gfx::PixelFormat::RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case gfx::PixelFormat::A8: return {GL_ALPHA, GL_UNSIGNED_BYTE};
    case gfx::PixelFormat::I8: return {GL_LUMINANCE, GL_UNSIGNED_BYTE};
    case gfx::PixelFormat::AI88: return {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
    case gfx::PixelFormat::AUTO: break;
    }
    return {};
}

// The pixels of a GL texture of `format`, read through a framebuffer of its own as RGBA8888 and laid
// out as the texture keeps them; false when GL cannot draw into (so read from) the texture.
bool readBack(GLuint name, gfx::PixelFormat format, int width, int height, gfx::PixelBuffer& pixels) {
    if (!gfx::isConvertibleFormat(format)) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    bool read = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gfx::PixelBuffer rgba;
    if (read) {
        rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Row 0 of the framebuffer is the first row uploaded: the rows come back in the texture's order.
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    if (!read) return false;
    if (format == gfx::PixelFormat::RGBA8888) {
        pixels = std::move(rgba);
        return true;
    }
    return gfx::convertPixels(rgba.data(), rgba.size(), gfx::PixelFormat::RGBA8888, width, height, format, pixels);
}

// Whether every pixel of `pixels`, laid out in `format`, has an alpha of 255 (a format without alpha:
// always).
bool everyAlphaFull(gfx::PixelFormat format, const uint8_t* pixels, size_t bytes) {
    size_t step = 0, at = 0;
    switch (format) {
    case gfx::PixelFormat::RGB888:
    case gfx::PixelFormat::RGB565:
    case gfx::PixelFormat::I8: return true;
    case gfx::PixelFormat::RGBA8888: step = 4, at = 3; break;
    case gfx::PixelFormat::AI88: step = 2, at = 1; break;
    case gfx::PixelFormat::A8: step = 1; break;
    case gfx::PixelFormat::RGBA4444:
        // Little-endian words: alpha is the low nibble of the first byte.
        for (size_t i = 0; i + 1 < bytes; i += 2)
            if ((pixels[i] & 0x0F) != 0x0F) return false;
        return true;
    case gfx::PixelFormat::AUTO: return false;
    }
    for (size_t i = at; i < bytes; i += step)
        if (pixels[i] != 255) return false;
    return true;
}

} // namespace

struct GlTextureStore::State {
    GlContext* context = nullptr;
    std::set<GLuint> names;
    std::set<GLuint> framebuffers;
    std::set<GLuint> renderbuffers;
    // The texture each GL name is the copy of: those whose pixels it holds alone are read back before
    // the store drops its copies.
    std::map<GLuint, const gfx::Texture2D*> textures;
    // Per pixel format: whether GL gives its textures back byte for byte (checked on the first one), so
    // that the texture's own pixels can go once uploaded.
    std::map<gfx::PixelFormat, bool> givesBack;
    uint64_t uploads = 0;
    size_t freed = 0; // bytes of pixels freed since last asked: left to GL copies, or in copies deleted

    void remove(GLuint name, GLuint framebuffer, GLuint renderbuffer) {
        textures.erase(name);
        const bool ours = names.erase(name) != 0;
        const bool oursToo = framebuffer && framebuffers.erase(framebuffer) != 0;
        const bool depthToo = renderbuffer && renderbuffers.erase(renderbuffer) != 0;
        if (!ours && !oursToo && !depthToo) return;
        // Another context may be current (a second renderer): the names belong to this one, and that
        // context is current again after.
        KeepCurrentContext keep;
        if (!context->makeCurrent()) return;
        if (oursToo) glDeleteFramebuffers(1, &framebuffer);
        if (depthToo) glDeleteRenderbuffers(1, &renderbuffer);
        if (ours) glDeleteTextures(1, &name);
    }
};

namespace {

// What the store keeps on a texture: its GL name and what was uploaded into it.
class GlTextureData : public gfx::Texture2D::DeviceData {
public:
    GlTextureData(std::weak_ptr<GlTextureStore::State> owner, GLuint name) : owner(std::move(owner)), name(name) {}
    ~GlTextureData() override {
        if (auto state = owner.lock()) {
            state->freed += bytes;
            state->remove(name, framebuffer, renderbuffer);
        }
    }
    bool readPixels(const gfx::Texture2D& texture, gfx::PixelBuffer& pixels) const override {
        auto state = owner.lock();
        if (!state) return false;
        // Read in this store's context; the context current before is current again after.
        KeepCurrentContext keep;
        return state->context->makeCurrent() &&
               readBack(name, texture.getPixelFormat(), texture.getPixelsWide(), texture.getPixelsHigh(), pixels);
    }

    std::weak_ptr<GlTextureStore::State> owner;
    GLuint name = 0;
    uint64_t version = 0;
    int alias = -1;  // the filtering set: 1 nearest, 0 linear, -1 none yet
    int repeat = -1; // the wrapping set: 1 repeat, 0 clamp to the edge, -1 none yet
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0; // depth and stencil, when asked for
    uint64_t drawn = 0;      // fingerprint of what was drawn into it
    size_t bytes = 0;        // of the last upload
    bool opaque = false;     // every alpha of the last upload 255 (a format without alpha too)
};

} // namespace

GlTextureStore::GlTextureStore(GlContext* context) : m_state(std::make_shared<State>()) {
    m_state->context = context;
}

GlTextureStore::~GlTextureStore() {
    // Pixels only the GL copies hold go back to their textures, which outlive the store.
    const std::map<GLuint, const gfx::Texture2D*> textures = m_state->textures;
    for (const auto& [name, texture] : textures) texture->restorePixels();
    if ((!m_state->names.empty() || !m_state->framebuffers.empty()) && m_state->context->makeCurrent()) {
        for (GLuint framebuffer : m_state->framebuffers) glDeleteFramebuffers(1, &framebuffer);
        for (GLuint renderbuffer : m_state->renderbuffers) glDeleteRenderbuffers(1, &renderbuffer);
        for (GLuint name : m_state->names) glDeleteTextures(1, &name);
    }
    m_state->names.clear();
    m_state->framebuffers.clear();
    m_state->renderbuffers.clear();
}

namespace {

GlTextureData* ownData(const gfx::Texture2D* texture, const std::shared_ptr<GlTextureStore::State>& state) {
    auto* data = texture ? dynamic_cast<GlTextureData*>(texture->getDeviceData()) : nullptr;
    return data && data->owner.lock() == state ? data : nullptr;
}

} // namespace

unsigned GlTextureStore::framebufferFor(const gfx::Texture2D* texture) {
    // A texture drawn into keeps its own pixels, as before any drawing.
    if (texture) texture->restorePixels();
    if (bind(texture, false) == 0) return 0;
    GlTextureData* data = ownData(texture, m_state);
    if (data->framebuffer) return data->framebuffer;
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, data->name, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer);
        char buf[64];
        std::snprintf(buf, sizeof buf, " (status 0x%04x)", static_cast<unsigned>(status));
        core::Log::write(core::kError, kTag, "GL cannot draw into the texture " + texture->getDebugName() + buf);
        return 0;
    }
    m_state->framebuffers.insert(framebuffer);
    data->framebuffer = framebuffer;
    return framebuffer;
}

unsigned GlTextureStore::framebufferWithDepthFor(const gfx::Texture2D* texture) {
    const unsigned framebuffer = framebufferFor(texture);
    if (framebuffer == 0) return 0;
    GlTextureData* data = ownData(texture, m_state);
    if (data->renderbuffer) return framebuffer;
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, texture->getPixelsWide(), texture->getPixelsHigh());
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, renderbuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn without depth and stencil rather than not at all.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glDeleteRenderbuffers(1, &renderbuffer);
        core::Log::write(core::kError, kTag, "GL cannot give " + texture->getDebugName() + " a depth-stencil buffer");
        return framebuffer;
    }
    m_state->renderbuffers.insert(renderbuffer);
    data->renderbuffer = renderbuffer;
    return framebuffer;
}

uint64_t GlTextureStore::drawnFingerprint(const gfx::Texture2D* texture) const {
    GlTextureData* data = ownData(texture, m_state);
    return data ? data->drawn : 0;
}

void GlTextureStore::setDrawnFingerprint(const gfx::Texture2D* texture, uint64_t fingerprint) {
    if (GlTextureData* data = ownData(texture, m_state)) data->drawn = fingerprint;
}

bool GlTextureStore::isOpaque(const gfx::Texture2D* texture) const {
    const GlTextureData* data = ownData(texture, m_state);
    // A texture drawn into holds what was drawn, not what was uploaded.
    return data && data->opaque && data->framebuffer == 0 && data->version == texture->getContentVersion();
}

uint64_t GlTextureStore::uploads() const {
    return m_state->uploads;
}

size_t GlTextureStore::residentCount() const {
    return m_state->names.size();
}

size_t GlTextureStore::takeFreedBytes() {
    const size_t freed = m_state->freed;
    m_state->freed = 0;
    return freed;
}

unsigned GlTextureStore::textureFor(const gfx::Texture2D* texture) {
    return bind(texture, true);
}

bool GlTextureStore::givesBack(const gfx::Texture2D* texture, unsigned name) {
    const auto known = m_state->givesBack.find(texture->getPixelFormat());
    if (known != m_state->givesBack.end()) return known->second;
    gfx::PixelBuffer back;
    const bool same =
        readBack(name, texture->getPixelFormat(), texture->getPixelsWide(), texture->getPixelsHigh(), back) &&
        back == texture->pixels();
    m_state->givesBack[texture->getPixelFormat()] = same;
    return same;
}

unsigned GlTextureStore::bind(const gfx::Texture2D* texture, bool releasePixels) {
    if (!texture) return 0;
    GlTextureData* data = ownData(texture, m_state); // null too when another (or a gone) store kept it
    const UploadFormat upload = uploadFormatOf(texture->getPixelFormat());
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) *
                          static_cast<size_t>(gfx::bytesPerPixel(texture->getPixelFormat()));
    if (upload.format == 0 || width <= 0 || height <= 0) return 0;
    // An upload needs the pixels; a current copy does not (its texture may have left them to it).
    const bool current = data && data->version == texture->getContentVersion();
    if (!current && texture->pixels().size() < needed) return 0;

    if (!data) {
        GLuint name = 0;
        glGenTextures(1, &name);
        if (name == 0) {
            core::Log::write(core::kError, kTag, "glGenTextures gave no name for " + texture->getDebugName());
            return 0;
        }
        m_state->names.insert(name);
        m_state->textures[name] = texture;
        auto made = std::make_unique<GlTextureData>(m_state, name);
        data = made.get();
        texture->setDeviceData(std::move(made));
    }
    glBindTexture(GL_TEXTURE_2D, data->name);
    if (data->version != texture->getContentVersion()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(upload.format), width, height, 0, upload.format, upload.type,
                     texture->pixels().data());
        data->repeat = -1;
        data->version = texture->getContentVersion();
        data->drawn = 0;
        data->bytes = needed;
        data->opaque = everyAlphaFull(texture->getPixelFormat(), texture->pixels().data(), needed);
        ++m_state->uploads;
        // Uploaded, the pixels live in GL's copy; the texture's own go (not those of a texture drawn
        // into, which keeps them).
        if (releasePixels && data->framebuffer == 0 && givesBack(texture, data->name)) {
            texture->releasePixelsToDevice();
            m_state->freed += needed;
        }
    }
    // Textures of any size are drawn, so no mipmaps and edge clamping (what GL ES 2 allows for sizes
    // that are not powers of two); a texture asked to repeat does so when its sides are powers of two.
    auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    const int repeat = texture->isRepeat() && powerOfTwo(width) && powerOfTwo(height) ? 1 : 0;
    if (data->repeat != repeat) {
        const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        data->repeat = repeat;
    }
    const int alias = texture->isAlias() ? 1 : 0;
    if (data->alias != alias) {
        const GLint filter = alias ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        data->alias = alias;
    }
    return data->name;
}

} // namespace plat::gl
