/*
 * Plays the game's side of the particle kit so that tests can step effects and inspect what they
 * draw. The constructor hands the kit four adapters, for vertices, graphics, files and camera,
 * then creates the particle system. frame() advances that system over the locked vertex buffer,
 * and draw() makes the emitters call the graphics adapter, which logs the request and copies quads
 * into ParticleMeshNode objects. The call log and the renderer list are shared by all hosts in the
 * process, and constructing a host empties the log.
 */
#include "support/ParticleKitHost.h"

#include <algorithm>
#include <cstring>

#include "platform/files/file_utils.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/camera.h"

namespace umbtest {

using namespace plat::fork;

// Vertex storage with a write cursor. The kit asks GetVertices for room, writes there, hands the
// advanced pointer back through SetVertices and reports the total with SetNumVertices; nothing
// here moves the cursor or the count by itself.
class ParticleKitHost::DisplayList : public frkiIGeomDisplayList {
public:
    int Create(int quads) override {
        // 96 bytes a quad are four vertices of 24 bytes, the stride Graphics::Render reads with.
        m_vertices.assign(static_cast<size_t>(quads) * 96, 0);
        m_quad.clear();
        for (int q = 0; q < quads; ++q) {
            const auto a = static_cast<uint16_t>(4 * q);
            // Six strip indices a quad, the first and last doubled to join neighbours: quad 1
            // gives 4, 4, 5, 6, 7, 7. They are 16-bit, so 16384 quads is the most they can
            // address.
            for (int k : {0, 0, 1, 2, 3, 3}) m_quad.push_back(static_cast<uint16_t>(a + k));
            m_misc.push_back(static_cast<uint16_t>(q));
        }
        m_capacity = 4 * quads;
        return 0;
    }
    void Destroy() override { m_vertices.clear(), m_quad.clear(), m_misc.clear(), m_count = 0, m_write = nullptr; }
    int GetNumVertices() override { return m_count; }
    void SetNumVertices(int count) override {
        // A count above the capacity is ignored and the former one stays.
        if (count <= m_capacity) m_count = count;
    }
    void* GetVertexBuffer() override { return m_vertices.data(); }
    int SetVertexBuffer() override { return 1; }
    bool VertexBufferIsLocked() override { return m_locked; }
    // Rewinds the cursor but not the count; frame() resets that separately.
    void LockVertexBuffer() override { m_write = m_vertices.data(), m_locked = true; }
    void UnlockVertexBuffer() override { m_locked = false; }
    // Null tells the caller that the budget is spent. With 1024 quads (4096 vertices) and a count
    // of 4092, asking for 4 succeeds and asking for 8 fails.
    void* GetVertices(int count) override { return m_count + count <= m_capacity ? m_write : nullptr; }
    void SetVertices(void* next) override { m_write = static_cast<uint8_t*>(next); }
    const uint16_t* GetIndexBufferQuad() override { return m_quad.data(); }
    const uint16_t* GetIndexBufferMisc() override { return m_misc.data(); }

private:
    std::vector<uint8_t> m_vertices;
    std::vector<uint16_t> m_quad, m_misc;
    uint8_t* m_write = nullptr;
    int m_count = 0, m_capacity = 0;
    bool m_locked = false;
};

class ParticleKitHost::Files : public frkiIFileSystem {
public:
    // An empty file is treated like a missing one: null, with *size left untouched.
    void* FileRead(const char* name, const char*, int* size) override {
        const plat::files::Data bytes = plat::files::FileUtils::getInstance()->getDataFromFile(name);
        if (bytes.empty()) return nullptr;
        // Copied because `bytes` dies with this call. The caller owns the copy until it passes it
        // to FileClose, which must match this new[] with delete[].
        auto* out = new uint8_t[bytes.size()];
        std::memcpy(out, bytes.data(), bytes.size());
        *size = static_cast<int>(bytes.size());
        return out;
    }
    void FileClose(void* buffer) override { delete[] static_cast<uint8_t*>(buffer); }
    const char* GetMediaPath() override { return m_path.c_str(); }
    void SetMediaPath(const char* path) override { m_path = path ? path : ""; }

private:
    std::string m_path;
};

// Reads the engine camera afresh on each query. Without a camera the vector getters leave `out` as
// it was, so callers must not count on it being filled.
class ParticleKitHost::Eye : public frkiICamera {
public:
    const plat::scene::Camera* camera = nullptr;
    const float* GetProjectionMatrix() override { return nullptr; }
    const float* GetViewMatrix() override {
        if (camera) m_view = camera->getViewMatrix();
        // Points into the member so that it stays valid after the return; the next call with a
        // camera overwrites it.
        return m_view.m;
    }
    void GetForwardVector(float out[3]) override { row(2, out); }
    void GetRightVector(float out[3]) override { row(0, out); }
    void GetUpVector(float out[3]) override { row(1, out); }
    void GetEyePosition(float out[3]) override {
        if (!camera) return;
        const plat::scene::Vec3 p = camera->getNodeToWorldTransform3D().getTranslation();
        out[0] = p.x, out[1] = p.y, out[2] = p.z;
    }
    void SetView(const float*, const float*) override {}
    void SetPerspective(float, float, float, float) override {}

private:
    void row(int i, float out[3]) {
        if (!camera) return;
        const plat::scene::Mat4 v = camera->getViewMatrix();
        // Treats the matrix as stored column by column, so a row is every fourth element: row 1 is
        // elements 1, 5 and 9.
        out[0] = v.m[i], out[1] = v.m[4 + i], out[2] = v.m[8 + i];
    }
    plat::scene::Mat4 m_view;
};

namespace {
std::vector<std::string> g_calls;
std::vector<ParticleMeshNode*> g_renderers;
} // namespace

// Texture and blend are sticky: SetTexture and SetAlpha just store them, and the next Render
// passes both to its node. Textures are held without a reference, so DeleteTexture has nothing to
// give up.
class ParticleKitHost::Graphics : public frkiIGraphicsHandler {
public:
    int BeginRender() override { return 1; }
    void EndRender() override {}
    int Init(int colorOrder, frkiICamera* camera) override {
        m_order = colorOrder, m_camera = camera;
        return 0;
    }
    void* CreateTexture(const char* name) override {
        g_calls.push_back(std::string("create texture ") + name);
        return plat::gfx::TextureCache::getInstance()->addImage(name);
    }
    void* CreateModel(const char* name) override {
        g_calls.push_back(std::string("create model ") + name);
        return nullptr;
    }
    int SetAlpha(int mode) override {
        g_calls.push_back("alpha " + std::to_string(mode));
        const plat::scene::BlendFunc table[] = {plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED, {1, 1}};
        // Mode 0 is ordinary alpha and mode 1 adds source to destination, {1, 1} being GL_ONE
        // twice. Another mode is logged but keeps the former blend.
        if (mode >= 0 && mode < 2) m_blend = table[mode];
        return 0;
    }
    void Render(const frkiRenderParams& p) override {
        g_calls.push_back("render kind=" + std::to_string(p.kind) + " first=" + std::to_string(p.firstVertex) +
                          " count=" + std::to_string(p.vertexCount) + " indices=" + std::to_string(p.indexCount) +
                          " 3d=" + std::to_string(p.is3D));
        auto* node = static_cast<ParticleMeshNode*>(p.renderer);
        // Everything is logged above, but only kind 0 with a renderer has a node to fill.
        if (!node || p.kind != 0) return;
        std::vector<ParticleVertex> out(static_cast<size_t>(std::max(0, p.vertexCount)));
        const auto* in = static_cast<const uint8_t*>(p.vertices) + static_cast<size_t>(p.firstVertex) * 24;
        for (ParticleVertex& v : out) {
            // Converts 24-byte vertices (position, packed colour, texture coordinates) to the
            // 36-byte float layout. Red is the lowest byte: 0x80FF0000 gives r 0, g 0, b 1 and a
            // 128/255, about 0.5.
            uint32_t colour = 0;
            std::memcpy(&v.x, in, 12);
            std::memcpy(&colour, in + 12, 4);
            std::memcpy(&v.u, in + 16, 8);
            v.r = (colour & 0xFF) / 255.0f, v.g = (colour >> 8 & 0xFF) / 255.0f;
            v.b = (colour >> 16 & 0xFF) / 255.0f, v.a = (colour >> 24) / 255.0f;
            in += 24;
        }
        node->setVertices(out.data(), static_cast<int>(out.size()));
        node->setBlend(m_blend);
        node->setTexture(m_texture);
    }
    int SetTexture(int, void* texture) override {
        m_texture = static_cast<plat::gfx::Texture2D*>(texture);
        g_calls.push_back(std::string("texture ") + (m_texture ? m_texture->getDebugName() : "default"));
        return 0;
    }
    void DeleteTexture(void*) override {}
    int GetColorOrder() override { return m_order; }
    frkiICamera* GetCamera() override { return m_camera; }

private:
    int m_order = 2;
    frkiICamera* m_camera = nullptr;
    plat::gfx::Texture2D* m_texture = nullptr;
    plat::scene::BlendFunc m_blend = plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

namespace {

void* CreateRenderer(int kind, int, const char*) {
    if (kind != 0) return nullptr;
    // Room for 1024 quads whatever the host's own budget; vertices beyond that are dropped by
    // setVertices. The missing texture and additive blend last until the first Render replaces
    // them.
    ParticleMeshNode* node = ParticleMeshNode::create(4096, nullptr, plat::scene::BlendFunc::ADDITIVE, false);
    // create() returns an autoreleased node, so this reference keeps it alive until
    // DestroyRenderer.
    node->retain();
    g_renderers.push_back(node);
    return node;
}

void DestroyRenderer(void* renderer) {
    auto* node = static_cast<ParticleMeshNode*>(renderer);
    if (!node) return;
    // Unlisted first, so renderers() never holds a node that has been released. The reference from
    // CreateRenderer then keeps the node alive through removeFromParent.
    g_renderers.erase(std::remove(g_renderers.begin(), g_renderers.end(), node), g_renderers.end());
    node->removeFromParent();
    node->release();
}

} // namespace

ParticleKitHost::ParticleKitHost(int quads)
    : m_list(new DisplayList), m_graphics(new Graphics), m_files(new Files), m_camera(new Eye) {
    g_calls.clear();
    m_graphics->Init(2, m_camera);
    // The buffers must exist before the kit is given the list.
    m_list->Create(quads);
    frkiIntegrationLibOpen(m_graphics, m_list, m_files, nullptr);
    frkiForkSDKParam param;
    param.values[2] = quads;
    m_sdk.Create(param);
    m_system = frkiParticleSystem::Create("ParticleSystem", quads);
    m_system->SetDrawWhileUpdating(false);
    frkiIGraphicsHandler::SetRenderFunctions(CreateRenderer, DestroyRenderer);
    frkiIDataServer::SetTextureCoordsFlipV(true);
    frkPSBSetPlatform(8);
}

ParticleKitHost::~ParticleKitHost() {
    // The system goes while the render functions are still set, so renderers it gives back reach
    // DestroyRenderer. The adapters are deleted last, after the library that was given them has
    // closed.
    m_system->Destroy();
    frkiIntegrationLibClose();
    frkiIGraphicsHandler::SetRenderFunctions(nullptr, nullptr);
    frkiIDataServer::SetTextureCoordsFlipV(false);
    m_list->Destroy();
    delete m_list;
    delete m_graphics;
    delete m_files;
    delete m_camera;
}

void ParticleKitHost::frame(float dt) {
    m_list->LockVertexBuffer();
    m_system->Update(dt);
    // The next lock starts writing at the front again; a leftover count would make GetVertices
    // refuse room too early.
    m_list->SetNumVertices(0);
    m_list->UnlockVertexBuffer();
}

void ParticleKitHost::draw(frkiParticleEffect* effect) {
    for (int i = 0; i < effect->GetNumEmitters(); ++i) effect->GetEmitter(i)->Draw();
}

// The pointer is borrowed: set null before the camera is destroyed.
void ParticleKitHost::setCamera(const plat::scene::Camera* camera) {
    m_camera->camera = camera;
}

// Returned by reference, so a test can clear the log between steps.
std::vector<std::string>& ParticleKitHost::calls() {
    return g_calls;
}

std::vector<ParticleMeshNode*>& ParticleKitHost::renderers() {
    return g_renderers;
}

} // namespace umbtest
