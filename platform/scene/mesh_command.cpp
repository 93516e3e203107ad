/*
 * Keeps the data of mesh draws in memory and turns a command into a record that can be replayed
 * later. Vertex and index buffers check their ranges and then write through one shared update,
 * which raises a version number so that a back end can tell its copy is stale. A command is
 * refilled with plain pointers by init(), and snapshot() then copies its values and retains the
 * objects it points to. The record's destructor releases them again.
 */
#include "platform/scene/mesh_command.h"

#include <cstring>

#include "platform/core/log.h"
#include "platform/scene/camera.h"
#include "platform/scene/gl_program_state.h"

namespace plat::scene {
namespace {

const char* const kTag = "plat.gl";
// 64 * 1024 * 1024 = 67108864 bytes; a buffer of exactly this size is still allowed.
constexpr size_t kMaxBufferBytes = size_t(64) << 20;
unsigned g_bufferSerial = 0;

// Retaining changes the reference count, so the const of the recorded pointers has to be cast
// away. Null is ignored, and each hold() needs a matching letGo().
template <class T> void hold(const T* object) {
    if (object) const_cast<T*>(object)->retain();
}
template <class T> void letGo(const T* object) {
    if (object) const_cast<T*>(object)->release();
}

} // namespace

BufferObject::BufferObject(size_t bytes, unsigned usage)
    : m_bytes(bytes, 0), m_usage(usage), m_name(++g_bufferSerial) {}

BufferObject::~BufferObject() {
    m_device.reset();
}

bool BufferObject::update(const void* bytes, size_t length, size_t offset) {
    // The offset is tested first so that the subtraction cannot wrap, and comparing with the
    // remaining room avoids an overflow in offset + length. In a 100-byte buffer, 20 bytes at
    // offset 90 are refused because only 10 remain.
    if (!bytes || offset > m_bytes.size() || length > m_bytes.size() - offset) return false;
    std::memcpy(m_bytes.data() + offset, bytes, length);
    // Raised only after a successful write, so a refused update does not make a back end upload
    // the same bytes again.
    ++m_version;
    return true;
}

VertexBuffer::VertexBuffer(int sizePerVertex, int count, unsigned usage)
    : BufferObject(static_cast<size_t>(sizePerVertex) * static_cast<size_t>(count), usage),
      m_sizePerVertex(sizePerVertex), m_count(count) {}

VertexBuffer* VertexBuffer::create(int sizePerVertex, int vertexNumber, unsigned usage) {
    // The signs are checked before the casts, since a negative int would become a huge size_t. At
    // 32 bytes a vertex, the limit is 2097152 vertices.
    if (sizePerVertex <= 0 || vertexNumber <= 0 ||
        static_cast<size_t>(sizePerVertex) * static_cast<size_t>(vertexNumber) > kMaxBufferBytes)
        return nullptr;
    auto* made = new VertexBuffer(sizePerVertex, vertexNumber, usage);
    made->autorelease();
    return made;
}

bool VertexBuffer::updateVertices(const void* vertices, int count, int begin) {
    // The range is checked in vertices before anything is converted to bytes. With 100 vertices,
    // 10 from vertex 90 fit and 11 do not. A null source is refused by update() and ends in the
    // same log line.
    if (count <= 0 || begin < 0 || begin > m_count || count > m_count - begin ||
        !update(vertices, static_cast<size_t>(count) * m_sizePerVertex, static_cast<size_t>(begin) * m_sizePerVertex)) {
        core::Log::write(core::kError, kTag, "vertex buffer: vertices outside the buffer are not written");
        return false;
    }
    return true;
}

IndexBuffer::IndexBuffer(int count, unsigned usage)
    : BufferObject(static_cast<size_t>(count) * 2, usage), m_count(count) {}

// The type is not read because 16-bit is the only one there is; each index takes 2 bytes.
IndexBuffer* IndexBuffer::create(IndexType, int number, unsigned usage) {
    if (number <= 0 || static_cast<size_t>(number) * 2 > kMaxBufferBytes) return nullptr;
    auto* made = new IndexBuffer(number, usage);
    made->autorelease();
    return made;
}

bool IndexBuffer::updateIndices(const void* indices, int count, int begin) {
    if (count <= 0 || begin < 0 || begin > m_count || count > m_count - begin ||
        !update(indices, static_cast<size_t>(count) * 2, static_cast<size_t>(begin) * 2)) {
        core::Log::write(core::kError, kTag, "index buffer: indices outside the buffer are not written");
        return false;
    }
    return true;
}

uint16_t IndexBuffer::indexAt(int i) const {
    // Out of range gives 0, which is also a valid index, so callers that must tell the two apart
    // have to check getIndexNumber() first.
    if (i < 0 || i >= m_count) return 0;
    uint16_t v = 0;
    // Copies the two bytes out instead of casting the byte pointer, which keeps the read free of
    // alignment and aliasing rules.
    std::memcpy(&v, data() + static_cast<size_t>(i) * 2, 2);
    return v;
}

RenderStateBlock* RenderStateBlock::create() {
    return core::createAutoreleased<RenderStateBlock>();
}

MeshDraw::~MeshDraw() {
    letGo(vertices);
    letGo(indices);
    letGo(texture);
    letGo(program);
}

// Nothing is retained here, so the objects passed in must stay alive until snapshot() has run. The
// transparent, 3D, batching and colour settings are not reset and carry over from one frame to the
// next.
void MeshCommand::init(float globalZ, const gfx::Texture2D* texture, GLProgramState* state, RenderStateBlock* block,
                       VertexBuffer* vertexBuffer, IndexBuffer* indexBuffer, unsigned primitive, unsigned indexType,
                       int indexCount, const Mat4& transform, uint32_t flags) {
    m_globalZ = globalZ;
    m_texture = texture;
    m_state = state;
    m_block = block;
    m_vertices = vertexBuffer;
    m_indices = indexBuffer;
    m_primitive = primitive;
    m_indexType = indexType;
    m_indexCount = indexCount;
    m_transform = transform;
    m_flags = flags;
}

std::shared_ptr<const MeshDraw> MeshCommand::snapshot(const Camera* camera) const {
    auto draw = std::make_shared<MeshDraw>();
    // Each pointer is stored and retained together, so the destructor of MeshDraw releases exactly
    // what was taken.
    hold(draw->vertices = m_vertices);
    hold(draw->indices = m_indices);
    hold(draw->texture = m_texture);
    if (m_state && m_state->getGLProgram()) {
        hold(draw->program = m_state->getGLProgram());
        // A program without a key is recorded under its description, so that the draw still names
        // its program.
        draw->programKey = draw->program->getKey().empty() ? draw->program->describe() : draw->program->getKey();
        draw->attributes = m_state->vertexAttribs();
        draw->uniforms = m_state->values();
    }
    draw->primitive = m_primitive;
    draw->indexType = m_indexType;
    draw->indexCount = m_indexCount;
    draw->transform = m_transform;
    // Without a camera the view and projection keep the values a new MeshDraw starts with.
    if (camera) {
        draw->view = camera->getViewMatrix();
        draw->projection = camera->getProjectionMatrix();
    }
    // Without a block the draw keeps its defaults: blending, depth test, depth write and culling
    // are all off.
    if (m_block) {
        draw->blend = m_block->isBlend();
        draw->blendFunc = m_block->getBlendFunc();
        draw->depthTest = m_block->isDepthTest();
        draw->depthWrite = m_block->isDepthWrite();
        draw->cullFace = m_block->isCullFace();
        draw->cullSide = m_block->getCullFaceSide();
    }
    draw->transparent = m_transparent;
    draw->is3D = m_3d;
    draw->skipBatching = m_skipBatching;
    draw->displayColor = m_color;
    return draw;
}

} // namespace plat::scene
