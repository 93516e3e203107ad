#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/affine.h"

// A GL program: a vertex and a fragment shader from source strings (or files), with a compile-time
// define text put in front of both, attribute locations bound by name, a link, and uniforms looked up
// by name. The sources and defines are kept, so that the program can be built again after the GL
// context was lost (rebuild).
//
// In front of every source the engine puts a header: a default precision (highp for vertex shaders,
// mediump for fragment shaders), the built-in uniforms CC_PMatrix, CC_MVMatrix and CC_MVPMatrix
// (highp mat4) and CC_Texture0 (sampler2D, the texture on unit 0), then the define text as given
// ("#define USECOLOR\n"), then the source.
//
// Without a GL back end the program is checked by reading its sources: the preprocessor's conditional
// branches are followed with the defines, and the attribute and uniform declarations of the branches
// taken give the program's interface; linking fails for an empty source or one without main. With a
// back end (a Compiler installed) linking also compiles and links for real, and a shader that does not
// compile fails the link with its compile log in the log. Uniform locations are numbered in the order
// of declaration, the built-ins first.
//
// Uniform values set on the program stay until set again; every custom draw records a snapshot of them.
namespace plat::gfx {
class Texture2D;
}

namespace plat::scene {

struct UniformValue {
    enum class Type { Int, Float, Vec2, Vec3, Vec4, Sampler, Matrix };
    std::string name;
    int location = -1;
    Type type = Type::Float;
    int i = 0;                               // Int, and the texture unit of a Sampler
    float v[6] = {};                         // Float .. Vec4; a Matrix keeps the affine a, b, c, d, tx, ty
    const gfx::Texture2D* texture = nullptr; // Sampler: for comparison only, never read through
    std::string textureName;                 // Sampler: the texture's debug name
    // "name=value" as the inspector shows it.
    std::string text() const;
};

struct UniformInfo {
    std::string name;
    std::string type; // the GLSL type ("vec4", "sampler2D", ...)
    int location = -1;
    int size = 1; // array length
};

class GLProgram : public core::Ref {
public:
    // Attribute locations the engine's programs bind.
    enum { VERTEX_ATTRIB_POSITION = 0, VERTEX_ATTRIB_COLOR = 1, VERTEX_ATTRIB_TEX_COORD = 2 };
    enum : uint32_t {
        VERTEX_ATTRIB_FLAG_NONE = 0,
        VERTEX_ATTRIB_FLAG_POSITION = 1 << 0,
        VERTEX_ATTRIB_FLAG_COLOR = 1 << 1,
        VERTEX_ATTRIB_FLAG_TEX_COORD = 1 << 2,
        VERTEX_ATTRIB_FLAG_POS_COLOR_TEX = 7,
    };
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "CC_PMatrix";
    static constexpr const char* UNIFORM_NAME_MV_MATRIX = "CC_MVMatrix";
    static constexpr const char* UNIFORM_NAME_MVP_MATRIX = "CC_MVPMatrix";
    static constexpr const char* UNIFORM_NAME_SAMPLER0 = "CC_Texture0";
    // The standard programs of the program cache.
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
    static constexpr const char* SHADER_NAME_POSITION_COLOR = "ShaderPositionColor";
    static constexpr const char* SHADER_NAME_POSITION_U_COLOR = "ShaderPosition_uColor";
    // The textured 3D-particle program (its layout in platform/scene/mesh_command.h).
    static constexpr const char* SHADER_3D_PARTICLE_TEXTURE = "Shader3DParticleTexture";

    // Builds what the stand-in cannot: the real GL program. Installed by the GL back end.
    class Compiler {
    public:
        virtual ~Compiler() = default;
        // Compiles and links the program's full sources; false with the GL's log in `log`.
        virtual bool build(GLProgram& program, std::string& log) = 0;
        // The GL objects of the program go (it is reset or destroyed).
        virtual void forget(GLProgram& program) = 0;
    };
    static void setCompiler(Compiler* compiler);
    static Compiler* getCompiler();
    // Every program alive now, oldest first.
    static const std::vector<GLProgram*>& all();

    // Null when the sources do not make a program (initialised and linked).
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource,
                                           const std::string& compileTimeDefines = "");
    static GLProgram* createWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                                          const std::string& compileTimeDefines = "");
    // Keeps the sources and defines; nothing is built until link. False for a missing source.
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource,
                            const std::string& compileTimeDefines = "");
    // Reads both files through the file utility; false when either cannot be read.
    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile,
                           const std::string& compileTimeDefines = "");

    // Binds before the link (kept for rebuilds); the standard three are bound by the engine's programs.
    void bindAttribLocation(const std::string& name, unsigned index);
    int getAttribLocation(const std::string& name) const;
    bool link();
    // Looks the built-in uniforms up (after a link).
    void updateUniforms();
    // -1 for a name the program does not have.
    int getUniformLocation(const std::string& name) const;
    int getUniformLocationForName(const std::string& name) const { return getUniformLocation(name); }
    const UniformInfo* getUniform(const std::string& name) const;
    const std::vector<UniformInfo>& uniforms() const { return m_uniforms; }
    std::vector<std::string> attributes() const;

    // Forgets what was built (the GL objects of a lost context go); the sources stay.
    void reset();
    // Builds again from the kept sources, defines and attribute bindings; false when the link fails.
    bool rebuild();

    // The program draws next (GL::useProgram).
    void use();
    // The built-in matrices for a node drawn with this model-view transform.
    void setUniformsForBuiltins(const AffineTransform& modelView);
    void setUniformsForBuiltins();
    // Values by location; a location the program does not have is ignored.
    void setUniformLocationWith1i(int location, int value);
    void setUniformLocationWith1f(int location, float value);
    void setUniformLocationWith2f(int location, float a, float b);
    void setUniformLocationWith3f(int location, float a, float b, float c);
    void setUniformLocationWith4f(int location, float a, float b, float c, float d);
    void setUniformLocationWithSampler(int location, int unit, const gfx::Texture2D* texture);
    void setUniformLocationWithMatrix(int location, const AffineTransform& m);
    // The values set, by location.
    const std::vector<UniformValue>& values() const { return m_values; }
    const UniformValue* value(const std::string& name) const;

    bool isLinked() const { return m_linked; }
    // Whether a GL back end compiled and linked it (false without one).
    bool isCompiledByGL() const { return m_compiledByGL; }
    // Builds so far (rebuilds count).
    unsigned getBuildCount() const { return m_builds; }
    // The program's serial: unique among every program made by the process, never reused.
    unsigned getSerial() const { return m_serial; }
    // The key the program cache files it under ("" until added); how draw lists name it.
    const std::string& getKey() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    // A name for logs: the key, else the serial.
    std::string describe() const;

    const std::string& getVertexSource() const { return m_vertexSource; }
    const std::string& getFragmentSource() const { return m_fragmentSource; }
    const std::string& getCompileTimeDefines() const { return m_defines; }
    // The texts given to the GL: header, defines, source.
    std::string fullVertexSource() const;
    std::string fullFragmentSource() const;
    const std::vector<std::pair<std::string, unsigned>>& boundAttributes() const { return m_bound; }

    // The back end keeps its GL name here.
    unsigned backendName = 0;

    GLProgram();
    ~GLProgram() override;

private:
    void setValue(int location, UniformValue::Type type, const float* v, int i,
                  const gfx::Texture2D* texture = nullptr);

    std::string m_vertexSource, m_fragmentSource, m_defines;
    std::vector<std::pair<std::string, unsigned>> m_bound;
    std::vector<std::pair<std::string, unsigned>> m_attributes; // after link
    std::vector<UniformInfo> m_uniforms;
    std::vector<UniformValue> m_values;
    std::string m_key;
    unsigned m_serial = 0;
    unsigned m_builds = 0;
    bool m_linked = false;
    bool m_compiledByGL = false;
    int m_builtinMV = -1, m_builtinP = -1, m_builtinMVP = -1, m_builtinSampler = -1;
};

} // namespace plat::scene
