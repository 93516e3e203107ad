#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/ref.h"
#include "platform/scene/affine.h"
#include "platform/scene/gl_program.h"

// A program with the uniform values one node draws it with: values set by name or by location (int,
// float, vec2 to vec4, a sampler with its texture, retained), applied to the program before the node
// draws. The state cache keeps one state per program for the nodes that ask for it by program.
namespace plat::gfx {
class Texture2D;
}

namespace plat::scene {

// Where one attribute of the program lies in a vertex.
struct VertexAttrib {
    std::string name;
    int size = 0;      // components, 1..4
    unsigned type = 0; // GL FLOAT or UNSIGNED_BYTE
    bool normalized = false;
    int stride = 0;
    size_t offset = 0;
};

class GLProgramState : public core::Ref {
public:
    static GLProgramState* create(GLProgram* program);
    // The cached state of the program (made on first request).
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program);
    // The same for the program cache's program of that key; null when there is none.
    static GLProgramState* getOrCreateWithGLProgramName(const std::string& key);
    bool init(GLProgram* program);

    GLProgram* getGLProgram() const { return m_program; }
    // Another program: values of names it has too are kept.
    void setGLProgram(GLProgram* program);

    // A name (or location) the program does not have is refused with a log line; false then.
    bool setUniformInt(const std::string& name, int value);
    bool setUniformFloat(const std::string& name, float value);
    bool setUniformVec2(const std::string& name, const core::Vec2& value);
    bool setUniformVec3(const std::string& name, const Vec3& value);
    bool setUniformVec4(const std::string& name, float x, float y, float z, float w);
    // The sampler gets the next free texture unit (1 and up; unit 0 is the node's own texture).
    bool setUniformTexture(const std::string& name, gfx::Texture2D* texture);
    bool setUniformInt(int location, int value);
    bool setUniformFloat(int location, float value);
    bool setUniformVec2(int location, const core::Vec2& value);
    bool setUniformVec3(int location, const Vec3& value);
    bool setUniformVec4(int location, float x, float y, float z, float w);
    bool setUniformTexture(int location, gfx::Texture2D* texture);

    // Where the attribute `name` lies in the vertices a mesh draws (the GL's pointer is the byte offset
    // into the vertex buffer); false, with a log line, for an attribute the program does not have.
    bool setVertexAttribPointer(const std::string& name, int size, unsigned type, bool normalized, int stride,
                                const void* pointer);
    const std::vector<VertexAttrib>& vertexAttribs() const { return m_attribs; }

    // Uses the program, sets its built-ins from the model-view and applies the values (binding the
    // samplers' textures to their units).
    void apply(const AffineTransform& modelView);
    void applyUniforms();
    const std::vector<UniformValue>& values() const { return m_values; }
    const UniformValue* value(const std::string& name) const;
    // The values again after the program was rebuilt (locations may have moved).
    void refreshLocations();

    GLProgramState() = default;
    ~GLProgramState() override;

private:
    bool set(const UniformInfo* info, const std::string& what, UniformValue value, gfx::Texture2D* texture = nullptr);
    const UniformInfo* byLocation(int location) const;

    GLProgram* m_program = nullptr;
    std::vector<UniformValue> m_values;
    std::map<std::string, gfx::Texture2D*> m_textures; // retained, by uniform name
    int m_nextUnit = 1;
    std::vector<VertexAttrib> m_attribs;
};

class GLProgramStateCache {
public:
    static GLProgramStateCache* getInstance();
    // Null before the cache was first used.
    static GLProgramStateCache* peekInstance();
    static void destroyInstance();

    GLProgramState* getGLProgramState(GLProgram* program);
    void removeGLProgramState(GLProgram* program);
    void removeUnusedGLProgramState();
    void removeAllGLProgramState();
    size_t count() const { return m_states.size(); }
    // Moves on whenever a program's state leaves the cache (or the cache goes): while it stands, the
    // state getGLProgramState gave for a program is the one it gives again.
    static unsigned generation();
    // After programs were rebuilt: every state finds its uniforms again.
    void refreshAll();

private:
    GLProgramStateCache() = default;
    ~GLProgramStateCache();
    std::map<GLProgram*, GLProgramState*> m_states;
};

} // namespace plat::scene
