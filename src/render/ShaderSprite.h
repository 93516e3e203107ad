#pragma once

// The custom shader programs of shader sprites. Only their creation at start-up lives here so far:
// it marks the programs as made, so that a second call (the renderer being recreated) is visible.
class CShaderSprite {
public:
    static void CreateCustomShader();
    // How many times the programs were made.
    static int GetCustomShaderCount() { return m_nCustomShaderCount; }

private:
    static int m_nCustomShaderCount;
};
