#pragma once
#include <cstdint>

#include "platform/core/geometry.h"
#include "platform/scene/affine.h"

// The GL calls a custom render command's callback makes, as the recorder takes them: the program in
// use, the blend function, the textures bound per unit, the vertex attributes enabled and where they
// point, the line width, and the draw call, which records a custom draw in the place of the command
// (the program's key, a snapshot of its uniform values with the textures on the sampled units, the
// vertices through the model-view the program was given). Also the engine's matrix stacks and its
// immediate primitives (lines and rectangles in the draw colour, through the top of the model-view
// stack). Main thread only; nothing here calls a GL.
namespace plat::gfx {
class Texture2D;
}

namespace plat::scene {

class GLProgram;

enum class MATRIX_STACK_TYPE { MATRIX_STACK_MODELVIEW, MATRIX_STACK_PROJECTION, MATRIX_STACK_TEXTURE };

namespace GL {

// GL enumerants the calls take.
constexpr unsigned POINTS = 0x0000, LINES = 0x0001, LINE_LOOP = 0x0002, LINE_STRIP = 0x0003, TRIANGLES = 0x0004,
                   TRIANGLE_STRIP = 0x0005, TRIANGLE_FAN = 0x0006;
constexpr unsigned BYTE = 0x1400, UNSIGNED_BYTE = 0x1401, FLOAT = 0x1406;

void useProgram(GLProgram* program);
GLProgram* currentProgram();
void blendFunc(unsigned src, unsigned dst);
void bindTexture2D(const gfx::Texture2D* texture);
void bindTexture2DN(unsigned unit, const gfx::Texture2D* texture);
const gfx::Texture2D* boundTexture(unsigned unit);
// GLProgram::VERTEX_ATTRIB_FLAG_* bits.
void enableVertexAttribs(uint32_t flags);
void vertexAttribPointer(unsigned index, int size, unsigned type, bool normalized, int stride, const void* pointer);
void lineWidth(float width);
float getLineWidth();
// Records the draw (see above); nothing for a count below 1, a mode it does not know or no position
// attribute, with a log line.
void drawArrays(unsigned mode, int first, int count);

// The model-view a program's built-ins were last set from (GLProgram::setUniformsForBuiltins).
void setProgramModelView(const GLProgram* program, const AffineTransform& modelView);
// A program that goes is forgotten here.
void forgetProgram(const GLProgram* program);
// The top of the model-view stack, and the projection of the window onto clip space.
AffineTransform modelView();
AffineTransform projection();

void pushMatrix(MATRIX_STACK_TYPE type);
// The bottom matrix stays: popping it logs and does nothing.
void popMatrix(MATRIX_STACK_TYPE type);
void loadMatrix(MATRIX_STACK_TYPE type, const AffineTransform& m);
void loadIdentityMatrix(MATRIX_STACK_TYPE type);
void multiplyMatrix(MATRIX_STACK_TYPE type, const AffineTransform& m);
const AffineTransform& getMatrix(MATRIX_STACK_TYPE type);
size_t matrixDepth(MATRIX_STACK_TYPE type);

// Back to the start: no program, default blend, nothing bound, stacks of one identity matrix.
void resetState();

} // namespace GL

// The engine's immediate primitives.
namespace DrawPrimitives {
void setDrawColor4B(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
void setDrawColor4F(float r, float g, float b, float a);
core::Color4B getDrawColor();
void drawLine(const core::Vec2& origin, const core::Vec2& destination);
// The outline of the rectangle with corners origin and destination.
void drawRect(const core::Vec2& origin, const core::Vec2& destination);
} // namespace DrawPrimitives

} // namespace plat::scene
