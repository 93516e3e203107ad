/*
 * Keeps the uniform values, sampler textures and vertex layout that go with a program, and sends
 * the values to it just before a draw. The setters, by name or by location, look up the program's
 * own description of the uniform and meet in set(), which stores the value with its location;
 * apply() later replays the list. Because locations are stored, refreshLocations() has to run
 * after a rebuild and before the next apply. The state cache holds one state per program pointer
 * and one reference to each, and its generation counter tells holders of a borrowed state when to
 * ask again.
 */
#include "platform/scene/gl_program_state.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/create.h"
#include "platform/scene/gl_program_cache.h"
#include "platform/scene/gl_state.h"

namespace plat::scene {
namespace {

const char* const kTag = "plat.gl";
GLProgramStateCache* g_stateCache = nullptr;
unsigned g_stateGeneration = 1; // see GLProgramStateCache::generation()

// The components fill the front of u.v and the rest keep their defaults. Callers here pass at most
// four, and v has room for at least the six that set() copies.
UniformValue make(UniformValue::Type type, std::initializer_list<float> v, int i = 0) {
    UniformValue u;
    u.type = type;
    u.i = i;
    std::copy(v.begin(), v.end(), u.v);
    return u;
}

} // namespace

GLProgramState* GLProgramState::create(GLProgram* program) {
    return createWith<GLProgramState>([&](GLProgramState* s) { return s->init(program); });
}

GLProgramState* GLProgramState::getOrCreateWithGLProgram(GLProgram* program) {
    // Null is stopped here, so the cache never files a state under a null program by this way.
    return program ? GLProgramStateCache::getInstance()->getGLProgramState(program) : nullptr;
}

GLProgramState* GLProgramState::getOrCreateWithGLProgramName(const std::string& key) {
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(key);
    if (!program) core::Log::write(core::kError, kTag, "no program \"" + key + "\" in the cache");
    return getOrCreateWithGLProgram(program);
}

bool GLProgramState::init(GLProgram* program) {
    if (!program) return false;
    setGLProgram(program);
    return true;
}

// Only m_textures owns texture references. The pointers inside m_values are borrowed from it and
// must not be released as well.
GLProgramState::~GLProgramState() {
    for (auto& [name, texture] : m_textures) texture->release();
    if (m_program) m_program->release();
}

void GLProgramState::setGLProgram(GLProgram* program) {
    if (program == m_program) return;
    // The new program is retained before the old one is released, so it stays alive even if the
    // old one held the last other reference to it.
    if (program) program->retain();
    if (m_program) m_program->release();
    m_program = program;
    refreshLocations();
}

// Looks every stored value up again by name, which survives a rebuild where a location may not.
// Values whose name is gone are dropped and the rest keep their order: with a, b, c stored and a
// program that has only a and c, the list becomes a, c with fresh locations. Without a program the
// list ends empty.
void GLProgramState::refreshLocations() {
    std::vector<UniformValue> kept;
    for (UniformValue& v : m_values) {
        const UniformInfo* info = m_program ? m_program->getUniform(v.name) : nullptr;
        if (!info) continue;
        v.location = info->location;
        kept.push_back(std::move(v));
    }
    m_values.swap(kept);
}

bool GLProgramState::setVertexAttribPointer(const std::string& name, int size, unsigned type, bool normalized,
                                            int stride, const void* pointer) {
    if (!m_program || m_program->getAttribLocation(name) < 0 || size < 1 || size > 4 || stride < 0) {
        core::Log::write(core::kError, kTag, "no vertex attribute \"" + name + "\" of that shape in the program");
        return false;
    }
    // The pointer is kept as a number, a byte offset, and is not dereferenced here.
    VertexAttrib attrib{name, size, type, normalized, stride, reinterpret_cast<size_t>(pointer)};
    // One entry per attribute name: describing an attribute again replaces its layout in place.
    for (VertexAttrib& a : m_attribs)
        if (a.name == name) {
            a = attrib;
            return true;
        }
    m_attribs.push_back(attrib);
    return true;
}

// The result points into the program's own uniform list, so use it at once and do not keep it
// across a rebuild.
const UniformInfo* GLProgramState::byLocation(int location) const {
    if (!m_program) return nullptr;
    for (const UniformInfo& u : m_program->uniforms())
        if (u.location == location) return &u;
    return nullptr;
}

// All the setters end here. info decides where the value goes; what is only the text for the log
// line, such as "at 3" for a location.
bool GLProgramState::set(const UniformInfo* info, const std::string& what, UniformValue value,
                         gfx::Texture2D* texture) {
    if (!info) {
        core::Log::write(core::kWarn, kTag,
                         "program " + (m_program ? m_program->describe() : std::string("none")) + " has no uniform " +
                             what);
        return false;
    }
    value.location = info->location;
    if (texture) {
        // Retain comes before release because the slot may already hold this very texture, and
        // releasing first could destroy it. A name seen for the first time gets a null slot from
        // the map.
        texture->retain();
        auto& slot = m_textures[info->name];
        if (slot) slot->release();
        slot = texture;
        value.texture = texture;
    }
    // A value set again is written over in place: its name stays, its strings keep their room.
    for (UniformValue& v : m_values)
        if (v.name == info->name) {
            // A sampler that is set again stays on the unit it already has.
            if (value.type == UniformValue::Type::Sampler && v.type == UniformValue::Type::Sampler) value.i = v.i;
            v.location = value.location;
            v.type = value.type;
            v.i = value.i;
            std::copy(value.v, value.v + 6, v.v);
            v.texture = value.texture;
            if (texture)
                v.textureName = texture->getDebugName();
            else
                v.textureName = value.textureName;
            return true;
        }
    // The name is taken from the program's description, not from what, so that values set by
    // location can be found by name later.
    value.name = info->name;
    if (texture) value.textureName = texture->getDebugName();
    m_values.push_back(std::move(value));
    return true;
}

// Without a program the lookup gives null, and set() then logs and returns false. The other
// setters by name work the same way.
bool GLProgramState::setUniformInt(const std::string& name, int value) {
    return set(m_program ? m_program->getUniform(name) : nullptr, name, make(UniformValue::Type::Int, {}, value));
}
bool GLProgramState::setUniformFloat(const std::string& name, float value) {
    return set(m_program ? m_program->getUniform(name) : nullptr, name, make(UniformValue::Type::Float, {value}));
}
bool GLProgramState::setUniformVec2(const std::string& name, const core::Vec2& v) {
    return set(m_program ? m_program->getUniform(name) : nullptr, name, make(UniformValue::Type::Vec2, {v.x, v.y}));
}
bool GLProgramState::setUniformVec3(const std::string& name, const Vec3& v) {
    return set(m_program ? m_program->getUniform(name) : nullptr, name,
               make(UniformValue::Type::Vec3, {v.x, v.y, v.z}));
}
bool GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    return set(m_program ? m_program->getUniform(name) : nullptr, name, make(UniformValue::Type::Vec4, {x, y, z, w}));
}
// Picks the unit, then stores the value. The first sampler gets unit 1 and the second unit 2;
// setting the first again finds its old value and reuses 1. A null texture is refused without a
// log line.
bool GLProgramState::setUniformTexture(const std::string& name, gfx::Texture2D* texture) {
    if (!texture) return false;
    const UniformValue* had = value(name);
    const int unit = had && had->type == UniformValue::Type::Sampler ? had->i : m_nextUnit;
    const bool ok = set(m_program ? m_program->getUniform(name) : nullptr, name,
                        make(UniformValue::Type::Sampler, {}, unit), texture);
    // The counter moves only when a new unit was really taken, so a refused name uses up none.
    if (ok && unit == m_nextUnit) ++m_nextUnit;
    return ok;
}
bool GLProgramState::setUniformInt(int location, int value) {
    return set(byLocation(location), "at " + std::to_string(location), make(UniformValue::Type::Int, {}, value));
}
bool GLProgramState::setUniformFloat(int location, float value) {
    return set(byLocation(location), "at " + std::to_string(location), make(UniformValue::Type::Float, {value}));
}
bool GLProgramState::setUniformVec2(int location, const core::Vec2& v) {
    return set(byLocation(location), "at " + std::to_string(location), make(UniformValue::Type::Vec2, {v.x, v.y}));
}
bool GLProgramState::setUniformVec3(int location, const Vec3& v) {
    return set(byLocation(location), "at " + std::to_string(location), make(UniformValue::Type::Vec3, {v.x, v.y, v.z}));
}
bool GLProgramState::setUniformVec4(int location, float x, float y, float z, float w) {
    return set(byLocation(location), "at " + std::to_string(location), make(UniformValue::Type::Vec4, {x, y, z, w}));
}
bool GLProgramState::setUniformTexture(int location, gfx::Texture2D* texture) {
    const UniformInfo* info = byLocation(location);
    // A known location is turned into its name, so both overloads share one choice of unit. An
    // unknown one goes to set() with null just to get the log line.
    return info ? setUniformTexture(info->name, texture) : set(nullptr, "at " + std::to_string(location), {});
}

// The pointer leads into m_values, and setting a new uniform or refreshing locations can make it
// stale.
const UniformValue* GLProgramState::value(const std::string& name) const {
    for (const UniformValue& v : m_values)
        if (v.name == name) return &v;
    return nullptr;
}

// The program is made current first. The built-ins go before the stored values, so a stored value
// is the last one sent for its uniform.
void GLProgramState::apply(const AffineTransform& modelView) {
    if (!m_program) return;
    m_program->use();
    m_program->setUniformsForBuiltins(modelView);
    applyUniforms();
}

// Does not make the program current; apply() does that before calling it.
void GLProgramState::applyUniforms() {
    if (!m_program) return;
    for (const UniformValue& v : m_values) {
        switch (v.type) {
        case UniformValue::Type::Int: m_program->setUniformLocationWith1i(v.location, v.i); break;
        case UniformValue::Type::Float: m_program->setUniformLocationWith1f(v.location, v.v[0]); break;
        case UniformValue::Type::Vec2: m_program->setUniformLocationWith2f(v.location, v.v[0], v.v[1]); break;
        case UniformValue::Type::Vec3: m_program->setUniformLocationWith3f(v.location, v.v[0], v.v[1], v.v[2]); break;
        case UniformValue::Type::Vec4:
            m_program->setUniformLocationWith4f(v.location, v.v[0], v.v[1], v.v[2], v.v[3]);
            break;
        case UniformValue::Type::Sampler:
            // For a sampler, i is the texture unit: the texture is bound there and the uniform is
            // given the same number.
            GL::bindTexture2DN(static_cast<unsigned>(v.i), v.texture);
            m_program->setUniformLocationWithSampler(v.location, v.i, v.texture);
            break;
        // No setter here makes a matrix value, so there is nothing to send.
        case UniformValue::Type::Matrix: break;
        }
    }
}

GLProgramStateCache* GLProgramStateCache::getInstance() {
    if (!g_stateCache) g_stateCache = new GLProgramStateCache();
    return g_stateCache;
}

GLProgramStateCache* GLProgramStateCache::peekInstance() {
    return g_stateCache;
}

void GLProgramStateCache::destroyInstance() {
    delete g_stateCache;
    g_stateCache = nullptr;
    // This moves even when there was no cache, and a filled cache has already moved it in its
    // destructor. Compare generations for equality only, not by how far they moved.
    ++g_stateGeneration;
}

unsigned GLProgramStateCache::generation() {
    return g_stateGeneration;
}

GLProgramStateCache::~GLProgramStateCache() {
    removeAllGLProgramState();
}

// The returned state is borrowed: the reference from new stays with the cache, so a caller that
// keeps the state must retain it. A new entry leaves the generation alone, since no earlier answer
// changes.
GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program) {
    auto it = m_states.find(program);
    if (it != m_states.end()) return it->second;
    GLProgramState* state = new GLProgramState();
    state->init(program);
    m_states[program] = state;
    return state;
}

void GLProgramStateCache::removeGLProgramState(GLProgram* program) {
    auto it = m_states.find(program);
    if (it == m_states.end()) return;
    // Only the cache's reference goes. A node that retained the state keeps using it, while the
    // next request for the program makes a new one.
    it->second->release();
    m_states.erase(it);
    ++g_stateGeneration;
}

void GLProgramStateCache::removeUnusedGLProgramState() {
    for (auto it = m_states.begin(); it != m_states.end();) {
        // A count of 1 means that only the cache still holds the state.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase gives the next entry, so the loop steps forward itself only when it keeps one.
            it = m_states.erase(it);
            ++g_stateGeneration;
        } else {
            ++it;
        }
    }
}

void GLProgramStateCache::removeAllGLProgramState() {
    for (auto& [program, state] : m_states) state->release();
    // One step however many states go, and none for an empty cache.
    if (!m_states.empty()) ++g_stateGeneration;
    m_states.clear();
}

// Reaches cached states only. A state made with create() needs its own refreshLocations() call
// after a rebuild.
void GLProgramStateCache::refreshAll() {
    for (auto& [program, state] : m_states) state->refreshLocations();
}

} // namespace plat::scene
