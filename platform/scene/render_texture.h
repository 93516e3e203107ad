#pragma once
#include <vector>

#include "platform/gfx/texture2d.h"
#include "platform/scene/node.h"
#include "platform/scene/renderer.h"

// An off-screen picture the game draws into. Between begin (or beginWithClear) and end, every command
// the director's renderer records goes to this texture's capture instead of the screen, marked with the
// texture as its target; nodes are drawn in with Node::visit(). Nothing is rasterised: the capture is
// what a GL back end replays into the texture. A clear empties the capture and records its colour,
// depth and stencil values; a plain begin adds to what is there.
//
// On screen the render texture shows its sprite, which shows the texture upside down (flipped y), as
// the GL's bottom-up rows need. With auto-draw on, the render texture also draws its children into
// itself every frame (cleared first); otherwise its children are not drawn.
namespace plat::scene {

class Sprite;

class RenderTexture : public Node {
public:
    // GL depth-stencil format codes, for the last argument of create.
    static constexpr unsigned kDepth24Stencil8 = 0x88F0;

    // Null for an empty size.
    static RenderTexture* create(int width, int height, gfx::PixelFormat format = gfx::PixelFormat::RGBA8888,
                                 unsigned depthStencilFormat = 0);
    bool initWithWidthAndHeight(int width, int height, gfx::PixelFormat format, unsigned depthStencilFormat = 0);

    virtual void begin();
    virtual void beginWithClear(float r, float g, float b, float a);
    virtual void beginWithClear(float r, float g, float b, float a, float depth);
    virtual void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    virtual void end();
    // A clear on its own: begin with the clear, then end.
    void clear(float r, float g, float b, float a);
    bool isDrawing() const { return m_drawing; }

    // What the texture holds: the clear it started from (if any) and the commands drawn since.
    const std::vector<DrawCommand>& capture() const { return m_capture; }
    bool isCaptureCleared() const { return m_captureCleared; }
    const Color4F& getCapturedClearColor() const { return m_capturedColor; }
    float getCapturedClearDepth() const { return m_capturedDepth; }
    int getCapturedClearStencil() const { return m_capturedStencil; }

    // The clear used by auto-draw.
    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }
    void setClearDepth(float depth) { m_clearDepth = depth; }
    float getClearDepth() const { return m_clearDepth; }
    void setClearStencil(int stencil) { m_clearStencil = stencil; }
    int getClearStencil() const { return m_clearStencil; }
    void setAutoDraw(bool on) { m_autoDraw = on; }
    bool isAutoDraw() const { return m_autoDraw; }
    // Whether begin keeps the model-view transform in force (recorded; the stand-in has no matrices).
    void setKeepMatrix(bool keep) { m_keepMatrix = keep; }
    bool isKeepMatrix() const { return m_keepMatrix; }

    Sprite* getSprite() const { return m_sprite; }
    void setSprite(Sprite* sprite);
    gfx::Texture2D* getTexture() const { return m_texture; }
    gfx::PixelFormat getPixelFormat() const { return m_format; }
    unsigned getDepthStencilFormat() const { return m_depthStencil; }

    // The render texture that draws into a texture (draw commands name textures), or null.
    static RenderTexture* forTexture(const gfx::Texture2D* texture);
    // Every render texture alive now, oldest first (a GL back end draws their captures).
    static const std::vector<RenderTexture*>& all();

    using Node::visit;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;
    std::string describe() const override;

    RenderTexture();
    ~RenderTexture() override;

private:
    void startCapture(bool clear, const Color4F& color, float depth, int stencil);

    gfx::Texture2D* m_texture = nullptr;
    Sprite* m_sprite = nullptr;
    gfx::PixelFormat m_format = gfx::PixelFormat::RGBA8888;
    unsigned m_depthStencil = 0;
    std::vector<DrawCommand> m_capture;
    bool m_drawing = false;
    bool m_captureCleared = false;
    Color4F m_capturedColor;
    float m_capturedDepth = 1;
    int m_capturedStencil = 0;
    Color4F m_clearColor;
    float m_clearDepth = 1;
    int m_clearStencil = 0;
    bool m_autoDraw = false;
    bool m_keepMatrix = false;
};

} // namespace plat::scene
