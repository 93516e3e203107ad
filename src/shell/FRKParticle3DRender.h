#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/blend.h"
#include "platform/scene/mat4.h"
#include "platform/scene/mesh_command.h"

namespace plat::gfx {
class Texture2D;
}
namespace plat::scene {
class Renderer;
class Sprite3D;
}

// The renderers the particle kit draws its emitters through: one per emitter, made and deleted by the
// kit (FrkISDK's render callbacks). Flat emitters get a quad renderer, model emitters a model renderer.
class FRKParticle3DRender : public plat::core::Ref {
public:
    // `vertices` from the kit: its 24-byte vertices (quads) or its model particle records (models).
    virtual void render(plat::scene::Renderer* renderer, const plat::scene::Mat4& transform, const void* vertices,
                        int first, int count, const uint16_t* indices, int indexCount, plat::gfx::Texture2D* texture,
                        const plat::scene::BlendFunc& blend) = 0;
    virtual void notifyStart() { m_bVisible = true; }
    virtual void notifyStop() { m_bVisible = false; }
    virtual void notifyRescaled(const plat::scene::Vec3& scale) { m_vScale = scale; }
    virtual void setDepthTest(bool on) { m_bDepthTest = on; }
    virtual void setDepthWrite(bool on) { m_bDepthWrite = on; }

    void Set3D(bool on) { m_b3D = on; }
    bool Is3D() const { return m_b3D; }
    bool IsVisible() const { return m_bVisible; }

protected:
    bool m_b3D = true;
    bool m_bVisible = true;
    plat::scene::Vec3 m_vScale{1, 1, 1};
    bool m_bDepthTest = true;
    bool m_bDepthWrite = false;
};

// The vertex the 3D-particle program reads, 36 bytes:
//   f32 x, y, z     position
//   f32 u, v        texture coordinates
//   f32 r, g, b, a  colour, 0..1
struct posuvcolor {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};
static_assert(sizeof(posuvcolor) == 36);

// Flat particle quads: the kit's vertices converted into one mesh draw through the engine's textured
// 3D-particle program, with buffer objects made once and refilled every draw.
class FRKParticle3DQuadRender : public FRKParticle3DRender {
public:
    static constexpr int kMaxVertices = 3000; // an emitter with more draws nothing that frame
    static constexpr int kBufferVertices = 4096;
    static constexpr int kBufferIndices = 6144;

    static FRKParticle3DQuadRender* create(const std::string& name);

    void render(plat::scene::Renderer* renderer, const plat::scene::Mat4& transform, const void* vertices, int first,
                int count, const uint16_t* indices, int indexCount, plat::gfx::Texture2D* texture,
                const plat::scene::BlendFunc& blend) override;
    // The state block keeps what initialisation set.
    void setDepthTest(bool) override {}
    void setDepthWrite(bool) override {}

    // The converted vertices and indices of the last draw.
    const std::vector<posuvcolor>& GetVertices() const { return m_vVertices; }
    const std::vector<uint16_t>& GetIndices() const { return m_vIndices; }
    const plat::scene::MeshCommand& GetCommand() const { return m_command; }
    bool HasBuffers() const { return m_pVertexBuffer && m_pIndexBuffer; }

    ~FRKParticle3DQuadRender() override;

private:
    bool init();

    plat::scene::MeshCommand m_command;
    plat::scene::RenderStateBlock* m_pStateBlock = nullptr;
    plat::gfx::Texture2D* m_pTexture = nullptr; // the texture of the last draw (not held)
    plat::scene::GLProgramState* m_pProgramState = nullptr;
    plat::scene::IndexBuffer* m_pIndexBuffer = nullptr;
    plat::scene::VertexBuffer* m_pVertexBuffer = nullptr;
    std::vector<posuvcolor> m_vVertices;
    std::vector<uint16_t> m_vIndices;
};

// Model particles: a 3D sprite of the particle's model drawn at each particle's place, turn, scale and
// colour. Sprites are pooled per model slot and reused every draw.
class FRKParticle3DModelRender : public FRKParticle3DRender {
public:
    static constexpr int kSlots = 32;

    static FRKParticle3DModelRender* create(const std::string& modelName, const std::string& textureName);

    // `vertices` are `count` model particle records of the kit (plat::fork::frkiModelParticle).
    void render(plat::scene::Renderer* renderer, const plat::scene::Mat4& transform, const void* vertices, int first,
                int count, const uint16_t* indices, int indexCount, plat::gfx::Texture2D* texture,
                const plat::scene::BlendFunc& blend) override;

    const std::string& GetModelName() const { return m_strModel; }
    size_t GetPoolSize(int slot) const { return m_pools[slot].size(); }
    const std::vector<plat::scene::Sprite3D*>& GetPool(int slot) const { return m_pools[slot]; }

    ~FRKParticle3DModelRender() override;

private:
    std::vector<plat::scene::Sprite3D*> m_pools[kSlots]; // each sprite retained
    int m_nCounters[kSlots] = {};
    std::string m_strModel;
    std::string m_strTexture;
    plat::scene::Vec3 m_vModelScale{1, 1, 1};
};

// A name with its last three characters replaced by "c3b" (a ".psb" stem loads its ".c3b" model).
std::string FrkModelFileName(const std::string& name);
