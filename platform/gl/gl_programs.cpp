/*
 * Compiles and links scene programs on a GL context and stores the resulting name in each
 * program's backendName. The set of built programs records which names belong to this builder, and
 * lookups and deletion go through it. It holds plain pointers, so a program must be forgotten
 * before it is destroyed.
 */
#include "platform/gl/gl_programs.h"

#include <GLES2/gl2.h>

#include <vector>

#include "platform/gl/gl_context.h"

namespace plat::gl {
namespace {

std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero, so 1 means an empty log.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string out = text.data();
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

GLuint compile(GLenum kind, const std::string& source, std::string& log) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    log = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
          " shader does not compile: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgramBuilder::~GlProgramBuilder() {
    forgetAll();
}

bool GlProgramBuilder::build(scene::GLProgram& program, std::string& log) {
    // A rebuild drops the old GL program first, so a failed build leaves this program with no name
    // from here rather than a stale one.
    forget(program);
    if (!m_context || !m_context->makeCurrent()) {
        log = "no GL context";
        return false;
    }
    const GLuint vs = compile(GL_VERTEX_SHADER, program.fullVertexSource(), log);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, program.fullFragmentSource(), log);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint name = glCreateProgram();
    glAttachShader(name, vs);
    glAttachShader(name, fs);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram.
    for (const auto& [attribute, index] : program.boundAttributes())
        glBindAttribLocation(name, index, attribute.c_str());
    glLinkProgram(name);
    // Attached shaders are only marked here; GL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        log = "does not link: " + infoLog(name, true);
        glDeleteProgram(name);
        return false;
    }
    program.backendName = name;
    m_built.insert(&program);
    return true;
}

void GlProgramBuilder::forget(scene::GLProgram& program) {
    // A program this builder did not build keeps its backendName.
    if (!m_built.erase(&program)) return;
    if (program.backendName && m_context && m_context->makeCurrent()) glDeleteProgram(program.backendName);
    program.backendName = 0;
}

void GlProgramBuilder::forgetAll() {
    // Without a usable context the names are still zeroed, only the GL deletion is skipped. The
    // destructor comes through here too, so the context pointer must be valid or null by then.
    const bool current = m_context && m_context->makeCurrent();
    for (scene::GLProgram* program : m_built) {
        if (current && program->backendName) glDeleteProgram(program->backendName);
        program->backendName = 0;
    }
    m_built.clear();
}

unsigned GlProgramBuilder::nameOf(const scene::GLProgram& program) const {
    // The cast only serves the set lookup; nothing is modified. A backendName set by another
    // compiler gives 0.
    return m_built.count(const_cast<scene::GLProgram*>(&program)) ? program.backendName : 0;
}

} // namespace plat::gl
