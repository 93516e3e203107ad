#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/scene/mesh_command.h"
#include "platform/scene/node.h"

// Particle geometry drawn as the particle renderers draw it: vertices in the 36-byte 3D-particle layout
// (position, texture coordinates, colour as floats) in a vertex buffer, 16-bit strip indices that join
// quads by repeating each quad's first and last index, one mesh command through the built-in textured
// 3D-particle program with u_color white. For goldens, benchmarks and the particle kit's tests.
namespace umbtest {

struct ParticleVertex {
    float x, y, z, u, v, r, g, b, a;
};
using ParticleQuad = std::array<ParticleVertex, 4>; // bottom-left, bottom-right, top-left, top-right

// A square of `side` with its bottom-left corner at (x, y), v running down the texture.
ParticleQuad ParticleSquare(float x, float y, float side, float r, float g, float b, float a);

class ParticleMeshNode : public plat::scene::Node {
public:
    // `capacity` vertices (the buffers are made once and refilled by setQuads).
    static ParticleMeshNode* create(int capacity, plat::gfx::Texture2D* texture, const plat::scene::BlendFunc& blend,
                                    bool depthTest);
    // Replaces the quads drawn (up to the capacity).
    void setQuads(const std::vector<ParticleQuad>& quads);
    // The same from vertices already in the layout, four a quad.
    void setVertices(const ParticleVertex* vertices, int count);
    void setBlend(const plat::scene::BlendFunc& blend);
    void setTexture(plat::gfx::Texture2D* texture);
    int vertexCount() const { return m_count; }
    const ParticleVertex* vertices() const { return reinterpret_cast<const ParticleVertex*>(m_vertices->data()); }
    void draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) override;
    ~ParticleMeshNode() override;

private:
    plat::gfx::Texture2D* m_texture = nullptr;
    plat::scene::VertexBuffer* m_vertices = nullptr;
    plat::scene::IndexBuffer* m_indices = nullptr;
    plat::scene::GLProgramState* m_state = nullptr;
    plat::scene::RenderStateBlock* m_block = nullptr;
    plat::scene::MeshCommand m_command;
    int m_capacity = 0;
    int m_count = 0;
};

} // namespace umbtest
