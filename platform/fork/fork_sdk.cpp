/*
 * Reads text effect files, simulates their particles on the CPU and passes quads or model records
 * to the graphics handler that the game installs. The integration layer must be open before an
 * effect is created, because creation reads through its file system and makes textures through its
 * graphics handler. Each system update then steps every listed effect: its emitters simulate,
 * write their output and, if the system is set to, draw at once. The handlers, renderer functions
 * and texture flip are process-wide and shared by all systems. Random numbers are seeded from the
 * file name, so a restarted effect begins from the same random state.
 */
#include "platform/fork/fork_sdk.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"

namespace plat::fork {
namespace {

const char* const kTag = "plat.fork";

// Borrowed pointers: nothing here deletes them, so the game must keep the objects alive until the
// layer is closed.
frkiIGraphicsHandler* g_graphics = nullptr;
frkiIGeomDisplayList* g_displayList = nullptr;
frkiIFileSystem* g_fileSystem = nullptr;
frkiIGraphicsHandler::CreateRendererFunc g_createRenderer = nullptr;
frkiIGraphicsHandler::DestroyRendererFunc g_destroyRenderer = nullptr;
bool g_flipV = false;
int g_platform = 0;

// Limits on what a file can ask for. Emitter blocks past the first limit are dropped, and an
// emitter's burst and max are clamped to the second.
constexpr int kMaxEmitters = 128;
constexpr int kMaxParticles = 4096;

bool number(const std::string& text, float& out) {
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole word must be a finite number: "12px", "inf" and "nan" are refused, and `out` then
    // keeps its value.
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Reads up to `count` numbers into `out`, each clamped to [lo, hi]; the ones that are not numbers stay.
void numbers(const std::vector<std::string>& words, size_t from, float* out, size_t count, float lo, float hi) {
    for (size_t i = 0; i < count && from + i < words.size(); ++i) {
        float v = 0.0f;
        if (number(words[from + i], v)) out[i] = std::clamp(v, lo, hi);
    }
}

// 32-bit FNV-1a. Unlike std::hash, it gives the same value with every standard library, which
// repeatable seeds depend on.
uint32_t hashOf(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

// The effect's name as the seed takes it: a full path under the resource root counts from the root, so
// that an effect plays the same wherever the resources are installed.
std::string seedName(const std::string& file) {
    const std::string root = files::FileUtils::getInstance()->getResourceRoot();
    size_t from = 0;
    if (!root.empty() && file.compare(0, root.size(), root) == 0)
        from = root.size();
    else if (!root.empty() && root.back() == '/' && file.compare(0, root.size() - 1, root, 0, root.size() - 1) == 0)
        from = root.size() - 1;
    while (from < file.size() && file[from] == '/') ++from;
    // With the root "/res/", both "/res/fx/a.txt" and "fx/a.txt" become "fx/a.txt" and so share a
    // seed.
    return file.substr(from);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

} // namespace

// Reads the file line by line, splitting each into words. Header lines run to the first blank line
// or the first "emitter", and each "emitter" line opens a block that the following lines fill.
// Unknown keys are skipped and bad numbers leave the earlier value, so a damaged file still gives
// a spec and never an error.
EffectSpec readEffectSpec(const std::string& bytes) {
    EffectSpec spec;
    std::istringstream in(bytes);
    std::string line;
    bool header = true;
    int defaults = 0;
    EmitterSpec* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) {
            header = false;
            continue;
        }
        const std::string& key = w[0];
        if (header) {
            float v = 0;
            if (key == "duration" && w.size() > 1 && number(w[1], v)) spec.duration = std::clamp(v, 0.0f, 1e6f);
            // Clamped while still a float, since casting one that does not fit an int is
            // undefined.
            if (key == "emitters" && w.size() > 1 && number(w[1], v))
                defaults = static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(kMaxEmitters)));
            if (key != "emitter") continue;
        }
        if (key == "emitter") {
            header = false;
            if (spec.emitters.size() >= static_cast<size_t>(kMaxEmitters)) {
                // With no current emitter, the lines of a block over the limit are dropped and do
                // not change the last one kept.
                current = nullptr;
                continue;
            }
            spec.emitters.emplace_back();
            // Taken again after each emplace_back, because growing the vector can move the
            // emitters and leave an older pointer dangling.
            current = &spec.emitters.back();
            current->name = w.size() > 1 ? w[1] : "";
            continue;
        }
        if (!current) continue;
        EmitterSpec& e = *current;
        float one[2] = {0, 0};
        if (key == "shape" && w.size() > 1) {
            e.model = w[1] == "model";
        } else if (key == "texture" && w.size() > 1) {
            e.texture = w[1];
        } else if (key == "model" && w.size() > 1) {
            e.modelFile = w[1];
        } else if (key == "blend") {
            // Starts from the present value, so a word that is no number changes nothing. "blend
            // 9" gives 7 and "blend 2.9" gives 2.
            one[0] = static_cast<float>(e.blend);
            numbers(w, 1, one, 1, 0, 7);
            e.blend = static_cast<int>(one[0]);
        } else if (key == "rate") {
            numbers(w, 1, &e.rate, 1, 0, 10000);
        } else if (key == "burst") {
            numbers(w, 1, &e.burst, 1, 0, kMaxParticles);
        } else if (key == "max") {
            one[0] = static_cast<float>(e.max);
            numbers(w, 1, one, 1, 0, kMaxParticles);
            e.max = static_cast<int>(one[0]);
        } else if (key == "life") {
            // The lower limit keeps life above zero, because age is later divided by it.
            numbers(w, 1, &e.life, 1, 0.001f, 1000);
            numbers(w, 2, &e.lifeVar, 1, 0, 1000);
        } else if (key == "position") {
            numbers(w, 1, e.position, 3, -1e5f, 1e5f);
            numbers(w, 4, e.positionVar, 3, 0, 1e5f);
        } else if (key == "velocity") {
            numbers(w, 1, e.velocity, 3, -1e5f, 1e5f);
            numbers(w, 4, e.velocityVar, 3, 0, 1e5f);
        } else if (key == "acceleration") {
            numbers(w, 1, e.acceleration, 3, -1e5f, 1e5f);
        } else if (key == "size") {
            numbers(w, 1, &e.sizeStart, 1, 0, 1e4f);
            // The end follows the start unless a second number is given: "size 10" stays at 10,
            // while "size 10 2" shrinks from 10 to 2.
            e.sizeEnd = e.sizeStart;
            numbers(w, 2, &e.sizeEnd, 1, 0, 1e4f);
        } else if (key == "spin") {
            numbers(w, 1, &e.spinStart, 1, -1e5f, 1e5f);
            numbers(w, 2, &e.spinRate, 1, -1e5f, 1e5f);
        } else if (key == "colour") {
            numbers(w, 1, e.colourStart, 4, 0, 255);
            // As with size, four numbers give a constant colour and eight a fade. The 0 to 255
            // clamp also lets write store the blended channels in bytes.
            std::copy(e.colourStart, e.colourStart + 4, e.colourEnd);
            numbers(w, 5, e.colourEnd, 4, 0, 255);
        }
    }
    // A file that only states a count gets that many default emitters: "emitters 2" gives emitter0
    // and emitter1. Any real block makes the count irrelevant.
    if (spec.emitters.empty())
        for (int i = 0; i < defaults; ++i) spec.emitters.emplace_back().name = "emitter" + std::to_string(i);
    return spec;
}

// --- integration layer --------------------------------------------------------------------------

int frkiIntegrationLibOpen(frkiIGraphicsHandler* graphics, frkiIGeomDisplayList* displayList,
                           frkiIFileSystem* fileSystem, frkiIDataServer*) {
    // A refused call leaves whatever was installed before in place.
    if (!graphics || !displayList || !fileSystem) {
        core::Log::write(core::kError, kTag,
                         "the integration layer needs a graphics handler, a display list and a file system");
        return -1;
    }
    g_graphics = graphics, g_displayList = displayList, g_fileSystem = fileSystem;
    return 0;
}

void frkiIntegrationLibClose() {
    // The renderer functions stay installed, so emitters destroyed after the close can still give
    // back their renderers.
    g_graphics = nullptr, g_displayList = nullptr, g_fileSystem = nullptr;
}

bool frkiIntegrationLibIsOpen() {
    // One pointer is enough to test, because open and close change all three together.
    return g_graphics != nullptr;
}

void frkPSBSetPlatform(int code) {
    g_platform = code;
}

int frkPSBGetPlatform() {
    return g_platform;
}

void frkiIGraphicsHandler::SetRenderFunctions(CreateRendererFunc create, DestroyRendererFunc destroy) {
    g_createRenderer = create, g_destroyRenderer = destroy;
}

void frkiIDataServer::SetTextureCoordsFlipV(bool flip) {
    // Read each time quads are written, so a change shows from the next update.
    g_flipV = flip;
}

bool frkiIDataServer::GetTextureCoordsFlipV() {
    return g_flipV;
}

int frkiForkSDK::Create(const frkiForkSDKParam& param) {
    m_param = param;
    return 0;
}

// --- particle system ----------------------------------------------------------------------------

frkiParticleSystem* frkiParticleSystem::Create(const char* name, int quads) {
    auto* system = new frkiParticleSystem();
    system->m_name = name ? name : "";
    system->m_quads = std::max(0, quads);
    return system;
}

void frkiParticleSystem::Destroy() {
    // Effects are not deleted with their system. Clearing the back pointer keeps a later effect
    // Destroy from reaching into the freed list.
    for (frkiParticleEffect* e : m_effects) e->m_system = nullptr;
    delete this;
}

void frkiParticleSystem::Update(float dt) {
    // Written so that NaN fails the test too. A bad step becomes 0, and the effects are still
    // written for this frame.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    // An effect's draw may destroy effects (a game callback): work on a copy of the list.
    const std::vector<frkiParticleEffect*> effects = m_effects;
    for (frkiParticleEffect* e : effects) {
        // The copy may hold pointers to effects destroyed since it was made, so each is looked up
        // by address in the live list before it is used.
        if (std::find(m_effects.begin(), m_effects.end(), e) == m_effects.end()) continue;
        e->update(dt);
        if (m_drawWhileUpdating)
            for (auto& emitter : e->m_emitters) emitter->Draw();
    }
}

// --- emitters -----------------------------------------------------------------------------------

frkiParticleEmitter::~frkiParticleEmitter() {
    if (m_renderer && g_destroyRenderer) g_destroyRenderer(m_renderer);
}

uint32_t frkiParticleEmitter::random() {
    // xorshift32: the same spreads on every machine.
    uint32_t x = m_state;
    // This generator never leaves a state of 0, which is why restart never seeds it with 0.
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    return m_state = x;
}

float frkiParticleEmitter::spread(float value, float variance) {
    // Draws no random number, so giving one value a variance shifts every later draw of the
    // emitter.
    if (variance == 0) return value;
    // The upper 24 bits fit a float exactly, so the quotient stays below 1.
    const float unit = static_cast<float>(random() >> 8) / static_cast<float>(1u << 24); // 0..1
    // A value of 10 with variance 2 runs from 8 at unit 0, through 10 at 0.5, towards 12.
    return value + variance * (2 * unit - 1);
}

void frkiParticleEmitter::restart(uint32_t seed) {
    m_seed = seed ? seed : 1;
    m_state = m_seed;
    m_particles.clear();
    m_records.clear();
    m_pending = 0;
    m_burstDone = false;
    m_first = m_count = 0;
}

// Ageing goes on when `emitting` is false, so particles already born live out their time after the
// effect stops.
void frkiParticleEmitter::simulate(float dt, bool emitting) {
    const EmitterSpec& s = m_spec;
    // Age and move the living first, so that a particle born this step starts at its start.
    for (Particle& p : m_particles) {
        p.age += dt;
        for (int k = 0; k < 3; ++k) {
            // Velocity is updated before position, so the new velocity moves the particle: from
            // rest, with acceleration 10 and dt 0.1, it moves 0.1 in the first step.
            p.velocity[k] += s.acceleration[k] * dt;
            p.position[k] += p.velocity[k] * dt;
        }
    }
    m_particles.erase(
        std::remove_if(m_particles.begin(), m_particles.end(), [](const Particle& p) { return p.age >= p.life; }),
        m_particles.end());
    int born = 0;
    if (emitting) {
        // The burst comes once per restart, in the first emitting step, with its fraction cut off.
        if (!m_burstDone) born += static_cast<int>(s.burst), m_burstDone = true;
        // Carries the fraction of a particle between steps. At rate 30 and dt 1/60 each step adds
        // 0.5, so one particle is born every second step.
        m_pending += s.rate * dt;
        const int owed = static_cast<int>(m_pending);
        m_pending -= static_cast<float>(owed);
        born += owed;
    }
    // Births that do not fit are lost, not owed: with max 100, 98 living and 5 born, 2 start and 3
    // are dropped.
    const int room = std::max(0, s.max - static_cast<int>(m_particles.size()));
    born = std::min(born, room);
    for (int i = 0; i < born; ++i) {
        Particle p{};
        for (int k = 0; k < 3; ++k) {
            // The order of the draws is part of the effect's look: position and velocity for each
            // axis, then life. Reordering them changes every seeded effect.
            p.position[k] = spread(s.position[k], s.positionVar[k]);
            p.velocity[k] = spread(s.velocity[k], s.velocityVar[k]);
        }
        // A variance larger than the life could give zero or less, and write divides by this
        // value.
        p.life = std::max(0.001f, spread(s.life, s.lifeVar));
        p.size0 = s.sizeStart, p.size1 = s.sizeEnd;
        p.spin = s.spinStart;
        m_particles.push_back(p);
    }
}

// Turns the particles into this frame's output: records in the emitter's own list for models, or
// vertices appended to the shared display list for quads. The range is reset first, so every early
// return leaves Draw with no quads.
void frkiParticleEmitter::write(const frkPEffect& effect) {
    m_first = m_count = 0;
    m_records.clear();
    const float* m = effect.matrix;
    const float scale = effect.scale;
    auto toWorld = [&](const float p[3], float out[3]) {
        const float x = p[0] * scale, y = p[1] * scale, z = p[2] * scale;
        // The matrix is stored by columns, with the translation in elements 12 to 14. The effect's
        // scale is applied before it, so it does not scale that translation.
        for (int k = 0; k < 3; ++k) out[k] = m[k] * x + m[4 + k] * y + m[8 + k] * z + m[12 + k];
    };
    const int order = g_graphics ? g_graphics->GetColorOrder() : 2;
    if (m_spec.model) {
        for (const Particle& p : m_particles) {
            const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
            frkiModelParticle r;
            float world[3];
            toWorld(p.position, world);
            r.x = world[0], r.y = world[1], r.z = world[2];
            r.scale = lerp(p.size0, p.size1, t) * scale;
            r.angle = (p.spin + m_spec.spinRate * p.age) * 3.14159265f / 180;
            r.red = lerp(m_spec.colourStart[0], m_spec.colourEnd[0], t) / 255;
            r.green = lerp(m_spec.colourStart[1], m_spec.colourEnd[1], t) / 255;
            r.blue = lerp(m_spec.colourStart[2], m_spec.colourEnd[2], t) / 255;
            r.alpha = lerp(m_spec.colourStart[3], m_spec.colourEnd[3], t) / 255;
            // Points into the emitter's own spec, so a record must not outlive the emitter.
            r.model = m_spec.modelFile.c_str();
            m_records.push_back(r);
        }
        return;
    }
    if (!g_displayList || m_particles.empty()) return;
    const int vertices = static_cast<int>(m_particles.size()) * 4;
    auto* out = static_cast<uint8_t*>(g_displayList->GetVertices(vertices));
    if (!out) return; // over the quad budget: this emitter shows nothing this frame
    // The quad's axes: the camera's right and up in 3D, the effect's own x and y in its plane.
    float right[3] = {m[0], m[1], m[2]}, up[3] = {m[4], m[5], m[6]};
    frkiICamera* camera = g_graphics ? g_graphics->GetCamera() : nullptr;
    // With the camera's axes the quads face the viewer. Without a camera, a 3D emitter falls back
    // to the matrix axes.
    if (m_3d && camera) camera->GetRightVector(right), camera->GetUpVector(up);
    auto unit = [](float v[3]) {
        const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        if (n > 0) v[0] /= n, v[1] /= n, v[2] /= n;
    };
    // Unit axes keep a scale in the matrix from enlarging the quads, whose size comes from the
    // size values and the effect's scale alone. A zero axis is left as it is, avoiding a division
    // by zero.
    unit(right), unit(up);
    const float vTop = g_flipV ? 0.0f : 1.0f, vBottom = 1 - vTop;
    uint8_t* at = out;
    for (const Particle& p : m_particles) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        // Half, because the corners lie at -1 and 1. Size 10 to 2 at mid-life with scale 2 gives
        // 6, a quad 12 wide.
        const float half = lerp(p.size0, p.size1, t) * scale / 2;
        const float angle = (p.spin + m_spec.spinRate * p.age) * 3.14159265f / 180;
        const float c = std::cos(angle), s = std::sin(angle);
        // The quad's axes turned by the angle and stretched to half its size. At 90 degrees `ax`
        // points along up and `ay` against right.
        float ax[3], ay[3];
        for (int k = 0; k < 3; ++k)
            ax[k] = (right[k] * c + up[k] * s) * half, ay[k] = (up[k] * c - right[k] * s) * half;
        float centre[3];
        toWorld(p.position, centre);
        uint8_t rgba[4];
        for (int k = 0; k < 4; ++k)
            rgba[k] = static_cast<uint8_t>(std::lround(lerp(m_spec.colourStart[k], m_spec.colourEnd[k], t)));
        // Order 2 puts red in the lowest byte, any other order blue. Opaque red is 0xFF0000FF in
        // the first case and 0xFFFF0000 in the second.
        const uint32_t colour = order == 2 ? (rgba[0] | rgba[1] << 8 | rgba[2] << 16 | uint32_t(rgba[3]) << 24)
                                           : (rgba[2] | rgba[1] << 8 | rgba[0] << 16 | uint32_t(rgba[3]) << 24);
        // Lower left, lower right, upper left, upper right. The quad index buffer must be built
        // for this order.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
        for (const auto& corner : corners) {
            float vertex[3];
            for (int k = 0; k < 3; ++k) vertex[k] = centre[k] + ax[k] * corner[0] + ay[k] * corner[1];
            const float uv[2] = {corner[0] < 0 ? 0.0f : 1.0f, corner[1] < 0 ? vBottom : vTop};
            // One vertex is 24 bytes: three position floats, the packed colour, then two texture
            // coordinates. The step of `at` must match this layout.
            std::memcpy(at, vertex, 12);
            std::memcpy(at + 12, &colour, 4);
            std::memcpy(at + 16, uv, 8);
            at += 24;
        }
    }
    // Read before the count is raised, so it is the index of this emitter's first vertex. With 40
    // vertices in the list and 3 particles, first is 40, count 12 and the new total 52.
    m_first = g_displayList->GetNumVertices();
    m_count = vertices;
    g_displayList->SetVertices(at);
    g_displayList->SetNumVertices(m_first + vertices);
}

// Submits what the last write prepared. Quads are only a range in the shared display list, so draw
// them before that list is reset or refilled.
void frkiParticleEmitter::Draw() {
    if (!g_graphics) return;
    g_graphics->SetTexture(0, m_texture);
    g_graphics->SetAlpha(m_spec.blend);
    frkiRenderParams params;
    params.renderer = m_renderer;
    params.is3D = m_3d;
    if (m_spec.model) {
        params.kind = 1;
        params.vertices = m_records.data();
        params.vertexCount = static_cast<int>(m_records.size());
    } else {
        params.kind = 0;
        params.vertices = g_displayList ? g_displayList->GetVertexBuffer() : nullptr;
        params.firstVertex = m_first;
        params.vertexCount = m_count;
        params.indices = g_displayList ? g_displayList->GetIndexBufferQuad() : nullptr;
        // Two triangles per quad: 12 vertices give 18 indices.
        params.indexCount = m_count / 4 * 6;
    }
    g_graphics->Render(params);
    m_firstRender = false;
}

// --- effects ------------------------------------------------------------------------------------

frkiParticleEffect* frkiParticleEffect::Create(const char* file, const float* matrix, frkiParticleSystem* system) {
    if (!g_fileSystem || !g_graphics || !system || !file) {
        core::Log::write(core::kError, kTag, "no effect without the integration layer and a particle system");
        return nullptr;
    }
    int size = 0;
    void* bytes = g_fileSystem->FileRead(file, "rb", &size);
    if (!bytes || size <= 0) {
        // A file that opened but is empty still has to be closed.
        if (bytes) g_fileSystem->FileClose(bytes);
        core::Log::write(core::kError, kTag, std::string("effect file cannot be read: ") + file);
        return nullptr;
    }
    const EffectSpec spec = readEffectSpec(std::string(static_cast<const char*>(bytes), static_cast<size_t>(size)));
    // The bytes were copied into a string for parsing, so the file can be closed before anything
    // is built from the spec.
    g_fileSystem->FileClose(bytes);
    auto* effect = new frkiParticleEffect();
    effect->m_file = file;
    effect->m_system = system;
    effect->m_handle.effect = effect;
    effect->m_handle.duration = spec.duration;
    effect->m_handle.flags = kEffectActive;
    if (matrix) std::copy(matrix, matrix + 16, effect->m_handle.matrix);
    for (const EmitterSpec& s : spec.emitters) {
        auto emitter = std::make_unique<frkiParticleEmitter>();
        emitter->m_spec = s;
        if (g_createRenderer)
            emitter->m_renderer = s.model ? g_createRenderer(1, 128, s.modelFile.c_str()) : g_createRenderer(0, -1, "");
        if (!s.texture.empty()) emitter->m_texture = g_graphics->CreateTexture(s.texture.c_str());
        if (s.model && !s.modelFile.empty()) g_graphics->CreateModel(s.modelFile.c_str());
        effect->m_emitters.push_back(std::move(emitter));
    }
    // Needs the file name and all emitters in place, because the seeds come from the name and each
    // emitter's index.
    frkPEffectRestart(&effect->m_handle);
    effect->m_handle.flags = kEffectActive;
    // Listed last, so the system only ever sees a complete effect.
    system->m_effects.push_back(effect);
    return effect;
}

// Leaves the system and frees the emitters, but not the object itself. The destructor calls it
// again, and by then there is nothing left to do.
void frkiParticleEffect::Destroy() {
    if (m_system) {
        auto& list = m_system->m_effects;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        m_system = nullptr;
    }
    m_emitters.clear();
}

frkiParticleEffect::~frkiParticleEffect() {
    Destroy();
}

frkiParticleEmitter* frkiParticleEffect::GetEmitter(int i) const {
    return i >= 0 && i < GetNumEmitters() ? m_emitters[static_cast<size_t>(i)].get() : nullptr;
}

void frkiParticleEffect::update(float dt) {
    frkPEffect& h = m_handle;
    const bool running = (h.flags & kEffectActive) && !(h.flags & kEffectPaused);
    if (running) {
        // Judged on the time before this step. With duration 1 and dt 0.25, the steps starting at
        // 0, 0.25, 0.5 and 0.75 emit and the one starting at 1 does not.
        const bool emitting = !(h.flags & kEffectStopped) && (h.duration <= 0 || h.time < h.duration);
        for (auto& e : m_emitters) e->simulate(dt, emitting);
        h.time += dt;
    }
    // Paused or inactive effects keep what they show: their quads are written again.
    for (auto& e : m_emitters) e->write(h);
}

void frkPEffectSetState(frkPEffect* effect, int flag, bool on) {
    if (!effect) return;
    // Changes only the bits in `flag`, so several states can be switched in one call.
    effect->flags = on ? effect->flags | static_cast<uint32_t>(flag) : effect->flags & ~static_cast<uint32_t>(flag);
}

bool frkPEffectGetState(const frkPEffect* effect, int flag) {
    return effect && (effect->flags & static_cast<uint32_t>(flag)) != 0;
}

float frkPEffectGetMaxLife(const frkPEffect* effect) {
    if (!effect || !effect->effect) return 0;
    // An effect without a duration never ends by itself, so its life is the largest float. Do not
    // add to it or use it as a timer.
    if (effect->duration <= 0) return std::numeric_limits<float>::max();
    float longest = 0;
    for (int i = 0; i < effect->effect->GetNumEmitters(); ++i) {
        const EmitterSpec& s = effect->effect->GetEmitter(i)->GetSpec();
        longest = std::max(longest, s.life + s.lifeVar);
    }
    // The last particle can be born just before the duration is over: duration 2 with life 1 and
    // variance 0.5 gives 3.5.
    return effect->duration + longest;
}

// Starts again from time 0 with no particles. Only the stopped flag is cleared, so a paused effect
// stays paused.
void frkPEffectRestart(frkPEffect* effect) {
    if (!effect || !effect->effect) return;
    effect->time = 0;
    effect->flags &= ~static_cast<uint32_t>(kEffectStopped);
    // Mixing in the emitter's index gives each one its own sequence, so two emitters with equal
    // settings do not move in step.
    const uint32_t seed = hashOf(seedName(effect->effect->GetFile()));
    for (int i = 0; i < effect->effect->GetNumEmitters(); ++i)
        effect->effect->GetEmitter(i)->restart(seed ^ (0x9E3779B9u * static_cast<uint32_t>(i + 1)));
}

// True while particles can still be born or are still living. The active and paused flags are not
// looked at, so a paused effect counts as alive.
bool frkPEffectIsAlive(const frkPEffect* effect) {
    if (!effect || !effect->effect) return false;
    const bool emitting =
        !(effect->flags & kEffectStopped) && (effect->duration <= 0 || effect->time < effect->duration);
    if (emitting) return true;
    for (int i = 0; i < effect->effect->GetNumEmitters(); ++i)
        if (effect->effect->GetEmitter(i)->GetParticleCount() > 0) return true;
    return false;
}

void frkPEffectSetScale(frkPEffect* effect, float scale) {
    if (effect && std::isfinite(scale)) effect->scale = scale;
}

void frkPEffectSetMatrix(frkPEffect* effect, const float matrix[16]) {
    if (!effect || !matrix) return;
    // All 16 elements are checked before any is copied, so a bad matrix leaves the old one whole.
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(matrix[i])) return;
    std::copy(matrix, matrix + 16, effect->matrix);
}

} // namespace plat::fork
