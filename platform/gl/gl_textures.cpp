#include "platform/gl/gl_textures.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdio>
#include <set>

#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/gl/gl_context.h"

namespace plat::gl {
namespace {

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

} // namespace

struct GlTextureStore::State {
    GlContext* context = nullptr;
    std::set<GLuint> names;
    std::set<GLuint> framebuffers;
    std::set<GLuint> renderbuffers;
    uint64_t uploads = 0;

    void remove(GLuint name, GLuint framebuffer, GLuint renderbuffer) {
        const bool ours = names.erase(name) != 0;
        const bool oursToo = framebuffer && framebuffers.erase(framebuffer) != 0;
        const bool depthToo = renderbuffer && renderbuffers.erase(renderbuffer) != 0;
        if (!ours && !oursToo && !depthToo) return;
        // Another context may be current (a second renderer): the names belong to this one.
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
        if (auto state = owner.lock()) state->remove(name, framebuffer, renderbuffer);
    }

    std::weak_ptr<GlTextureStore::State> owner;
    GLuint name = 0;
    uint64_t version = 0;
    int alias = -1;  // the filtering set: 1 nearest, 0 linear, -1 none yet
    int repeat = -1; // the wrapping set: 1 repeat, 0 clamp to the edge, -1 none yet
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0; // depth and stencil, when asked for
    uint64_t drawn = 0;      // fingerprint of what was drawn into it
};

} // namespace

GlTextureStore::GlTextureStore(GlContext* context) : m_state(std::make_shared<State>()) {
    m_state->context = context;
}

GlTextureStore::~GlTextureStore() {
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
    if (textureFor(texture) == 0) return 0;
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

uint64_t GlTextureStore::uploads() const {
    return m_state->uploads;
}

size_t GlTextureStore::residentCount() const {
    return m_state->names.size();
}

unsigned GlTextureStore::textureFor(const gfx::Texture2D* texture) {
    if (!texture) return 0;
    GlTextureData* data = ownData(texture, m_state); // null too when another (or a gone) store kept it
    const UploadFormat upload = uploadFormatOf(texture->getPixelFormat());
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    const size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) *
                          static_cast<size_t>(gfx::bytesPerPixel(texture->getPixelFormat()));
    if (upload.format == 0 || width <= 0 || height <= 0 || texture->pixels().size() < needed) return 0;

    if (!data) {
        GLuint name = 0;
        glGenTextures(1, &name);
        if (name == 0) {
            core::Log::write(core::kError, kTag, "glGenTextures gave no name for " + texture->getDebugName());
            return 0;
        }
        m_state->names.insert(name);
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
        ++m_state->uploads;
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
