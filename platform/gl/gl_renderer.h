#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/renderer.h"

// The GL back end: replays a frame's draw list (what the recording renderer kept) with OpenGL ES 2 into
// the pbuffer of a headless context, so that a frame can be looked at. The draw list stays what the
// game and its tests see; this only consumes it.
//
// Every command becomes quads of one program (position, texture coordinates, colour; the texture
// times the colour). Commands in a row that share texture, blend function, scissor and target are one
// draw call; GL state is only touched when it changes. Colour layers draw a white texel, text draws
// FreeType glyphs from atlas pages placed where the text layout put each letter.
//
// Mesh commands draw their vertex and index buffers (uploaded when their bytes change) through their
// program with its attribute layout, or through the back end's own 3D-particle program when theirs is
// not built here, with their depth, cull and blend state, under the camera that visited them (the
// default camera: a perspective onto the world shown, so z = 0 lines up with the 2D quads).
//
// Frame buffers: before the frame, each frame buffer whose capture changed is drawn into its colour
// target's texture, with a depth-stencil buffer when it has that target, its quads through the
// camera that drew them.
//
// Render textures: before the frame, every render texture whose capture changed since it was last
// drawn has its capture drawn into a framebuffer on its texture's GL copy (the clear it started
// from, then its commands), so the frame's commands that show the texture show that picture. A
// capture is drawn in the frame it was recorded in, while what it names is alive; one left as it is
// keeps its picture, as a GL texture keeps what was drawn into it. Main thread only.
namespace plat::scene {
class FrameBuffer;
class GLProgram;
class RenderTexture;
}

namespace plat::gl {

class GlBufferStore;
class GlContext;
class GlProgramBuilder;
class GlTextureStore;
class GlyphAtlas;

struct FrameStats {
    unsigned commands = 0;     // commands in the list
    unsigned quads = 0;        // quads drawn
    unsigned drawCalls = 0;    // glDrawElements calls
    unsigned skipped = 0;      // commands that drew nothing: empty, not a number, no pixels or no font
    unsigned clipped = 0;      // pictures wholly outside their clip, not drawn (nor uploaded)
    unsigned captures = 0;     // render textures drawn into (their quads and calls count above too)
    unsigned meshes = 0;       // mesh draws (one draw call each)
    unsigned frameBuffers = 0; // frame buffers drawn into
};

class GlRenderer {
public:
    // The font text falls back to: Nanum Gothic (Debian's fonts-nanum), which covers Hangul, Latin and
    // digits.
    static const char* defaultFontPath();

    // A renderer with a width x height framebuffer; null, with a log line, when no GL context can be
    // had or the program does not build. Without its font it still draws everything but text.
    static std::unique_ptr<GlRenderer> create(int width, int height, const std::string& fontPath = defaultFontPath());
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame: the framebuffer is cleared to `clear`, then each command is drawn in list order.
    // `world` is the size of the scene's space shown (the design size); a size of 0 takes the
    // framebuffer's.
    void render(const std::vector<scene::DrawCommand>& commands, const core::Color4B& clear,
                const core::Size& world = core::Size());

    // The framebuffer's pixels now: RGBA8888, rows top first.
    std::vector<uint8_t> readPixels();
    // The framebuffer as an opaque PNG (what a screen shows); false, with a log line, when it cannot be
    // written.
    bool saveScreenshot(const std::string& path);

    // The game's GL programs are built on this context from now on (it becomes GLProgram's compiler):
    // those already linked are built at once, every later link too. Detaching hands the compiler back
    // to whoever had it and deletes the programs built here.
    void attachPrograms();
    void detachPrograms();
    bool isAttached() const { return m_attached; }
    // The GL name of a program built here, or 0.
    unsigned programName(const scene::GLProgram& program) const;

    // Destroys the context with everything in it and makes a new one of the same size, as a device does
    // when the app loses its surface: textures are uploaded again when next drawn, the game's programs
    // when they are rebuilt (the cache's, by the host, before the renderer-recreated event). False, with
    // a log line, when no new context can be had.
    bool recreateContext();
    unsigned contextGeneration() const { return m_contextGeneration; }

    int width() const;
    int height() const;
    const FrameStats& lastFrame() const { return m_stats; }
    GlTextureStore& textures() { return *m_textures; }
    GlyphAtlas& glyphs() { return *m_glyphs; }
    GlContext& context() { return *m_context; }

private:
    struct Batch;
    struct Vertex;
    GlRenderer();
    bool build();
    // Draws the capture into the texture when it changed; render textures it shows go first.
    void drawCapture(const scene::RenderTexture* target, int depth);
    // Draws a frame buffer's capture into its colour target when it changed (with depth and stencil
    // when it has a depth-stencil target), through the camera that drew it.
    void drawFrameBuffer(const scene::FrameBuffer* target);

    std::unique_ptr<GlContext> m_context;
    std::unique_ptr<GlTextureStore> m_textures;
    std::unique_ptr<GlBufferStore> m_buffers;
    std::unique_ptr<GlProgramBuilder> m_programs;
    scene::GLProgram::Compiler* m_previousCompiler = nullptr;
    bool m_attached = false;
    unsigned m_contextGeneration = 0;
    std::unique_ptr<GlyphAtlas> m_glyphs;
    std::unique_ptr<Batch> m_batch;
    FrameStats m_stats;
    bool m_screenDepthWritten = true; // by a draw since the screen's depth and stencil were last cleared
    size_t m_freedSinceTrim = 0;      // pixel bytes the texture store freed since the heap was last trimmed
    std::vector<const scene::RenderTexture*> m_drawingInto; // captures being drawn, outermost first
};

} // namespace plat::gl
