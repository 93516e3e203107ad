#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/blend.h"
#include "platform/scene/gl_program.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/mat4.h"

// Mesh draws: vertices and 16-bit indices in buffer objects, drawn as triangles or a triangle strip
// through a program state (the program, its uniform values and where its attributes lie in a vertex),
// with a render-state block (blend, depth test and write, face culling), a texture, a transform and
// the camera visiting at the draw. Nothing is rasterised here: the recorder keeps each draw with what a
// GL back end needs to replay it (the buffers are held, their bytes stay in memory).
//
// The built-in textured 3D-particle program (GLProgram::SHADER_3D_PARTICLE_TEXTURE) takes
//   a_position  vec3   world or model position
//   a_texCoord  vec2   texture coordinates, origin at the texture's top-left
//   a_color     vec4   vertex colour, 0..1 floats
//   u_color     vec4   a colour the whole draw is multiplied by
// and draws texture x vertex colour x u_color, through CC_MVPMatrix.
namespace plat::scene {

class Camera;

namespace GL {
constexpr unsigned UNSIGNED_SHORT = 0x1403, STATIC_DRAW = 0x88E4, DYNAMIC_DRAW = 0x88E8, STREAM_DRAW = 0x88E0;
constexpr unsigned FRONT = 0x0404, BACK = 0x0405, FRONT_AND_BACK = 0x0408;
} // namespace GL

// Bytes the GL keeps for drawing: a copy here, and the version the back end compares with its own.
class BufferObject : public core::Ref {
public:
    size_t getSize() const { return m_bytes.size(); }
    const uint8_t* data() const { return m_bytes.data(); }
    unsigned getUsage() const { return m_usage; }
    uint64_t getVersion() const { return m_version; }
    // A stand-in name for logs and dumps ("buffer#3"); every buffer has its own.
    unsigned getName() const { return m_name; }
    // What a drawing back end keeps for this buffer (its GL copy), destroyed with the buffer.
    gfx::Texture2D::DeviceData* getDeviceData() const { return m_device.get(); }
    void setDeviceData(std::unique_ptr<gfx::Texture2D::DeviceData> data) const { m_device = std::move(data); }

protected:
    BufferObject(size_t bytes, unsigned usage);
    ~BufferObject() override;
    // Copies `length` bytes at `offset`; false when they do not fit.
    bool update(const void* bytes, size_t length, size_t offset);

private:
    std::vector<uint8_t> m_bytes;
    unsigned m_usage = 0;
    uint64_t m_version = 0;
    unsigned m_name = 0;
    mutable std::unique_ptr<gfx::Texture2D::DeviceData> m_device;
};

class VertexBuffer : public BufferObject {
public:
    // Null for an empty or too large buffer (over 64 MB).
    static VertexBuffer* create(int sizePerVertex, int vertexNumber, unsigned usage = GL::STATIC_DRAW);
    int getSizePerVertex() const { return m_sizePerVertex; }
    int getVertexNumber() const { return m_count; }
    // Vertices from `begin` on; false, with a log line, for a range outside the buffer.
    bool updateVertices(const void* vertices, int count, int begin);

private:
    VertexBuffer(int sizePerVertex, int count, unsigned usage);
    int m_sizePerVertex = 0;
    int m_count = 0;
};

class IndexBuffer : public BufferObject {
public:
    enum class IndexType { INDEX_TYPE_SHORT_16 };
    static IndexBuffer* create(IndexType type, int number, unsigned usage = GL::STATIC_DRAW);
    IndexType getType() const { return IndexType::INDEX_TYPE_SHORT_16; }
    int getSizePerIndex() const { return 2; }
    int getIndexNumber() const { return m_count; }
    bool updateIndices(const void* indices, int count, int begin);
    uint16_t indexAt(int i) const;

private:
    IndexBuffer(int count, unsigned usage);
    int m_count = 0;
};

// The fixed-function state a mesh draws with.
class RenderStateBlock : public core::Ref {
public:
    static RenderStateBlock* create();
    bool init() { return true; }
    void setBlend(bool on) { m_blend = on; }
    bool isBlend() const { return m_blend; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }
    void setDepthTest(bool on) { m_depthTest = on; }
    bool isDepthTest() const { return m_depthTest; }
    void setDepthWrite(bool on) { m_depthWrite = on; }
    bool isDepthWrite() const { return m_depthWrite; }
    void setCullFace(bool on) { m_cullFace = on; }
    bool isCullFace() const { return m_cullFace; }
    void setCullFaceSide(unsigned side) { m_cullSide = side; }
    unsigned getCullFaceSide() const { return m_cullSide; }

private:
    bool m_blend = false;
    BlendFunc m_blendFunc = BlendFunc::DISABLE;
    bool m_depthTest = false;
    bool m_depthWrite = false;
    bool m_cullFace = false;
    unsigned m_cullSide = GL::BACK;
};

// One mesh draw as recorded: everything is copied or held, so that the draw outlives its command.
struct MeshDraw {
    MeshDraw() = default;
    ~MeshDraw();
    MeshDraw(const MeshDraw&) = delete;
    MeshDraw& operator=(const MeshDraw&) = delete;

    const VertexBuffer* vertices = nullptr;  // held
    const IndexBuffer* indices = nullptr;    // held
    const gfx::Texture2D* texture = nullptr; // held; null: white
    const GLProgram* program = nullptr;      // held
    std::string programKey;
    std::vector<VertexAttrib> attributes;
    std::vector<UniformValue> uniforms; // the program state's values, u_color among them
    unsigned primitive = 0x0004;        // GL::TRIANGLES or GL::TRIANGLE_STRIP
    unsigned indexType = GL::UNSIGNED_SHORT;
    int indexCount = 0;
    Mat4 transform;        // model to world
    Mat4 view, projection; // of the camera that visited
    bool blend = false;
    BlendFunc blendFunc = BlendFunc::DISABLE;
    bool depthTest = false, depthWrite = false, cullFace = false;
    unsigned cullSide = GL::BACK;
    bool transparent = false, is3D = false, skipBatching = false;
    core::Color4F displayColor{1, 1, 1, 1};
};

// The command a node (or a particle renderer) keeps and fills in every frame, then adds to the renderer.
class MeshCommand {
public:
    MeshCommand() = default;
    MeshCommand(const MeshCommand&) = delete;
    MeshCommand& operator=(const MeshCommand&) = delete;

    // `texture` may be null (white). `flags` are the visit's flags, kept for dumps.
    void init(float globalZ, const gfx::Texture2D* texture, GLProgramState* state, RenderStateBlock* block,
              VertexBuffer* vertexBuffer, IndexBuffer* indexBuffer, unsigned primitive, unsigned indexType,
              int indexCount, const Mat4& transform, uint32_t flags);
    void setTransparent(bool on) { m_transparent = on; }
    bool isTransparent() const { return m_transparent; }
    void set3D(bool on) { m_3d = on; }
    bool is3D() const { return m_3d; }
    void setSkipBatching(bool on) { m_skipBatching = on; }
    bool isSkipBatching() const { return m_skipBatching; }
    // The colour the draw is multiplied by when its program has no u_color of its own set.
    void setDisplayColor(const core::Color4F& color) { m_color = color; }
    const core::Color4F& getDisplayColor() const { return m_color; }
    float getGlobalZOrder() const { return m_globalZ; }
    const Mat4& getTransform() const { return m_transform; }
    int getIndexCount() const { return m_indexCount; }
    uint32_t getFlags() const { return m_flags; }

    // The recorded form of the command now, with the camera's matrices.
    std::shared_ptr<const MeshDraw> snapshot(const Camera* camera) const;

private:
    float m_globalZ = 0;
    const gfx::Texture2D* m_texture = nullptr;
    GLProgramState* m_state = nullptr;
    RenderStateBlock* m_block = nullptr;
    VertexBuffer* m_vertices = nullptr;
    IndexBuffer* m_indices = nullptr;
    unsigned m_primitive = 0x0004, m_indexType = GL::UNSIGNED_SHORT;
    int m_indexCount = 0;
    Mat4 m_transform;
    uint32_t m_flags = 0;
    bool m_transparent = false, m_3d = false, m_skipBatching = false;
    core::Color4F m_color{1, 1, 1, 1};
};

} // namespace plat::scene
