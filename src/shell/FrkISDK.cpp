/*
 * Connects the particle kit to the engine through global objects that Init creates and ShutDown
 * deletes. Init must come first: it opens the kit's integration layer with the file system,
 * graphics handler and display list, then makes the SDK and the shared particle system. Frame lets
 * the kit update its particles into the shared vertex buffer, and DrawEffect later sends the
 * emitters of one effect through the graphics handler to an engine renderer. The image-name
 * helpers at the end depend only on the texture-format option.
 */
#include "shell/FrkISDK.h"

#include <cstring>
#include <new>

#include "core/LogText.h"
#include "core/ResourcePath.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture2d.h"
#include "platform/gfx/texture_cache.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite3d.h"
#include "shell/ClientOption.h"
#include "shell/FRKParticle3DRender.h"

using namespace plat::fork;

frkIFileSystem* _frkfilesystem = nullptr;
frkIGraphicsHandler* _frkgraphicshandler = nullptr;
frkICamera* _frkcamera = nullptr;
FrkIGeomDisplayList* _frkgeomdisplaylist = nullptr;
frkiForkSDK* _frksdk = nullptr;
plat::gfx::Texture2D* _frktex = nullptr;
std::string _frkmediapath = "..\\..\\Resources\\";

// Outlives ShutDown, as _frksdk does: the next Init replaces both, and DestroyInstance ends them.
frkiParticleSystem* FrkISDK::_frkparticlesystem = nullptr;
FrkISDK* FrkISDK::m_pInstance = nullptr;

namespace {

// GL blend factors.
constexpr unsigned kZero = plat::scene::kBlendZero, kOne = plat::scene::kBlendOne;
constexpr unsigned kSrcColor = plat::scene::kBlendSrcColor, kOneMinusSrcColor = plat::scene::kBlendOneMinusSrcColor;
constexpr unsigned kSrcAlpha = plat::scene::kBlendSrcAlpha, kOneMinusSrcAlpha = plat::scene::kBlendOneMinusSrcAlpha;

std::string EffectDir() {
    return MakePathWithDir("model", "eff/");
}

// The kit keeps the renderer as a bare void*, so both kinds are converted to FRKParticle3DRender*
// first. DestroyRenderer and Render cast back to exactly that type; storing a derived pointer
// instead could give them a wrong address.
void* CreateRenderer(int kind, int, const char* name) {
    if (kind == 0) return static_cast<FRKParticle3DRender*>(FRKParticle3DQuadRender::create(""));
    if (kind == 1) return static_cast<FRKParticle3DRender*>(FRKParticle3DModelRender::create(name ? name : "", ""));
    return nullptr;
}

void DestroyRenderer(void* renderer) {
    if (renderer) static_cast<FRKParticle3DRender*>(renderer)->release();
}

} // namespace

// ---- file system --------------------------------------------------------------------------------------

void* frkIFileSystem::FileRead(const char* name, const char*, int* size) {
    // Gives the kit a copy that it owns until FileClose, since the engine's bytes die with this
    // call. An empty file counts as a missing one, and a size that does not fit the int result is
    // refused. `size` is written only on success.
    if (!name) return nullptr;
    const plat::files::Data bytes = plat::files::FileUtils::getInstance()->getDataFromFile(name);
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) return nullptr;
    auto* buffer = new (std::nothrow) uint8_t[bytes.size()];
    if (!buffer) return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    if (size) *size = static_cast<int>(bytes.size());
    return buffer;
}

void frkIFileSystem::FileClose(void* buffer) {
    // Must stay the array delete of the uint8_t type that FileRead allocates.
    delete[] static_cast<uint8_t*>(buffer);
}

const char* frkIFileSystem::GetMediaPath() {
    return _frkmediapath.c_str();
}

// The kit reads the media path back; the engine looks for files in it too.
void frkIFileSystem::SetMediaPath(const char* path) {
    _frkmediapath = path ? path : "";
    plat::files::FileUtils::getInstance()->addSearchPath(_frkmediapath);
}

// ---- display list -------------------------------------------------------------------------------------

int FrkIGeomDisplayList::Create(int quads) {
    if (quads < 0) quads = 0;
    // Four vertices of 24 bytes for each quad: the full budget of 2048 quads takes 196608 bytes.
    m_vBuffer.assign(static_cast<size_t>(quads) * 4 * kVertexBytes, 0);
    m_vQuadIndices.clear();
    m_vMiscIndices.clear();
    m_vQuadIndices.reserve(static_cast<size_t>(quads) * 6);
    m_vMiscIndices.reserve(static_cast<size_t>(quads));
    // Quad i joins the next by repeating its first and last index: one triangle strip for them all.
    for (int q = 0; q < quads; ++q) {
        const int a = 4 * q;
        // Quads 0 and 1 give 0,0,1,2,3,3,4,4,5,6,7,7. The triangles across the seam repeat an
        // index, so they have no area and draw nothing. Indices are 16 bits wide, which allows at
        // most 16384 quads; a budget of 2048 ends at index 8191.
        for (int k : {0, 0, 1, 2, 3, 3}) m_vQuadIndices.push_back(static_cast<uint16_t>(a + k));
        m_vMiscIndices.push_back(static_cast<uint16_t>(q));
    }
    m_nCapacity = 4 * quads;
    m_nVertices = 0;
    // Taken after the assign, which may have moved the storage.
    m_pWrite = m_vBuffer.data();
    m_bLocked = false;
    return 0;
}

void FrkIGeomDisplayList::Destroy() {
    m_vBuffer.clear();
    m_vBuffer.shrink_to_fit();
    m_vQuadIndices.clear();
    m_vMiscIndices.clear();
    m_nVertices = 0;
    m_nCapacity = 0;
    m_bLocked = false;
    m_pWrite = nullptr;
}

void FrkIGeomDisplayList::SetNumVertices(int count) {
    // A count outside the capacity leaves the old one standing. The vertex bytes are not touched,
    // so a count of 0 still leaves them readable.
    if (count >= 0 && count <= m_nCapacity) m_nVertices = count;
}

void FrkIGeomDisplayList::LockVertexBuffer() {
    // Locking rewinds the write position to the start, so the next writes replace the vertices of
    // the last update.
    m_pWrite = m_vBuffer.data();
    m_bLocked = true;
}

void* FrkIGeomDisplayList::GetVertices(int count) {
    // Room is measured in vertices from m_nVertices. The returned position does not advance here;
    // the kit moves it with SetVertices once it has written. Null tells it that the batch does not
    // fit.
    if (count < 0 || m_nVertices + count > m_nCapacity) return nullptr;
    return m_pWrite;
}

void FrkIGeomDisplayList::SetVertices(void* next) {
    // The kit hands back where its writes ended; a pointer outside the buffer is refused.
    auto* p = static_cast<uint8_t*>(next);
    // The address just past the last byte is accepted, because that is where the writes end when
    // the buffer is full.
    if (p >= m_vBuffer.data() && p <= m_vBuffer.data() + m_vBuffer.size()) m_pWrite = p;
}

// ---- graphics handler ---------------------------------------------------------------------------------

frkIGraphicsHandler::~frkIGraphicsHandler() {
    // Gives back the reference that CreateModel took for each map entry.
    for (auto& [name, sprite] : m_mapModels) sprite->release();
}

int frkIGraphicsHandler::BeginRender() {
    if (_frkgeomdisplaylist) _frkgeomdisplaylist->LockVertexBuffer();
    return 1;
}

void frkIGraphicsHandler::EndRender() {
    if (!_frkgeomdisplaylist) return;
    _frkgeomdisplaylist->SetNumVertices(0);
    _frkgeomdisplaylist->UnlockVertexBuffer();
}

int frkIGraphicsHandler::Init(int colorOrder, frkiICamera* camera) {
    m_nColorOrder = colorOrder;
    m_pCamera = camera;
    return 0;
}

void* frkIGraphicsHandler::CreateTexture(const char* name) {
    if (!name || !*name) return nullptr;
    plat::files::FileUtils* files = plat::files::FileUtils::getInstance();
    // An image in updater/title wins over one of the same name in the effect directory. The second
    // path is not tested for existence here; only a name that fails the check leaves it empty.
    std::string path = MakePathWithDir("updater/title", name);
    if (path.empty() || !files->isFileExist(path)) {
        const std::string dir = EffectDir();
        path = IsSafeResourceName(name) ? dir + GetBackSlashToSlash(name) : std::string();
    }
    if (path.empty()) {
        CLogText::LogMobile(plat::core::kWarn, "particle texture \"%s\" is not a name under the resource root", name);
        return nullptr;
    }
    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    // Particle images keep straight alpha, because blend modes such as 0 and 6 multiply by the
    // source alpha themselves and premultiplied colours would be darkened twice. The switch
    // belongs to the shared cache, so it must be back on before other images load.
    cache->setPngPremultiplied(false);
    plat::gfx::Texture2D* texture = cache->addImage(path);
    cache->setPngPremultiplied(true);
    return texture;
}

void* frkIGraphicsHandler::CreateModel(const char* name) {
    if (!name) return nullptr;
    std::string file = FrkModelFileName(name);
    if (!IsSafeResourceName(file)) {
        CLogText::LogMobile(plat::core::kWarn, "particle model \"%s\" is not a name under the resource root", name);
        file.clear();
    }
    // Requests for the same file share one sprite. All refused names share the empty key, and so
    // the one substitute model.
    if (auto it = m_mapModels.find(file); it != m_mapModels.end()) return it->second;
    plat::scene::Sprite3D* sprite = file.empty() ? nullptr : plat::scene::Sprite3D::create(file);
    // A model that fails to load is stored as the ball under its own file name, so it is not tried
    // again. When the ball fails too, nothing is stored and the next request starts over.
    if (!sprite) sprite = plat::scene::Sprite3D::create("ball.c3b");
    if (!sprite) return nullptr;
    sprite->retain();
    m_mapModels[file] = sprite;
    return sprite;
}

int frkIGraphicsHandler::SetAlpha(int mode) {
    static const plat::scene::BlendFunc kModes[] = {
        {kSrcAlpha, kOneMinusSrcAlpha},
        {kOne, kOne},
        {kOneMinusSrcAlpha, kOneMinusSrcColor},
        {kZero, kSrcAlpha},
        {kZero, kSrcColor},
        {kOne, kOneMinusSrcColor},
        {kSrcAlpha, kOne},
        {kOne, kOneMinusSrcAlpha},
    };
    // The mode is an index into the table: 0 is ordinary alpha blending, 6 adds the colour scaled
    // by its alpha. A mode such as -1 or 8 keeps the current blend function.
    if (mode >= 0 && mode < static_cast<int>(std::size(kModes))) m_blend = kModes[mode];
    return 0;
}

void frkIGraphicsHandler::Render(const frkiRenderParams& params) {
    auto* renderer = static_cast<FRKParticle3DRender*>(params.renderer);
    if (!renderer) return;
    renderer->Set3D(params.is3D);
    // Uses whatever SetTexture and SetAlpha set last, so they must come before. The engine
    // renderer is set only while DrawEffect runs, and the identity matrix adds no transform to the
    // vertices.
    renderer->render(m_pRenderer, plat::scene::Mat4::identity(), params.vertices, params.firstVertex,
                     params.vertexCount, params.indices, params.indexCount, m_pTexture, m_blend);
}

int frkIGraphicsHandler::SetTexture(int, void* texture) {
    // No texture means the effect directory's null.png, which Init loads.
    m_pTexture = texture ? static_cast<plat::gfx::Texture2D*>(texture) : _frktex;
    return 0;
}

// ---- camera -------------------------------------------------------------------------------------------

const float* frkICamera::GetViewMatrix() {
    // The kit gets a pointer, so the matrix is kept in a member that outlives the call. Without a
    // camera the last matrix is handed out again.
    if (m_pCamera) m_lastView = m_pCamera->getViewMatrix();
    return m_lastView.m;
}

void frkICamera::Row(int i, float out[3]) const {
    if (!m_pCamera || !out) return;
    const plat::scene::Mat4 view = m_pCamera->getViewMatrix();
    // The matrix is stored by columns, so row i lies four floats apart: the up vector (i = 1) is
    // m[1], m[5], m[9]. The rows of a view matrix's rotation are the camera's axes in world space.
    // Without a camera `out` stays as it was.
    out[0] = view.m[i], out[1] = view.m[4 + i], out[2] = view.m[8 + i];
}

void frkICamera::GetEyePosition(float out[3]) {
    if (!m_pCamera || !out) return;
    const plat::scene::Vec3 eye = m_pCamera->getNodeToWorldTransform3D().getTranslation();
    out[0] = eye.x, out[1] = eye.y, out[2] = eye.z;
}

void frkICamera::SetView(const float* a, const float* b) {
    if (a) std::memcpy(m_view[0].m, a, sizeof(m_view[0].m));
    if (b) std::memcpy(m_view[1].m, b, sizeof(m_view[1].m));
}

// ---- the binding --------------------------------------------------------------------------------------

FrkISDK* FrkISDK::GetInstance() {
    if (!m_pInstance) m_pInstance = new (std::nothrow) FrkISDK();
    return m_pInstance;
}

void FrkISDK::DestroyInstance() {
    // ShutDown comes first, closing the integration layer before the particle system and the SDK
    // go. Those two are static, so they are ended even when no instance exists.
    if (m_pInstance) m_pInstance->ShutDown();
    if (_frkparticlesystem) _frkparticlesystem->Destroy();
    _frkparticlesystem = nullptr;
    delete _frksdk;
    _frksdk = nullptr;
    // The render callbacks stay: effects of nodes that outlive the kit still give their renderers back.
    _frkmediapath = "..\\..\\Resources\\";
    delete m_pInstance;
    m_pInstance = nullptr;
}

int FrkISDK::Init() {
    CClientOption* options = CClientOption::m_pInstance;
    // Without options the full budget applies; an option value of 0 gives 1024 quads, 1 gives
    // 2048.
    const int quads = options && options->m_nEnvEffect < 1 ? kQuadBudgetLow : kQuadBudget;
    if (_frkgraphicshandler) ShutDown(); // a second Init replaces the first one's objects

    _frkfilesystem = new frkIFileSystem();
    _frkgraphicshandler = new frkIGraphicsHandler();
    _frkcamera = new frkICamera();
    _frkgeomdisplaylist = new FrkIGeomDisplayList();
    // The handler carries the camera to the kit, which gets no camera argument of its own below.
    _frkgraphicshandler->Init(2, _frkcamera);
    _frkgeomdisplaylist->Create(quads);
    frkiIntegrationLibOpen(_frkgraphicshandler, _frkgeomdisplaylist, _frkfilesystem, nullptr);

    frkiForkSDKParam param;
    // The display list, the SDK and the particle system all get the same quad budget.
    param.values[2] = quads;
    delete _frksdk;
    _frksdk = new frkiForkSDK();
    _frksdk->Create(param);

    // Effects of the old system were removed with their nodes before the reset; a straggler is
    // detached from it and stays its node's to destroy.
    if (_frkparticlesystem) _frkparticlesystem->Destroy();
    _frkparticlesystem = frkiParticleSystem::Create("ParticleSystem", quads);
    // Emitters are drawn only when their nodes draw, never while the kit updates.
    _frkparticlesystem->SetDrawWhileUpdating(false);

    plat::gfx::TextureCache* cache = plat::gfx::TextureCache::getInstance();
    _frktex = cache->addImage(EffectDir() + "null.png");
    // Held until ShutDown, so the fallback pointer in SetTexture stays valid whatever the cache
    // drops.
    if (_frktex) _frktex->retain();

    frkiIGraphicsHandler::SetRenderFunctions(CreateRenderer, DestroyRenderer);
    frkiIDataServer::SetTextureCoordsFlipV(true);
    frkPSBSetPlatform(8);
    return 1;
}

int FrkISDK::Frame(float dt) {
    if (!_frkgeomdisplaylist) return 1;
    // Rewinds the shared buffer before the kit writes this frame's particles, so drawing from the
    // last update must be over by now.
    _frkgeomdisplaylist->LockVertexBuffer();
    if (_frkparticlesystem) _frkparticlesystem->Update(dt);
    // The vertices stay in the buffer until the next update: the renderers copy them as nodes draw.
    _frkgeomdisplaylist->SetNumVertices(0);
    _frkgeomdisplaylist->UnlockVertexBuffer();
    return 1;
}

int FrkISDK::ShutDown() {
    // The layer is closed while the objects it was opened with still exist. The pointers are
    // nulled afterwards, which lets Init, Frame and the draw calls see that the kit is down.
    frkiIntegrationLibClose();
    if (_frkgeomdisplaylist) _frkgeomdisplaylist->Destroy();
    delete _frkcamera;
    delete _frkfilesystem;
    delete _frkgraphicshandler;
    delete _frkgeomdisplaylist;
    _frkcamera = nullptr;
    _frkfilesystem = nullptr;
    _frkgraphicshandler = nullptr;
    _frkgeomdisplaylist = nullptr;
    if (_frktex) _frktex->release();
    _frktex = nullptr;
    return 1;
}

void FrkISDK::Reset() {
    ShutDown();
    Init();
    // The new camera object knows no engine camera yet, since the old one was deleted with its
    // setting.
    if (plat::scene::Camera* camera = plat::scene::Camera::getDefaultCamera()) SetDrawCamera(camera);
}

void FrkISDK::SetDrawCamera(const plat::scene::Camera* camera) {
    if (_frkcamera) _frkcamera->SetEngineCamera(camera);
}

void FrkISDK::DrawEffect(frkiParticleEffect* effect, plat::scene::Renderer* renderer,
                         const plat::scene::Camera* camera) {
    if (!effect || !_frkgraphicshandler || !_frkcamera) return;
    _frkgraphicshandler->SetRenderer(renderer);
    _frkcamera->SetEngineCamera(camera);
    for (int i = 0; i < effect->GetNumEmitters(); ++i) effect->GetEmitter(i)->Draw();
    // The renderer is valid for this draw only, so it is not kept. The camera stays set until the
    // next call replaces it.
    _frkgraphicshandler->SetRenderer(nullptr);
}

// ---- image names --------------------------------------------------------------------------------------

namespace {
int TextureFormat() {
    CClientOption* options = CClientOption::m_pInstance;
    return options ? options->m_nTextureFormat : 1;
}
} // namespace

const std::string& GetEXT() {
    static std::string ext;
    // Worked out at every call, so a changed option takes effect at once; a reference kept by a
    // caller changes its text with it.
    ext = TextureFormat() <= 0 ? ".ktx" : ".png";
    return ext;
}

std::string ChangeEXT(const std::string& name) {
    if (TextureFormat() > 0) return name;
    const size_t at = name.rfind(".png");
    if (at == std::string::npos) return name;
    // With the option at 0, "ui/a.png" becomes "ui/a.ktx". Everything from the last ".png" on is
    // replaced.
    return name.substr(0, at) + GetEXT();
}

bool GetAlphaFIleName(const std::string& name, std::string& out) {
    bool marked = false;
    for (const char* mark : {"_alpha.", "_alpha_", "_a.", "_a_"})
        if (name.find(mark) != std::string::npos) marked = true;
    if (!marked) return false;
    const size_t at = name.rfind(".png");
    if (at == std::string::npos) return false;
    // The suffix is added to the whole stem, mark included: "hero_a.png" gives "hero_a_alpha.png"
    // with the option above 0. On false, `out` is left untouched.
    out = name.substr(0, at) + "_alpha" + GetEXT();
    return true;
}
