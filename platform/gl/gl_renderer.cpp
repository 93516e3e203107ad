#include "platform/gl/gl_renderer.h"

#include <GLES2/gl2.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/gfx/image.h"
#include "platform/gl/gl_buffers.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_programs.h"
#include "platform/gl/gl_textures.h"
#include "platform/gl/glyph_atlas.h"
#include "platform/scene/frame_buffer.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/label.h"
#include "platform/scene/mesh_command.h"
#include "platform/scene/render_texture.h"
#include "platform/text/utf8.h"

namespace plat::gl {
namespace {

const char* const kTag = "plat.gl";

const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Meshes whose program is not built on this context: the textured 3D-particle layout, drawn with the
// texture, the vertex colour and u_color.
const char* const kMeshVertexShader = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_mvp * a_position;
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

const char* const kMeshFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 u_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color * u_color;
}
)";

// The stencil of a clipping node with an alpha threshold: the pixels at or below it leave no mark.
const char* const kAlphaTestFragmentShader = R"(
precision mediump float;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord) * v_color;
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

constexpr int kMaxQuads = 4096;     // per draw call: 16384 vertices, within 16-bit indices
constexpr int kMaxCaptureDepth = 8; // render textures showing render textures, at most this deep
// Pixels freed by the texture store (left to GL copies, or in copies deleted) before the heap's free
// pages go back to the system: about a screen's picture, what a window opening or closing frees.
constexpr size_t kTrimAfterFreedBytes = size_t{4} << 20;

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        core::Log::write(core::kError, kTag, std::string("shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A program of the two shaders with its attributes a_position, a_texCoord and a_color at the given
// places; 0, with a log line naming it, when it does not build.
GLuint linkProgram(const char* vertex, const char* fragment, const char* what, GLuint position, GLuint texCoord,
                   GLuint color) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex), fs = compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, position, "a_position");
    glBindAttribLocation(program, texCoord, "a_texCoord");
    glBindAttribLocation(program, color, "a_color");
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        core::Log::write(core::kError, kTag, std::string(what) + " does not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The quad layout: position, texture coordinates and colour at 0, 1 and 2.
GLuint linkQuadProgram(const char* fragment, const char* what) {
    return linkProgram(kVertexShader, fragment, what, 0, 1, 2);
}

bool finite(float v) {
    return std::isfinite(v);
}

// The whole bound framebuffer, whatever scissor or masks the last list left on (a clear obeys them):
// colour, and unless `colourOnly` depth (to `depth`) and stencil (to `stencil`).
void clearFramebuffer(float r, float g, float b, float a, float depth = 1, int stencil = 0, bool colourOnly = false) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    if (colourOnly) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    glDepthMask(GL_TRUE);
    glClearDepthf(depth);
    glStencilMask(0xFF);
    glClearStencil(stencil);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// FNV-1a over what a capture draws: the values of its commands (pointers as numbers; nothing they
// point to is read, so a capture whose textures are gone can still be compared).
class Fingerprint {
public:
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < size; ++i) m_hash = (m_hash ^ bytes[i]) * 0x100000001b3ull;
    }
    template <class T> void value(const T& v) { add(&v, sizeof v); }
    void text(const std::string& s) {
        value(s.size());
        add(s.data(), s.size());
    }
    uint64_t result() const { return m_hash == 0 ? 1 : m_hash; } // 0 means "nothing drawn yet"

private:
    uint64_t m_hash = 0xcbf29ce484222325ull;
};

uint64_t fingerprintOf(const scene::RenderTexture& target) {
    Fingerprint f;
    f.value(target.isCaptureCleared());
    const core::Color4F& clear = target.getCapturedClearColor();
    f.value(clear.r), f.value(clear.g), f.value(clear.b), f.value(clear.a);
    f.value(target.capture().size());
    for (const scene::DrawCommand& c : target.capture()) {
        f.value(reinterpret_cast<uintptr_t>(c.node)), f.value(reinterpret_cast<uintptr_t>(c.texture));
        for (int i = 0; i < 4; ++i)
            f.value(c.corners[i].x), f.value(c.corners[i].y), f.value(c.uv[i].x), f.value(c.uv[i].y);
        f.value(c.blend.src), f.value(c.blend.dst), f.value(c.scissor);
        f.value(c.scissorRect.origin.x), f.value(c.scissorRect.origin.y);
        f.value(c.scissorRect.size.width), f.value(c.scissorRect.size.height);
        f.value(c.color.r), f.value(c.color.g), f.value(c.color.b), f.value(c.opacity);
        f.text(c.text);
        const scene::DrawExtras& extras = c.extras();
        f.value(static_cast<int>(c.kind)), f.value(c.lineWidth), f.value(extras.alphaThreshold),
            f.value(extras.inverted);
        f.value(extras.points.size());
        for (const core::Vec2& p : extras.points) f.value(p.x), f.value(p.y);
    }
    return f.result();
}

} // namespace

struct GlRenderer::Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

// A quad in the draw list's corner order (bottom-left, bottom-right, top-right, top-left), in world
// space, with texture coordinates from the texture's top-left.
struct Quad {
    core::Vec2 corners[4];
    core::Vec2 uv[4];
};

// A scissor box in framebuffer pixels.
struct ScissorBox {
    bool enabled = false;
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
    bool operator==(const ScissorBox& o) const {
        return enabled == o.enabled && (!enabled || (x == o.x && y == o.y && width == o.width && height == o.height));
    }
};

// What a run of quads shares; a change of any of it ends the draw call.
struct DrawState {
    GLuint texture = 0;
    scene::BlendFunc blend;
    ScissorBox scissor;
    bool operator==(const DrawState& o) const {
        return texture == o.texture && blend == o.blend && scissor == o.scissor;
    }
};

struct GlRenderer::Batch {
    static_assert(sizeof(Vertex) == 20, "the attribute offsets in begin() assume 20-byte vertices");

    GlRenderer* owner = nullptr;
    GLuint program = 0;
    GLint projection = -1, sampler = -1;
    // The alpha-test program the stencils of thresholded clips are drawn with, and its uniforms.
    GLuint alphaProgram = 0;
    GLint alphaProjection = -1, alphaSampler = -1, alphaThreshold = -1;
    // Clipping: one stencil bit per nesting level; a level without a stencil buffer to mark shows its
    // content unclipped (with a log line) and skips its stencil.
    struct ClipLevel {
        bool inverted = false;
        bool unclipped = false;
    };
    std::vector<ClipLevel> clips;
    bool drawingStencil = false;  // between a ClipBegin and its ClipContent
    bool skippingStencil = false; // the same, for a level that cannot be marked
    bool alphaTesting = false;    // the alpha-test program is in use
    GLuint vertexBuffer = 0, indexBuffer = 0;
    GLuint white = 0;
    GLuint meshProgram = 0;
    GLint meshMvp = -1, meshSampler = -1, meshColor = -1;
    std::vector<Vertex> vertices;
    DrawState pending;
    bool havePending = false;
    const gfx::Texture2D* lastTexture = nullptr; // the texture last looked up in this list, and its name
    GLuint lastName = 0;
    // GL state as last set, so that unchanged state is not set again.
    scene::BlendFunc blendSet{0xFFFFFFFF, 0xFFFFFFFF};
    GLuint boundTexture = 0xFFFFFFFF;
    ScissorBox scissorSet;
    // World units to framebuffer pixels (the scissor is set in pixels), and the world's size.
    float pixelsPerUnitX = 1, pixelsPerUnitY = 1;
    float worldWidth = 1, worldHeight = 1;
    const gfx::Texture2D* drawingInto = nullptr; // the render texture drawn into; null: the screen
    bool cameraProjection = false;               // quads go through `viewProjection` (a camera's frame buffer)
    scene::Mat4 viewProjection;

    ~Batch() {
        if (program) glDeleteProgram(program);
        if (alphaProgram) glDeleteProgram(alphaProgram);
        if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
        if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
        if (white) glDeleteTextures(1, &white);
        if (meshProgram) glDeleteProgram(meshProgram);
    }

    void begin(float width, float height, int framebufferWidth, int framebufferHeight) {
        pixelsPerUnitX = static_cast<float>(framebufferWidth) / width;
        pixelsPerUnitY = static_cast<float>(framebufferHeight) / height;
        worldWidth = width, worldHeight = height;
        havePending = false;
        lastTexture = nullptr;
        vertices.clear();
        clips.clear();
        drawingStencil = skippingStencil = alphaTesting = false;
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        useQuadProgram();
    }

    // Orthographic: world (0..width, 0..height), y up, onto clip space; or the camera's.
    void worldProjection(float m[16]) const {
        if (cameraProjection) {
            std::copy(viewProjection.m, viewProjection.m + 16, m);
            return;
        }
        const float p[16] = {2.0f / worldWidth, 0, 0, 0, 0, 2.0f / worldHeight, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1};
        std::copy(p, p + 16, m);
    }

    // The quad program with its buffers and attributes, and no GL state assumed as set.
    void useQuadProgram() {
        float m[16];
        worldProjection(m);
        glUseProgram(program);
        glUniformMatrix4fv(projection, 1, GL_FALSE, m);
        glUniform1i(sampler, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(16));
        glEnable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        blendSet = {0xFFFFFFFF, 0xFFFFFFFF};
        boundTexture = 0xFFFFFFFF;
        scissorSet = ScissorBox();
    }

    void uploadDirtyPage(GLuint texture) {
        GlyphAtlas& atlas = *owner->m_glyphs;
        for (size_t i = 0; i < atlas.pageCount(); ++i) {
            GlyphAtlas::Page& page = atlas.page(static_cast<int>(i));
            if (page.glName != texture || page.dirtyTop >= page.dirtyBottom) continue;
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, page.dirtyTop, GlyphAtlas::kPageSize, page.dirtyBottom - page.dirtyTop,
                            GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
                            page.pixels.data() + static_cast<size_t>(page.dirtyTop) * GlyphAtlas::kPageSize * 2);
            page.dirtyTop = GlyphAtlas::kPageSize;
            page.dirtyBottom = 0;
        }
    }

    void flush() {
        if (!havePending || vertices.empty()) return;
        uploadDirtyPage(pending.texture);
        if (boundTexture != pending.texture) {
            glBindTexture(GL_TEXTURE_2D, pending.texture);
            boundTexture = pending.texture;
        }
        if (blendSet != pending.blend) {
            glBlendFunc(pending.blend.src, pending.blend.dst);
            blendSet = pending.blend;
        }
        if (!(scissorSet == pending.scissor)) {
            if (pending.scissor.enabled != scissorSet.enabled) {
                if (pending.scissor.enabled)
                    glEnable(GL_SCISSOR_TEST);
                else
                    glDisable(GL_SCISSOR_TEST);
            }
            if (pending.scissor.enabled)
                glScissor(pending.scissor.x, pending.scissor.y, pending.scissor.width, pending.scissor.height);
            scissorSet = pending.scissor;
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        const GLsizei quads = static_cast<GLsizei>(vertices.size() / 4);
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        ++owner->m_stats.drawCalls;
        owner->m_stats.quads += static_cast<unsigned>(quads);
        vertices.clear();
    }

    // False (nothing queued) for a quad with a coordinate that is not a number.
    bool add(const DrawState& state, const Quad& q, const core::Color4B& color) {
        const core::Color4B colors[4] = {color, color, color, color};
        return add(state, q, colors);
    }
    bool add(const DrawState& state, const Quad& q, const core::Color4B colors[4]) {
        for (int i = 0; i < 4; ++i)
            if (!finite(q.corners[i].x) || !finite(q.corners[i].y) || !finite(q.uv[i].x) || !finite(q.uv[i].y))
                return false;
        if (!havePending || !(state == pending) || vertices.size() / 4 >= static_cast<size_t>(kMaxQuads)) {
            flush();
            pending = state;
            havePending = true;
        }
        for (int i = 0; i < 4; ++i)
            vertices.push_back({q.corners[i].x, q.corners[i].y, q.uv[i].x, q.uv[i].y, colors[i].r, colors[i].g,
                                colors[i].b, colors[i].a});
        return true;
    }

    // The vertex colour of a command: the node's colour with its opacity, multiplied into the colour
    // when the blend function takes the source as it is (premultiplied pictures).
    static core::Color4B vertexColor(const core::Color3B& c, uint8_t opacity, const scene::BlendFunc& blend) {
        if (blend.src != scene::kBlendOne) return {c.r, c.g, c.b, opacity};
        auto mul = [opacity](uint8_t v) { return static_cast<uint8_t>((v * opacity + 127) / 255); };
        return {mul(c.r), mul(c.g), mul(c.b), opacity};
    }

    // The command's scissor rectangle in framebuffer pixels (edges rounded to the nearest pixel).
    ScissorBox scissorOf(const scene::DrawCommand& c) const {
        ScissorBox box;
        if (!c.scissor) return box;
        const core::Rect& r = c.scissorRect;
        const long x0 = std::lround(r.getMinX() * pixelsPerUnitX), x1 = std::lround(r.getMaxX() * pixelsPerUnitX);
        const long y0 = std::lround(r.getMinY() * pixelsPerUnitY), y1 = std::lround(r.getMaxY() * pixelsPerUnitY);
        box.enabled = true;
        box.x = static_cast<GLint>(std::clamp(x0, -100000L, 100000L));
        box.y = static_cast<GLint>(std::clamp(y0, -100000L, 100000L));
        box.width = static_cast<GLsizei>(std::clamp(x1 - x0, 0L, 100000L));
        box.height = static_cast<GLsizei>(std::clamp(y1 - y0, 0L, 100000L));
        return box;
    }

    void drawCommand(const scene::DrawCommand& c);
    void drawTriangles(const scene::DrawCommand& c);
    void beginClip(const scene::DrawCommand& c);
    void clipContent();
    void endClip();
    // The stencil test for the content of the innermost clip (none when no clip is open).
    void stencilForContent();
    void useAlphaTest(bool on, float threshold);
    // A custom draw (or a sprite's quad) through the game's own program, built on this context; false
    // when the program is not there (the command is then drawn as a plain quad).
    bool drawCustom(const scene::DrawCommand& c);
    // Sets the program's uniforms from the values a draw recorded (samplers bind their textures).
    void applyUniforms(GLuint name, const std::vector<scene::UniformValue>& uniforms);
    void drawMesh(const scene::DrawCommand& c);
    // Draws a list in order, except that a run of one node's opaque meshes that test and write depth (a
    // model's meshes) is drawn nearest first: the depth test then drops the faces the nearer ones hide
    // before they are shaded, and the pixels left are the nearest, as in the list's order.
    void drawCommands(const std::vector<scene::DrawCommand>& commands);
    // Whether a mesh, drawn through the textured 3D-particle program (texture x vertex colour x
    // u_color), has an alpha of 1 in every pixel: its texture's alphas all 255 (known at the upload), its
    // vertex colours' and its draw colour's alpha 1. Source-over blending writes such a mesh's pixels as
    // they are, so it is drawn without blending. Uploads the texture when needed.
    bool opaqueMesh(const scene::MeshDraw& mesh);
    bool opaqueDepthMesh(const scene::DrawCommand& c);
    struct MeshMatrices {
        scene::Mat4 projection, modelView, mvp;
    };
    MeshMatrices matricesOf(const scene::MeshDraw& mesh) const;
    // The default camera's view and projection onto the world shown (what 2D quads line up with).
    scene::Mat4 designViewProjection() const;
    void setScissor(const ScissorBox& box);
    void drawLine(const scene::DrawCommand& c, const core::Vec2& from, const core::Vec2& to);
    void drawLabel(const scene::DrawCommand& c, const scene::Label* label);
    GLuint pageTexture(int index);
};

// A line as a quad of its width (GL line widths are pixels) along the segment, in the plain colour.
void GlRenderer::Batch::drawLine(const scene::DrawCommand& c, const core::Vec2& from, const core::Vec2& to) {
    const core::Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(length > 0) || !finite(length)) {
        ++owner->m_stats.skipped;
        return;
    }
    const float half = std::max(1.0f, c.lineWidth) / 2;
    // The normal in world units, so that the quad is the width's pixels wide on the framebuffer.
    const core::Vec2 n(-d.y / length * half / pixelsPerUnitX, d.x / length * half / pixelsPerUnitY);
    Quad q;
    using C = scene::DrawCommand;
    q.corners[C::BL] = from - n, q.corners[C::BR] = to - n, q.corners[C::TR] = to + n, q.corners[C::TL] = from + n;
    for (core::Vec2& uv : q.uv) uv = core::Vec2(0.5f, 0.5f);
    DrawState state;
    state.texture = white;
    state.blend = c.blend;
    state.scissor = scissorOf(c);
    if (!add(state, q, vertexColor(c.color, c.opacity, c.blend))) ++owner->m_stats.skipped;
}

void GlRenderer::Batch::drawCommand(const scene::DrawCommand& c) {
    using Kind = scene::DrawCommand::Kind;
    using C = scene::DrawCommand;
    if (c.kind == Kind::Line) {
        drawLine(c, c.corners[C::BL], c.corners[C::BR]);
        return;
    }
    if (c.kind == Kind::Rect) {
        drawLine(c, c.corners[C::BL], c.corners[C::BR]);
        drawLine(c, c.corners[C::BR], c.corners[C::TR]);
        drawLine(c, c.corners[C::TR], c.corners[C::TL]);
        drawLine(c, c.corners[C::TL], c.corners[C::BL]);
        return;
    }
    if (c.kind == Kind::Pending) {
        ++owner->m_stats.skipped;
        return;
    }
    if (c.kind == Kind::ClipBegin) return beginClip(c);
    if (c.kind == Kind::ClipContent) return clipContent();
    if (c.kind == Kind::ClipEnd) return endClip();
    if (skippingStencil) return;
    if (c.kind == Kind::Triangles) return drawTriangles(c);
    if (c.kind == Kind::Mesh) {
        drawMesh(c);
        return;
    }
    // Custom draws, and sprites given a program of their own, draw through that program.
    if ((c.kind == Kind::Custom || c.kind == Kind::Quad) && !c.extras().program.empty() && drawCustom(c)) return;
    if (!(c.rect.size.width > 0) || !(c.rect.size.height > 0)) {
        ++owner->m_stats.skipped;
        return;
    }
    // A picture wholly outside its clip shows no pixel: it is neither uploaded nor drawn (the rows of a
    // long list below its view, the pages of a pager beside the one shown).
    if (c.scissor && !cameraProjection) {
        const core::Rect& r = c.rect;
        const core::Rect& clip = c.scissorRect;
        if (r.getMaxX() <= clip.getMinX() || r.getMinX() >= clip.getMaxX() || r.getMaxY() <= clip.getMinY() ||
            r.getMinY() >= clip.getMaxY()) {
            ++owner->m_stats.clipped;
            return;
        }
    }
    if (!c.texture && !c.text.empty()) { // a label's text; its node knows the glyphs' places
        drawLabel(c, dynamic_cast<const scene::Label*>(c.node));
        return;
    }
    DrawState state;
    state.blend = c.blend;
    state.scissor = scissorOf(c);
    Quad q;
    std::copy(c.corners, c.corners + 4, q.corners);
    if (c.texture && c.texture == drawingInto) {
        // GL cannot read a texture while drawing into it.
        core::Log::write(core::kWarn, kTag,
                         "render texture " + c.texture->getDebugName() + " shows itself: that part is not drawn");
        ++owner->m_stats.skipped;
        return;
    }
    if (c.texture) {
        // Commands in a row mostly show one texture; a texture cannot change within a list.
        if (c.texture != lastTexture) {
            lastTexture = c.texture;
            lastName = owner->m_textures->textureFor(c.texture);
            boundTexture = 0xFFFFFFFF; // the store may have bound it
        }
        state.texture = lastName;
        if (state.texture == 0) {
            ++owner->m_stats.skipped;
            return;
        }
        std::copy(c.uv, c.uv + 4, q.uv);
    } else {
        state.texture = white;
        for (core::Vec2& uv : q.uv) uv = core::Vec2(0.5f, 0.5f);
    }
    if (const scene::DrawExtras& extras = c.extras(); extras.cornerColors) {
        core::Color4B colors[4];
        for (int i = 0; i < 4; ++i)
            colors[i] = vertexColor(core::Color3B(extras.colors[i].r, extras.colors[i].g, extras.colors[i].b),
                                    static_cast<uint8_t>(extras.colors[i].a * c.opacity / 255), c.blend);
        if (!add(state, q, colors)) ++owner->m_stats.skipped;
        return;
    }
    if (!add(state, q, vertexColor(c.color, c.opacity, c.blend))) ++owner->m_stats.skipped;
}

// Filled triangles in the plain colour, each a quad whose last two corners meet.
void GlRenderer::Batch::drawTriangles(const scene::DrawCommand& c) {
    DrawState state;
    state.texture = white;
    state.blend = c.blend;
    state.scissor = scissorOf(c);
    const core::Color4B color = vertexColor(c.color, c.opacity, c.blend);
    unsigned drawn = 0;
    const std::vector<core::Vec2>& points = c.extras().points;
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        Quad q;
        using C = scene::DrawCommand;
        q.corners[C::BL] = points[i], q.corners[C::BR] = points[i + 1];
        q.corners[C::TR] = q.corners[C::TL] = points[i + 2];
        for (core::Vec2& uv : q.uv) uv = core::Vec2(0.5f, 0.5f);
        if (add(state, q, color)) ++drawn;
    }
    if (drawn == 0) ++owner->m_stats.skipped;
}

void GlRenderer::Batch::useAlphaTest(bool on, float threshold) {
    if (on == alphaTesting && !on) return;
    flush();
    float m[16];
    worldProjection(m);
    if (on) {
        glUseProgram(alphaProgram);
        glUniformMatrix4fv(alphaProjection, 1, GL_FALSE, m);
        glUniform1i(alphaSampler, 0);
        glUniform1f(alphaThreshold, threshold);
    } else {
        glUseProgram(program);
    }
    alphaTesting = on;
}

void GlRenderer::Batch::stencilForContent() {
    if (clips.empty()) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    // Every level's bit up to the innermost: set inside a stencil, clear outside it (inverted).
    GLuint mask = 0, ref = 0;
    for (size_t level = 0; level < clips.size(); ++level) {
        if (clips[level].unclipped) continue;
        const GLuint bit = 1u << level;
        mask |= bit;
        if (!clips[level].inverted) ref |= bit;
    }
    if (mask == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::Batch::beginClip(const scene::DrawCommand& c) {
    flush();
    ClipLevel level;
    level.inverted = c.extras().inverted;
    GLint bits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &bits);
    const size_t index = clips.size();
    if (skippingStencil || drawingStencil || static_cast<GLint>(index) >= bits || index >= 8) {
        if (!skippingStencil && !drawingStencil)
            core::Log::write(core::kWarn, kTag,
                             bits == 0 ? "no stencil buffer here: a clipping node's content is drawn unclipped"
                                       : "clipping nodes nested too deep: the innermost is drawn unclipped");
        level.unclipped = true;
        clips.push_back(level);
        skippingStencil = true;
        return;
    }
    clips.push_back(level);
    if (!drawingInto) owner->m_screenDepthWritten = true;
    const GLuint bit = 1u << index;
    // This level's bit starts clear everywhere (a clear obeys the scissor: none while it runs).
    glDisable(GL_SCISSOR_TEST);
    scissorSet = ScissorBox();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    // The stencil's pixels set the bit and draw no colour.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_NEVER, static_cast<GLint>(bit), bit);
    glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
    drawingStencil = true;
    if (const float threshold = c.extras().alphaThreshold; threshold < 1) useAlphaTest(true, threshold);
}

void GlRenderer::Batch::clipContent() {
    flush();
    if (clips.empty()) return;
    if (clips.back().unclipped) {
        // Its content is drawn as the state around it stands (into an outer stencil, when one is
        // being drawn).
        skippingStencil = false;
        if (!drawingStencil) stencilForContent();
        return;
    }
    if (!drawingStencil) return;
    drawingStencil = false;
    useAlphaTest(false, 1);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencilForContent();
}

void GlRenderer::Batch::endClip() {
    flush();
    if (clips.empty()) return;
    const bool unclipped = clips.back().unclipped;
    clips.pop_back();
    skippingStencil = false;
    if (unclipped) {
        if (!drawingStencil) stencilForContent();
        return;
    }
    if (drawingStencil) { // a stencil without content: the colour mask and program go back
        drawingStencil = false;
        useAlphaTest(false, 1);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    stencilForContent();
}

namespace {

// The program a draw command names: by its cache key, else by the name a program without key logs
// under.
const scene::GLProgram* programNamed(const std::string& name) {
    if (const scene::GLProgramCache* cache = scene::GLProgramCache::peekInstance())
        if (const scene::GLProgram* program = cache->getGLProgram(name)) return program;
    for (const scene::GLProgram* program : scene::GLProgram::all())
        if (program->describe() == name) return program;
    return nullptr;
}

} // namespace

void GlRenderer::Batch::setScissor(const ScissorBox& box) {
    if (box.enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, box.width, box.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlRenderer::Batch::applyUniforms(GLuint name, const std::vector<scene::UniformValue>& uniforms) {
    for (const scene::UniformValue& u : uniforms) {
        if (u.name.rfind("CC_", 0) == 0) continue;
        const GLint at = glGetUniformLocation(name, u.name.c_str());
        if (at < 0) continue;
        using T = scene::UniformValue::Type;
        switch (u.type) {
        case T::Int: glUniform1i(at, u.i); break;
        case T::Float: glUniform1f(at, u.v[0]); break;
        case T::Vec2: glUniform2f(at, u.v[0], u.v[1]); break;
        case T::Vec3: glUniform3f(at, u.v[0], u.v[1], u.v[2]); break;
        case T::Vec4: glUniform4f(at, u.v[0], u.v[1], u.v[2], u.v[3]); break;
        case T::Sampler:
            glUniform1i(at, u.i);
            if (u.i > 0 && u.i < 8 && u.texture) {
                const GLuint other = owner->m_textures->textureFor(u.texture);
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.i));
                glBindTexture(GL_TEXTURE_2D, other ? other : white);
                glActiveTexture(GL_TEXTURE0);
            }
            break;
        case T::Matrix: break;
        }
    }
}

scene::Mat4 GlRenderer::Batch::designViewProjection() const {
    const float eye = worldHeight / 2 / std::tan(30.0f * 3.14159265358979f / 180.0f);
    const scene::Vec3 centre(worldWidth / 2, worldHeight / 2, 0);
    return scene::Mat4::perspective(60, worldWidth / worldHeight, 10, eye + worldHeight / 2) *
           scene::Mat4::lookAt(centre + scene::Vec3(0, 0, eye), centre, scene::Vec3(0, 1, 0));
}

namespace {

bool drawableMesh(const scene::MeshDraw* mesh, const gfx::Texture2D* drawingInto) {
    return mesh && mesh->vertices && mesh->indices && mesh->indexCount > 0 &&
           mesh->indexCount <= mesh->indices->getIndexNumber() &&
           (mesh->primitive == GL_TRIANGLES || mesh->primitive == GL_TRIANGLE_STRIP) &&
           !(mesh->texture && mesh->texture == drawingInto);
}

const std::vector<scene::VertexAttrib>& meshLayout(const scene::MeshDraw& mesh) {
    // Without attributes of its own, the 36-byte 3D-particle layout.
    static const std::vector<scene::VertexAttrib> kParticleLayout = {
        {scene::GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL_FLOAT, false, 36, 0},
        {scene::GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL_FLOAT, false, 36, 12},
        {scene::GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL_FLOAT, false, 36, 20}};
    return mesh.attributes.empty() ? kParticleLayout : mesh.attributes;
}

// The colour a mesh draw is multiplied by: its u_color, else its display colour.
core::Color4F meshColour(const scene::MeshDraw& mesh) {
    core::Color4F colour = mesh.displayColor;
    for (const scene::UniformValue& u : mesh.uniforms)
        if (u.name == "u_color" && u.type == scene::UniformValue::Type::Vec4)
            colour = core::Color4F(u.v[0], u.v[1], u.v[2], u.v[3]);
    return colour;
}

bool sourceOver(const scene::BlendFunc& blend) {
    return (blend.src == scene::kBlendSrcAlpha || blend.src == scene::kBlendOne) &&
           blend.dst == scene::kBlendOneMinusSrcAlpha;
}

} // namespace

GlRenderer::Batch::MeshMatrices GlRenderer::Batch::matricesOf(const scene::MeshDraw& mesh) const {
    const bool design = mesh.view.isIdentity() && mesh.projection.isIdentity();
    MeshMatrices m;
    m.projection = design ? designViewProjection() : mesh.projection;
    m.modelView = (design ? scene::Mat4() : mesh.view) * mesh.transform;
    m.mvp = m.projection * m.modelView;
    return m;
}

bool GlRenderer::Batch::opaqueMesh(const scene::MeshDraw& mesh) {
    const GLuint game = mesh.program ? owner->m_programs->nameOf(*mesh.program) : 0;
    if (game != 0 && mesh.programKey != scene::GLProgram::SHADER_3D_PARTICLE_TEXTURE) return false;
    for (const scene::UniformValue& u : mesh.uniforms)
        if (u.name == "u_color" && u.type != scene::UniformValue::Type::Vec4) return false;
    if (!(meshColour(mesh).a >= 1)) return false;
    // The vertex colours' alphas, as far as the indices reach.
    const scene::VertexAttrib* colour = nullptr;
    for (const scene::VertexAttrib& a : meshLayout(mesh))
        if (a.name == scene::GLProgram::ATTRIBUTE_NAME_COLOR) colour = &a;
    if (!colour || colour->type != GL_FLOAT || colour->size != 4) return false;
    const size_t stride = colour->stride ? static_cast<size_t>(colour->stride) : 16;
    const size_t last = owner->m_buffers->maxIndex(mesh.indices, mesh.indexCount);
    const size_t bytes = mesh.vertices->getSize();
    if (last * stride + colour->offset + 16 > bytes) return false;
    for (size_t v = 0; v <= last; ++v) {
        float alpha = 0;
        std::memcpy(&alpha, mesh.vertices->data() + v * stride + colour->offset + 12, sizeof alpha);
        if (!(alpha >= 1)) return false;
    }
    return !mesh.texture ||
           (owner->m_textures->textureFor(mesh.texture) != 0 && owner->m_textures->isOpaque(mesh.texture));
}

bool GlRenderer::Batch::opaqueDepthMesh(const scene::DrawCommand& c) {
    if (c.kind != scene::DrawCommand::Kind::Mesh || skippingStencil) return false;
    const scene::MeshDraw* mesh = c.extras().mesh.get();
    if (!drawableMesh(mesh, drawingInto)) return false;
    // Its texture may be uploaded (bound) here: the quads before it go first, as the mesh's draw would
    // send them.
    flush();
    boundTexture = 0xFFFFFFFF;
    return mesh->depthTest && mesh->depthWrite && (!mesh->blend || sourceOver(mesh->blendFunc)) && opaqueMesh(*mesh);
}

void GlRenderer::Batch::drawCommands(const std::vector<scene::DrawCommand>& commands) {
    std::vector<std::pair<float, size_t>> run;
    for (size_t i = 0; i < commands.size();) {
        if (!opaqueDepthMesh(commands[i])) {
            drawCommand(commands[i++]);
            continue;
        }
        // The node's meshes share its vertices: the run ends at another node's or at anything else.
        const scene::VertexBuffer* node = commands[i].extras().mesh->vertices;
        run.clear();
        for (; i < commands.size() && opaqueDepthMesh(commands[i]) && commands[i].extras().mesh->vertices == node;
             ++i) {
            // The depth of the mesh's origin on the screen (its box's centre): nearest first, ties in
            // list order.
            const scene::Mat4 mvp = matricesOf(*commands[i].extras().mesh).mvp;
            const float w = mvp.m[15];
            run.emplace_back(w > 0 ? mvp.m[14] / w : std::numeric_limits<float>::infinity(), i);
        }
        std::stable_sort(run.begin(), run.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [depth, at] : run) drawCommand(commands[at]);
    }
}

void GlRenderer::Batch::drawMesh(const scene::DrawCommand& c) {
    const scene::MeshDraw* mesh = c.extras().mesh.get();
    if (!drawableMesh(mesh, drawingInto)) {
        ++owner->m_stats.skipped;
        return;
    }
    flush();
    GLuint texture = white;
    if (mesh->texture) {
        texture = owner->m_textures->textureFor(mesh->texture);
        if (texture == 0) texture = white;
    }
    // The game's program when it is built here, else the back end's own for the 3D-particle layout.
    GLuint name = mesh->program ? owner->m_programs->nameOf(*mesh->program) : 0;
    const bool own = name == 0;
    if (own) name = meshProgram;
    GlBufferStore& buffers = *owner->m_buffers;
    if (buffers.bind(mesh->vertices, GL_ARRAY_BUFFER) == 0 ||
        buffers.bind(mesh->indices, GL_ELEMENT_ARRAY_BUFFER) == 0) {
        ++owner->m_stats.skipped;
        useQuadProgram();
        return;
    }
    // An index past the vertices would read outside the buffer.
    const uint16_t maxIndex = buffers.maxIndex(mesh->indices, mesh->indexCount);
    if (maxIndex >= mesh->vertices->getVertexNumber()) {
        core::Log::write(core::kWarn, kTag, "a mesh indexes past its vertices: not drawn");
        ++owner->m_stats.skipped;
        useQuadProgram();
        return;
    }
    glUseProgram(name);
    const MeshMatrices matrices = matricesOf(*mesh);
    const scene::Mat4& projection = matrices.projection;
    const scene::Mat4& modelView = matrices.modelView;
    const scene::Mat4& mvp = matrices.mvp;
    if (own) {
        glUniformMatrix4fv(meshMvp, 1, GL_FALSE, mvp.m);
        glUniform1i(meshSampler, 0);
        const core::Color4F colour = meshColour(*mesh);
        glUniform4f(meshColor, colour.r, colour.g, colour.b, colour.a);
    } else {
        if (GLint at = glGetUniformLocation(name, scene::GLProgram::UNIFORM_NAME_P_MATRIX); at >= 0)
            glUniformMatrix4fv(at, 1, GL_FALSE, projection.m);
        if (GLint at = glGetUniformLocation(name, scene::GLProgram::UNIFORM_NAME_MV_MATRIX); at >= 0)
            glUniformMatrix4fv(at, 1, GL_FALSE, modelView.m);
        if (GLint at = glGetUniformLocation(name, scene::GLProgram::UNIFORM_NAME_MVP_MATRIX); at >= 0)
            glUniformMatrix4fv(at, 1, GL_FALSE, mvp.m);
        if (GLint at = glGetUniformLocation(name, scene::GLProgram::UNIFORM_NAME_SAMPLER0); at >= 0) glUniform1i(at, 0);
        if (GLint at = glGetUniformLocation(name, "u_color"); at >= 0)
            glUniform4f(at, mesh->displayColor.r, mesh->displayColor.g, mesh->displayColor.b, mesh->displayColor.a);
        applyUniforms(name, mesh->uniforms);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Attributes where the program state put them; without any, the 36-byte 3D-particle layout.
    for (GLuint i = 0; i < 8; ++i) glDisableVertexAttribArray(i);
    const std::vector<scene::VertexAttrib>& layout = meshLayout(*mesh);
    const size_t bytes = mesh->vertices->getSize();
    for (const scene::VertexAttrib& a : layout) {
        const GLint at = glGetAttribLocation(name, a.name.c_str());
        const size_t component = a.type == GL_FLOAT ? 4 : 1;
        // An attribute that would read past the buffer's end is left off.
        const size_t stride = a.stride ? static_cast<size_t>(a.stride) : component * static_cast<size_t>(a.size);
        if (at < 0 || maxIndex * stride + a.offset + component * static_cast<size_t>(a.size) > bytes) continue;
        glEnableVertexAttribArray(static_cast<GLuint>(at));
        glVertexAttribPointer(static_cast<GLuint>(at), a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE, a.stride,
                              reinterpret_cast<void*>(a.offset));
    }
    if (mesh->blend && !(sourceOver(mesh->blendFunc) && opaqueMesh(*mesh))) {
        glEnable(GL_BLEND);
        glBlendFunc(mesh->blendFunc.src, mesh->blendFunc.dst);
    } else {
        glDisable(GL_BLEND);
    }
    if (mesh->depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(mesh->depthWrite ? GL_TRUE : GL_FALSE);
    if (!drawingInto && mesh->depthTest && mesh->depthWrite) owner->m_screenDepthWritten = true;
    if (mesh->cullFace) {
        glEnable(GL_CULL_FACE);
        glCullFace(mesh->cullSide);
    } else {
        glDisable(GL_CULL_FACE);
    }
    setScissor(scissorOf(c));
    glDrawElements(mesh->primitive, mesh->indexCount, GL_UNSIGNED_SHORT, nullptr);
    ++owner->m_stats.drawCalls;
    ++owner->m_stats.meshes;
    for (GLuint i = 0; i < 8; ++i) glDisableVertexAttribArray(i);
    glDepthMask(GL_TRUE);
    useQuadProgram();
}

bool GlRenderer::Batch::drawCustom(const scene::DrawCommand& c) {
    const scene::DrawExtras& extras = c.extras();
    const scene::GLProgram* program = programNamed(extras.program);
    const GLuint name = program ? owner->m_programs->nameOf(*program) : 0;
    if (name == 0) return false;
    for (int i = 0; i < 4; ++i)
        if (!finite(c.corners[i].x) || !finite(c.corners[i].y) || !finite(c.uv[i].x) || !finite(c.uv[i].y)) {
            ++owner->m_stats.skipped;
            return true;
        }
    GLuint texture = white;
    if (c.texture) {
        if (c.texture == drawingInto) {
            ++owner->m_stats.skipped;
            return true;
        }
        texture = owner->m_textures->textureFor(c.texture);
        if (texture == 0) texture = white;
    }
    flush();
    glUseProgram(name);
    // The corners are in world space already: the model-view is the identity.
    float projection[16];
    worldProjection(projection);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    if (GLint at = glGetUniformLocation(name, scene::GLProgram::UNIFORM_NAME_P_MATRIX); at >= 0)
        glUniformMatrix4fv(at, 1, GL_FALSE, projection);
    if (GLint at = glGetUniformLocation(name, scene::GLProgram::UNIFORM_NAME_MVP_MATRIX); at >= 0)
        glUniformMatrix4fv(at, 1, GL_FALSE, projection);
    if (GLint at = glGetUniformLocation(name, scene::GLProgram::UNIFORM_NAME_MV_MATRIX); at >= 0)
        glUniformMatrix4fv(at, 1, GL_FALSE, identity);
    if (GLint at = glGetUniformLocation(name, scene::GLProgram::UNIFORM_NAME_SAMPLER0); at >= 0) glUniform1i(at, 0);
    // The program's own values as the draw recorded them; samplers bring their textures.
    applyUniforms(name, extras.uniforms);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(c.blend.src, c.blend.dst);
    setScissor(scissorOf(c));
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        core::Color4B colour =
            extras.cornerColors ? extras.colors[i] : core::Color4B(c.color.r, c.color.g, c.color.b, c.opacity);
        quad[i] = {c.corners[i].x, c.corners[i].y, c.uv[i].x, c.uv[i].y, colour.r, colour.g, colour.b, colour.a};
    }
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STREAM_DRAW);
    // Position on 0 whatever its name; colour and texture coordinates where the program has them.
    const GLint position = glGetAttribLocation(name, scene::GLProgram::ATTRIBUTE_NAME_POSITION);
    const GLint colour = glGetAttribLocation(name, scene::GLProgram::ATTRIBUTE_NAME_COLOR);
    const GLint uv = glGetAttribLocation(name, scene::GLProgram::ATTRIBUTE_NAME_TEX_COORD);
    for (GLuint i = 0; i < 3; ++i) glDisableVertexAttribArray(i);
    const GLuint at = position >= 0 ? static_cast<GLuint>(position) : 0;
    glEnableVertexAttribArray(at);
    glVertexAttribPointer(at, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    if (uv >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(uv));
        glVertexAttribPointer(static_cast<GLuint>(uv), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(8));
    }
    if (colour >= 0) {
        glEnableVertexAttribArray(static_cast<GLuint>(colour));
        glVertexAttribPointer(static_cast<GLuint>(colour), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(16));
    }
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    ++owner->m_stats.drawCalls;
    ++owner->m_stats.quads;
    // Back to the quad program for what follows.
    useQuadProgram();
    return true;
}

void GlRenderer::Batch::drawLabel(const scene::DrawCommand& c, const scene::Label* label) {
    GlyphAtlas& atlas = *owner->m_glyphs;
    if (!label || !atlas.hasDefaultFont()) {
        ++owner->m_stats.skipped;
        return;
    }
    const text::TextLayout& layout = label->layout();
    // Which glyphs this command draws: all of the label's (read where the layout keeps them: a label
    // drawn every frame copies nothing), or the one letter a per-letter command names; and the box of
    // the label's space that the command's corners frame.
    const text::Glyph* first = nullptr;
    size_t count = 0;
    text::Glyph letterCell;
    core::Size box = label->getContentSize();
    if (c.text == label->getString()) {
        first = layout.glyphs.data();
        count = layout.glyphs.size();
    } else if (char32_t letter[4]; c.text.size() <= 4 && text::decodeUtf8(c.text, letter) == 1) {
        for (const text::Glyph& g : layout.glyphs)
            if (g.ch == letter[0]) {
                letterCell = g;
                letterCell.x = letterCell.y = 0;
                box = core::Size(g.width, g.height);
                first = &letterCell;
                count = 1;
                break;
            }
    }
    const text::Glyph* const last = first + count;
    // The box onto the world: from the bottom-left corner along the two edges.
    using C = scene::DrawCommand;
    const core::Vec2 origin = c.corners[C::BL];
    const core::Vec2 ex = box.width > 0 ? (c.corners[C::BR] - origin) * (1.0f / box.width) : core::Vec2(1, 0);
    const core::Vec2 ey = box.height > 0 ? (c.corners[C::TL] - origin) * (1.0f / box.height) : core::Vec2(0, 1);
    const float scale = std::sqrt(std::fabs(ex.x * ey.y - ex.y * ey.x));
    if (count == 0 || !(scale > 0) || !finite(scale)) {
        ++owner->m_stats.skipped;
        return;
    }
    auto toWorld = [&](float x, float y) { return origin + ex * x + ey * y; };
    // Neither turned nor skewed, and drawn at the size it was rendered at.
    const bool upright = ex.y == 0 && ey.x == 0 && ex.x > 0 && ey.y > 0 && std::fabs(ex.x - ey.y) < 1e-4f * ex.x;

    const int face =
        label->getLabelType() == scene::Label::LabelType::TTF ? atlas.faceFor(label->getTTFConfig().fontFilePath) : 0;
    // Glyphs are rendered at the size they show on the framebuffer, so that scaled text stays sharp.
    const float pixelScale = scale * std::sqrt(pixelsPerUnitX * pixelsPerUnitY);
    const int pixelSize = std::max(1, static_cast<int>(std::lround(label->getRenderingFontSize() * pixelScale)));
    const LineMetrics line = atlas.lineMetrics(face, pixelSize);
    auto tint = [&](const core::Color4B& base) {
        const core::Color3B rgb(static_cast<uint8_t>(base.r * c.color.r / 255),
                                static_cast<uint8_t>(base.g * c.color.g / 255),
                                static_cast<uint8_t>(base.b * c.color.b / 255));
        // Glyph pages are premultiplied white: the colour goes premultiplied too.
        return vertexColor(rgb, static_cast<uint8_t>(base.a * c.opacity / 255), scene::BlendFunc::ALPHA_PREMULTIPLIED);
    };
    DrawState state;
    state.blend = scene::BlendFunc::ALPHA_PREMULTIPLIED;
    state.scissor = scissorOf(c);

    const int outline = label->getOutlineSize() > 0
                            ? std::max(1, static_cast<int>(std::lround(label->getOutlineSize() * pixelScale)))
                            : 0;
    // Outlines first, under every letter's body.
    for (int pass = outline > 0 ? 0 : 1; pass < 2; ++pass) {
        const core::Color4B color = tint(pass == 0 ? label->getOutlineColor() : label->getTextColor());
        if (color.a == 0) continue;
        for (const text::Glyph* at = first; at != last; ++at) {
            const text::Glyph& cell = *at;
            if (cell.ch == U' ' || cell.ch == U'\t' || cell.ch == U'\n') continue;
            const AtlasGlyph& g = atlas.glyph(face, cell.ch, pixelSize, pass == 0 ? outline : 0);
            if (g.page < 0) continue;
            state.texture = pageTexture(g.page);
            // The glyph's advance centred in the cell the layout gave it, the font's line box centred
            // on the cell's height; an atlas pixel is 1 / pixelScale of the label's units.
            const float unit = 1.0f / pixelScale;
            const float penX = cell.x + (cell.width - g.advance * unit) / 2;
            const float baseline =
                cell.y + (cell.height - (line.ascender - line.descender) * unit) / 2 - line.descender * unit;
            const float left = penX + static_cast<float>(g.left) * unit;
            const float top = baseline + static_cast<float>(g.top) * unit;
            const float right = left + static_cast<float>(g.width) * unit;
            const float bottom = top - static_cast<float>(g.height) * unit;
            Quad q;
            q.corners[C::BL] = toWorld(left, bottom), q.uv[C::BL] = core::Vec2(g.u0, g.v1);
            q.corners[C::BR] = toWorld(right, bottom), q.uv[C::BR] = core::Vec2(g.u1, g.v1);
            q.corners[C::TR] = toWorld(right, top), q.uv[C::TR] = core::Vec2(g.u1, g.v0);
            q.corners[C::TL] = toWorld(left, top), q.uv[C::TL] = core::Vec2(g.u0, g.v0);
            if (upright) {
                // Texels onto whole pixels, so that upright text is as sharp as FreeType drew it.
                const float dx = std::round(q.corners[C::TL].x * pixelsPerUnitX) / pixelsPerUnitX - q.corners[C::TL].x;
                const float dy = std::round(q.corners[C::TL].y * pixelsPerUnitY) / pixelsPerUnitY - q.corners[C::TL].y;
                for (core::Vec2& corner : q.corners) corner = corner + core::Vec2(dx, dy);
            }
            add(state, q, color);
        }
    }
}

// The GL texture of an atlas page, made on its first use (its pixels follow with the next draw call).
GLuint GlRenderer::Batch::pageTexture(int index) {
    GlyphAtlas::Page& page = owner->m_glyphs->page(index);
    if (page.glName != 0) return page.glName;
    glGenTextures(1, &page.glName);
    glBindTexture(GL_TEXTURE_2D, page.glName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, 0,
                 GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    boundTexture = 0xFFFFFFFF;
    page.dirtyTop = 0;
    page.dirtyBottom = GlyphAtlas::kPageSize;
    return page.glName;
}

const char* GlRenderer::defaultFontPath() {
    return "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
}

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    detachPrograms();
    m_programs.reset();
    if (m_context && m_context->makeCurrent()) {
        if (m_glyphs)
            for (size_t i = 0; i < m_glyphs->pageCount(); ++i)
                if (GLuint name = m_glyphs->page(static_cast<int>(i)).glName) glDeleteTextures(1, &name);
        m_batch.reset();
        m_buffers.reset();
        m_textures.reset();
    }
}

std::unique_ptr<GlRenderer> GlRenderer::create(int width, int height, const std::string& fontPath) {
    std::unique_ptr<GlRenderer> made(new GlRenderer);
    made->m_context = GlContext::create(width, height);
    if (!made->m_context) return nullptr;
    made->m_textures = std::make_unique<GlTextureStore>(made->m_context.get());
    made->m_buffers = std::make_unique<GlBufferStore>(made->m_context.get());
    made->m_programs = std::make_unique<GlProgramBuilder>(made->m_context.get());
    made->m_glyphs = std::make_unique<GlyphAtlas>();
    if (!fontPath.empty()) made->m_glyphs->setDefaultFont(fontPath);
    if (!made->build()) return nullptr;
    return made;
}

bool GlRenderer::build() {
    m_batch = std::make_unique<Batch>();
    Batch& b = *m_batch;
    b.owner = this;
    b.program = linkQuadProgram(kFragmentShader, "the quad program");
    if (!b.program) return false;
    b.projection = glGetUniformLocation(b.program, "u_projection");
    b.sampler = glGetUniformLocation(b.program, "u_texture");
    b.alphaProgram = linkQuadProgram(kAlphaTestFragmentShader, "the alpha-test program");
    if (!b.alphaProgram) return false;
    b.alphaProjection = glGetUniformLocation(b.alphaProgram, "u_projection");
    b.alphaSampler = glGetUniformLocation(b.alphaProgram, "u_texture");
    b.alphaThreshold = glGetUniformLocation(b.alphaProgram, "u_alphaThreshold");

    b.meshProgram = linkProgram(kMeshVertexShader, kMeshFragmentShader, "the mesh program",
                                scene::GLProgram::VERTEX_ATTRIB_POSITION, scene::GLProgram::VERTEX_ATTRIB_TEX_COORD,
                                scene::GLProgram::VERTEX_ATTRIB_COLOR);
    if (!b.meshProgram) return false;
    b.meshMvp = glGetUniformLocation(b.meshProgram, "u_mvp");
    b.meshSampler = glGetUniformLocation(b.meshProgram, "u_texture");
    b.meshColor = glGetUniformLocation(b.meshProgram, "u_color");

    std::vector<uint16_t> indices(static_cast<size_t>(kMaxQuads) * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
        const uint16_t base = static_cast<uint16_t>(q * 4);
        // Corners in the draw list's order: bottom-left, bottom-right, top-right, top-left.
        const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                                  base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
        std::copy(quad, quad + 6, indices.begin() + q * 6);
    }
    glGenBuffers(1, &b.vertexBuffer);
    glGenBuffers(1, &b.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &b.white);
    glBindTexture(GL_TEXTURE_2D, b.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    b.vertices.reserve(static_cast<size_t>(kMaxQuads) * 4);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderer::attachPrograms() {
    if (m_attached) return;
    m_previousCompiler = scene::GLProgram::getCompiler();
    scene::GLProgram::setCompiler(m_programs.get());
    m_attached = true;
    // Programs linked before: built now, so that every live program has its GL copy.
    for (scene::GLProgram* program : scene::GLProgram::all())
        if (program->isLinked() && !m_programs->nameOf(*program)) program->rebuild();
}

void GlRenderer::detachPrograms() {
    if (!m_attached) return;
    if (scene::GLProgram::getCompiler() == m_programs.get()) scene::GLProgram::setCompiler(m_previousCompiler);
    m_previousCompiler = nullptr;
    m_attached = false;
    if (m_programs) m_programs->forgetAll();
}

unsigned GlRenderer::programName(const scene::GLProgram& program) const {
    return m_programs ? m_programs->nameOf(program) : 0;
}

bool GlRenderer::recreateContext() {
    const int w = width(), h = height();
    // Everything of the old context goes with it: programs, textures, glyph pages, the quad program.
    if (m_programs) m_programs->forgetAll();
    if (m_context->makeCurrent() && m_glyphs)
        for (size_t i = 0; i < m_glyphs->pageCount(); ++i) {
            GlyphAtlas::Page& page = m_glyphs->page(static_cast<int>(i));
            if (page.glName) glDeleteTextures(1, &page.glName);
            page.glName = 0;
        }
    m_batch.reset();
    m_buffers.reset();
    m_textures.reset();
    m_context.reset();
    m_context = GlContext::create(w, h);
    if (!m_context) {
        core::Log::write(core::kError, kTag, "the GL context could not be made again");
        return false;
    }
    ++m_contextGeneration;
    m_screenDepthWritten = true;
    m_textures = std::make_unique<GlTextureStore>(m_context.get());
    m_buffers = std::make_unique<GlBufferStore>(m_context.get());
    m_programs->setContext(m_context.get());
    return build();
}

int GlRenderer::width() const {
    return m_context->width();
}

int GlRenderer::height() const {
    return m_context->height();
}

void GlRenderer::drawCapture(const scene::RenderTexture* target, int depth) {
    const gfx::Texture2D* texture = target->getTexture();
    if (!texture) return;
    const uint64_t fingerprint = fingerprintOf(*target);
    if (m_textures->drawnFingerprint(texture) == fingerprint) return;
    if (std::find(m_drawingInto.begin(), m_drawingInto.end(), target) != m_drawingInto.end() ||
        depth >= kMaxCaptureDepth) {
        core::Log::write(core::kWarn, kTag,
                         "render texture " + texture->getDebugName() +
                             " shows itself or is nested too deep: drawn without it");
        return;
    }
    m_drawingInto.push_back(target);
    // What the capture shows of other render textures first, so that it shows their pictures.
    for (const scene::DrawCommand& c : target->capture())
        if (c.texture)
            if (const scene::RenderTexture* inner = scene::RenderTexture::forTexture(c.texture))
                if (inner != target) drawCapture(inner, depth + 1);
    const GLuint framebuffer = m_textures->framebufferFor(texture);
    if (framebuffer != 0) {
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, w, h);
        // Without a clear the texture starts from its blank pixels.
        const core::Color4F clear = target->isCaptureCleared() ? target->getCapturedClearColor() : core::Color4F();
        clearFramebuffer(clear.r, clear.g, clear.b, clear.a);
        m_batch->begin(static_cast<float>(w), static_cast<float>(h), w, h);
        m_batch->drawingInto = texture;
        m_batch->drawCommands(target->capture());
        m_batch->flush();
        while (!m_batch->clips.empty()) m_batch->endClip();
        m_batch->drawingInto = nullptr;
        m_textures->setDrawnFingerprint(texture, fingerprint);
        ++m_stats.captures;
    }
    m_drawingInto.pop_back();
}

void GlRenderer::drawFrameBuffer(const scene::FrameBuffer* target) {
    const gfx::Texture2D* texture = target->getTexture();
    if (!texture) return;
    const uint64_t fingerprint = target->getCaptureVersion() | (uint64_t(1) << 63);
    if (m_textures->drawnFingerprint(texture) == fingerprint) return;
    // Render textures it shows first, so that it shows their pictures.
    for (const scene::DrawCommand& c : target->capture())
        if (c.texture)
            if (const scene::RenderTexture* inner = scene::RenderTexture::forTexture(c.texture)) drawCapture(inner, 1);
    const GLuint framebuffer = target->getDepthStencilTarget() ? m_textures->framebufferWithDepthFor(texture)
                                                               : m_textures->framebufferFor(texture);
    if (framebuffer == 0) return;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
    const core::Color4F clear = target->isCaptureCleared() ? target->getCapturedClearColor() : core::Color4F();
    clearFramebuffer(clear.r, clear.g, clear.b, clear.a, target->getCapturedClearDepth(),
                     target->getCapturedClearStencil());
    m_batch->begin(static_cast<float>(w), static_cast<float>(h), w, h);
    m_batch->drawingInto = texture;
    m_batch->cameraProjection = target->hasCapturedViewProjection();
    m_batch->viewProjection = target->getCapturedViewProjection();
    if (m_batch->cameraProjection) m_batch->useQuadProgram();
    m_batch->drawCommands(target->capture());
    m_batch->flush();
    m_batch->drawingInto = nullptr;
    m_batch->cameraProjection = false;
    m_textures->setDrawnFingerprint(texture, fingerprint);
    ++m_stats.frameBuffers;
}

void GlRenderer::render(const std::vector<scene::DrawCommand>& commands, const core::Color4B& clear,
                        const core::Size& world) {
    m_stats = FrameStats();
    m_stats.commands = static_cast<unsigned>(commands.size());
    if (!m_context->makeCurrent()) return;
    for (const scene::RenderTexture* target : scene::RenderTexture::all()) drawCapture(target, 0);
    for (const scene::FrameBuffer* target : scene::FrameBuffer::all()) drawFrameBuffer(target);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width(), height());
    // Depth and stencil are cleared after a frame that wrote them (and on a new context) only.
    clearFramebuffer(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f, 1, 0,
                     !m_screenDepthWritten);
    m_screenDepthWritten = false;
    const float w = world.width > 0 ? world.width : static_cast<float>(width());
    const float h = world.height > 0 ? world.height : static_cast<float>(height());
    m_batch->begin(w, h, width(), height());
    m_batch->drawCommands(commands);
    m_batch->flush();
    // A list that left clips open (a stencil, the stencil test) leaves nothing of them behind.
    while (!m_batch->clips.empty()) m_batch->endClip();
    // Freed pixels leave large free blocks inside the heap (an uploaded picture's, a deleted copy's),
    // which the allocator keeps resident and later frames seldom fill: once enough went, the free
    // pages go back to the system.
    m_freedSinceTrim += m_textures->takeFreedBytes();
    if (m_freedSinceTrim >= kTrimAfterFreedBytes) {
        malloc_trim(0);
        m_freedSinceTrim = 0;
    }
}

std::vector<uint8_t> GlRenderer::readPixels() {
    const int w = width(), h = height();
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (!m_context->makeCurrent()) return {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows start at the bottom.
    const size_t stride = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> row(stride);
    for (int y = 0; y < h / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * stride;
        uint8_t* b = pixels.data() + static_cast<size_t>(h - 1 - y) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    return pixels;
}

bool GlRenderer::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> pixels = readPixels();
    gfx::Image image;
    if (pixels.empty() ||
        !image.initWithRawData(pixels.data(), pixels.size(), width(), height(), gfx::PixelFormat::RGBA8888)) {
        core::Log::write(core::kError, kTag, "no frame to write to " + path);
        return false;
    }
    return image.saveToFile(path, false);
}

} // namespace plat::gl
