#pragma once
#include <set>
#include <string>

#include "platform/scene/gl_program.h"

// The game's GL programs built for real on the back end's context: while attached (GLProgram's
// compiler), every link compiles both shaders with their headers and defines, binds the attribute
// locations and links; a shader that does not compile or a program that does not link fails the
// link with the GL's info log. Main thread only.
namespace plat::gl {

class GlContext;

class GlProgramBuilder : public scene::GLProgram::Compiler {
public:
    explicit GlProgramBuilder(GlContext* context) : m_context(context) {}
    ~GlProgramBuilder() override;

    bool build(scene::GLProgram& program, std::string& log) override;
    void forget(scene::GLProgram& program) override;
    // Deletes every program built here (the context is about to go).
    void forgetAll();
    void setContext(GlContext* context) { m_context = context; }
    size_t builtCount() const { return m_built.size(); }
    // The GL program name of a program built here, or 0.
    unsigned nameOf(const scene::GLProgram& program) const;

private:
    GlContext* m_context;
    std::set<scene::GLProgram*> m_built;
};

} // namespace plat::gl
