#pragma once
#include <string>

#include "platform/core/geometry.h"
#include "platform/scene/custom_command.h"
#include "platform/scene/node.h"

namespace plat::scene {
class EventListenerCustom;
class GLProgram;
}

// A node that runs a caller's vertex and fragment shaders over a 256 x 256 square. The shaders take
// one attribute, aVertex (location 0, two floats in node units 0..256), the engine's built-in
// matrices, and the uniforms center (vec2, the node's position in pixels), resolution (vec2, 256 x
// 256) and time (float, seconds since it was made). The program is built again from the kept files or
// texts whenever the app comes back to the foreground. A program that does not build is logged; the
// node then draws nothing. Main (GL) thread only.
class CShaderNode : public plat::scene::Node {
public:
    static CShaderNode* ShaderNodeWithVertex(const char* vertexFile, const char* fragmentFile);
    static CShaderNode* ShaderNodeWithVertexInitSource(const char* vertexSource, const char* fragmentSource);

    bool initWithVertex(const char* vertexFile, const char* fragmentFile);
    bool initWithVertexWithSource(const char* vertexSource, const char* fragmentSource);
    // Build and install the program; false (with a log line) when it does not build.
    bool loadShaderVertex(const char* vertexFile, const char* fragmentFile);
    bool loadShaderVertexWithSource(const char* vertexSource, const char* fragmentSource);

    // The centre follows the position, in pixels (points times the content scale factor).
    void setPosition(const plat::core::Vec2& position) override;
    using Node::setPosition;
    void update(float dt) override;
    void draw(plat::scene::Renderer* renderer, const plat::scene::AffineTransform& transform, uint32_t flags) override;

    const plat::core::Vec2& GetCenter() const { return m_vCenter; }
    float GetTime() const { return m_fTime; }
    plat::scene::GLProgram* GetProgram() const { return m_pProgram; }

    CShaderNode() = default;
    ~CShaderNode() override;

private:
    bool Init(const char* vertex, const char* fragment, bool fromSource);
    bool Load(const std::string& vertex, const std::string& fragment, bool fromSource);
    void OnDraw(const plat::scene::AffineTransform& transform);
    void OnForeground();

    plat::core::Vec2 m_vCenter;
    plat::core::Vec2 m_vResolution;
    float m_fTime = 0;
    int m_nLocCenter = 0, m_nLocResolution = 0, m_nLocTime = 0;
    std::string m_strVertex, m_strFragment;
    bool m_bFromSource = false;
    plat::scene::CustomCommand m_customCommand;
    plat::scene::GLProgram* m_pProgram = nullptr; // held; null when the last build failed
    plat::scene::EventListenerCustom* m_pForegroundListener = nullptr;
};
