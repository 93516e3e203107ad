#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/scene/gl_program.h"

// The engine's programs by key: the standard programs (made when the cache is first used) and those
// the game adds. The cache holds one reference to each. After the GL context was lost, rebuildAll
// builds every cached program again from its kept sources.
//
// Standard programs (attributes a_position 0, a_color 1, a_texCoord 2):
//   ShaderPositionTextureColor        texture times vertex colour, position through CC_MVPMatrix
//   ShaderPositionTextureColor_noMVP  the same, position through CC_PMatrix (sprites, already in world space)
//   ShaderPositionColor               vertex colour, through CC_MVPMatrix
//   ShaderPosition_uColor             the colour uniform u_color, through CC_MVPMatrix (primitives)
//   Shader3DParticleTexture           texture x vertex colour x u_color, through CC_MVPMatrix (3D particles)
namespace plat::scene {

// The standard vertex shader sources the game builds its own programs on.
extern const char* const ccPositionTextureColor_vert;
extern const char* const ccPositionTextureColor_noMVP_vert;
extern const char* const ccPositionTextureColor_frag;

class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static GLProgramCache* peekInstance();
    static void destroyInstance();

    // Files the program under the key (replacing one there); null keeps nothing.
    void addGLProgram(GLProgram* program, const std::string& key);
    GLProgram* getGLProgram(const std::string& key) const;
    void loadDefaultGLPrograms();
    // Builds the standard programs again from their sources.
    void reloadDefaultGLPrograms();
    // Builds every cached program again; the keys whose program did not build.
    std::vector<std::string> rebuildAll();
    std::vector<std::string> keys() const;
    size_t count() const { return m_programs.size(); }
    // Moves on whenever a program is filed or replaced and whenever a cache is made or destroyed: while
    // it stands still, the program found under a key is still the one filed there.
    static unsigned generation();

private:
    GLProgramCache();
    ~GLProgramCache();
    std::map<std::string, GLProgram*> m_programs;
};

} // namespace plat::scene
