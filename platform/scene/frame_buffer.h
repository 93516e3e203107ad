#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/mat4.h"
#include "platform/scene/renderer.h"

// Off-screen frame buffers that cameras draw into: a colour target (a texture the game can show on a
// sprite) and an optional depth-stencil target. Nothing is rasterised here: a frame buffer keeps the
// capture of what was drawn into it since its last clear (the clear's colour, depth and stencil with
// it), which a GL back end replays into a GL framebuffer object on the colour target's texture, with
// a depth-stencil buffer when one is attached.
//
// A camera that draws into a frame buffer clears it first (clearFBO) with the frame buffer's clear
// values; a subclass that clears on its own terms overrides clearFBO and calls clear itself.
namespace plat::scene {

class RenderTarget : public core::Ref {
public:
    // A colour target of that size (RGBA8888), blank (transparent) until drawn into; null for an
    // empty or too large size.
    static RenderTarget* create(unsigned width, unsigned height, gfx::PixelFormat format = gfx::PixelFormat::RGBA8888);
    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    gfx::Texture2D* getTexture() const { return m_texture; }

    RenderTarget() = default;
    ~RenderTarget() override;

private:
    unsigned m_width = 0, m_height = 0;
    gfx::Texture2D* m_texture = nullptr;
};

class RenderTargetDepthStencil : public core::Ref {
public:
    // Depth 24 bits and stencil 8 bits.
    static RenderTargetDepthStencil* create(unsigned width, unsigned height);
    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }

private:
    unsigned m_width = 0, m_height = 0;
};

class FrameBuffer : public core::Ref {
public:
    // Null for an empty size. `fid` is the game's own number for it.
    static FrameBuffer* create(uint8_t fid, unsigned width, unsigned height);
    bool init(uint8_t fid, unsigned width, unsigned height);

    // Targets must be the frame buffer's size; false (and nothing attached) otherwise. Retained.
    bool attachRenderTarget(RenderTarget* target);
    RenderTarget* getRenderTarget() const { return m_colour; }
    bool attachDepthStencilTarget(RenderTargetDepthStencil* target);
    RenderTargetDepthStencil* getDepthStencilTarget() const { return m_depthStencil; }
    void detachDepthStencilTarget();

    void setClearColor(const core::Color4F& color) { m_clearColor = color; }
    const core::Color4F& getClearColor() const { return m_clearColor; }
    void setClearDepth(float depth) { m_clearDepth = depth; }
    float getClearDepth() const { return m_clearDepth; }
    void setClearStencil(int8_t stencil) { m_clearStencil = stencil; }
    int8_t getClearStencil() const { return m_clearStencil; }

    // What a camera calls before it draws into the frame buffer: a clear with the clear values.
    virtual void clearFBO();
    // Empties the capture and records the clear (colour, depth, stencil) it starts from.
    void clear(const core::Color4F& color, float depth, int stencil);

    uint8_t getFID() const { return m_fid; }
    unsigned getWidth() const { return m_width; }
    unsigned getHeight() const { return m_height; }
    // The texture the capture draws into: the colour target's, or null without one.
    gfx::Texture2D* getTexture() const { return m_colour ? m_colour->getTexture() : nullptr; }

    std::vector<DrawCommand>& capture() { return m_capture; }
    const std::vector<DrawCommand>& capture() const { return m_capture; }
    bool isCaptureCleared() const { return m_cleared; }
    const core::Color4F& getCapturedClearColor() const { return m_capturedColor; }
    float getCapturedClearDepth() const { return m_capturedDepth; }
    int getCapturedClearStencil() const { return m_capturedStencil; }
    // Raised at every clear and every drawing into it, so that a back end knows to draw it again.
    uint64_t getCaptureVersion() const { return m_version; }
    void touch() { ++m_version; }
    // The view and projection of the camera that last drew into it (its 2D quads go through them).
    void setCapturedViewProjection(const Mat4& viewProjection) {
        m_viewProjection = viewProjection, m_hasViewProjection = true;
    }
    bool hasCapturedViewProjection() const { return m_hasViewProjection; }
    const Mat4& getCapturedViewProjection() const { return m_viewProjection; }

    // Every frame buffer alive now, oldest first.
    static const std::vector<FrameBuffer*>& all();
    // The frame buffer whose colour target is that texture, or null.
    static FrameBuffer* forTexture(const gfx::Texture2D* texture);

    FrameBuffer();
    ~FrameBuffer() override;

private:
    uint8_t m_fid = 0;
    unsigned m_width = 0, m_height = 0;
    RenderTarget* m_colour = nullptr;
    RenderTargetDepthStencil* m_depthStencil = nullptr;
    core::Color4F m_clearColor;
    float m_clearDepth = 1;
    int8_t m_clearStencil = 0;
    std::vector<DrawCommand> m_capture;
    bool m_cleared = false;
    core::Color4F m_capturedColor;
    float m_capturedDepth = 1;
    int m_capturedStencil = 0;
    uint64_t m_version = 0;
    Mat4 m_viewProjection;
    bool m_hasViewProjection = false;
};

} // namespace plat::scene
