/*
 * Makes colour and depth-stencil targets, and frame buffers that hold them and record drawing as a
 * list of commands. A frame buffer gets its size in init, takes only targets of that size, and
 * holds one reference to each until it is replaced, detached or destroyed. Clearing empties the
 * recorded commands and stores the values to start from; attaching, detaching and clearing each
 * raise the version a back end compares. Constructor and destructor keep a shared list of living
 * frame buffers, through which a texture is traced back to its frame buffer.
 */
#include "platform/scene/frame_buffer.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/director.h"

namespace plat::scene {
namespace {

// Inclusive limit for each side: 8192 passes, 8193 is refused.
constexpr unsigned kMaxSide = 8192;
// Plain pointers without references, so being listed keeps no frame buffer alive.
std::vector<FrameBuffer*> g_frameBuffers;

} // namespace

RenderTarget* RenderTarget::create(unsigned width, unsigned height, gfx::PixelFormat format) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    // Any other format falls back to RGBA8888 instead of failing.
    if (format != gfx::PixelFormat::RGBA8888 && format != gfx::PixelFormat::RGB888) format = gfx::PixelFormat::RGBA8888;
    auto* texture = new gfx::Texture2D();
    if (!texture->initBlank(format, static_cast<int>(width), static_cast<int>(height))) {
        texture->release();
        return nullptr;
    }
    auto* target = new RenderTarget();
    target->m_width = width, target->m_height = height;
    // The target takes over the reference from new, hence no retain here; its destructor gives it
    // up.
    target->m_texture = texture;
    static unsigned serial = 0;
    texture->setDebugName("frame buffer target#" + std::to_string(++serial));
    target->autorelease();
    return target;
}

RenderTarget::~RenderTarget() {
    if (m_texture) m_texture->release();
}

RenderTargetDepthStencil* RenderTargetDepthStencil::create(unsigned width, unsigned height) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    auto* target = new RenderTargetDepthStencil();
    target->m_width = width, target->m_height = height;
    target->autorelease();
    return target;
}

FrameBuffer::FrameBuffer() {
    g_frameBuffers.push_back(this);
}

FrameBuffer::~FrameBuffer() {
    // Erasing in place keeps the rest in creation order, which all() promises.
    g_frameBuffers.erase(std::remove(g_frameBuffers.begin(), g_frameBuffers.end(), this), g_frameBuffers.end());
    if (Director* director = Director::peekInstance()) director->getRenderer()->forgetList(&m_capture);
    if (m_colour) m_colour->release();
    if (m_depthStencil) m_depthStencil->release();
}

FrameBuffer* FrameBuffer::create(uint8_t fid, unsigned width, unsigned height) {
    auto* made = new FrameBuffer();
    if (!made->init(fid, width, height)) {
        // The constructor has already listed the object, and the destructor takes it off again.
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

bool FrameBuffer::init(uint8_t fid, unsigned width, unsigned height) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    m_fid = fid, m_width = width, m_height = height;
    return true;
}

bool FrameBuffer::attachRenderTarget(RenderTarget* target) {
    if (!target || target->getWidth() != m_width || target->getHeight() != m_height) {
        core::Log::write(core::kError, "plat", "frame buffer: a colour target of another size is refused");
        return false;
    }
    // Retain comes before release: attaching the target already held could otherwise destroy it,
    // if this was its last reference. A refused target leaves the earlier one attached.
    target->retain();
    if (m_colour) m_colour->release();
    m_colour = target;
    touch();
    return true;
}

bool FrameBuffer::attachDepthStencilTarget(RenderTargetDepthStencil* target) {
    if (!target || target->getWidth() != m_width || target->getHeight() != m_height) {
        core::Log::write(core::kError, "plat", "frame buffer: a depth-stencil target of another size is refused");
        return false;
    }
    target->retain();
    if (m_depthStencil) m_depthStencil->release();
    m_depthStencil = target;
    touch();
    return true;
}

void FrameBuffer::detachDepthStencilTarget() {
    if (m_depthStencil) m_depthStencil->release();
    m_depthStencil = nullptr;
    touch();
}

void FrameBuffer::clearFBO() {
    clear(m_clearColor, m_clearDepth, m_clearStencil);
}

void FrameBuffer::clear(const core::Color4F& color, float depth, int stencil) {
    // The renderer is told before the commands go, while the list it is asked to forget is still
    // intact.
    if (Director* director = Director::peekInstance()) director->getRenderer()->forgetList(&m_capture);
    m_capture.clear();
    m_cleared = true;
    m_capturedColor = color;
    m_capturedDepth = depth;
    m_capturedStencil = stencil;
    touch();
}

const std::vector<FrameBuffer*>& FrameBuffer::all() {
    return g_frameBuffers;
}

FrameBuffer* FrameBuffer::forTexture(const gfx::Texture2D* texture) {
    // Without this check, null would match the first frame buffer that has no colour target.
    if (!texture) return nullptr;
    for (FrameBuffer* f : g_frameBuffers)
        if (f->getTexture() == texture) return f;
    return nullptr;
}

} // namespace plat::scene
