/*
 * Redirects the renderer's commands into a list owned by the render texture. startCapture pushes
 * that list as the renderer's target and end pops it, so the two must pair up; m_drawing guards
 * against a second begin or a stray end. visit uses the same pair to capture the children before
 * the sprite is visited. Objects enter a shared list on construction and leave it on destruction,
 * which is how forTexture finds a texture's owner.
 */
#include "platform/scene/render_texture.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/scene/create.h"
#include "platform/scene/director.h"
#include "platform/scene/sprite.h"

namespace plat::scene {
namespace {

// Live render textures, so that a texture named by a draw command leads to its capture. Main thread.
std::vector<RenderTexture*>& live() {
    static std::vector<RenderTexture*> list;
    return list;
}

int g_serial = 0;

} // namespace

RenderTexture::RenderTexture() {
    live().push_back(this);
}

RenderTexture::~RenderTexture() {
    // The renderer holds plain pointers to m_capture, as a target and as a list with callbacks to
    // run; both must go before the member is destroyed.
    if (Director* director = Director::peekInstance()) {
        if (m_drawing) director->getRenderer()->popTarget();
        director->getRenderer()->forgetList(&m_capture);
    }
    auto& list = live();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (m_sprite) m_sprite->release();
    if (m_texture) m_texture->release();
}

RenderTexture* RenderTexture::create(int width, int height, gfx::PixelFormat format, unsigned depthStencilFormat) {
    return createWith<RenderTexture>(
        [&](RenderTexture* r) { return r->initWithWidthAndHeight(width, height, format, depthStencilFormat); });
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, gfx::PixelFormat format,
                                           unsigned depthStencilFormat) {
    if (!Node::init()) return false;
    // Both sides must be 1 to 8192. This comes before the texture is allocated, so a refusal has
    // nothing to release.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        core::Log::write(core::kError, "plat",
                         "RenderTexture: refused size " + std::to_string(width) + " x " + std::to_string(height));
        return false;
    }
    if (format == gfx::PixelFormat::AUTO) format = gfx::PixelFormat::RGBA8888;
    auto* texture = new gfx::Texture2D();
    // Blank pixels: the stand-in records what is drawn into the texture, it does not rasterise it.
    if (!texture->initBlank(format, width, height)) {
        texture->release();
        return false;
    }
    // The number goes up by one for each texture successfully made, so the first is
    // rendertexture#1.
    texture->setDebugName("rendertexture#" + std::to_string(++g_serial));
    m_texture = texture;
    m_format = format;
    m_depthStencil = depthStencilFormat;
    Sprite* sprite = Sprite::createWithTexture(texture);
    if (!sprite) return false;
    sprite->setFlippedY(true);
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setSprite(sprite);
    return true;
}

void RenderTexture::setSprite(Sprite* sprite) {
    if (sprite == m_sprite) return;
    // The new sprite is retained before the old one is released, in case the old one held the last
    // other reference to it.
    if (sprite) sprite->retain();
    if (m_sprite) m_sprite->release();
    m_sprite = sprite;
}

const std::vector<RenderTexture*>& RenderTexture::all() {
    return live();
}

RenderTexture* RenderTexture::forTexture(const gfx::Texture2D* texture) {
    for (RenderTexture* r : live())
        if (r->m_texture == texture) return r;
    return nullptr;
}

void RenderTexture::startCapture(bool clear, const Color4F& color, float depth, int stencil) {
    // A refused begin changes nothing: the requested clear is dropped and the capture already open
    // goes on.
    if (m_drawing) {
        core::Log::write(core::kError, "plat", "RenderTexture::begin while already drawing");
        return;
    }
    if (clear) {
        m_capture.clear();
        m_captureCleared = true;
        m_capturedColor = color;
        m_capturedDepth = depth;
        m_capturedStencil = stencil;
    }
    m_drawing = true;
    Director::getInstance()->getRenderer()->pushTarget(m_texture, &m_capture);
}

void RenderTexture::begin() {
    startCapture(false, Color4F(), 1, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    startCapture(true, Color4F(r, g, b, a), 1, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth) {
    startCapture(true, Color4F(r, g, b, a), depth, 0);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    startCapture(true, Color4F(r, g, b, a), depth, stencil);
}

void RenderTexture::end() {
    if (!m_drawing) {
        core::Log::write(core::kError, "plat", "RenderTexture::end without begin");
        return;
    }
    m_drawing = false;
    Director::getInstance()->getRenderer()->popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // A hidden node skips the auto-draw too, so its capture is left as it was.
    if (!isVisible()) return;
    const AffineTransform transform = parentTransform * getNodeToParentTransform();
    if (m_autoDraw) {
        startCapture(true, m_clearColor, m_clearDepth, m_clearStencil);
        // The children start from the identity, so their commands are in the texture's own
        // coordinates; the node's transform is applied only to the sprite that shows the result.
        for (Node* child : getChildren()) child->visit(renderer, AffineTransform::identity(), parentFlags);
        end();
    }
    if (m_sprite) m_sprite->visit(renderer, transform, parentFlags);
}

std::string RenderTexture::describe() const {
    char buf[200];
    std::snprintf(buf, sizeof buf, "texture=%s %dx%d commands=%zu",
                  m_texture ? m_texture->getDebugName().c_str() : "none", m_texture ? m_texture->getPixelsWide() : 0,
                  m_texture ? m_texture->getPixelsHigh() : 0, m_capture.size());
    // Copied out before buf is used again; an overlong texture name is cut by snprintf, not
    // written past the end.
    std::string out = buf;
    if (m_captureCleared) {
        std::snprintf(buf, sizeof buf, " cleared=(%g,%g,%g,%g)", m_capturedColor.r, m_capturedColor.g,
                      m_capturedColor.b, m_capturedColor.a);
        out += buf;
    }
    if (m_autoDraw) out += " autodraw";
    if (m_drawing) out += " drawing";
    return out;
}

} // namespace plat::scene
