#include "render/ShaderSprite.h"

int CShaderSprite::m_nCustomShaderCount = 0;

void CShaderSprite::CreateCustomShader() {
    ++m_nCustomShaderCount;
}
