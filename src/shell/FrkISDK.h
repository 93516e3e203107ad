#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/fork/fork_sdk.h"
#include "platform/scene/blend.h"
#include "platform/scene/mat4.h"

namespace plat::gfx {
class Texture2D;
}
namespace plat::scene {
class Camera;
class Renderer;
class Sprite3D;
}

// The particle kit's view of the outside world, on the engine: the file system, the geometry display
// list, the graphics handler and the camera the kit reaches through its four interfaces. FrkISDK makes
// one set of them (held in the globals below), opens the kit's integration layer with them, creates the
// SDK and the one particle system every effect lives in, steps it once a frame and draws an effect
// through its emitters.

// Reads the kit's files through the engine's file utility (resource packs first).
class frkIFileSystem : public plat::fork::frkiIFileSystem {
public:
    void* FileRead(const char* name, const char* mode, int* size) override;
    void FileClose(void* buffer) override;
    const char* GetMediaPath() override;
    void SetMediaPath(const char* path) override;
};

// The one vertex buffer all effects share, with the two index buffers over the same quad budget.
class FrkIGeomDisplayList : public plat::fork::frkiIGeomDisplayList {
public:
    static constexpr int kVertexBytes = 24;

    int Create(int quads) override;
    void Destroy() override;
    int GetNumVertices() override { return m_nVertices; }
    void SetNumVertices(int count) override;
    void* GetVertexBuffer() override { return m_vBuffer.data(); }
    int SetVertexBuffer() override { return 1; }
    bool VertexBufferIsLocked() override { return m_bLocked; }
    void LockVertexBuffer() override;
    void UnlockVertexBuffer() override { m_bLocked = false; }
    void* GetVertices(int count) override;
    void SetVertices(void* next) override;
    const uint16_t* GetIndexBufferQuad() override { return m_vQuadIndices.data(); }
    const uint16_t* GetIndexBufferMisc() override { return m_vMiscIndices.data(); }

    int GetCapacity() const { return m_nCapacity; }
    int GetQuadIndexCount() const { return static_cast<int>(m_vQuadIndices.size()); }

private:
    std::vector<uint8_t> m_vBuffer;
    std::vector<uint16_t> m_vQuadIndices;
    std::vector<uint16_t> m_vMiscIndices;
    uint8_t* m_pWrite = nullptr;
    int m_nVertices = 0;
    int m_nCapacity = 0;
    bool m_bLocked = false;
};

// What the kit draws with: the colour order, the current texture and blend function, and the engine
// renderer of the draw in progress.
class frkIGraphicsHandler : public plat::fork::frkiIGraphicsHandler {
public:
    ~frkIGraphicsHandler() override;

    int BeginRender() override;
    void EndRender() override;
    int Init(int colorOrder, plat::fork::frkiICamera* camera) override;
    void* CreateTexture(const char* name) override;
    void* CreateModel(const char* name) override;
    int SetAlpha(int mode) override;
    void Render(const plat::fork::frkiRenderParams& params) override;
    int SetTexture(int stage, void* texture) override;
    void DeleteTexture(void*) override {}
    int GetColorOrder() override { return m_nColorOrder; }
    plat::fork::frkiICamera* GetCamera() override { return m_pCamera; }

    void SetRenderer(plat::scene::Renderer* renderer) { m_pRenderer = renderer; }
    plat::scene::Renderer* GetRenderer() const { return m_pRenderer; }
    plat::gfx::Texture2D* GetTexture() const { return m_pTexture; }
    const plat::scene::BlendFunc& GetBlendFunc() const { return m_blend; }

private:
    int m_nColorOrder = 2;
    plat::fork::frkiICamera* m_pCamera = nullptr;
    plat::gfx::Texture2D* m_pTexture = nullptr;
    plat::scene::BlendFunc m_blend = plat::scene::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    plat::scene::Renderer* m_pRenderer = nullptr;
    // The models the kit asked for, one retained sprite per file, released with the handler (the kit
    // has no call that gives them back).
    std::map<std::string, plat::scene::Sprite3D*> m_mapModels;
};

// The kit's camera over an engine camera: the view matrix and its axes.
class frkICamera : public plat::fork::frkiICamera {
public:
    const float* GetProjectionMatrix() override { return nullptr; }
    const float* GetViewMatrix() override;
    void GetForwardVector(float out[3]) override { Row(2, out); }
    void GetRightVector(float out[3]) override { Row(0, out); }
    void GetUpVector(float out[3]) override { Row(1, out); }
    void GetEyePosition(float out[3]) override;
    void SetView(const float* a, const float* b) override;
    void SetPerspective(float, float, float, float) override {}

    void SetEngineCamera(const plat::scene::Camera* camera) { m_pCamera = camera; }
    const plat::scene::Camera* GetEngineCamera() const { return m_pCamera; }

private:
    void Row(int i, float out[3]) const;

    plat::scene::Mat4 m_view[2];
    const plat::scene::Camera* m_pCamera = nullptr;
    plat::scene::Mat4 m_lastView; // the last view matrix handed to the kit
};

class FrkISDK {
public:
    static constexpr int kQuadBudget = 2048;
    static constexpr int kQuadBudgetLow = 1024; // with the environment-effect option below 1

    static FrkISDK* GetInstance();
    // The instance, or null (never creates one).
    static FrkISDK* PeekInstance() { return m_pInstance; }
    // Shuts the kit down and deletes the object (the root layer's teardown).
    static void DestroyInstance();

    int Init();
    int Frame(float dt);
    int ShutDown();
    // ShutDown, Init, then the engine's default camera as the draw camera.
    void Reset();
    // Does nothing before Init.
    void SetDrawCamera(const plat::scene::Camera* camera);
    void DrawEffect(plat::fork::frkiParticleEffect* effect, plat::scene::Renderer* renderer,
                    const plat::scene::Camera* camera);

    // The kit's one shared particle system; null before Init.
    static plat::fork::frkiParticleSystem* _frkparticlesystem;

private:
    FrkISDK() = default;
    static FrkISDK* m_pInstance;
};

extern frkIFileSystem* _frkfilesystem;
extern frkIGraphicsHandler* _frkgraphicshandler;
extern frkICamera* _frkcamera;
extern FrkIGeomDisplayList* _frkgeomdisplaylist;
extern plat::fork::frkiForkSDK* _frksdk;
extern plat::gfx::Texture2D* _frktex; // retained
extern std::string _frkmediapath;

// Image-name helpers of the texture-format option (m_nTextureFormat: above 0 ".png" images, else ".ktx").
const std::string& GetEXT();
std::string ChangeEXT(const std::string& name);
bool GetAlphaFIleName(const std::string& name, std::string& out);
