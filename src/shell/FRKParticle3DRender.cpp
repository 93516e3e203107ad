/*
 * Turns the particle kit's raw emitter data into engine draws along one of two paths. The quad
 * path unpacks vertices into its own layout, checks the indices against the number drawn, uploads
 * both into buffers it keeps and queues one mesh command. The model path reads the same pointer as
 * particle records and draws a pooled sprite for each, loading another when the slot's pool runs
 * out. A quad draw that fails a check is dropped whole, while an unusable model record costs only
 * its own particle.
 */
#include "shell/FRKParticle3DRender.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>

#include "core/LogText.h"
#include "platform/fork/fork_sdk.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_program_state.h"
#include "platform/scene/gl_state.h"
#include "platform/scene/renderer.h"
#include "platform/scene/sprite3d.h"

using namespace plat::scene;

std::string FrkModelFileName(const std::string& name) {
    // Without this check size() - 3 would wrap around for a short name. Otherwise the dot
    // survives: "rock.psb" has 8 characters, keeps the 5 of "rock." and becomes "rock.c3b".
    if (name.size() < 3) return "c3b";
    return name.substr(0, name.size() - 3) + "c3b";
}

// ---- quads --------------------------------------------------------------------------------------------

FRKParticle3DQuadRender* FRKParticle3DQuadRender::create(const std::string&) {
    auto* renderer = new (std::nothrow) FRKParticle3DQuadRender();
    if (!renderer) return nullptr;
    if (!renderer->init()) {
        renderer->release();
        return nullptr;
    }
    return renderer;
}

bool FRKParticle3DQuadRender::init() {
    m_pStateBlock = RenderStateBlock::create();
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_3D_PARTICLE_TEXTURE);
    m_pProgramState = program ? GLProgramState::create(program) : nullptr;
    if (!m_pStateBlock || !m_pProgramState) return false;
    m_pStateBlock->retain();
    m_pProgramState->retain();
    m_pStateBlock->setCullFace(false);
    m_pStateBlock->setCullFaceSide(GL::BACK);
    m_pStateBlock->setBlend(true);
    // init runs inside create, before a caller can reach the object, so these are the base class
    // defaults: depth test on, depth write off.
    m_pStateBlock->setDepthTest(m_bDepthTest);
    m_pStateBlock->setDepthWrite(m_bDepthWrite);
    // The attribute pointers are byte offsets into the bound vertex buffer: position at 0, texture
    // coordinates at 12, colour at 20, with 36 bytes from one vertex to the next. A change to
    // posuvcolor has to keep the component counts here in step.
    const int stride = static_cast<int>(sizeof(posuvcolor));
    m_pProgramState->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL::FLOAT, false, stride, nullptr);
    m_pProgramState->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL::FLOAT, false, stride,
                                            reinterpret_cast<void*>(offsetof(posuvcolor, u)));
    m_pProgramState->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL::FLOAT, false, stride,
                                            reinterpret_cast<void*>(offsetof(posuvcolor, r)));
    m_command.setTransparent(true);
    m_command.setSkipBatching(true);
    return true;
}

FRKParticle3DQuadRender::~FRKParticle3DQuadRender() {
    for (plat::core::Ref* r :
         std::initializer_list<plat::core::Ref*>{m_pStateBlock, m_pProgramState, m_pIndexBuffer, m_pVertexBuffer})
        if (r) r->release();
}

void FRKParticle3DQuadRender::render(Renderer* renderer, const Mat4& transform, const void* vertices, int first,
                                     int count, const uint16_t* indices, int indexCount, plat::gfx::Texture2D* texture,
                                     const BlendFunc& blend) {
    m_pTexture = texture;
    // The limit of 3000 vertices also keeps the upload below within the 4096 the vertex buffer is
    // created for.
    if (!m_bVisible || count <= 0 || count > kMaxVertices || !vertices || !renderer) return;
    if (!m_pVertexBuffer) {
        m_pVertexBuffer = VertexBuffer::create(static_cast<int>(sizeof(posuvcolor)), kBufferVertices, GL::STATIC_DRAW);
        // Held across draws; the destructor's release pairs with this retain. If creation failed,
        // the pointer stays null and the next draw tries again.
        if (m_pVertexBuffer) m_pVertexBuffer->retain();
    }
    if (!m_pIndexBuffer) {
        m_pIndexBuffer =
            IndexBuffer::create(IndexBuffer::IndexType::INDEX_TYPE_SHORT_16, kBufferIndices, GL::STATIC_DRAW);
        if (m_pIndexBuffer) m_pIndexBuffer->retain();
    }
    if (!m_pVertexBuffer || !m_pIndexBuffer) return;
    if (!Camera::getVisitingCamera()) return;
    // The copy below forms the range indices to indices + indexCount, so a negative count or a
    // null pointer with a positive count must not get that far. Null with a count of 0 is an empty
    // range.
    if (indexCount < 0 || indexCount > kBufferIndices || (indexCount > 0 && !indices)) {
        CLogText::LogMobile(plat::core::kWarn, "particle quads: %d indices do not fit the index buffer", indexCount);
        return;
    }

    // Kit vertex (24 bytes): f32 x, y, z; u32 colour, lowest byte red, then green, blue, alpha; f32 u, v.
    m_vVertices.resize(static_cast<size_t>(count));
    // first counts vertices, not bytes: a first of 4 skips 96 bytes. The copy starts there, so kit
    // vertex first becomes vertex 0 of the buffer.
    const auto* in = static_cast<const uint8_t*>(vertices) + static_cast<size_t>(first) * 24;
    for (posuvcolor& out : m_vVertices) {
        uint32_t colour = 0;
        // memcpy reads the kit's bytes without assuming their alignment. The 12 bytes fill x, y
        // and z at once and the 8 bytes further down fill u and v, which relies on those fields
        // being adjacent in posuvcolor.
        std::memcpy(&out.x, in, 12);
        std::memcpy(&colour, in + 12, 4);
        std::memcpy(&out.u, in + 16, 8);
        // For example 0x80FF0040 unpacks to red 64, green 0, blue 255 and alpha 128, or about
        // 0.25, 0, 1 and 0.5.
        out.r = static_cast<float>(colour & 0xFF) / 255.0f;
        out.g = static_cast<float>(colour >> 8 & 0xFF) / 255.0f;
        out.b = static_cast<float>(colour >> 16 & 0xFF) / 255.0f;
        out.a = static_cast<float>(colour >> 24) / 255.0f;
        in += 24;
    }
    m_vIndices.assign(indices, indices + indexCount);
    // The kit's quad indices start at 0, so they address the copied range; one past it would read
    // vertices this draw did not write.
    for (uint16_t index : m_vIndices)
        if (index >= count) {
            CLogText::LogMobile(plat::core::kWarn, "particle quads: index %u outside the %d vertices drawn", index,
                                count);
            return;
        }

    // The upload waits until every index has passed, so a rejected draw leaves the buffer objects
    // as they were.
    m_pVertexBuffer->updateVertices(m_vVertices.data(), count, 0);
    if (indexCount > 0) m_pIndexBuffer->updateIndices(m_vIndices.data(), indexCount, 0);
    m_pStateBlock->setBlendFunc(blend);
    // The command is a member and the renderer is given its address, so this object must outlive
    // the renderer's use of it, and another render call overwrites the same command.
    m_command.init(0, texture, m_pProgramState, m_pStateBlock, m_pVertexBuffer, m_pIndexBuffer, GL::TRIANGLE_STRIP,
                   GL::UNSIGNED_SHORT, indexCount, transform, 0);
    m_command.set3D(m_b3D);
    m_pProgramState->setUniformVec4("u_color", 1, 1, 1, 1);
    renderer->addCommand(&m_command);
}

// ---- models -------------------------------------------------------------------------------------------

FRKParticle3DModelRender* FRKParticle3DModelRender::create(const std::string& modelName,
                                                           const std::string& textureName) {
    auto* renderer = new (std::nothrow) FRKParticle3DModelRender();
    if (!renderer) return nullptr;
    renderer->m_strModel = FrkModelFileName(modelName);
    renderer->m_strTexture = textureName;
    return renderer;
}

FRKParticle3DModelRender::~FRKParticle3DModelRender() {
    for (auto& pool : m_pools)
        for (Sprite3D* sprite : pool) sprite->release();
}

void FRKParticle3DModelRender::render(Renderer* renderer, const Mat4& transform, const void* vertices, int, int count,
                                      const uint16_t*, int, plat::gfx::Texture2D*, const BlendFunc&) {
    if (!m_bVisible || !renderer || !vertices || count <= 0) return;
    // Each counter starts at the number of sprites its slot already has and counts down as they
    // are handed out. With 2 pooled sprites and 3 particles, the particles get sprite 1, sprite 0
    // and a newly loaded one; the next draw starts from 3.
    for (int slot = 0; slot < kSlots; ++slot) m_nCounters[slot] = static_cast<int>(m_pools[slot].size());
    const auto* records = static_cast<const plat::fork::frkiModelParticle*>(vertices);
    // Scales 0..1 to a byte, cutting off the fraction: 0.5 gives 127. Values outside the range are
    // clamped, so 1.5 (382) gives 255 and -1 gives 0.
    auto channel = [](float value) { return static_cast<uint8_t>(std::clamp(static_cast<int>(value * 255), 0, 255)); };
    for (int i = 0; i < count; ++i) {
        const plat::fork::frkiModelParticle& r = records[i];
        // The slot comes from the kit's record and indexes both arrays, so anything outside 0..31
        // is skipped.
        if (r.slot < 0 || r.slot >= kSlots) continue;
        Sprite3D* sprite = nullptr;
        int& left = m_nCounters[r.slot];
        if (left > 0) {
            // Reuse goes by slot alone and does not look at r.model, so a slot has to stand for
            // the same model throughout this renderer's life.
            sprite = m_pools[r.slot][static_cast<size_t>(--left)];
        } else {
            if (!r.model) continue;
            sprite = Sprite3D::create(FrkModelFileName(r.model));
            // A failed load adds nothing to the pool, so the next particle needing a sprite in
            // this slot tries the load again.
            if (!sprite) continue;
            // The pool's own reference, given back in the destructor; these sprites are drawn
            // directly and never added to a parent here.
            sprite->retain();
            m_pools[r.slot].push_back(sprite);
        }
        // The identity turned about x, then y, then z: each turn multiplies on the right.
        const Mat4 rotation = Mat4::rotationX(r.angle) * Mat4::rotationY(r.angle) * Mat4::rotationZ(r.angle);
        Mat4 placed = rotation * Mat4::scaling(Vec3(r.scale, r.scale, r.scale));
        // Elements 12 to 14 are the translation column. Writing them after the rotation and scale
        // are multiplied keeps the particle's position from being turned or scaled by its own
        // values.
        placed.m[12] = r.x, placed.m[13] = r.y, placed.m[14] = r.z;
        sprite->setColor(plat::core::Color3B(channel(r.red), channel(r.green), channel(r.blue)));
        sprite->setOpacity(channel(r.alpha));
        sprite->draw(renderer, transform * placed, 0);
    }
}
