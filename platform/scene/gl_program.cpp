/*
 * Turns two shader sources into a program whose attributes and uniforms are looked up by name,
 * with a small text reader that works with or without a GL back end. The init methods store the
 * sources; link runs them through stripComments, preprocess and declarations, then hands the
 * program to the installed compiler if there is one; updateUniforms must follow to find the
 * built-ins. Uniform values sit in a list sorted by location, which link and reset empty. The
 * compiler, the serial counter and the list of live programs are shared by the whole process.
 */
#include "platform/scene/gl_program.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "platform/core/log.h"
#include "platform/files/file_utils.h"
#include "platform/gfx/texture2d.h"
#include "platform/scene/create.h"
#include "platform/scene/gl_state.h"

namespace plat::scene {
namespace {

const char* const kTag = "plat.gl";

// Both headers declare the same uniforms with the same precision, because GLSL ES wants a uniform
// shared by the two stages to match. Their order fixes the locations: CC_PMatrix 0, CC_MVMatrix 1,
// CC_MVPMatrix 2, CC_Texture0 3, so a program's first uniform of its own gets 4.
const char* const kVertexHeader = "precision highp float;\n"
                                  "uniform highp mat4 CC_PMatrix;\n"
                                  "uniform highp mat4 CC_MVMatrix;\n"
                                  "uniform highp mat4 CC_MVPMatrix;\n"
                                  "uniform sampler2D CC_Texture0;\n";
const char* const kFragmentHeader = "precision mediump float;\n"
                                    "uniform highp mat4 CC_PMatrix;\n"
                                    "uniform highp mat4 CC_MVMatrix;\n"
                                    "uniform highp mat4 CC_MVPMatrix;\n"
                                    "uniform sampler2D CC_Texture0;\n";

GLProgram::Compiler* g_compiler = nullptr;
unsigned g_serial = 0;

std::vector<GLProgram*>& live() {
    static std::vector<GLProgram*> list;
    return list;
}

// Has to run before preprocess, which works line by line. Newlines in and after comments are kept;
// otherwise the line below a // comment, perhaps a directive, would be joined to the one above.
std::string stripComments(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n') ++i;
            if (i < s.size()) out += '\n';
        } else if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n') out += '\n';
                ++i;
            }
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Cuts text into words and single punctuation characters and drops white space: "b[3];" gives b,
// [, 3, ], ;. The directive and declaration readers rely on punctuation being separate tokens.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '_') {
            cur += ch;
        } else {
            if (!cur.empty()) out.push_back(cur), cur.clear();
            if (!std::isspace(c)) out.push_back(std::string(1, ch));
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// The text of the branches a GLSL preprocessor keeps, given the macros defined so far (#define,
// #undef, #ifdef, #ifndef, #if with defined(X), !defined(X), a number or a macro, #elif, #else,
// #endif). Other directives are dropped; an #if it cannot read counts as true.
std::string preprocess(const std::string& text, std::set<std::string>& macros) {
    // One open #if together with its #elif and #else. With USECOLOR defined, #ifdef USECOLOR
    // pushes {true, true, true}; the #else then finds taken set and turns active off, and #endif
    // pops back to the enclosing level.
    struct Level {
        bool active; // this branch is kept
        bool taken;  // some branch of this #if was kept
        bool parent; // the enclosing level is kept
    };
    std::vector<Level> stack;
    auto activeNow = [&] { return stack.empty() || stack.back().active; };
    // Reads one condition from token `from` on. For #if !defined(USECOLOR) the tokens are if, !,
    // defined, (, USECOLOR, ): negate is set, the lookup gives false when the macro is absent, and
    // the result is true. With nothing after the directive the result is true.
    auto evaluate = [&](const std::vector<std::string>& w, size_t from) {
        bool negate = false;
        size_t i = from;
        if (i < w.size() && w[i] == "!") negate = true, ++i;
        bool value = true;
        if (i < w.size() && w[i] == "defined") {
            ++i;
            if (i < w.size() && w[i] == "(") ++i;
            value = i < w.size() && macros.count(w[i]) != 0;
        } else if (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i][0]))) {
            value = w[i] != "0";
        } else if (i < w.size()) {
            value = macros.count(w[i]) != 0;
        }
        return negate ? !value : value;
    };
    std::string out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        const std::string line = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        pos = nl == std::string::npos ? text.size() : nl + 1;
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] != '#') {
            if (activeNow()) out += line + "\n";
            continue;
        }
        const std::vector<std::string> w = words(line.substr(first + 1));
        const std::string directive = w.empty() ? "" : w[0];
        if (directive == "ifdef" || directive == "ifndef" || directive == "if") {
            const bool parent = activeNow();
            bool value = directive == "if" ? evaluate(w, 1) : (w.size() > 1 && macros.count(w[1]) != 0);
            if (directive == "ifndef") value = !value;
            // taken records the condition even under a dropped parent, but parent keeps the later
            // branches off, so nested text cannot come back through an #else.
            stack.push_back({parent && value, value, parent});
        } else if (directive == "elif" && !stack.empty()) {
            Level& l = stack.back();
            const bool value = !l.taken && evaluate(w, 1);
            l.active = l.parent && value;
            l.taken = l.taken || value;
        } else if (directive == "else" && !stack.empty()) {
            Level& l = stack.back();
            l.active = l.parent && !l.taken;
            l.taken = true;
        } else if (directive == "endif" && !stack.empty()) {
            stack.pop_back();
        } else if (directive == "define" && activeNow() && w.size() > 1) {
            // A dropped branch defines nothing, so a #define inside it cannot switch on an #ifdef
            // further down.
            macros.insert(w[1]);
        } else if (directive == "undef" && activeNow() && w.size() > 1) {
            macros.erase(w[1]);
        }
    }
    return out;
}

const std::set<std::string>& qualifiers() {
    static const std::set<std::string> q = {"lowp", "mediump", "highp", "const", "invariant"};
    return q;
}

// Reads "uniform T a, b[3];" and "attribute T a;" declarations, in order.
void declarations(const std::string& code, std::vector<UniformInfo>& uniforms, std::vector<std::string>& attributes) {
    const std::vector<std::string> w = words(code);
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] != "uniform" && w[i] != "attribute") continue;
        const bool uniform = w[i] == "uniform";
        size_t j = i + 1;
        while (j < w.size() && qualifiers().count(w[j])) ++j;
        if (j >= w.size()) break;
        const std::string type = w[j++];
        while (j < w.size() && w[j] != ";") {
            if (w[j] == ",") {
                ++j;
                continue;
            }
            const std::string name = w[j++];
            int size = 1;
            if (j + 2 < w.size() && w[j] == "[") {
                size = std::max(1, std::atoi(w[j + 1].c_str()));
                while (j < w.size() && w[j] != "]") ++j;
                ++j;
            }
            if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_')) continue;
            if (uniform) {
                // The location is the index in the list. A name declared in both stages is added
                // once, so the fragment pass gives no second location to what the vertex pass
                // found. An array takes one location whatever its length.
                if (std::none_of(uniforms.begin(), uniforms.end(),
                                 [&](const UniformInfo& u) { return u.name == name; }))
                    uniforms.push_back({name, type, static_cast<int>(uniforms.size()), size});
            } else if (std::find(attributes.begin(), attributes.end(), name) == attributes.end()) {
                attributes.push_back(name);
            }
        }
        i = j;
    }
}

// Meant for preprocessed text, so that a main in a dropped branch does not count.
bool hasMain(const std::string& code) {
    const std::vector<std::string> w = words(code);
    for (size_t i = 0; i + 1 < w.size(); ++i)
        if (w[i] == "main" && w[i + 1] == "(") return true;
    return false;
}

std::string fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

std::string UniformValue::text() const {
    switch (type) {
    case Type::Int: return name + "=" + std::to_string(i);
    case Type::Float: return name + "=" + fmt(v[0]);
    case Type::Vec2: return name + "=(" + fmt(v[0]) + "," + fmt(v[1]) + ")";
    case Type::Vec3: return name + "=(" + fmt(v[0]) + "," + fmt(v[1]) + "," + fmt(v[2]) + ")";
    case Type::Vec4: return name + "=(" + fmt(v[0]) + "," + fmt(v[1]) + "," + fmt(v[2]) + "," + fmt(v[3]) + ")";
    case Type::Sampler: return name + "=unit " + std::to_string(i) + ":" + (textureName.empty() ? "none" : textureName);
    case Type::Matrix:
        return name + "=[" + fmt(v[0]) + "," + fmt(v[1]) + "," + fmt(v[2]) + "," + fmt(v[3]) + "," + fmt(v[4]) + "," +
               fmt(v[5]) + "]";
    }
    return name;
}

void GLProgram::setCompiler(Compiler* compiler) {
    g_compiler = compiler;
}

GLProgram::Compiler* GLProgram::getCompiler() {
    return g_compiler;
}

// This is the live list itself, not a copy: creating or destroying a program while iterating over
// it invalidates the iterators.
const std::vector<GLProgram*>& GLProgram::all() {
    return live();
}

GLProgram::GLProgram() : m_serial(++g_serial) {
    live().push_back(this);
}

// The compiler and the GL state are told first, while the sources, key and backendName can still
// be read. std::remove keeps the remaining programs in order, so the list stays oldest first.
GLProgram::~GLProgram() {
    if (g_compiler) g_compiler->forget(*this);
    GL::forgetProgram(this);
    auto& list = live();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

namespace {

// The engine's three attributes at their locations, then the link and the built-ins.
bool bindAndLink(GLProgram* p) {
    // Bindings go in first because link reads them, and updateUniforms comes last because it needs
    // the uniforms link found. The bindings stay in m_bound, so rebuild has no need to come
    // through here.
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_POSITION, GLProgram::VERTEX_ATTRIB_POSITION);
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_COLOR, GLProgram::VERTEX_ATTRIB_COLOR);
    p->bindAttribLocation(GLProgram::ATTRIBUTE_NAME_TEX_COORD, GLProgram::VERTEX_ATTRIB_TEX_COORD);
    if (!p->link()) return false;
    p->updateUniforms();
    return true;
}

} // namespace

GLProgram* GLProgram::createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                           const std::string& compileTimeDefines) {
    return createWith<GLProgram>([&](GLProgram* p) {
        return p->initWithByteArrays(vertexSource, fragmentSource, compileTimeDefines) && bindAndLink(p);
    });
}

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                          const std::string& compileTimeDefines) {
    return createWith<GLProgram>([&](GLProgram* p) {
        return p->initWithFilenames(vertexFile, fragmentFile, compileTimeDefines) && bindAndLink(p);
    });
}

bool GLProgram::initWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                   const std::string& compileTimeDefines) {
    // Checked before reset, so a call with a null source leaves the earlier build and sources as
    // they were. An empty string passes here and is refused by link.
    if (!vertexSource || !fragmentSource) {
        core::Log::write(core::kError, kTag, "GLProgram: a shader source is missing");
        return false;
    }
    reset();
    m_vertexSource = vertexSource;
    m_fragmentSource = fragmentSource;
    m_defines = compileTimeDefines;
    return true;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                  const std::string& compileTimeDefines) {
    files::FileUtils* files = files::FileUtils::getInstance();
    const std::string v = files->getStringFromFile(vertexFile), f = files->getStringFromFile(fragmentFile);
    if (v.empty() || f.empty()) {
        core::Log::write(core::kError, kTag, "GLProgram: cannot read " + (v.empty() ? vertexFile : fragmentFile));
        return false;
    }
    return initWithByteArrays(v.c_str(), f.c_str(), compileTimeDefines);
}

void GLProgram::bindAttribLocation(const std::string& name, unsigned index) {
    for (auto& b : m_bound)
        if (b.first == name) {
            b.second = index;
            return;
        }
    m_bound.emplace_back(name, index);
}

// Reads what link found: a name that was bound but is not declared in the vertex shader gives -1,
// bound index or not.
int GLProgram::getAttribLocation(const std::string& name) const {
    for (const auto& a : m_attributes)
        if (a.first == name) return static_cast<int>(a.second);
    return -1;
}

std::vector<std::string> GLProgram::attributes() const {
    std::vector<std::string> out;
    for (const auto& a : m_attributes) out.push_back(a.first + "@" + std::to_string(a.second));
    return out;
}

// The added newline ends a define text that lacks its own; without it the first source line would
// become part of the last #define.
std::string GLProgram::fullVertexSource() const {
    return kVertexHeader + m_defines + "\n" + m_vertexSource;
}

std::string GLProgram::fullFragmentSource() const {
    return kFragmentHeader + m_defines + "\n" + m_fragmentSource;
}

// Results are cleared first, so a failure cannot leave isLinked true from an earlier build.
// Uniform values go too, as their locations may change, and callers have to set them again. The
// built-in locations are refreshed by updateUniforms, not here.
bool GLProgram::link() {
    m_linked = false;
    m_compiledByGL = false;
    m_uniforms.clear();
    m_values.clear();
    m_attributes.clear();
    if (m_vertexSource.empty() || m_fragmentSource.empty()) {
        core::Log::write(core::kError, kTag, "GLProgram " + describe() + ": nothing to link");
        return false;
    }
    // Separate sets, so that a #define in the vertex source does not reach the fragment source.
    // GL_ES is predefined, as in GLSL ES, so #ifdef GL_ES blocks are read.
    std::set<std::string> vertexMacros = {"GL_ES"}, fragmentMacros = {"GL_ES"};
    const std::string vertex = preprocess(stripComments(fullVertexSource()), vertexMacros);
    const std::string fragment = preprocess(stripComments(fullFragmentSource()), fragmentMacros);
    if (!hasMain(vertex) || !hasMain(fragment)) {
        core::Log::write(core::kError, kTag,
                         "GLProgram " + describe() + ": the " + (hasMain(vertex) ? "fragment" : "vertex") +
                             " shader has no main");
        return false;
    }
    std::vector<std::string> attributes, unused;
    declarations(vertex, m_uniforms, attributes);
    declarations(fragment, m_uniforms, unused);
    // Bound locations first, the rest after the highest bound one, in declaration order.
    unsigned next = 0;
    // With the standard bindings 0, 1 and 2, next starts at 3. A shader declaring a_position and
    // a_weight then gets 0 and 3: bound names keep their numbers reserved even when the shader
    // does not declare them.
    for (const auto& b : m_bound) next = std::max(next, b.second + 1);
    for (const std::string& a : attributes) {
        auto bound = std::find_if(m_bound.begin(), m_bound.end(), [&](const auto& b) { return b.first == a; });
        m_attributes.emplace_back(a, bound != m_bound.end() ? bound->second : next++);
    }
    // Counted before the back end runs, so a failed compile counts as a build, while a source
    // without main does not.
    ++m_builds;
    if (g_compiler) {
        std::string log;
        // The attribute and uniform lists are already filled, so the compiler can read them from
        // the program. When it fails they stay filled, but isLinked is false.
        if (!g_compiler->build(*this, log)) {
            core::Log::write(core::kError, kTag, "GLProgram " + describe() + " does not build: " + log);
            return false;
        }
        m_compiledByGL = true;
    }
    m_linked = true;
    return true;
}

// Call it after a successful link, when the header's declarations have put the built-ins at
// locations 0 to 3. The sampler's unit is recorded again here because link has emptied the values.
void GLProgram::updateUniforms() {
    m_builtinP = getUniformLocation(UNIFORM_NAME_P_MATRIX);
    m_builtinMV = getUniformLocation(UNIFORM_NAME_MV_MATRIX);
    m_builtinMVP = getUniformLocation(UNIFORM_NAME_MVP_MATRIX);
    m_builtinSampler = getUniformLocation(UNIFORM_NAME_SAMPLER0);
    // The engine's programs sample unit 0 through the built-in sampler.
    if (m_builtinSampler >= 0) setUniformLocationWith1i(m_builtinSampler, 0);
}

int GLProgram::getUniformLocation(const std::string& name) const {
    const UniformInfo* u = getUniform(name);
    return u ? u->location : -1;
}

const UniformInfo* GLProgram::getUniform(const std::string& name) const {
    for (const UniformInfo& u : m_uniforms)
        if (u.name == name) return &u;
    return nullptr;
}

// Leaves the program unlinked. With the built-in locations at -1, setUniformsForBuiltins writes no
// matrices until updateUniforms has run again. Attribute bindings, key, serial and build count
// stay.
void GLProgram::reset() {
    if (g_compiler) g_compiler->forget(*this);
    m_linked = false;
    m_compiledByGL = false;
    m_uniforms.clear();
    m_values.clear();
    m_attributes.clear();
    m_builtinMV = m_builtinP = m_builtinMVP = m_builtinSampler = -1;
}

// Values set by callers are lost, as reset and link clear them; just the built-in sampler's unit
// comes back, through updateUniforms. The object stays the same, so pointers to the program remain
// valid.
bool GLProgram::rebuild() {
    reset();
    if (!link()) return false;
    updateUniforms();
    return true;
}

void GLProgram::use() {
    GL::useProgram(this);
}

void GLProgram::setUniformsForBuiltins() {
    setUniformsForBuiltins(GL::modelView());
}

// The projection is read at the time of the call, so a later change of it reaches these values at
// the next call.
void GLProgram::setUniformsForBuiltins(const AffineTransform& modelView) {
    if (m_builtinMV >= 0) setUniformLocationWithMatrix(m_builtinMV, modelView);
    if (m_builtinP >= 0) setUniformLocationWithMatrix(m_builtinP, GL::projection());
    if (m_builtinMVP >= 0) setUniformLocationWithMatrix(m_builtinMVP, GL::projection() * modelView);
    GL::setProgramModelView(this, modelView);
}

// The setUniformLocationWith methods end here. v is null or points to six floats, because six are
// copied whatever the type; hence the arrays of 6 in the callers.
void GLProgram::setValue(int location, UniformValue::Type type, const float* v, int i, const gfx::Texture2D* texture) {
    const UniformInfo* info = nullptr;
    for (const UniformInfo& u : m_uniforms)
        if (u.location == location) info = &u;
    // This covers -1 as well, so the result of a failed getUniformLocation can be passed straight
    // to a setter.
    if (!info) return;
    // m_values stays sorted, with one entry per location. With values at 0 and 3, setting location
    // 2 finds the entry for 3 and inserts before it, giving 0, 2, 3.
    auto at = std::lower_bound(m_values.begin(), m_values.end(), location,
                               [](const UniformValue& a, int loc) { return a.location < loc; });
    if (at == m_values.end() || at->location != location) {
        UniformValue value;
        value.name = info->name;
        value.location = location;
        at = m_values.insert(at, std::move(value));
    }
    // A value set again is written over in place: its name stays, its strings keep their room.
    at->type = type;
    at->i = i;
    if (v)
        std::copy(v, v + 6, at->v);
    else
        std::fill(at->v, at->v + 6, 0.0f);
    // The pointer is stored without a retain. The debug name is copied now, so that text() still
    // works after the texture is gone.
    at->texture = texture;
    if (texture)
        at->textureName = texture->getDebugName();
    else
        at->textureName.clear();
}

void GLProgram::setUniformLocationWith1i(int location, int value) {
    setValue(location, UniformValue::Type::Int, nullptr, value);
}

void GLProgram::setUniformLocationWith1f(int location, float value) {
    const float v[6] = {value};
    setValue(location, UniformValue::Type::Float, v, 0);
}

void GLProgram::setUniformLocationWith2f(int location, float a, float b) {
    const float v[6] = {a, b};
    setValue(location, UniformValue::Type::Vec2, v, 0);
}

void GLProgram::setUniformLocationWith3f(int location, float a, float b, float c) {
    const float v[6] = {a, b, c};
    setValue(location, UniformValue::Type::Vec3, v, 0);
}

void GLProgram::setUniformLocationWith4f(int location, float a, float b, float c, float d) {
    const float v[6] = {a, b, c, d};
    setValue(location, UniformValue::Type::Vec4, v, 0);
}

void GLProgram::setUniformLocationWithSampler(int location, int unit, const gfx::Texture2D* texture) {
    setValue(location, UniformValue::Type::Sampler, nullptr, unit, texture);
}

void GLProgram::setUniformLocationWithMatrix(int location, const AffineTransform& m) {
    const float v[6] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
    setValue(location, UniformValue::Type::Matrix, v, 0);
}

// Null also for a uniform that exists but has no value yet. A setter may insert an entry and move
// the others, so the pointer should not be held across one.
const UniformValue* GLProgram::value(const std::string& name) const {
    for (const UniformValue& v : m_values)
        if (v.name == name) return &v;
    return nullptr;
}

std::string GLProgram::describe() const {
    return m_key.empty() ? "#" + std::to_string(m_serial) : "\"" + m_key + "\"";
}

} // namespace plat::scene
