/*
 * Draws textured particle quads from one vertex buffer and one fixed index buffer. create()
 * allocates both for the full capacity and writes all indices once; later updates replace just
 * vertices, blend or texture. draw() then derives the index count from the current vertex count
 * and queues a single mesh command. The node holds a reference to each of its resources until it
 * is destroyed.
 */
#include "support/ParticleMesh.h"

#include <algorithm>

#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/renderer.h"

namespace umbtest {

using namespace plat::scene;

ParticleQuad ParticleSquare(float x, float y, float side, float r, float g, float b, float a) {
    return {{{x, y, 0, 0, 1, r, g, b, a},
             {x + side, y, 0, 1, 1, r, g, b, a},
             {x, y + side, 0, 0, 0, r, g, b, a},
             {x + side, y + side, 0, 1, 0, r, g, b, a}}};
}

// Returns an autoreleased node, which the caller must retain or add to a parent to keep.
ParticleMeshNode* ParticleMeshNode::create(int capacity, plat::gfx::Texture2D* texture, const BlendFunc& blend,
                                           bool depthTest) {
    auto* n = new ParticleMeshNode();
    n->init();
    n->autorelease();
    // Rounded down to whole quads: 10 becomes 8, giving 2 quads and 12 indices.
    n->m_capacity = capacity - capacity % 4;
    n->m_texture = texture;
    if (texture) texture->retain();
    n->m_vertices = VertexBuffer::create(sizeof(ParticleVertex), n->m_capacity, GL::DYNAMIC_DRAW);
    n->m_indices = IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, n->m_capacity / 4 * 6);
    std::vector<uint16_t> indices;
    // The doubled ends yield zero-area triangles between quads, so one strip can hold separate
    // squares. Six indices a quad is an even number, which keeps the winding the same for each.
    // Being 16-bit, they reach at most 65536 vertices.
    for (int a = 0; a < n->m_capacity; a += 4)
        for (int k : {0, 0, 1, 2, 3, 3}) indices.push_back(static_cast<uint16_t>(a + k));
    n->m_indices->updateIndices(indices.data(), static_cast<int>(indices.size()), 0);
    n->m_state =
        GLProgramState::create(GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_3D_PARTICLE_TEXTURE));
    // The offsets follow ParticleVertex: position at 0, texture coordinates after 3 floats at 12,
    // colour after 5 at 20, with a stride of 9 floats or 36 bytes. Reordering the struct means
    // changing these too.
    n->m_state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL::FLOAT, false, 36, nullptr);
    n->m_state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL::FLOAT, false, 36,
                                       reinterpret_cast<void*>(12));
    n->m_state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL::FLOAT, false, 36,
                                       reinterpret_cast<void*>(20));
    n->m_state->setUniformVec4("u_color", 1, 1, 1, 1);
    n->m_block = RenderStateBlock::create();
    n->m_block->setBlend(true);
    n->m_block->setBlendFunc(blend);
    n->m_block->setDepthTest(depthTest);
    for (plat::core::Ref* r :
         {static_cast<plat::core::Ref*>(n->m_vertices), static_cast<plat::core::Ref*>(n->m_indices),
          static_cast<plat::core::Ref*>(n->m_state), static_cast<plat::core::Ref*>(n->m_block)})
        r->retain();
    return n;
}

ParticleMeshNode::~ParticleMeshNode() {
    for (plat::core::Ref* r : {static_cast<plat::core::Ref*>(m_vertices), static_cast<plat::core::Ref*>(m_indices),
                               static_cast<plat::core::Ref*>(m_state), static_cast<plat::core::Ref*>(m_block),
                               static_cast<plat::core::Ref*>(m_texture)})
        if (r) r->release();
}

void ParticleMeshNode::setQuads(const std::vector<ParticleQuad>& quads) {
    std::vector<ParticleVertex> vertices;
    for (const ParticleQuad& q : quads) vertices.insert(vertices.end(), q.begin(), q.end());
    setVertices(vertices.data(), static_cast<int>(vertices.size()));
}

void ParticleMeshNode::setVertices(const ParticleVertex* vertices, int count) {
    // Drops a partial quad, then caps at the capacity, itself a multiple of 4: 7 vertices become
    // 4. At 0 the old vertices stay in the buffer but draw() asks for no indices.
    m_count = std::min(count - count % 4, m_capacity);
    if (m_count > 0) m_vertices->updateVertices(vertices, m_count, 0);
}

void ParticleMeshNode::setBlend(const BlendFunc& blend) {
    m_block->setBlendFunc(blend);
}

void ParticleMeshNode::setTexture(plat::gfx::Texture2D* texture) {
    // Retained before the old one is released, so that setting the same texture again can't
    // destroy it in between.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void ParticleMeshNode::draw(Renderer* renderer, const AffineTransform&, uint32_t flags) {
    // 8 vertices make 2 quads, hence 12 indices. The command is a member because the renderer
    // receives its address, which must outlive this call.
    m_command.init(getGlobalZOrder(), m_texture, m_state, m_block, m_vertices, m_indices, GL::TRIANGLE_STRIP,
                   GL::UNSIGNED_SHORT, m_count / 4 * 6, getNodeToWorldTransform3D(), flags);
    m_command.setTransparent(true);
    m_command.set3D(true);
    renderer->addCommand(&m_command);
}

} // namespace umbtest
