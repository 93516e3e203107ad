#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The particle kit's own interface, as a game integrates it: the game implements the four interfaces
// the kit reaches the outside through (graphics handler, geometry display list, file system, camera),
// opens the integration layer with them, creates the SDK and one particle system, creates effects
// from effect files in that system, steps the system once a frame (which simulates every effect and
// writes the quads of its flat emitters into the display list) and draws an effect by asking each of
// its emitters to draw: the emitter sets its texture and blend mode on the graphics handler and hands
// its geometry to Render, with the renderer object the game made for it.
//
// Kit vertex, as written into the display list, 24 bytes:
//   f32 x, y, z        world position
//   u32 colour         colour order 2: lowest byte red, then green, blue, alpha (0..255 each);
//                      any other order: lowest byte blue, then green, red, alpha
//   f32 u, v           texture coordinates (v flipped when the data server's flip is on)
// Four vertices a quad, in strip order: bottom-left, bottom-right, top-left, top-right; the quad index
// buffer joins quads by repeating each quad's first and last index.
//
// Model particle record (emitters of shape "model"), handed to Render instead of vertices. The byte
// layout of a 32-bit device puts the name pointer at 44 and the slot at 48 in 52 bytes; on this 64-bit
// host the pointer is 8 bytes wide:
//   0 f32 (unused)  4 f32 x  8 f32 y  12 f32 z  16 f32 (unused)  20 f32 scale  24 f32 angle (radians)
//   28 f32 red  32 f32 green  36 f32 blue  40 f32 alpha (0..1)  48 ptr model file name  56 i32 slot
//
// Effect files (".psb") are the kit's own; the stand-in's are text. A header of "key value" lines up
// to the first blank line (duration: seconds the effect emits, absent or 0: for ever; emitters: how
// many default emitters an effect without emitter sections has), then emitter sections, each opened
// by "emitter NAME" and holding "key values" lines:
//   shape quad|model            flat quads (the default) or model particles
//   texture NAME                the emitter's texture (CreateTexture); none: the default texture
//   model NAME                  a model emitter's model file (CreateModel, and the renderer's name)
//   blend N                     the SetAlpha mode (0 alpha blending, 1 additive, ... 7)
//   rate N                      particles a second while the effect emits
//   burst N                     particles at the start
//   max N                       alive at once at most (up to 4096)
//   life L [V]                  seconds each particle lives, give or take V
//   position X Y Z [SX SY SZ]   where particles start, give or take the spread
//   velocity X Y Z [SX SY SZ]   their first velocity (units a second), give or take the spread
//   acceleration X Y Z          added to the velocity every second (gravity, wind)
//   size START [END]            quad side (units) at birth and at death, linear over the life
//   spin START [RATE]           turn at birth (degrees) and degrees a second
//   colour R G B A [R G B A]    colour at birth and at death (0..255), linear over the life
// A value that is not a number keeps the default; values are clamped to sane ranges. The simulation
// is deterministic: each emitter draws its spreads from its own generator seeded by the file name (a
// full path under the resource root counted from the root) and its index, restarted with the effect;
// particles live in the effect's space, which the effect's matrix and scale place in the world when
// their quads are written.
namespace plat::fork {

class frkiICamera {
public:
    virtual ~frkiICamera() = default;
    // Column-major 4 x 4; null when the camera has none.
    virtual const float* GetProjectionMatrix() = 0;
    virtual const float* GetViewMatrix() = 0;
    virtual void GetForwardVector(float out[3]) = 0;
    virtual void GetRightVector(float out[3]) = 0;
    virtual void GetUpVector(float out[3]) = 0;
    virtual void GetEyePosition(float out[3]) = 0;
    virtual void SetView(const float* a, const float* b) = 0;
    virtual void SetPerspective(float fov, float aspect, float nearPlane, float farPlane) = 0;
};

class frkiIFileSystem {
public:
    virtual ~frkiIFileSystem() = default;
    // A new buffer with the whole file and its size; null for a missing or empty file.
    virtual void* FileRead(const char* name, const char* mode, int* size) = 0;
    virtual void FileClose(void* buffer) = 0;
    virtual const char* GetMediaPath() = 0;
    virtual void SetMediaPath(const char* path) = 0;
};

class frkiIGeomDisplayList {
public:
    virtual ~frkiIGeomDisplayList() = default;
    virtual int Create(int quads) = 0;
    virtual void Destroy() = 0;
    virtual int GetNumVertices() = 0;
    virtual void SetNumVertices(int count) = 0;
    virtual void* GetVertexBuffer() = 0;
    virtual int SetVertexBuffer() = 0;
    virtual bool VertexBufferIsLocked() = 0;
    virtual void LockVertexBuffer() = 0;
    virtual void UnlockVertexBuffer() = 0;
    // Where the next `count` vertices go, or null when they do not fit.
    virtual void* GetVertices(int count) = 0;
    virtual void SetVertices(void* next) = 0;
    virtual const uint16_t* GetIndexBufferQuad() = 0;
    virtual const uint16_t* GetIndexBufferMisc() = 0;
    virtual int IsIndexed() { return 1; }
};

// One emitter's draw.
struct frkiRenderParams {
    void* renderer = nullptr;          // what the render callback made for the emitter
    int kind = 0;                      // 0 flat quads, 1 model particles
    const void* vertices = nullptr;    // kind 0: the display list's vertex buffer; kind 1: the records
    int firstVertex = 0;               // kind 0 only
    int vertexCount = 0;               // kind 0: vertices; kind 1: records
    const uint16_t* indices = nullptr; // the quad index buffer (kind 0)
    int indexCount = 0;
    bool is3D = true;
};

struct frkiModelParticle {
    float unused0 = 0;
    float x = 0, y = 0, z = 0;
    float unused1 = 0;
    float scale = 1;
    float angle = 0;
    float red = 1, green = 1, blue = 1, alpha = 1;
    const char* model = nullptr;
    int slot = 0;
};

class frkiIGraphicsHandler {
public:
    using CreateRendererFunc = void* (*)(int kind, int count, const char* name);
    using DestroyRendererFunc = void (*)(void* renderer);

    virtual ~frkiIGraphicsHandler() = default;
    virtual int BeginRender() = 0;
    virtual void EndRender() = 0;
    virtual int Init(int colorOrder, frkiICamera* camera) = 0;
    virtual void* CreateTexture(const char* name) = 0;
    virtual void* CreateModel(const char* name) = 0;
    virtual int SetAlpha(int mode) = 0;
    virtual void Render(const frkiRenderParams& params) = 0;
    virtual int SetTexture(int stage, void* texture) = 0;
    virtual void DeleteTexture(void* texture) = 0;
    virtual int GetColorOrder() = 0;
    virtual frkiICamera* GetCamera() = 0;

    // The callbacks that make and delete an emitter's renderer (kind 0 for quads with count -1, kind 1
    // for models with count 128 and the model's file name).
    static void SetRenderFunctions(CreateRendererFunc create, DestroyRendererFunc destroy);
};

class frkiIDataServer {
public:
    virtual ~frkiIDataServer() = default;
    static void SetTextureCoordsFlipV(bool flip);
    static bool GetTextureCoordsFlipV();
};

// 0 when the three interfaces are registered; -1 (nothing registered) when one is missing. The data
// server may be null: the kit uses its own.
int frkiIntegrationLibOpen(frkiIGraphicsHandler* graphics, frkiIGeomDisplayList* displayList,
                           frkiIFileSystem* fileSystem, frkiIDataServer* dataServer);
void frkiIntegrationLibClose();
bool frkiIntegrationLibIsOpen();
// The platform code effect files are read for (kept; the stand-in's files are the same on all).
void frkPSBSetPlatform(int code);
int frkPSBGetPlatform();

struct frkiForkSDKParam {
    int32_t values[7] = {1, 256, 16384, 256, 256, 64, 0};
};

class frkiForkSDK {
public:
    // Keeps the parameters (the third is the quad budget); 0.
    int Create(const frkiForkSDKParam& param);
    const frkiForkSDKParam& GetParam() const { return m_param; }

private:
    frkiForkSDKParam m_param;
};

class frkiParticleEffect;
struct frkPEffect;
void frkPEffectRestart(frkPEffect* effect);

class frkiParticleSystem {
public:
    static frkiParticleSystem* Create(const char* name, int quads);
    // Destroys the system; effects still in it are detached (they stay the caller's to destroy).
    void Destroy();
    // Simulates every effect registered in it and writes the quads of its flat emitters into the
    // display list (then draws each emitter at once when drawing while updating).
    void Update(float dt);
    void SetDrawWhileUpdating(bool on) { m_drawWhileUpdating = on; }
    bool GetDrawWhileUpdating() const { return m_drawWhileUpdating; }
    const std::string& GetName() const { return m_name; }
    int GetQuadBudget() const { return m_quads; }
    size_t GetNumEffects() const { return m_effects.size(); }

private:
    friend class frkiParticleEffect;
    frkiParticleSystem() = default;
    std::string m_name;
    int m_quads = 0;
    bool m_drawWhileUpdating = true;
    std::vector<frkiParticleEffect*> m_effects;
};

struct EmitterSpec {
    std::string name;
    bool model = false;
    std::string texture, modelFile;
    int blend = 0;
    float rate = 10, burst = 0;
    int max = 256;
    float life = 1, lifeVar = 0;
    float position[3] = {}, positionVar[3] = {};
    float velocity[3] = {}, velocityVar[3] = {};
    float acceleration[3] = {};
    float sizeStart = 8, sizeEnd = 8;
    float spinStart = 0, spinRate = 0;
    float colourStart[4] = {255, 255, 255, 255}, colourEnd[4] = {255, 255, 255, 255};
};

struct EffectSpec {
    float duration = 0;
    std::vector<EmitterSpec> emitters;
};

// Reads an effect file's bytes (see above).
EffectSpec readEffectSpec(const std::string& bytes);

class frkiParticleEmitter {
public:
    ~frkiParticleEmitter();
    // Sets the emitter's texture and blend mode on the graphics handler and renders its geometry.
    void Draw();
    // The next draw is its first since a restart (the stand-in keeps the mark only).
    void SetFirstRender() { m_firstRender = true; }
    bool IsFirstRender() const { return m_firstRender; }
    // Flat quads face the camera (3D) or lie in the effect's plane.
    void Set3dMode(bool on) { m_3d = on; }
    bool Is3dMode() const { return m_3d; }
    void* GetRenderer() const { return m_renderer; }
    const EmitterSpec& GetSpec() const { return m_spec; }
    int GetParticleCount() const { return static_cast<int>(m_particles.size()); }
    // The vertices this emitter wrote in the last update.
    int GetFirstVertex() const { return m_first; }
    int GetVertexCount() const { return m_count; }

private:
    friend class frkiParticleEffect;
    friend class frkiParticleSystem;
    friend void frkPEffectRestart(frkPEffect* effect);
    struct Particle {
        float position[3], velocity[3];
        float age, life, size0, size1, spin;
    };
    uint32_t random();
    float spread(float value, float variance); // value give or take variance
    void restart(uint32_t seed);
    void simulate(float dt, bool emitting);
    void write(const frkPEffect& effect);

    EmitterSpec m_spec;
    void* m_renderer = nullptr;
    void* m_texture = nullptr;
    std::vector<Particle> m_particles;
    std::vector<frkiModelParticle> m_records;
    uint32_t m_seed = 1, m_state = 1;
    float m_pending = 0; // particles owed by the rate, not born yet
    bool m_burstDone = false;
    bool m_firstRender = true;
    bool m_3d = true;
    int m_first = 0, m_count = 0;
};

// The kit effect's state that the effect calls take.
struct frkPEffect {
    uint32_t flags = 0; // 1 paused, 2 active, 8 stopped
    float time = 0;
    float duration = 0;
    float scale = 1;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    frkiParticleEffect* effect = nullptr;
};

class frkiParticleEffect {
public:
    // Reads the file through the registered file system and makes its emitters (with their
    // renderers, textures and models); null, with a log line, when the integration layer is not open,
    // the file cannot be read or the system is null. `matrix` (column-major, may be null) places it.
    static frkiParticleEffect* Create(const char* file, const float* matrix, frkiParticleSystem* system);
    // Leaves the system and deletes the emitters (their renderers through the destroy callback);
    // the object itself is then the caller's to delete.
    void Destroy();
    ~frkiParticleEffect();

    int GetNumEmitters() const { return static_cast<int>(m_emitters.size()); }
    frkiParticleEmitter* GetEmitter(int i) const;
    frkPEffect* GetHandle() { return &m_handle; }
    const std::string& GetFile() const { return m_file; }

private:
    friend class frkiParticleSystem;
    frkiParticleEffect() = default;
    void update(float dt);

    std::string m_file;
    frkiParticleSystem* m_system = nullptr;
    std::vector<std::unique_ptr<frkiParticleEmitter>> m_emitters;
    frkPEffect m_handle;
};

constexpr int kEffectPaused = 1, kEffectActive = 2, kEffectStopped = 8;

void frkPEffectSetState(frkPEffect* effect, int flag, bool on);
bool frkPEffectGetState(const frkPEffect* effect, int flag);
// The longest the effect can show anything: its duration and the longest particle life; the largest
// float for an effect that emits for ever.
float frkPEffectGetMaxLife(const frkPEffect* effect);
// From the beginning: time 0, no particles, the generators reseeded, not stopped.
void frkPEffectRestart(frkPEffect* effect);
// Still emitting, or a particle still alive.
bool frkPEffectIsAlive(const frkPEffect* effect);
void frkPEffectSetScale(frkPEffect* effect, float scale);
void frkPEffectSetMatrix(frkPEffect* effect, const float matrix[16]);

} // namespace plat::fork
