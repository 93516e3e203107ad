/*
 * Keeps GL programs under string keys, holding a reference to each, and builds the standard ones
 * when the cache is first asked for. The shader texts are paired in one table that both loading
 * and reloading walk. Lookups lend out the stored pointer, and a process-wide generation number
 * changes when a program is added or the cache is created or destroyed. Rebuilding works on the
 * stored objects in place, so pointers to them stay valid.
 */
#include "platform/scene/gl_program_cache.h"

#include "platform/core/log.h"

namespace plat::scene {
namespace {

GLProgramCache* g_cache = nullptr;
// Lives outside the cache object, so it keeps counting when the cache is destroyed and made again.
// Code that holds a looked-up program can compare the number it saw then with the present one and
// look up again if they differ.
unsigned g_generation = 1; // see generation()

const char* const kPositionColorVert = R"(
attribute vec4 a_position;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

const char* const kPositionColorFrag = R"(
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// Shares kPositionColorFrag with the vertex-colour program, so it has to write the same varying.
// u_color lands at location 4, after the built-ins, and needs setting again after a link.
const char* const kPositionUColorVert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = u_color;
}
)";

// Particles in 3D: texture x vertex colour x the draw's colour, positions through the full matrix.
const char* const kParticle3DVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = CC_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const kParticle3DFrag = R"(
uniform vec4 u_color;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(CC_Texture0, v_texCoord) * v_fragmentColor * u_color;
}
)";

} // namespace

// The two standard texture vertex shaders differ only in the matrix the position goes through.
#define UMB_POSITION_TEXTURE_COLOR_VERT(matrix)                                                                        \
    "attribute vec4 a_position;\n"                                                                                     \
    "attribute vec2 a_texCoord;\n"                                                                                     \
    "attribute vec4 a_color;\n"                                                                                        \
    "varying lowp vec4 v_fragmentColor;\n"                                                                             \
    "varying mediump vec2 v_texCoord;\n"                                                                               \
    "void main() {\n"                                                                                                  \
    "    gl_Position = " matrix " * a_position;\n"                                                                     \
    "    v_fragmentColor = a_color;\n"                                                                                 \
    "    v_texCoord = a_texCoord;\n"                                                                                   \
    "}\n"

const char* const ccPositionTextureColor_vert = UMB_POSITION_TEXTURE_COLOR_VERT("CC_MVPMatrix");
// Applies the projection alone, so the vertex positions must already have gone through the
// model-view transform.
const char* const ccPositionTextureColor_noMVP_vert = UMB_POSITION_TEXTURE_COLOR_VERT("CC_PMatrix");

#undef UMB_POSITION_TEXTURE_COLOR_VERT

const char* const ccPositionTextureColor_frag = R"(
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

namespace {

// Built from the texts above, so that each one is in place when the table is.
struct Standard {
    const char* key;
    const char* vertex;
    const char* fragment;
};

// A new row here is enough to have a program built with the cache and restored on reload.
const Standard kStandard[] = {
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, ccPositionTextureColor_vert, ccPositionTextureColor_frag},
    {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, ccPositionTextureColor_noMVP_vert,
     ccPositionTextureColor_frag},
    {GLProgram::SHADER_NAME_POSITION_COLOR, kPositionColorVert, kPositionColorFrag},
    {GLProgram::SHADER_NAME_POSITION_U_COLOR, kPositionUColorVert, kPositionColorFrag},
    {GLProgram::SHADER_3D_PARTICLE_TEXTURE, kParticle3DVert, kParticle3DFrag},
};

} // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!g_cache) {
        g_cache = new GLProgramCache();
        g_cache->loadDefaultGLPrograms();
    }
    return g_cache;
}

unsigned GLProgramCache::generation() {
    return g_generation;
}

// Null before the first getInstance; unlike that call, this one creates no cache and builds no
// programs.
GLProgramCache* GLProgramCache::peekInstance() {
    return g_cache;
}

void GLProgramCache::destroyInstance() {
    delete g_cache;
    g_cache = nullptr;
}

GLProgramCache::GLProgramCache() {
    ++g_generation;
}

GLProgramCache::~GLProgramCache() {
    ++g_generation;
    for (auto& [key, program] : m_programs) program->release();
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) return;
    ++g_generation;
    // Retained before the old occupant is released: adding the same program under the same key
    // again could otherwise drop its last reference in between.
    program->retain();
    auto& slot = m_programs[key];
    if (slot) slot->release();
    slot = program;
    // The first key stays: a program filed under a second key is still named by the first in logs
    // and draw lists.
    if (program->getKey().empty()) program->setKey(key);
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto it = m_programs.find(key);
    return it == m_programs.end() ? nullptr : it->second;
}

void GLProgramCache::loadDefaultGLPrograms() {
    for (const Standard& s : kStandard) {
        // A key already filed is left alone. One whose build failed has no entry, so a later call
        // tries it again.
        if (m_programs.count(s.key)) continue;
        GLProgram* program = GLProgram::createWithByteArrays(s.vertex, s.fragment);
        if (!program) {
            core::Log::write(core::kError, "plat.gl", std::string("standard program ") + s.key + " does not build");
            continue;
        }
        addGLProgram(program, s.key);
    }
}

// Puts the standard sources back into the existing objects, so holders of the pointers need no new
// lookup. Defines become empty, while the attribute bindings survive in the program and serve the
// new link. The last call then adds standard programs that are absent.
void GLProgramCache::reloadDefaultGLPrograms() {
    for (const Standard& s : kStandard)
        if (GLProgram* p = getGLProgram(s.key)) {
            p->reset();
            p->initWithByteArrays(s.vertex, s.fragment);
            p->rebuild();
        }
    loadDefaultGLPrograms();
}

// Builds from the sources each program keeps, not from the standard table. A program that fails
// stays filed but unlinked, and its key is returned.
std::vector<std::string> GLProgramCache::rebuildAll() {
    std::vector<std::string> failed;
    for (auto& [key, program] : m_programs)
        if (!program->rebuild()) failed.push_back(key);
    return failed;
}

std::vector<std::string> GLProgramCache::keys() const {
    std::vector<std::string> out;
    for (const auto& [key, program] : m_programs) out.push_back(key);
    return out;
}

} // namespace plat::scene
