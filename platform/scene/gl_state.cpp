/*
 * Records GL-style calls instead of making them. The setters write into one static State, and
 * drawArrays reads that state together with the caller's vertices and turns them into an immediate
 * DrawCommand on the renderer. The line and rectangle primitives take a shorter way: they use the
 * draw colour, line width and top model-view matrix, but not the current program, blend or
 * attributes. Programs, textures and vertex memory are held as plain pointers, so they must
 * outlive their use here. State stays set from one call to the next until it is changed or
 * resetState() runs.
 */
#include "platform/scene/gl_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/director.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/renderer.h"

namespace plat::scene {

using core::Vec2;

namespace {

const char* const kTag = "plat.gl";
constexpr int kMaxVertices = 65536;
constexpr unsigned kTextureUnits = 8;
// Counts the bottom matrix too, so 63 pushes fit.
constexpr size_t kMaxMatrixDepth = 64;

// Describes vertices in the caller's memory. Nothing is copied when it is set, so the memory must
// still be valid when drawArrays reads it.
struct Attribute {
    int size = 0;
    unsigned type = 0;
    bool normalized = false;
    int stride = 0;
    const void* pointer = nullptr;
};

// Attribute slots are 0 position, 1 colour and 2 texture coordinates, as drawArrays reads them.
// Each stack starts with one identity matrix and is never emptied, which is what lets the code
// call back() without a check.
struct State {
    GLProgram* program = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    const gfx::Texture2D* textures[kTextureUnits] = {};
    uint32_t enabled = 0;
    Attribute attributes[3];
    float lineWidth = 1;
    core::Color4B drawColor{255, 255, 255, 255};
    std::vector<std::pair<const GLProgram*, AffineTransform>> programModelViews;
    std::vector<AffineTransform> stacks[3] = {
        {AffineTransform::identity()}, {AffineTransform::identity()}, {AffineTransform::identity()}};
};

State& state() {
    static State s;
    return s;
}

std::vector<AffineTransform>& stack(MATRIX_STACK_TYPE type) {
    // The enumerators' order is the index into stacks, so a new stack type needs a place in that
    // array as well.
    return state().stacks[static_cast<int>(type)];
}

// The renderer that is running comes first, then the director's. The result may be null, and
// callers then record nothing.
Renderer* renderer() {
    if (Renderer* running = Renderer::running()) return running;
    Director* director = Director::peekInstance();
    return director ? director->getRenderer() : nullptr;
}

// One vertex attribute of vertex i, as floats (normalised bytes to 0..1).
bool readAttribute(const Attribute& a, int i, float out[4]) {
    // The size limit also protects out, which has room for four floats.
    if (!a.pointer || a.size < 1 || a.size > 4) return false;
    const int element = a.type == GL::FLOAT ? 4 : 1;
    // A stride of 0 means tightly packed: two floats give 8 bytes, so vertex 3 starts at byte 24.
    const int stride = a.stride > 0 ? a.stride : a.size * element;
    const auto* base = static_cast<const uint8_t*>(a.pointer) + static_cast<size_t>(stride) * static_cast<size_t>(i);
    for (int k = 0; k < a.size; ++k) {
        if (a.type == GL::FLOAT) {
            // Copied bytewise because the address need not be aligned for a float.
            std::memcpy(&out[k], base + k * 4, 4);
        } else if (a.type == GL::UNSIGNED_BYTE) {
            out[k] = a.normalized ? base[k] / 255.0f : base[k];
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

namespace GL {

void useProgram(GLProgram* program) {
    state().program = program;
}

GLProgram* currentProgram() {
    return state().program;
}

void blendFunc(unsigned src, unsigned dst) {
    state().blend = BlendFunc{src, dst};
}

void bindTexture2D(const gfx::Texture2D* texture) {
    bindTexture2DN(0, texture);
}

void bindTexture2DN(unsigned unit, const gfx::Texture2D* texture) {
    // Units are 0 to 7. A higher one is ignored here and reads back as null from boundTexture.
    if (unit < kTextureUnits) state().textures[unit] = texture;
}

const gfx::Texture2D* boundTexture(unsigned unit) {
    return unit < kTextureUnits ? state().textures[unit] : nullptr;
}

void enableVertexAttribs(uint32_t flags) {
    // Replaces the whole mask: an attribute left out of flags is off afterwards.
    state().enabled = flags;
}

void vertexAttribPointer(unsigned index, int size, unsigned type, bool normalized, int stride, const void* pointer) {
    if (index >= 3) return;
    state().attributes[index] = {size, type, normalized, stride, pointer};
}

void lineWidth(float width) {
    state().lineWidth = width > 0 ? width : 1;
}

float getLineWidth() {
    return state().lineWidth;
}

// Keeps one entry per program, overwritten by each later call, so drawArrays finds just the latest
// matrix.
void setProgramModelView(const GLProgram* program, const AffineTransform& modelView) {
    auto& list = state().programModelViews;
    for (auto& entry : list)
        if (entry.first == program) {
            entry.second = modelView;
            return;
        }
    list.emplace_back(program, modelView);
}

// Clears both uses of the pointer. Otherwise a later program at the same address would inherit the
// old model-view.
void forgetProgram(const GLProgram* program) {
    State& s = state();
    if (s.program == program) s.program = nullptr;
    auto& list = s.programModelViews;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.first == program; }), list.end());
}

void drawArrays(unsigned mode, int first, int count) {
    State& s = state();
    Renderer* r = renderer();
    if (!r) return;
    if (count < 1 || first < 0 || count > kMaxVertices || mode > TRIANGLE_FAN ||
        !(s.enabled & GLProgram::VERTEX_ATTRIB_FLAG_POSITION) || !s.attributes[0].pointer) {
        core::Log::write(core::kError, kTag, "drawArrays: nothing to draw (mode, count or positions)");
        return;
    }
    // The stack's top is only the fallback. A matrix recorded for the current program wins, even
    // if the stack has changed since.
    AffineTransform mv = modelView();
    for (const auto& entry : s.programModelViews)
        if (entry.first == s.program) mv = entry.second;
    // The vertices read, in room kept from the calls before (main thread only, as every GL call).
    static std::vector<Vec2> positions, uvs;
    static std::vector<core::Color4B> colors;
    positions.clear(), uvs.clear(), colors.clear();
    for (int i = first; i < first + count; ++i) {
        // Components the attribute lacks keep these defaults, so a colour of three components
        // stays opaque.
        float p[4] = {}, t[4] = {}, c[4] = {1, 1, 1, 1};
        // Whether an attribute can be read depends on its description, not on the vertex index. So
        // uvs and colors each end up either empty or with one entry per vertex.
        if (!readAttribute(s.attributes[0], i, p)) return;
        positions.push_back(mv.apply({p[0], p[1]}));
        if ((s.enabled & GLProgram::VERTEX_ATTRIB_FLAG_TEX_COORD) && readAttribute(s.attributes[2], i, t))
            uvs.emplace_back(t[0], t[1]);
        if ((s.enabled & GLProgram::VERTEX_ATTRIB_FLAG_COLOR) && readAttribute(s.attributes[1], i, c))
            colors.emplace_back(static_cast<uint8_t>(std::clamp(c[0], 0.0f, 1.0f) * 255),
                                static_cast<uint8_t>(std::clamp(c[1], 0.0f, 1.0f) * 255),
                                static_cast<uint8_t>(std::clamp(c[2], 0.0f, 1.0f) * 255),
                                static_cast<uint8_t>(std::clamp(c[3], 0.0f, 1.0f) * 255));
    }
    // The command is made only after all vertices were read, so an early return leaves no
    // half-filled command behind.
    DrawCommand& c = r->newImmediateCommand();
    c.kind = DrawCommand::Kind::Custom;
    c.vertexCount = static_cast<unsigned>(count);
    c.blend = s.blend;
    c.texture = s.textures[0];
    c.lineWidth = s.lineWidth;
    using C = DrawCommand;
    // Only a four-vertex strip keeps its exact corners, with texture coordinates and colours per
    // corner.
    if (count == 4 && mode == TRIANGLE_STRIP) {
        // The engine's quads go top-left, bottom-left, top-right, bottom-right.
        const int order[4] = {C::TL, C::BL, C::TR, C::BR};
        for (int k = 0; k < 4; ++k) {
            c.corners[order[k]] = positions[static_cast<size_t>(k)];
            if (uvs.size() == 4) c.uv[order[k]] = uvs[static_cast<size_t>(k)];
            if (colors.size() == 4) c.editExtras().colors[order[k]] = colors[static_cast<size_t>(k)];
        }
        if (colors.size() == 4) c.editExtras().cornerColors = true;
    } else {
        // Any other shape: the box around its vertices.
        auto box = [](const std::vector<Vec2>& v, Vec2 out[4]) {
            // Starts from the first vertex, so the list must not be empty; count is at least 1 by
            // now. A triangle (0,0), (4,0), (2,3) becomes the box from (0,0) to (4,3).
            float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
            for (const Vec2& p : v)
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            out[C::BL] = Vec2(x0, y0), out[C::BR] = Vec2(x1, y0), out[C::TR] = Vec2(x1, y1), out[C::TL] = Vec2(x0, y1);
        };
        box(positions, c.corners);
        if (!uvs.empty()) box(uvs, c.uv);
        if (!colors.empty()) {
            // A box has one colour for the whole shape, that of the first vertex.
            c.color = core::Color3B(colors[0].r, colors[0].g, colors[0].b);
            c.opacity = colors[0].a;
        }
    }
    c.updateBox();
    if (s.program) {
        DrawExtras& extras = c.editExtras();
        // A program without a key is named by its description instead.
        if (s.program->getKey().empty())
            extras.program = s.program->describe();
        else
            extras.program = s.program->getKey();
        extras.setUniforms(s.program->values());
        // A sampler may have been set as a plain integer, the unit number. Such a value is turned
        // into a sampler with the texture bound to that unit now: 2 becomes the texture on unit 2,
        // and a negative or too high unit gives null.
        for (UniformValue& u : extras.uniforms) {
            const UniformInfo* info = s.program->getUniform(u.name);
            if (!info || info->type != "sampler2D" || u.type != UniformValue::Type::Int) continue;
            u.type = UniformValue::Type::Sampler;
            const gfx::Texture2D* t = u.i >= 0 ? boundTexture(static_cast<unsigned>(u.i)) : nullptr;
            u.texture = t;
            u.textureName = t ? t->getDebugName() : std::string();
        }
    }
}

AffineTransform modelView() {
    return stack(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW).back();
}

AffineTransform projection() {
    Director* director = Director::peekInstance();
    const core::Size size = director ? director->getWinSize() : core::Size(1280, 720);
    // A window side of zero or less counts as 1, which avoids dividing by zero.
    const float w = size.width > 0 ? size.width : 1, h = size.height > 0 ? size.height : 1;
    // Maps 0..width and 0..height onto -1..1: in a window 1280 wide, x = 640 gives 640 * 2 / 1280
    // - 1 = 0.
    return AffineTransform::make(2 / w, 0, 0, 2 / h, -1, -1) * stack(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION).back();
}

void pushMatrix(MATRIX_STACK_TYPE type) {
    auto& s = stack(type);
    if (s.size() >= kMaxMatrixDepth) {
        core::Log::write(core::kError, kTag, "pushMatrix: the stack is full");
        return;
    }
    // Pushes a copy of the top, so later changes leave the saved matrix below untouched.
    s.push_back(s.back());
}

void popMatrix(MATRIX_STACK_TYPE type) {
    auto& s = stack(type);
    if (s.size() <= 1) {
        core::Log::write(core::kError, kTag, "popMatrix: nothing pushed");
        return;
    }
    s.pop_back();
}

void loadMatrix(MATRIX_STACK_TYPE type, const AffineTransform& m) {
    stack(type).back() = m;
}

void loadIdentityMatrix(MATRIX_STACK_TYPE type) {
    stack(type).back() = AffineTransform::identity();
}

void multiplyMatrix(MATRIX_STACK_TYPE type, const AffineTransform& m) {
    // m goes on the right of the current top, and swapping the two would give a different
    // transform.
    stack(type).back() = stack(type).back() * m;
}

// The reference leads into the stack's vector. A push may move it and a pop may remove it, so copy
// the matrix to keep it.
const AffineTransform& getMatrix(MATRIX_STACK_TYPE type) {
    return stack(type).back();
}

size_t matrixDepth(MATRIX_STACK_TYPE type) {
    return stack(type).size();
}

void resetState() {
    // Also resets the draw colour, line width, attributes and the model-views recorded per
    // program.
    state() = State();
}

} // namespace GL

namespace DrawPrimitives {
namespace {

// The corners come in local space and go through the top of the model-view stack, not through a
// program's recorded matrix.
void primitive(DrawCommand::Kind kind, const Vec2 corners[4]) {
    Renderer* r = renderer();
    if (!r) return;
    const State& s = state();
    const AffineTransform mv = GL::modelView();
    DrawCommand& c = r->newImmediateCommand();
    c.kind = kind;
    for (int i = 0; i < 4; ++i) c.corners[i] = mv.apply(corners[i]);
    c.updateBox();
    c.vertexCount = kind == DrawCommand::Kind::Line ? 2 : 4;
    c.color = core::Color3B(s.drawColor.r, s.drawColor.g, s.drawColor.b);
    c.opacity = s.drawColor.a;
    c.lineWidth = s.lineWidth;
    // The draw colour is not multiplied by its alpha, so this blend is fixed whatever blendFunc
    // has set.
    c.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    c.editExtras().program = GLProgram::SHADER_NAME_POSITION_U_COLOR;
}

} // namespace

void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    state().drawColor = core::Color4B(r, g, b, a);
}

void setDrawColor4F(float r, float g, float b, float a) {
    // Clamped, then rounded: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    state().drawColor = core::Color4B(byte(r), byte(g), byte(b), byte(a));
}

core::Color4B getDrawColor() {
    return state().drawColor;
}

void drawLine(const Vec2& origin, const Vec2& destination) {
    // A line has two ends but a command has four corners, so each end is given twice, and the
    // vertex count stays 2.
    const Vec2 corners[4] = {origin, destination, destination, origin};
    primitive(DrawCommand::Kind::Line, corners);
}

void drawRect(const Vec2& origin, const Vec2& destination) {
    // The corners go round the outline: (1,2) and (5,6) give (1,2), (5,2), (5,6), (1,6).
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    primitive(DrawCommand::Kind::Rect, corners);
}

} // namespace DrawPrimitives

} // namespace plat::scene
